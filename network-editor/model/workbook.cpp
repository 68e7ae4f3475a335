#include "model/workbook.h"

#include "model/legacy_workbook_stream.h"
#include "model/save_file.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zelt {

namespace {

constexpr int kMaxSheetRow = 1048576;
constexpr int kMaxSheetColumn = 16384;

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool keepCell(const WorkbookLimits &limits, int sheet, int row, int column)
{
    if (sheet < 1 || sheet > limits.keptSheets || row < 1 || row > limits.keptRows || column < 1)
        return false;
    return column <= (sheet == 1 ? limits.keptColumns : limits.keptOtherColumns);
}

// Numbers in the files are C-locale texts whatever the user's locale.
std::optional<double> parseCNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value of a number cell. Writers that print 16 significant digits round the largest doubles up
// past the largest one ("1.797693134862316E+308"): a number too large for a double is the largest of
// its sign (the C locale's conversion gives an infinity for it and for nothing else it refuses).
std::optional<double> parseCellNumber(const QString &text)
{
    if (const std::optional<double> value = parseCNumber(text))
        return value;
    const QString trimmed = text.trimmed();
    const bool infinityWord = trimmed.contains(u'i', Qt::CaseInsensitive);
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok && std::isinf(value) && !infinityWord)
        return std::copysign(std::numeric_limits<double>::max(), value);
    return std::nullopt;
}

// Texts in the workbook format write a character as "_xHHHH_" (four hex digits of its UTF-16 unit):
// the writer so escapes control characters, and a literal "_xHHHH_" has its underscore escaped.
bool isEscapeAt(const QString &text, qsizetype at)
{
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
        return false;
    for (qsizetype k = at + 2; k < at + 6; ++k) {
        const char16_t c = text[k].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype k = 0; k < text.size();) {
        if (isEscapeAt(text, k)) {
            result += QChar(char16_t(text.mid(k + 2, 4).toUShort(nullptr, 16)));
            k += 7;
        } else {
            result += text[k++];
        }
    }
    return result;
}

// Characters that XML cannot hold as they are: the controls but tab and line feed (a carriage return
// would come back as a line feed).
bool needsEscape(QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; }

// A text as the workbook stores it: every control character as its escape (U+0000 too, which would
// end the library's C string), then the underscore of any "_xHHHH_" this leaves as an escape of its
// own, so that reading decodes exactly the text.
QString workbookText(const QString &text)
{
    if (!text.contains(QLatin1String("_x")) && std::none_of(text.begin(), text.end(), needsEscape))
        return text;
    QString escaped;
    std::vector<qsizetype> underscores; // the text's own underscores in `escaped`
    for (const QChar c : text) {
        if (needsEscape(c)) {
            escaped += QLatin1String("_x") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
            continue;
        }
        if (c == u'_')
            underscores.push_back(escaped.size());
        escaped += c;
    }
    // Escaping an underscore puts "_x005F" before it, which changes no other underscore's reading: the
    // inserted text starts with an underscore, which can only end an escape, and the one it would end
    // begins at an underscore of the text that reads as an escape itself, so is escaped too.
    QString result;
    qsizetype from = 0;
    for (const qsizetype at : underscores) {
        if (!isEscapeAt(escaped, at))
            continue;
        result += QStringView(escaped).mid(from, at - from);
        result += QLatin1String("_x005F");
        from = at;
    }
    result += QStringView(escaped).mid(from);
    return result;
}

// ---- OOXML ---------------------------------------------------------------------------------------

// A failure of the OOXML reader with its reason.
struct ReadFailure {
    QString reason;
};

