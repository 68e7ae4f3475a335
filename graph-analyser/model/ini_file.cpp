/*
 * Reads INI text, answers lookups by section and key, and replaces single values while other lines
 * keep their bytes, save for a missing line end. A line is an offset and length into the loaded
 * bytes or into a growing buffer of written text, so saving just joins the lines in order.
 * fromBytes splits the text into sections and then indexes their keys. Lookups go through
 * findSection to the section's hash table, and both remember the last hit. A value is decoded from
 * its line on demand, unless a write left an assigned record that overrides it.
 */
#include "model/ini_file.h"

#include "model/encoding.h"
#include "model/file_writing.h"
#include "model/number_text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace tavmap {

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return (static_cast<unsigned char>(b) & 0x80) == 0; });
}

// Without surrounding spaces and tabs (other characters, such as 0xA0, belong to the text).
QByteArrayView trimBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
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
QByteArrayView content(QByteArrayView raw)
{
    // The line end goes first because blanks may stand before it: "x=1 \r\n" gives "x=1".
    qsizetype end = raw.size();
    while (end > 0 && (raw[end - 1] == '\n' || raw[end - 1] == '\r'))
        --end;
    return trimBlanks(raw.first(end));
}

QString stripQuotes(QString value)
{
    // The size check keeps a lone quote from counting as both ends of a pair. One pair at most is
    // removed, so ""a"" gives "a" with its inner quotes.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString decode(QByteArrayView bytes)
{
    // ASCII bytes mean the same in Latin-1 and 1251, so the code page conversion is needed only
    // for the rest.
    return isAscii(bytes) ? QString::fromLatin1(bytes) : decodeCp1251(bytes.toByteArray());
}

// A key line's name and value parts (the text before and after its first "="), or false when the
// line holds no key: blank, a comment, or no name before "=".
bool splitKeyLine(QByteArrayView text, QByteArrayView &name, QByteArrayView &value)
{
    if (text.isEmpty() || text.front() == ';')
        return false;
    const qsizetype eq = text.indexOf('=');
    // Covers both no "=" at all (-1) and a line starting with it (0). Later "=" signs stay in the
    // value: "a=b=c" is name a, value b=c.
    if (eq <= 0)
        return false;
    name = trimBlanks(text.first(eq));
    value = trimBlanks(text.sliced(eq + 1));
    return !name.isEmpty();
}

bool isAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A key that its line gives back whole: not empty, no "=" or line break in it, no blank at either
// end, not a comment.
bool isPlainKey(QStringView key)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (key.isEmpty() || key.front() == u';' || blank(key.front()) || blank(key.back()))
        return false;
    return std::none_of(key.begin(), key.end(), [](QChar c) { return c == u'=' || c == u'\r' || c == u'\n'; });
}

} // namespace

// Folds A to Z only. Names that differ in the case of another letter, such as a Cyrillic one,
// remain different names.
QString IniFile::foldCase(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    }
    return out;
}

// Makes the lookup form of a name from file bytes. It must match what the overload for strings
// makes of the same name, or a key read from the file could not be found by the caller's text;
// non-ASCII names are therefore decoded and passed to that overload.
std::string IniFile::lookupName(QByteArrayView name)
{
    if (!isAscii(name))
        return lookupName(decodeCp1251(name.toByteArray()));
    std::string out(name.data(), size_t(name.size()));
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    return out;
}

