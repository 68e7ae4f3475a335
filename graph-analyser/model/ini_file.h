#pragma once
// INI files as the program has always written them (1251 text, CRLF), read and updated in place.
// Read: CR LF or LF lines; section and key names compared ASCII case-insensitively; values trimmed
// with one pair of surrounding quotes stripped; ";" starts a comment line; the first of duplicate
// keys (and of duplicate sections) wins. Write: a key's line is replaced where it stands, a new key
// goes after its section's last non-blank line, a new section to the end of the file, as
// "key=value" CR LF; every other line keeps its bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavmap {

// Files larger than this, or with more lines, are refused on reading: a full 255-vertex graph with
// all its labels has about 70,000 lines and 2 MB, and every line is kept in memory.
inline constexpr qint64 kMaxIniFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxIniLines = 500000;

enum class IniLoad { Read, Missing, Failed };

class IniFile {
public:
    IniFile() = default;

    // Parses 1251 bytes, replacing the current content.
    static IniFile fromBytes(const QByteArray &bytes);

    // Reads the file. Missing: empty content. Failed (unreadable, too large or too many lines): empty
    // content and the reason in *error.
    IniLoad load(const QString &path, QString *error = nullptr);

    // The file's bytes as they would be saved.
    QByteArray toBytes() const;

    // Writes through QSaveFile, so a failed write keeps the old file; the reason in *error.
    bool save(const QString &path, QString *error = nullptr) const;

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    // Key names of a section as written in the file, in file order (first of duplicates only).
    QStringList keys(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // ParseInteger of the value; the default when the key is missing or its value is no integer.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // Sets a value (mapped to 1251, "?" for what it cannot hold; line breaks become blanks so a value
    // stays on its line). A value with blanks at an end, or in a pair of quotes, is written in double
    // quotes, so readString of the saved file gives it back unchanged.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

private:
    // A line is a span of bytes, with its line end, in the file as read or in the bytes written
    // since: no line is a string of its own, so a 70,000-line file parses in one pass.
    struct Line {
        qsizetype offset = 0;
        qsizetype length = 0;
        bool written = false; // in written_ instead of source_
    };
    // A key: the line that holds it and, once it was set, its name and value as later reads see them.
    struct Entry {
        int line = 0;         // index into the section's lines
        int assigned = -1;    // index into assigned_, -1 while the line is as read
        qsizetype nameAt = 0; // its look-up name in the section's names
        qsizetype nameSize = 0;
    };
    struct Assigned {
        QString name;   // of a key added by a write
        QString value;
        Line read;      // of a key the file held: its line as read, where its name is
        bool added = false;
    };
    struct Section {
        QString name;                                  // as written in the header
        QString folded;                                // its look-up name
        std::vector<Line> lines;                       // lines[0] is the header
        std::vector<Entry> entries;                    // first occurrences in file order
        std::string names;                             // the entries' look-up names, end to end
        // Open hash of the names: (hash's high half << 32) | (entry + 1), 0 free; at most half full.
        std::vector<quint64> buckets;
        mutable size_t next = 0;                       // the entry after the last one found

        std::string_view nameOf(const Entry &entry) const
        {
            return std::string_view(names).substr(size_t(entry.nameAt), size_t(entry.nameSize));
        }
        // The entry of a look-up name, or nullptr. Keys are mostly asked for in file order, so the
        // entry after the last one found is tried first.
        const Entry *find(std::string_view name) const;
        Entry *find(std::string_view name) { return const_cast<Entry *>(std::as_const(*this).find(name)); }
        // Adds an entry under a name it does not hold yet.
        void add(std::string_view name, Entry entry);
        // Indexes the entries as read, keeping the first of entries with the same name.
        void index();
        void insertBucket(size_t hash, size_t entry);
    };

    static QString foldCase(const QString &name);
    // The look-up form of a key or section name: lower-case ASCII letters, as UTF-8.
    static std::string lookupName(QStringView name);
    static std::string lookupName(QByteArrayView name); // 1251 bytes
    QByteArrayView bytes(const Line &line) const;
    // The key name and the value of an entry's line as read.
    QString entryName(const Section &section, const Entry &entry) const;
    QString entryValue(const Section &section, const Entry &entry) const;
    const Section *findSection(const QString &section) const;
    const Entry *find(const QString &section, const QString &key) const;
    Section &sectionForWrite(const QString &section);
    Line addWritten(QByteArrayView bytes);
    void ensureLineEnd(Line &line);

    QByteArray source_;                 // the bytes parsed
    QByteArray written_;                // lines set or added since
    std::vector<Line> preamble_;        // lines before the first section
    std::vector<Section> sections_;
    QHash<QString, int> sectionIndex_;  // lower-case name -> first section of that name
    std::vector<Assigned> assigned_;
    mutable int lastSection_ = -1;      // the section of the last look-up, tried first
};

} // namespace tavmap