class ZipArchive {
public:
    ZipArchive(const QString &path, const WorkbookLimits &limits) : limits_(limits)
    {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!zip_)
            throw ReadFailure{kWorkbookDamaged};
        // A throw here skips the destructor: the archive is let go first.
        const zip_int64_t entries = zip_get_num_entries(zip_, 0);
        if (entries < 0 || entries > limits.maxEntries) {
            zip_discard(zip_);
            throw ReadFailure{entries < 0 ? kWorkbookDamaged : kWorkbookTooBig};
        }
    }
    ~ZipArchive()
    {
        if (zip_)
            zip_discard(zip_);
    }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool contains(const QString &name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

    // The whole part, inflated; its declared size and the bytes inflated are both held to the cap.
    QByteArray read(const QString &name) const
    {
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        if (index < 0)
            throw ReadFailure{kWorkbookDamaged};
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip_, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw ReadFailure{kWorkbookDamaged};
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            throw ReadFailure{kWorkbookPasswordProtected};
        if (stat.size > zip_uint64_t(limits_.maxPartBytes))
            throw ReadFailure{kWorkbookTooBig};
        std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(zip_fopen_index(zip_, zip_uint64_t(index), 0),
                                                                 zip_fclose);
        if (!file)
            throw ReadFailure{kWorkbookDamaged};
        QByteArray bytes;
        bytes.reserve(qsizetype(stat.size));
        char buffer[65536];
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
            if (got < 0)
                throw ReadFailure{kWorkbookDamaged}; // a bad stream or CRC
            if (got == 0)
                break;
            if (bytes.size() + got > limits_.maxPartBytes)
                throw ReadFailure{kWorkbookTooBig};
            bytes.append(buffer, qsizetype(got));
        }
        if (zip_uint64_t(bytes.size()) != stat.size)
            throw ReadFailure{kWorkbookDamaged};
        return bytes;
    }

private:
    const WorkbookLimits &limits_;
    zip_t *zip_ = nullptr;
};

// Reads every start element with a handler; the handler may consume the element's content by text().
template <typename Handler>
void forEachElement(const QByteArray &bytes, Handler handler)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw ReadFailure{kWorkbookDamaged};
        if (token == QXmlStreamReader::StartElement)
            handler(xml);
    }
    if (xml.hasError())
        throw ReadFailure{kWorkbookDamaged};
}

// The text of the current element and its descendants (phonetic runs left out); the reader ends on
// the element's end.
QString elementText(QXmlStreamReader &xml, int maxLength)
{
    QString result;
    int depth = 1;
    int skipDepth = 0;
    while (depth > 0) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token) {
        case QXmlStreamReader::Invalid: throw ReadFailure{kWorkbookDamaged};
        case QXmlStreamReader::DTD: throw ReadFailure{kWorkbookDamaged};
        case QXmlStreamReader::StartElement:
            ++depth;
            if (skipDepth == 0 && (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")))
                skipDepth = depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == skipDepth)
                skipDepth = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (skipDepth == 0) {
                result += xml.text();
                if (result.size() > maxLength)
                    throw ReadFailure{kWorkbookTooBig};
            }
            break;
        default: break;
        }
    }
    return result;
}

QString anyAttribute(const QXmlStreamReader &xml, QLatin1String localName)
{
    for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == localName)
            return a.value().toString();
    return QString();
}

// "B12" -> (12, 2); nullopt for anything else or outside the sheet's 1048576 rows and 16384 columns.
std::optional<std::pair<int, int>> parseCellReference(const QString &ref)
{
    qsizetype k = 0;
    int column = 0;
    while (k < ref.size() && ref[k] >= u'A' && ref[k] <= u'Z' && k < 3) {
        column = column * 26 + (ref[k].unicode() - u'A' + 1);
        ++k;
    }
    if (k == 0 || column > kMaxSheetColumn || k == ref.size() || k + 7 < ref.size())
        return std::nullopt;
    int row = 0;
    for (qsizetype d = k; d < ref.size(); ++d) {
        if (ref[d] < u'0' || ref[d] > u'9')
            return std::nullopt;
        row = row * 10 + (ref[d].unicode() - u'0');
    }
    if (row < 1 || row > kMaxSheetRow)
        return std::nullopt;
    return std::pair{row, column};
}

// A part name from a relationship target: relative targets are relative to xl/.
QString partName(const QString &target)
{
    QString name = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    name = QDir::cleanPath(name);
    if (name.startsWith(QLatin1String("../")) || name == QLatin1String(".."))
        throw ReadFailure{kWorkbookDamaged};
    return name;
}

struct Relationship {
    QString type;
    QString target;
};

std::map<QString, Relationship> readRelationships(const ZipArchive &zip)
{
    std::map<QString, Relationship> rels;
    const QString name = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (!zip.contains(name))
        return rels;
    forEachElement(zip.read(name), [&](QXmlStreamReader &xml) {
        if (xml.name() == QLatin1String("Relationship"))
            rels[xml.attributes().value(QLatin1String("Id")).toString()] = {
                xml.attributes().value(QLatin1String("Type")).toString(),
                xml.attributes().value(QLatin1String("Target")).toString()};
    });
    return rels;
}

