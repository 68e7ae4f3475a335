#pragma once
// The INI layer as it was before it parsed byte spans, with the 1251 conversions it used (the codec
// for every text): the reference the current one is compared with, output for output.

#include "model/encoding.h"
#include "model/ini_file.h"
#include "model/number_text.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace tavmap::old {

inline QString oldRepertoire(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(isCp1251Character(c) ? c : QChar(u'?'));
    }
    return out;
}

inline QByteArray oldEncode(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(oldRepertoire(text));
}

inline QString oldDecode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

class OldIniFile {
public:
    OldIniFile() = default;

    // Parses 1251 bytes, replacing the current content.
    static OldIniFile fromBytes(const QByteArray &bytes);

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
    // stays on its line).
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


namespace {
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Without surrounding spaces and tabs (other characters, such as 0xA0, belong to the text).
inline QByteArray trimBlanks(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

inline QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

// The line's text without its line end and surrounding blanks.
inline QByteArray content(const QByteArray &raw)
{
    qsizetype end = raw.size();
    while (end > 0 && (raw[end - 1] == '\n' || raw[end - 1] == '\r'))
        --end;
    return trimBlanks(raw.left(end));
}

inline QString stripQuotes(QString value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

inline QString OldIniFile::foldCase(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    }
    return out;
}

inline OldIniFile OldIniFile::fromBytes(const QByteArray &bytes)
{
    OldIniFile ini;
    Section *current = nullptr;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        QByteArray raw = bytes.mid(pos, next - pos);
        pos = next;

        const QByteArray text = content(raw);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            const QString name = oldDecode(trimBlanks(text.mid(1, close < 0 ? -1 : close - 1)));
            Section section;
            section.name = name;
            section.lines.push_back(std::move(raw));
            ini.sections_.push_back(std::move(section));
            current = &ini.sections_.back();
            continue;
        }
        if (!current) {
            ini.preamble_.push_back(std::move(raw));
            continue;
        }
        current->lines.push_back(std::move(raw));
        if (text.isEmpty() || text.startsWith(';'))
            continue;
        const qsizetype eq = text.indexOf('=');
        if (eq <= 0)
            continue;
        const QString key = oldDecode(trimBlanks(text.left(eq)));
        if (key.isEmpty())
            continue;
        const QString folded = foldCase(key);
        if (current->entries.contains(folded))
            continue;
        const QString value = stripQuotes(oldDecode(trimBlanks(text.mid(eq + 1))));
        current->entries.insert(folded, Entry{int(current->lines.size()) - 1, value});
        current->keyOrder.append(key);
    }
    // The first of duplicate sections answers: index them last to first.
    for (int i = int(ini.sections_.size()) - 1; i >= 0; --i)
        ini.sectionIndex_.insert(foldCase(ini.sections_[size_t(i)].name), i);
    return ini;
}

inline IniLoad OldIniFile::load(const QString &path, QString *error)
{
    *this = OldIniFile();
    QFile file(path);
    if (!file.exists())
        return IniLoad::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return IniLoad::Failed;
    }
    if (file.size() > kMaxIniFileBytes) {
        if (error)
            *error = QStringLiteral("the file is larger than %1 bytes").arg(kMaxIniFileBytes);
        return IniLoad::Failed;
    }
    const QByteArray bytes = file.read(kMaxIniFileBytes + 1);
    if (bytes.size() > kMaxIniFileBytes || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("the file is too large");
        return IniLoad::Failed;
    }
    if (bytes.count('\n') >= kMaxIniLines) {
        if (error)
            *error = QStringLiteral("the file has more than %1 lines").arg(kMaxIniLines);
        return IniLoad::Failed;
    }
    *this = fromBytes(bytes);
    return IniLoad::Read;
}

inline QByteArray OldIniFile::toBytes() const
{
    QByteArray out;
    for (const QByteArray &line : preamble_)
        out += line;
    for (const Section &section : sections_) {
        for (const QByteArray &line : section.lines)
            out += line;
    }
    return out;
}

inline bool OldIniFile::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile loses a write error at commit and reports a cut file as saved.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

inline const OldIniFile::Entry *OldIniFile::find(const QString &section, const QString &key) const
{
    const auto s = sectionIndex_.constFind(foldCase(section));
    if (s == sectionIndex_.cend())
        return nullptr;
    const Section &sec = sections_[size_t(*s)];
    const auto e = sec.entries.constFind(foldCase(key));
    return e == sec.entries.cend() ? nullptr : &*e;
}

inline bool OldIniFile::hasSection(const QString &section) const
{
    return sectionIndex_.contains(foldCase(section));
}

inline bool OldIniFile::hasKey(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

inline QStringList OldIniFile::keys(const QString &section) const
{
    const auto s = sectionIndex_.constFind(foldCase(section));
    return s == sectionIndex_.cend() ? QStringList() : sections_[size_t(*s)].keyOrder;
}

inline QString OldIniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = find(section, key);
    return e ? e->value : defaultValue;
}

inline int OldIniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = find(section, key);
    if (!e)
        return defaultValue;
    return ParseInteger(e->value).value_or(defaultValue);
}

inline void OldIniFile::ensureLineEnd(QByteArray &line)
{
    if (!line.endsWith('\n'))
        line += "\r\n";
}

inline OldIniFile::Section &OldIniFile::sectionForWrite(const QString &section)
{
    const QString folded = foldCase(section);
    const auto s = sectionIndex_.constFind(folded);
    if (s != sectionIndex_.cend())
        return sections_[size_t(*s)];
    // A new section ends the file; the line before it must be ended first.
    if (!sections_.empty())
        ensureLineEnd(sections_.back().lines.back());
    else if (!preamble_.empty())
        ensureLineEnd(preamble_.back());
    Section added;
    added.name = oldRepertoire(section);
    added.lines.push_back(oldEncode(u'[' + section + u']') + "\r\n");
    sections_.push_back(std::move(added));
    sectionIndex_.insert(folded, int(sections_.size()) - 1);
    return sections_.back();
}

inline void OldIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &sec = sectionForWrite(section);
    const QString folded = foldCase(key);
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    // A value that reading would change goes in quotes.
    if (const QString mapped = oldRepertoire(flat); stripQuotes(trimBlanks(mapped)) != mapped)
        flat = u'"' + flat + u'"';
    const QByteArray line = oldEncode(key + u'=' + flat) + "\r\n";
    // What a later read of the saved file gives back.
    const QString stored = stripQuotes(trimBlanks(oldRepertoire(flat)));

    const auto e = sec.entries.find(folded);
    if (e != sec.entries.end()) {
        sec.lines[size_t(e->line)] = line;
        e->value = stored;
        return;
    }
    // After the section's last non-blank line, so a blank separator before the next section stays;
    // only blank lines follow that point, so no entry's line index moves.
    size_t at = sec.lines.size();
    while (at > 1 && content(sec.lines[at - 1]).isEmpty())
        --at;
    ensureLineEnd(sec.lines[at - 1]);
    sec.lines.insert(sec.lines.begin() + qsizetype(at), line);
    sec.entries.insert(folded, Entry{int(at), stored});
    sec.keyOrder.append(oldRepertoire(key));
}

inline void OldIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

} // namespace tavmap::old