std::string IniFile::lookupName(QStringView name)
{
    // ASCII text is its own UTF-8, so the loop below gives the same bytes as this path without
    // building strings in between.
    if (!isAsciiText(name))
        return foldCase(name.toString()).toUtf8().toStdString();
    std::string out(size_t(name.size()), '\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        out[size_t(i)] = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    return out;
}

namespace {
size_t hashName(std::string_view name)
{
    return qHashBits(name.data(), name.size(), QHashSeed::globalSeed());
}
} // namespace

const IniFile::Entry *IniFile::Section::find(std::string_view name) const
{
    // Keys are often asked for in file order, so the entry after the last hit is tried before any
    // hashing.
    if (next < entries.size() && nameOf(entries[next]) == name)
        return &entries[next++];
    if (buckets.empty())
        return nullptr;
    const size_t hash = hashName(name);
    // A bucket holds 32 hash bits in its upper half and the entry number plus one in its lower
    // half. The plus one keeps entry 0 from looking like an empty bucket, and the hash bits spare
    // most name comparisons while probing.
    const quint64 mark = quint64(quint32(hash >> 16)) << 32;
    const size_t mask = buckets.size() - 1;
    // Linear probing with wrap-around. It ends because add() and index() keep at least half of the
    // buckets empty; the mask works because the size is a power of two.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const quint64 bucket = buckets[at];
        if (bucket == 0)
            return nullptr;
        if ((bucket & 0xFFFFFFFF00000000ull) != mark)
            continue;
        const size_t k = size_t(bucket & 0xFFFFFFFFu) - 1;
        if (nameOf(entries[k]) == name) {
            next = k + 1;
            return &entries[k];
        }
    }
}

void IniFile::Section::insertBucket(size_t hash, size_t entry)
{
    const size_t mask = buckets.size() - 1;
    size_t at = hash & mask;
    while (buckets[at] != 0)
        at = (at + 1) & mask;
    buckets[at] = (quint64(quint32(hash >> 16)) << 32) | quint64(entry + 1);
}

// Takes a name already folded by lookupName and not yet in the section, since no duplicate check
// is made here. The name's place in the pool is filled in here, whatever the caller put in those
// fields.
void IniFile::Section::add(std::string_view name, Entry entry)
{
    entry.nameAt = qsizetype(names.size());
    entry.nameSize = qsizetype(name.size());
    names += name;
    entries.push_back(entry);
    // The ninth entry makes 18 > 16, so the table grows to 32. The rebuild already includes the
    // new entry, hence the early return.
    if (entries.size() * 2 > buckets.size()) {
        buckets.assign(std::max<size_t>(16, buckets.size() * 2), 0);
        for (size_t k = 0; k < entries.size(); ++k)
            insertBucket(hashName(nameOf(entries[k])), k);
        return;
    }
    insertBucket(hashName(name), entries.size() - 1);
}

// Builds the table from the entries collected while reading and drops later duplicates: keys a, b,
// A leave entries a and b. The dropped key's line stays in lines, so it is still saved. Entries
// refer to names by offset into the pool, so moving them is harmless.
void IniFile::Section::index()
{
    size_t size = 16;
    while (size < entries.size() * 2)
        size *= 2;
    buckets.assign(size, 0);
    const std::vector<Entry> read = std::move(entries);
    entries.clear();
    entries.reserve(read.size());
    for (const Entry &entry : read) {
        const std::string_view name = nameOf(entry);
        next = entries.size(); // no hint: a duplicate may sit anywhere before
        if (find(name))
            continue;
        entries.push_back(entry);
        insertBucket(hashName(name), entries.size() - 1);
    }
    next = 0;
}