std::vector<QString> readSharedStrings(const ZipArchive &zip, const QString &name, const WorkbookLimits &limits)
{
    std::vector<QString> strings;
    if (name.isEmpty() || !zip.contains(name))
        return strings;
    forEachElement(zip.read(name), [&](QXmlStreamReader &xml) {
        if (xml.name() != QLatin1String("si"))
            return;
        if (int(strings.size()) >= limits.maxSharedStrings)
            throw ReadFailure{kWorkbookTooBig};
        strings.push_back(decodeEscapes(elementText(xml, limits.maxStringLength)));
    });
    return strings;
}

WorkbookCell typedCell(const QString &type, const std::optional<QString> &value, const std::optional<QString> &inlineText,
                       const std::vector<QString> &shared)
{
    WorkbookCell cell;
    if (type == QLatin1String("inlineStr")) {
        if (inlineText) {
            cell.kind = WorkbookCell::Kind::Text;
            cell.text = decodeEscapes(*inlineText);
        }
        return cell;
    }
    if (!value)
        return cell;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const qulonglong index = value->trimmed().toULongLong(&ok);
        if (!ok || index >= shared.size())
            throw ReadFailure{kWorkbookDamaged};
        cell.kind = WorkbookCell::Kind::Text;
        cell.text = shared[size_t(index)];
    } else if (type == QLatin1String("b")) {
        cell.kind = WorkbookCell::Kind::Bool;
        cell.number = value->trimmed() == QLatin1String("1") ? 1.0 : 0.0;
    } else if (type == QLatin1String("e")) {
        cell.kind = WorkbookCell::Kind::Error;
        cell.text = *value;
    } else if (type == QLatin1String("str")) {
        cell.kind = WorkbookCell::Kind::Text;
        cell.text = decodeEscapes(*value);
    } else if (type == QLatin1String("d")) {
        cell.kind = WorkbookCell::Kind::Text;
        cell.text = *value;
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        const std::optional<double> number = parseCellNumber(*value);
        if (!number)
            throw ReadFailure{kWorkbookDamaged};
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = *number;
    } else {
        throw ReadFailure{kWorkbookDamaged};
    }
    return cell;
}

void readWorksheet(const QByteArray &bytes, int sheetNumber, const std::vector<QString> &shared,
                   const WorkbookLimits &limits, WorkbookReader::Sheet &sheet)
{
    int row = 0;
    int column = 0;
    forEachElement(bytes, [&](QXmlStreamReader &xml) {
        if (xml.name() == QLatin1String("row")) {
            const QString r = xml.attributes().value(QLatin1String("r")).toString();
            if (r.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                row = r.toInt(&ok);
                if (!ok || row < 1 || row > kMaxSheetRow)
                    throw ReadFailure{kWorkbookDamaged};
            }
            column = 0;
            return;
        }
        if (xml.name() != QLatin1String("c"))
            return;
        const QString ref = xml.attributes().value(QLatin1String("r")).toString();
        if (ref.isEmpty()) {
            if (row < 1 || ++column > kMaxSheetColumn)
                throw ReadFailure{kWorkbookDamaged};
        } else {
            const std::optional<std::pair<int, int>> at = parseCellReference(ref);
            if (!at)
                throw ReadFailure{kWorkbookDamaged};
            row = at->first;
            column = at->second;
        }
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        std::optional<QString> value;
        std::optional<QString> inlineText;
        // The cell's children: <f> (formula, its cached value is <v>), <v>, <is>.
        while (true) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::DTD)
                throw ReadFailure{kWorkbookDamaged};
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("v"))
                value = elementText(xml, limits.maxStringLength);
            else if (xml.name() == QLatin1String("is"))
                inlineText = elementText(xml, limits.maxStringLength);
            else
                elementText(xml, limits.maxStringLength); // a formula text or an extension
        }
        if (!keepCell(limits, sheetNumber, row, column))
            return;
        WorkbookCell cell = typedCell(type, value, inlineText, shared);
        if (cell.kind != WorkbookCell::Kind::Empty)
            sheet.cells[{row, column}] = std::move(cell);
    });
}

