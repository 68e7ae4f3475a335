#include "model/ini_file.h"

#include "model/encoding.h"
#include "model/number_text.h"

#include <QFile>
#include <QSaveFile>

namespace tavmap {

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Without surrounding spaces and tabs (other characters, such as 0xA0, belong to the text).
QByteArray trimBlanks(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString trimBlanks(const QString &text)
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
QByteArray content(const QByteArray &raw)
{
    qsizetype end = raw.size();
    while (end > 0 && (raw[end - 1] == '\n' || raw[end - 1] == '\r'))
        --end;
    return trimBlanks(raw.left(end));
}

QString stripQuotes(QString value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString IniFile::foldCase(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    }
    return out;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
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
            const QString name = decodeCp1251(trimBlanks(text.mid(1, close < 0 ? -1 : close - 1)));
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
        const QString key = decodeCp1251(trimBlanks(text.left(eq)));
        if (key.isEmpty())
            continue;
        const QString folded = foldCase(key);
        if (current->entries.contains(folded))
            continue;
        const QString value = stripQuotes(decodeCp1251(trimBlanks(text.mid(eq + 1))));
        current->entries.insert(folded, Entry{int(current->lines.size()) - 1, value});
        current->keyOrder.append(key);
    }
    // The first of duplicate sections answers: index them last to first.
    for (int i = int(ini.sections_.size()) - 1; i >= 0; --i)
        ini.sectionIndex_.insert(foldCase(ini.sections_[size_t(i)].name), i);
    return ini;
}

IniLoad IniFile::load(const QString &path, QString *error)
{
    *this = IniFile();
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

QByteArray IniFile::toBytes() const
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

bool IniFile::save(const QString &path, QString *error) const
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

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    const auto s = sectionIndex_.constFind(foldCase(section));
    if (s == sectionIndex_.cend())
        return nullptr;
    const Section &sec = sections_[size_t(*s)];
    const auto e = sec.entries.constFind(foldCase(key));
    return e == sec.entries.cend() ? nullptr : &*e;
}

bool IniFile::hasSection(const QString &section) const
{
    return sectionIndex_.contains(foldCase(section));
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QStringList IniFile::keys(const QString &section) const
{
    const auto s = sectionIndex_.constFind(foldCase(section));
    return s == sectionIndex_.cend() ? QStringList() : sections_[size_t(*s)].keyOrder;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = find(section, key);
    return e ? e->value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = find(section, key);
    if (!e)
        return defaultValue;
    return ParseInteger(e->value).value_or(defaultValue);
}

void IniFile::ensureLineEnd(QByteArray &line)
{
    if (!line.endsWith('\n'))
        line += "\r\n";
}

IniFile::Section &IniFile::sectionForWrite(const QString &section)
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
    added.name = toCp1251Repertoire(section);
    added.lines.push_back(encodeCp1251(u'[' + section + u']') + "\r\n");
    sections_.push_back(std::move(added));
    sectionIndex_.insert(folded, int(sections_.size()) - 1);
    return sections_.back();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &sec = sectionForWrite(section);
    const QString folded = foldCase(key);
    QString stored = toCp1251Repertoire(value);
    stored.replace(u'\r', u' ').replace(u'\n', u' ');
    // Reading trims blanks and strips one pair of quotes: a value they would change goes in quotes,
    // so a read gives it back as it was.
    const bool quote = stripQuotes(trimBlanks(stored)) != stored;
    const QByteArray line = encodeCp1251(key + u'=' + (quote ? u'"' + stored + u'"' : stored)) + "\r\n";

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
    sec.keyOrder.append(toCp1251Repertoire(key));
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

} // namespace tavmap