// The view points into one of the two buffers, and appending to written_ may move it. Take a view
// again after a write instead of keeping it; the offsets in a Line stay valid.
QByteArrayView IniFile::bytes(const Line &line) const
{
    const QByteArray &store = line.written ? written_ : source_;
    return QByteArrayView(store).sliced(line.offset, line.length);
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.source_ = bytes;
    const QByteArrayView all(ini.source_);
    const char *data = all.data();
    int current = -1; // index of the section being read
    qsizetype pos = 0;
    while (pos < all.size()) {
        const void *nl = std::memchr(data + pos, '\n', size_t(all.size() - pos));
        // A line includes its "\n", and the last one may lack it: "[a]\r\nx=1" gives lines of 5
        // and 3 bytes.
        const qsizetype next = nl ? static_cast<const char *>(nl) - data + 1 : all.size();
        const Line line{pos, next - pos, false};
        pos = next;

        const QByteArrayView text = content(all.sliced(line.offset, line.length));
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            Section section;
            // For "[abc]" close is 4, so 3 characters are taken. Without a "]" the rest of the
            // line is the name, and text after the bracket is ignored.
            section.name = decode(trimBlanks(close < 0 ? text.sliced(1) : text.sliced(1, close - 1)));
            section.folded = foldCase(section.name);
            section.lines.push_back(line);
            ini.sections_.push_back(std::move(section));
            current = int(ini.sections_.size()) - 1;
            continue;
        }
        if (current < 0) {
            // Lines before the first header are kept for saving but not indexed, so a key there is
            // not found.
            ini.preamble_.push_back(line);
            continue;
        }
        Section &sec = ini.sections_[size_t(current)];
        sec.lines.push_back(line);
        QByteArrayView name, value;
        if (!splitKeyLine(text, name, value))
            continue;
        // Every key line for now; index() keeps the first of duplicates.
        const std::string key = lookupName(name);
        // The name's offset is the pool size before the append below, so these two statements must
        // keep their order.
        sec.entries.push_back(Entry{int(sec.lines.size()) - 1, -1, qsizetype(sec.names.size()), qsizetype(key.size())});
        sec.names += key;
    }
    // The first of duplicate sections answers: index them last to first.
    for (int i = int(ini.sections_.size()) - 1; i >= 0; --i) {
        ini.sections_[size_t(i)].index();
        // insert replaces an existing value: if sections 0 and 2 share a name, 0 goes in last and
        // answers. Their keys are not merged; those of section 2 are saved but not found.
        ini.sectionIndex_.insert(ini.sections_[size_t(i)].folded, i);
    }
    return ini;
}

IniLoad IniFile::load(const QString &path, QString *error)
{
    *this = IniFile();
    // A symbolic link to a file not yet written is missing too (QFile::exists sees the link).
    if (!QFileInfo::exists(path))
        return IniLoad::Missing;
    QFile file(path);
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
    // Asks for one byte more than allowed, so a file that grew after the size check is still
    // noticed.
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
    // Adds up the lengths first so that the output is allocated once.
    qsizetype size = 0;
    for (const Line &line : preamble_)
        size += line.length;
    for (const Section &section : sections_)
        for (const Line &line : section.lines)
            size += line.length;
    QByteArray out;
    out.reserve(size);
    for (const Line &line : preamble_)
        out += bytes(line);
    for (const Section &section : sections_) {
        for (const Line &line : section.lines)
            out += bytes(line);
    }
    return out;
}

bool IniFile::save(const QString &path, QString *error) const
{
    return SaveBytes(path, toBytes(), error);
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    // Files are read and written a section at a time: the last section asked for comes first.
    if (lastSection_ >= 0) {
        const QString &folded = sections_[size_t(lastSection_)].folded;
        const auto fold = [](QChar c) {
            return c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(char16_t(c.unicode() + (u'a' - u'A'))) : c;
        };
        // Folds the caller's text character by character against the stored folded name, which
        // avoids making a string for a repeated section.
        if (folded.size() == section.size() &&
            std::equal(section.begin(), section.end(), folded.begin(), [&](QChar a, QChar b) { return fold(a) == b; }))
            return &sections_[size_t(lastSection_)];
    }
    const auto s = sectionIndex_.constFind(foldCase(section));
    if (s == sectionIndex_.cend())
        return nullptr;
    lastSection_ = *s;
    return &sections_[size_t(*s)];
}

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    const Section *sec = findSection(section);
    return sec ? sec->find(lookupName(key)) : nullptr;
}