std::vector<WorkbookReader::Sheet> readOoxml(const QString &path, const WorkbookLimits &limits)
{
    const ZipArchive zip(path, limits);
    const QString workbookName = QStringLiteral("xl/workbook.xml");
    if (!zip.contains(workbookName))
        throw ReadFailure{kWorkbookDamaged};
    const std::map<QString, Relationship> rels = readRelationships(zip);

    struct SheetEntry {
        QString name;
        QString part;
    };
    std::vector<SheetEntry> entries;
    forEachElement(zip.read(workbookName), [&](QXmlStreamReader &xml) {
        if (xml.name() != QLatin1String("sheet"))
            return;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        const auto rel = rels.find(anyAttribute(xml, QLatin1String("id")));
        if (rel == rels.end())
            throw ReadFailure{kWorkbookDamaged};
        // Chart sheets and dialog sheets are not worksheets.
        if (!rel->second.type.endsWith(QLatin1String("/worksheet")))
            return;
        if (int(entries.size()) >= limits.maxEntries)
            throw ReadFailure{kWorkbookTooBig};
        entries.push_back({name, partName(rel->second.target)});
    });

    QString sharedName;
    for (const auto &[id, rel] : rels)
        if (rel.type.endsWith(QLatin1String("/sharedStrings")))
            sharedName = partName(rel.target);
    const std::vector<QString> shared = readSharedStrings(zip, sharedName, limits);

    std::vector<WorkbookReader::Sheet> sheets(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        sheets[k].name = entries[k].name;
        if (int(k) < limits.keptSheets)
            readWorksheet(zip.read(entries[k].part), int(k) + 1, shared, limits, sheets[k]);
    }
    return sheets;
}

// ---- legacy .xls ---------------------------------------------------------------------------------

QString legacyReaderProgram(const WorkbookLimits &limits)
{
    if (!limits.legacyReader.isEmpty())
        return limits.legacyReader;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self).absolutePath() + u'/' + QLatin1String(legacy_workbook::kReaderProgramName);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// The child's own limits and process group, set between fork and exec. Under AddressSanitizer the
