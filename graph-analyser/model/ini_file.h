#pragma once
// INI files as the program has always written them (1251 text, CRLF), read and updated in place.
// Read: CR LF or LF lines; section and key names compared ASCII case-insensitively; values trimmed
// with one pair of surrounding quotes stripped; ";" starts a comment line; the first of duplicate
// keys (and of duplicate sections) wins. Write: a key's line is replaced where it stands, a new key
// goes after its section's last non-blank line, a new section to the end of the file, as
// "key=value" CR LF; every other line keeps its bytes.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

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
    struct Entry {
        int line = 0; // index into the section's lines
        QString value;
    };
    struct Section {
        QString name;                  // as written in the header
        std::vector<QByteArray> lines; // raw bytes with their line end; lines[0] is the header
        QHash<QString, Entry> entries; // by lower-case key name
        QStringList keyOrder;          // key names as written, first occurrence
    };

    static QString foldCase(const QString &name);
    const Entry *find(const QString &section, const QString &key) const;
    Section &sectionForWrite(const QString &section);
    static void ensureLineEnd(QByteArray &line);

    std::vector<QByteArray> preamble_; // lines before the first section
    std::vector<Section> sections_;
    QHash<QString, int> sectionIndex_; // lower-case name -> first section of that name
};

} // namespace tavmap