QString IniFile::entryName(const Section &section, const Entry &entry) const
{
    // The name's source depends on the entry: a record for an added key holds the name itself, a
    // record for a changed key holds the line as it was read, and without a record the current
    // line has it.
    Line line = section.lines[size_t(entry.line)];
    if (entry.assigned >= 0) {
        const Assigned &assigned = assigned_[size_t(entry.assigned)];
        if (assigned.added)
            return assigned.name;
        line = assigned.read;
    }
    QByteArrayView name, value;
    splitKeyLine(content(bytes(line)), name, value);
    return decode(name);
}

QString IniFile::entryValue(const Section &section, const Entry &entry) const
{
    // A record's value wins over the line, which may spell the key differently or not split back
    // into the same key.
    if (entry.assigned >= 0)
        return assigned_[size_t(entry.assigned)].value;
    QByteArrayView name, value;
    splitKeyLine(content(bytes(section.lines[size_t(entry.line)])), name, value);
    return stripQuotes(decode(value));
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QStringList IniFile::keys(const QString &section) const
{
    const Section *sec = findSection(section);
    QStringList out;
    if (!sec)
        return out;
    out.reserve(qsizetype(sec->entries.size()));
    for (const Entry &entry : sec->entries)
        out.append(entryName(*sec, entry));
    return out;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *sec = findSection(section);
    if (!sec)
        return defaultValue;
    const Entry *e = sec->find(lookupName(key));
    return e ? entryValue(*sec, *e) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Section *sec = findSection(section);
    if (!sec)
        return defaultValue;
    const Entry *e = sec->find(lookupName(key));
    if (!e)
        return defaultValue;
    if (e->assigned < 0) {
        // A number as read is parsed where it stands, with no string made for it.
        QByteArrayView name, value;
        splitKeyLine(content(bytes(sec->lines[size_t(e->line)])), name, value);
        // Must strip quotes as stripQuotes does, or the short path and the string path below would
        // disagree.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.sliced(1, value.size() - 2);
        char16_t text[32];
        // Only ASCII may be widened by a plain copy, as a byte above 0x7F could turn negative
        // where char is signed. Longer or non-ASCII values take the string path.
        if (value.size() <= qsizetype(std::size(text)) && isAscii(value)) {
            std::copy(value.begin(), value.end(), text);
            return ParseInteger(QStringView(text, value.size())).value_or(defaultValue);
        }
    }
    return ParseInteger(entryValue(*sec, *e)).value_or(defaultValue);
}

IniFile::Line IniFile::addWritten(QByteArrayView text)
{
    // The offset is the size before the append.
    const Line line{written_.size(), text.size(), true};
    written_ += text;
    return line;
}

void IniFile::ensureLineEnd(Line &line)
{
    // Copied because the line may lie in written_ itself, which addWritten extends. An unended
    // "x=1" gets a new copy with "\r\n", and the Line is pointed at that copy.
    const QByteArray text = bytes(line).toByteArray();
    if (!text.endsWith('\n'))
        line = addWritten(text + "\r\n");
}

IniFile::Section &IniFile::sectionForWrite(const QString &section)
{
    if (const Section *found = findSection(section))
        return sections_[size_t(found - sections_.data())];
    // A new section ends the file; the line before it must be ended first.
    if (!sections_.empty())
        ensureLineEnd(sections_.back().lines.back());
    else if (!preamble_.empty())
        ensureLineEnd(preamble_.back());
    Section added;
    added.name = toCp1251Repertoire(section);
    added.folded = foldCase(section);
    added.lines.push_back(addWritten(encodeCp1251(u'[' + section + u']') + "\r\n"));
    sections_.push_back(std::move(added));
    sectionIndex_.insert(sections_.back().folded, int(sections_.size()) - 1);
    lastSection_ = int(sections_.size()) - 1;
    return sections_.back();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &sec = sectionForWrite(section);
    // A line break inside a value would start a new line in the file, so each such character
    // becomes a space: "a\r\nb" is stored with two spaces.
    QString flat = value;
    if (flat.contains(u'\r') || flat.contains(u'\n'))
        flat.replace(u'\r', u' ').replace(u'\n', u' ');
    // Reading trims blanks and strips one pair of quotes: a value they would change goes in quotes,
    // so a read gives it back as it was.
    if (const QString mapped = toCp1251Repertoire(flat); stripQuotes(trimBlanks(mapped)) != mapped)
        flat = u'"' + flat + u'"';
    // What a later read of the saved file gives back.
    const auto stored = [&flat] { return stripQuotes(trimBlanks(toCp1251Repertoire(flat))); };
    const std::string name = lookupName(key);
    // A plain key's line read back gives the key (as 1251 holds it) and this value, so its entry
    // can be read from the line like any line of the file.
    const bool plain = isPlainKey(key);

    // The line goes to the end of the written bytes, straight from the texts when they are ASCII.
    const qsizetype lineStart = written_.size();
    if (isAsciiText(key) && isAsciiText(flat)) {
        // Room for key, "=", value and "\r\n": "ab" and "12" take 2 + 1 + 2 + 2 = 7 bytes.
        written_.resize(lineStart + key.size() + 1 + flat.size() + 2);
        char *out = written_.data() + lineStart;
        for (QChar c : key)
            *out++ = char(c.unicode());
        *out++ = '=';
        for (QChar c : flat)
            *out++ = char(c.unicode());
        *out++ = '\r';
        *out = '\n';
    } else {
        written_ += encodeCp1251(key + u'=' + flat) + "\r\n";
    }
    const Line line{lineStart, written_.size() - lineStart, true};

    if (Entry *found = sec.find(name)) {
        Entry &entry = *found;
        Line &current = sec.lines[size_t(entry.line)];
        // No record yet: name and value still come from the line itself.
        if (entry.assigned < 0) {
            const QByteArrayView before = bytes(current);
            // A line the file already holds byte for byte stays.
            if (before == bytes(line)) {
                // Takes back the bytes just appended; nothing was added after them, so no Line
                // refers to them.
                written_.truncate(lineStart);
                return;
            }
            // Spelt as before, the new line gives the same name.
            QByteArrayView beforeName, newName, ignored;
            // If the file has "Key=1" and the caller writes "key", the spellings differ and a
            // record is made instead, so keys() still reports "Key".
            if (plain && splitKeyLine(content(before), beforeName, ignored) &&
                splitKeyLine(content(bytes(line)), newName, ignored) && beforeName == newName) {
                current = line;
                return;
            }
            // The name stays as the file wrote it, in the line as read.
            assigned_.push_back({QString(), stored(), current, false});
            // The record took its copy of the current line above; it must do so before that line
            // is replaced below.
            entry.assigned = int(assigned_.size()) - 1;
        } else {
            // The record already knows where the name comes from, so only the value changes.
            assigned_[size_t(entry.assigned)].value = stored();
        }
        current = line;
        return;
    }
    // After the section's last non-blank line, so a blank separator before the next section stays;
    // only blank lines follow that point, so no entry's line index moves.
    size_t at = sec.lines.size();
    // Stops at the header at the latest. With a header, "a=1" and two blank lines, at goes from 4
    // to 2 and the new key lands directly under "a=1".
    while (at > 1 && content(bytes(sec.lines[at - 1])).isEmpty())
        --at;
    // This may be the file's last line without a line end; the new key would otherwise be joined
    // to it.
    ensureLineEnd(sec.lines[at - 1]);
    sec.lines.insert(sec.lines.begin() + qsizetype(at), line);
    if (plain) {
        sec.add(name, Entry{int(at), -1, 0, 0});
        return;
    }
    // The size is taken before the push below, so it is the index the new record gets.
    sec.add(name, Entry{int(at), int(assigned_.size()), 0, 0});
    assigned_.push_back({toCp1251Repertoire(key), stored(), Line(), true});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    // Decimal digits with an optional minus need no quotes, so readInteger can parse the line in
    // place.
    writeString(section, key, QString::number(value));
}

} // namespace tavmap