// reader reserves terabytes of address space for its shadow memory, so there its address space is not
// limited (the sanitizer's allocator refuses the large allocations instead, see below).
void limitChild(int seconds, qint64 memoryBytes)
{
    setpgid(0, 0);
    const rlimit cpu{rlim_t(seconds), rlim_t(seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    setrlimit(RLIMIT_FSIZE, &none);
    if (!kAddressSanitizer) {
        const rlimit memory{rlim_t(memoryBytes), rlim_t(memoryBytes)};
        setrlimit(RLIMIT_AS, &memory);
    }
}

// The reader's environment: under AddressSanitizer an allocation past the memory limit fails as it
// would in a limited address space, rather than ending the reader, and what FreeXL leaves allocated
// when it gives up does not turn a refusal into a failed run.
QProcessEnvironment readerEnvironment(qint64 memoryBytes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (kAddressSanitizer) {
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           options + (options.isEmpty() ? QString() : QStringLiteral(":")) +
                               QStringLiteral("detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=%1")
                                   .arg(std::max<qint64>(1, memoryBytes >> 20)));
    }
    return environment;
}

// Runs the reader on the file; its whole standard output, or the reason it gave none. The wait goes in
// slices with the pump called between them.
QByteArray runLegacyReader(const QString &path, const WorkbookLimits &limits, const WorkbookPump &pump)
{
    const qint64 textBytes = qint64(limits.maxStringLength) * 3; // UTF-8 bytes of that many UTF-16 units
    QProcess process;
    process.setProgram(legacyReaderProgram(limits));
    process.setArguments({path, QString::number(limits.keptSheets), QString::number(limits.keptRows),
                          QString::number(limits.keptColumns), QString::number(limits.keptOtherColumns),
                          QString::number(textBytes), QString::number(limits.maxEntries)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const int seconds = limits.legacyReaderSeconds;
    const qint64 memoryBytes = limits.legacyReaderBytes;
    process.setProcessEnvironment(readerEnvironment(memoryBytes));
    process.setChildProcessModifier([seconds, memoryBytes] { limitChild(seconds, memoryBytes); });
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        throw ReadFailure{kWorkbookReaderMissing};

    // Whatever the reader does, the editor waits at most this long and keeps at most this much.
    const qint64 deadlineMs = qint64(seconds) * 1000 + 2000;
    const qint64 maxOutput = 2 * limits.maxPartBytes;
    constexpr qint64 kSliceMs = 30;
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    // Ends the reader and whatever it started: its process group, while the reader itself is not yet
    // reaped and so still holds the group's number (a reaped one has none: no group is signalled then).
    const auto stop = [&process](const QString &reason) {
        const qint64 pid = process.processId();
        if (process.state() != QProcess::NotRunning && pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        process.kill();
        process.waitForFinished(-1);
        throw ReadFailure{reason};
    };
    while (process.state() != QProcess::NotRunning) {
        const qint64 left = deadlineMs - clock.elapsed();
        if (left <= 0)
            stop(kWorkbookDamaged);
        const qint64 wait = pump ? std::min(left, kSliceMs) : left;
        const qint64 waitEnd = clock.elapsed() + wait;
        // No output either because the wait is up or because the reader closed its output: then it
        // only has to end, and the rest of the wait goes to that.
        if (!process.waitForReadyRead(int(wait)) && process.state() != QProcess::NotRunning &&
            clock.elapsed() < waitEnd)
            process.waitForFinished(int(waitEnd - clock.elapsed()));
        output += process.readAllStandardOutput();
        if (output.size() > maxOutput)
            stop(kWorkbookTooBig);
        if (pump && process.state() != QProcess::NotRunning && !pump())
            stop(kWorkbookReadStopped);
    }
    output += process.readAllStandardOutput();
    if (output.size() > maxOutput)
        throw ReadFailure{kWorkbookTooBig};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw ReadFailure{kWorkbookDamaged};
    return output;
}

// The reader's stream, taken apart with every count and size checked against what is left and the
// limits; anything else is a damaged book.
class LegacyStream {
public:
    explicit LegacyStream(const QByteArray &bytes) : bytes_(bytes) {}

    const char *take(qint64 size)
    {
        if (size < 0 || size > bytes_.size() - at_)
            throw ReadFailure{kWorkbookDamaged};
        const char *p = bytes_.constData() + at_;
        at_ += size;
        return p;
    }
    quint32 u32()
    {
        const auto *p = reinterpret_cast<const uchar *>(take(4));
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    quint8 u8() { return quint8(*take(1)); }
    double number()
    {
        const quint64 bits = quint64(u32()) | quint64(u32()) << 32;
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QString text(qint64 maxBytes, int maxLength)
    {
        const qint64 size = u32();
        if (size > maxBytes)
            throw ReadFailure{kWorkbookDamaged};
        QString text = QString::fromUtf8(take(size), qsizetype(size));
        if (text.size() > maxLength)
            throw ReadFailure{kWorkbookDamaged};
        return text;
    }
    bool mark(const char (&expected)[4]) { return std::memcmp(take(4), expected, 4) == 0; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const QByteArray &bytes_;
    qint64 at_ = 0;
};

std::vector<WorkbookReader::Sheet> parseLegacyStream(const QByteArray &bytes, const WorkbookLimits &limits)
{
    using namespace legacy_workbook;
    const qint64 textBytes = qint64(limits.maxStringLength) * 3;
    LegacyStream in(bytes);
    if (!in.mark(kMagic))
        throw ReadFailure{kWorkbookDamaged};
    switch (in.u32()) {
    case kLegacyRead: break;
    case kLegacyPassword: throw ReadFailure{kWorkbookPasswordProtected};
    case kLegacyTooBig: throw ReadFailure{kWorkbookTooBig};
    default: throw ReadFailure{kWorkbookDamaged};
    }
    const quint32 count = in.u32();
    if (count > quint32(limits.maxEntries))
        throw ReadFailure{kWorkbookDamaged};
    std::vector<WorkbookReader::Sheet> sheets;
    for (quint32 k = 0; k < count; ++k) {
        WorkbookReader::Sheet sheet;
        sheet.name = in.text(textBytes, limits.maxStringLength);
        const int number = int(k) + 1;
        const quint32 cells = in.u32();
        const qint64 keptCells = number > limits.keptSheets ? 0
                                 : qint64(limits.keptRows) * (number == 1 ? limits.keptColumns : limits.keptOtherColumns);
        if (cells > keptCells)
            throw ReadFailure{kWorkbookDamaged};
        for (quint32 c = 0; c < cells; ++c) {
            const quint32 row = in.u32();
            const quint32 column = in.u32();
            if (row > quint32(kMaxSheetRow) || column > quint32(kMaxSheetColumn) ||
                !keepCell(limits, number, int(row), int(column)) || sheet.cells.contains({int(row), int(column)}))
                throw ReadFailure{kWorkbookDamaged};
            WorkbookCell cell;
            switch (in.u8()) {
            case kCellNumber:
                cell.kind = WorkbookCell::Kind::Number;
                cell.number = in.number();
                break;
            case kCellText:
                cell.kind = WorkbookCell::Kind::Text;
                cell.text = in.text(textBytes, limits.maxStringLength);
                break;
            default: throw ReadFailure{kWorkbookDamaged};
            }
            sheet.cells[{int(row), int(column)}] = std::move(cell);
        }
        sheets.push_back(std::move(sheet));
    }
    if (!in.mark(kEndMark) || !in.atEnd())
        throw ReadFailure{kWorkbookDamaged};
    return sheets;
}

// Number texts of libxlsxwriter follow the C library's locale: the C locale for this thread while it
// writes.
class CNumericLocale {
public:
    CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr)))
    {
        if (c_)
            previous_ = uselocale(c_);
    }
    ~CNumericLocale()
    {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t c_;
    locale_t previous_ = locale_t(nullptr);
};

QString libraryError(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// libxlsxwriter drops the system's reason when a write fails (and resets errno on the way). The reason
// is had again by asking for the room the cut file needed in the same folder: the system's text when a
// file of `bytes` cannot be had there (a file size limit, a full disk), "" when it can.
QString roomFailure(const QString &folder, qint64 bytes)
{
    QTemporaryFile probe(folder + QStringLiteral("/zelt-room-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    const int error = posix_fallocate(probe.handle(), 0, off_t(bytes));
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

// Whether the bytes are a whole workbook: a zip whose directory matches its entries, whose every entry
// inflates to its size and checksum, and whose every XML part is well-formed to its end. libxlsxwriter
// builds each part in a file of its own first and may zip one that a failed write cut short.
// `largestPart` gets the size of the largest part inflated.
bool isWholeWorkbook(const QByteArray &bytes, qint64 &largestPart)
{
    largestPart = 0;
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, nullptr);
    if (!source)
        return false;
    zip_t *zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    if (!zip) {
        zip_source_free(source);
        return false;
    }
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    bool whole = entries > 0;
    for (zip_int64_t k = 0; whole && k < entries; ++k) {
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(k), 0);
        if (!file) {
            whole = false;
            break;
        }
        QByteArray part;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            part.append(buffer, qsizetype(got));
        zip_fclose(file);
        largestPart = std::max(largestPart, qint64(part.size()));
        const QString name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(k), 0));
        whole = got == 0;
        if (whole && (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))) {
            QXmlStreamReader xml(part);
            while (!xml.atEnd())
                xml.readNext();
            whole = !xml.hasError();
        }
    }
    zip_discard(zip); // frees the source too
    return whole;
}

} // namespace

std::optional<double> WorkbookCell::asReal() const
{
    if (kind == Kind::Number)
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    if (kind == Kind::Text)
        return parseCNumber(text);
    return std::nullopt;
}

QString WorkbookCell::asText() const
{
    switch (kind) {
    case Kind::Number: return QString::number(number, 'g', 15);
    case Kind::Bool: return number != 0.0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Text:
    case Kind::Error: return text;
    case Kind::Empty: break;
    }
    return QString();
}

QString WorkbookReader::open(const QString &path, const WorkbookLimits &limits, const WorkbookPump &pump)
{
    sheets_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray head = file.read(kOleMagic.size());
    file.close();
    try {
        if (head.startsWith(kZipMagic))
            sheets_ = readOoxml(path, limits);
        else if (head == kOleMagic && QFileInfo(path).size() > limits.maxPartBytes)
            return kWorkbookTooBig; // FreeXL takes every cell of every sheet into memory
        else if (head == kOleMagic)
            sheets_ = parseLegacyStream(runLegacyReader(path, limits, pump), limits);
        else
            return kWorkbookUnknownFormat;
    } catch (const ReadFailure &failure) {
        sheets_.clear();
        return failure.reason;
    } catch (const std::bad_alloc &) {
        sheets_.clear();
        return kWorkbookTooBig;
    }
    return QString();
}

QString WorkbookReader::sheetName(int k) const
{
    return k >= 1 && k <= sheetCount() ? sheets_[size_t(k - 1)].name : QString();
}

WorkbookCell WorkbookReader::cell(int k, int row, int column) const
{
    if (k < 1 || k > sheetCount())
        return {};
    const auto &cells = sheets_[size_t(k - 1)].cells;
    const auto found = cells.find({row, column});
    return found == cells.end() ? WorkbookCell() : found->second;
}

int WorkbookWriter::addSheet(const QString &name)
{
    sheets_.push_back({name, {}});
    return int(sheets_.size());
}

void WorkbookWriter::set(int sheet, int row, int column, WorkbookCell cell)
{
    if (sheet < 1 || sheet > int(sheets_.size()) || row < 1 || row > kMaxSheetRow || column < 1 ||
        column > kMaxSheetColumn)
        return;
    sheets_[size_t(sheet - 1)].cells[{row, column}] = std::move(cell);
}

void WorkbookWriter::setText(int sheet, int row, int column, const QString &text)
{
    set(sheet, row, column, {WorkbookCell::Kind::Text, 0.0, text});
}

void WorkbookWriter::setNumber(int sheet, int row, int column, double value)
{
    if (std::isnan(value))
        return;
    if (std::isinf(value))
        value = std::copysign(std::numeric_limits<double>::max(), value);
    set(sheet, row, column, {WorkbookCell::Kind::Number, value, QString()});
}

QString WorkbookWriter::save(const QString &path) const
{
    // libxlsxwriter writes a scratch file of its own; it does not see every failed write, so the scratch
    // is checked as a whole workbook before its bytes replace the target (QSaveFile: through a symbolic
    // link, the old file kept on any failure).
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/zelt-workbook-XXXXXX.xlsx"));
    if (!scratch.open())
        return scratch.errorString();
    const QByteArray scratchName = QFile::encodeName(scratch.fileName());
    scratch.close();

    {
        const CNumericLocale cLocale;
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        options.tmpdir = nullptr;
        options.use_zip64 = LXW_FALSE;
        lxw_workbook *book = workbook_new_opt(scratchName.constData(), &options);
        if (!book)
            return libraryError(LXW_ERROR_MEMORY_MALLOC_FAILED);
        lxw_error failed = LXW_NO_ERROR;
        for (const WorkbookReader::Sheet &sheet : sheets_) {
            const QByteArray name = sheet.name.toUtf8();
            lxw_worksheet *ws = workbook_add_worksheet(book, name.constData());
            if (!ws) {
                failed = workbook_validate_sheet_name(book, name.constData());
                if (failed == LXW_NO_ERROR)
                    failed = LXW_ERROR_MEMORY_MALLOC_FAILED;
                break;
            }
            for (const auto &[at, cell] : sheet.cells) {
                const lxw_error written =
                    cell.kind == WorkbookCell::Kind::Number
                        ? worksheet_write_number(ws, lxw_row_t(at.first - 1), lxw_col_t(at.second - 1), cell.number, nullptr)
                        : worksheet_write_string(ws, lxw_row_t(at.first - 1), lxw_col_t(at.second - 1),
                                                 workbookText(cell.text).toUtf8().constData(), nullptr);
                if (written != LXW_NO_ERROR && failed == LXW_NO_ERROR)
                    failed = written;
            }
        }
        // Closing writes the files (the parts, then the zip) and frees the workbook, also after a
        // failure above.
        const lxw_error closed = workbook_close(book);
        if (failed == LXW_NO_ERROR && closed != LXW_NO_ERROR) {
            const QString reason = roomFailure(QDir::tempPath(), QFileInfo(scratch.fileName()).size() + 1);
            return reason.isEmpty() ? libraryError(closed) : reason;
        }
        if (failed != LXW_NO_ERROR)
            return libraryError(failed);
    }

    if (!scratch.open())
        return scratch.errorString();
    const QByteArray bytes = scratch.readAll();
    if (scratch.error() != QFileDevice::NoError)
        return scratch.errorString();
    qint64 largestPart = 0;
    if (!isWholeWorkbook(bytes, largestPart)) {
        // A file cut short: the scratch, or a part cut where the scratch holds it (its size there).
        const QString reason = roomFailure(QDir::tempPath(), std::max(qint64(bytes.size()), largestPart) + 1);
        return reason.isEmpty() ? kWorkbookNotWritten : reason;
    }
    return ReplaceFileBytes(path, bytes);
}

} // namespace zelt
