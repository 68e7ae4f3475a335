/*
 * Supplies tables of squared rectangles and squares, grouped in families by kind and order, and
 * applies a chosen record to a graph window. A family comes either from a compiled-in text table
 * or from a binary file whose header gives order and count, and both end up as one flat array of
 * 16-bit records. Loading goes into a local copy that replaces the current data only on success.
 * List lines, caption and selection then read that loaded data.
 */
#include "graph/squares_library.h"

#include <limits>
#include <map>

#include <QFile>
#include <QtEndian>

#include "framework/resources_init.h"
#include "framework/string_table.h"
#include "graph/bouwkamp_code.h"

namespace kest {

namespace {

constexpr int SquaresTextId = 847;      // "квадр.квадраты"
constexpr int RectanglesTextId = 848;   // "квадр.прямоуг-ки"
constexpr int PerfectTextId = 378;      // "соверш."
constexpr int SimpleTextId = 379;       // "прост."
constexpr int CompoundTextId = 884;     // "составной"
constexpr int BouHeaderBytes = 8;

// The compiled-in table of a family: its resource name.
QString builtInResource(const SquareFamilyInfo &info)
{
    // The order is padded to two digits, so rectangles of order 9 are looked up as spr09.txt.
    static const std::map<SquareKind, const char *> prefixes{
        {SquareKind::Rectangles, "spr"}, {SquareKind::Squares, "sps"}, {SquareKind::CompoundSquares, "cps"}};
    return QStringLiteral(":/squares/%1%2.txt")
        .arg(QLatin1String(prefixes.at(info.kind)))
        .arg(info.order, 2, 10, QLatin1Char('0'));
}

}  // namespace

const std::array<SquareFamilyInfo, SquareFamilyCount> &SquareFamilies()
{
    static const std::array<SquareFamilyInfo, SquareFamilyCount> families = [] {
        std::array<SquareFamilyInfo, SquareFamilyCount> f;
        int i = 0;
        int slot = 4;   // the first ".bou" slot of the data files
        // Per kind: the compiled-in orders, then the orders read from files.
        const auto add = [&](SquareKind kind, int firstBuiltIn, int lastBuiltIn, int lastFile) {
            for (int order = firstBuiltIn; order <= lastBuiltIn; ++order)
                f[i++] = {order, kind, -1};
            for (int order = lastBuiltIn + 1; order <= lastFile; ++order)
                f[i++] = {order, kind, slot++};
        };
        // The calls fill 9 + 9 + 6 = 24 entries, which SquareFamilyCount has to match, and hand
        // out slots 4-8, 9-13 and 14-16. Family 13, for example, is squares of order 25 in slot 9.
        // Changing a range shifts the later family numbers and slots.
        add(SquareKind::Rectangles, 9, 12, 17);
        add(SquareKind::Squares, 21, 24, 29);
        add(SquareKind::CompoundSquares, 24, 26, 29);
        return f;
    }();
    return families;
}

QString SquareFamilyButtonText(int family)
{
    return QStringLiteral("%1").arg(SquareFamilies()[static_cast<size_t>(family)].order, 2);
}

QString SquareFamilyGroupText(int family)
{
    switch (SquareFamilies()[static_cast<size_t>(family)].kind) {
    case SquareKind::Rectangles:
        return QStringLiteral("разбиение прямоуг-ка");
    case SquareKind::Squares:
        return QStringLiteral("разбиение квадрата");
    default:
        return QStringLiteral("разбиение сост.квадрата");
    }
}

std::span<const int16_t> SquareFamilyData::Entry(int i) const
{
    // An index out of range gives an empty span, which EntryValues passes on as an empty vector
    // and ApplyLibrarySelection turns into a refusal.
    if (i < 0 || i >= count)
        return {};
    return std::span<const int16_t>(entries).subspan(static_cast<size_t>(i) * RecordLength(),
                                                     static_cast<size_t>(RecordLength()));
}

int ParseSquareTable(const QByteArray &text, int order, SquareFamilyData &data)
{
    // Filled apart from the caller's data, so that a bad line halfway through leaves that data as
    // it was.
    SquareFamilyData parsed;
    parsed.order = order;
    for (const QByteArray &raw : text.split('\n')) {
        const QList<QByteArray> fields = raw.simplified().split(' ');
        // Blank lines are passed over before the field count is checked, since the piece after a
        // final line break would otherwise fail the whole table.
        if (raw.trimmed().isEmpty())
            continue;
        // A line holds width, height and one size per square, so order 9 needs 11 numbers.
        if (fields.size() != order + 2)
            return SquareCodeCannotOpen;
        for (const QByteArray &field : fields) {
            bool ok = false;
            const int value = field.toInt(&ok);
            if (!ok || value < 0 || value > std::numeric_limits<int16_t>::max())
                return SquareCodeCannotOpen;
            parsed.entries.push_back(static_cast<int16_t>(value));
        }
        ++parsed.count;
    }
    data = std::move(parsed);
    return 0;
}

const SquareFamilyData *BuiltInSquareFamily(int family)
{
    static const std::array<SquareFamilyData, SquareFamilyCount> tables = [] {
        std::array<SquareFamilyData, SquareFamilyCount> t;
        // The resources must be registered before the first ":/" path is opened. The tables are
        // read once, on first use, and the pointers handed out stay valid until the program ends.
        InitResources();
        for (int f = 0; f < SquareFamilyCount; ++f) {
            const SquareFamilyInfo &info = SquareFamilies()[static_cast<size_t>(f)];
            if (info.dataSlot >= 0)
                continue;
            QFile file(builtInResource(info));
            // A table that cannot be opened or parsed stays as constructed; LoadFamily answers a
            // count of 0 with the cannot-open code.
            if (file.open(QIODevice::ReadOnly))
                ParseSquareTable(file.readAll(), info.order, t[static_cast<size_t>(f)]);
        }
        return t;
    }();
    if (family < 0 || family >= SquareFamilyCount || SquareFamilies()[static_cast<size_t>(family)].dataSlot >= 0)
        return nullptr;
    return &tables[static_cast<size_t>(family)];
}

namespace {

// Order and count of a ".bou" header, and the bytes of the entries they announce; -1 when they are
// outside the limits.
qint64 bouDataBytes(const char *header, int &order, int &count)
{
    order = qFromLittleEndian<qint32>(header);
    count = qFromLittleEndian<qint32>(header + 4);
    if (order < SquareFileMinOrder || order > BouwkampMaxOrder || count < 1)
        return -1;
    // Computed in 64 bits because the count comes straight from the header and the product could
    // overflow an int. Order 13 with 100 records gives 100 * 15 = 1500 values, or 3000 bytes.
    const qint64 values = static_cast<qint64>(count) * (order + 2);
    if (values > SquareEntryBufferValues)
        return -1;
    return 2 * values;
}

// Checks nothing itself: both callers pass exactly the number of bytes bouDataBytes announced, so
// the entries match the count.
int parseBouData(int order, int count, const QByteArray &data, SquareFamilyData &out)
{
    SquareFamilyData parsed;
    parsed.order = order;
    parsed.count = count;
    parsed.entries.resize(static_cast<size_t>(data.size() / 2));
    for (size_t i = 0; i < parsed.entries.size(); ++i)
        parsed.entries[i] = qFromLittleEndian<qint16>(data.constData() + 2 * i);
    out = std::move(parsed);
    return 0;
}

}  // namespace

int ParseBouBytes(const QByteArray &bytes, SquareFamilyData &data)
{
    int order = 0;
    int count = 0;
    if (bytes.size() < BouHeaderBytes)
        return SquareCodeCannotOpen;
    const qint64 need = bouDataBytes(bytes.constData(), order, count);
    // Too few bytes are refused, while bytes beyond the announced entries are ignored.
    if (need < 0 || bytes.size() - BouHeaderBytes < need)
        return SquareCodeCannotOpen;
    return parseBouData(order, count, bytes.mid(BouHeaderBytes, need), data);
}

QByteArray EncodeBou(const SquareFamilyData &data)
{
    // The count and the entries are written as they stand; to be read back, there must be at least
    // count * (order + 2) entries.
    QByteArray bytes(BouHeaderBytes + 2 * static_cast<qsizetype>(data.entries.size()), '\0');
    qToLittleEndian<qint32>(data.order, bytes.data());
    qToLittleEndian<qint32>(data.count, bytes.data() + 4);
    for (size_t i = 0; i < data.entries.size(); ++i)
        qToLittleEndian<qint16>(data.entries[i], bytes.data() + BouHeaderBytes + 2 * i);
    return bytes;
}

int ReadBouFile(const QString &path, SquareFamilyData &data)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return SquareCodeCannotOpen;
    // Only the entries the header announces are read, however long the file is.
    const QByteArray header = file.read(BouHeaderBytes);
    int order = 0;
    int count = 0;
    const qint64 need = header.size() == BouHeaderBytes ? bouDataBytes(header.constData(), order, count) : -1;
    if (need < 0)
        return SquareCodeCannotOpen;
    const QByteArray entries = file.read(need);
    // A file shorter than its header promises is refused as a whole, not read in part.
    if (entries.size() != need)
        return SquareCodeCannotOpen;
    return parseBouData(order, count, entries, data);
}

SquaresLibrary::SquaresLibrary(const std::array<QString, GraphDataFileCount> &paths) : paths_(paths) {}

bool SquaresLibrary::FamilyVisible(int family) const
{
    // The family number is not checked here and must lie within the table.
    const int slot = SquareFamilies()[static_cast<size_t>(family)].dataSlot;
    return slot < 0 || !paths_[static_cast<size_t>(slot)].isEmpty();
}

int SquaresLibrary::Setup()
{
    current_ = SquareStartFamily;
    return LoadFamily(current_);
}

bool SquaresLibrary::ChooseFamily(int family, int &code)
{
    code = 0;
    if (family == current_ || family < 0 || family >= SquareFamilyCount)
        return false;
    // The choice moves before the load, so after a failure current_ names the new family while the
    // data, list and caption still belong to the one loaded before. The return value tells only
    // that the choice changed; the outcome of the load is in code.
    current_ = family;
    code = LoadFamily(family);
    return true;
}

int SquaresLibrary::LoadFamily(int family)
{
    const SquareFamilyInfo &info = SquareFamilies()[static_cast<size_t>(family)];
    SquareFamilyData loaded;
    if (info.dataSlot < 0) {
        const SquareFamilyData *table = BuiltInSquareFamily(family);
        if (!table || table->count == 0)
            return SquareCodeCannotOpen;
        loaded = *table;
    } else if (const int code = ReadBouFile(paths_[static_cast<size_t>(info.dataSlot)], loaded)) {
        return code;
    }
    // Reached only after a successful load, which keeps data_ and loadedFamily_ in step.
    data_ = std::move(loaded);
    loadedFamily_ = family;
    return 0;
}

QStringList SquaresLibrary::ListLines() const
{
    QStringList lines;
    for (int i = 0; i < data_.count; ++i) {
        // Line i shows record i, so a list position can be used directly as the index for
        // EntryValues.
        const std::span<const int16_t> e = data_.Entry(i);
        lines << QStringLiteral("%1 X %2").arg(e[0]).arg(e[1]);
    }
    return lines;
}

QString SquaresLibrary::Caption() const
{
    // Goes by the loaded family, not the chosen one, so the count and the words describe the same
    // data; before the first load the caption is empty.
    if (loadedFamily_ < 0)
        return {};
    const SquareKind kind = SquareFamilies()[static_cast<size_t>(loadedFamily_)].kind;
    return QStringLiteral("%1 %2 (%3, %4)")
        .arg(data_.count)
        .arg(LoadString(kind == SquareKind::Rectangles ? RectanglesTextId : SquaresTextId))
        .arg(LoadString(PerfectTextId))
        .arg(LoadString(kind == SquareKind::CompoundSquares ? CompoundTextId : SimpleTextId));
}

std::vector<int32_t> SquaresLibrary::EntryValues(int i) const
{
    const std::span<const int16_t> e = data_.Entry(i);
    // Widened to 32 bits, the element type ApplyBouwkampCode takes.
    return {e.begin(), e.end()};
}

bool ApplyLibrarySelection(SquaredRectangleHost &host, const SquaresLibrary &library, int index, QString &text)
{
    const std::vector<int32_t> values = library.EntryValues(index);
    if (values.empty())
        return false;
    // The result is not passed on: true means that a record was found, and a failed build shows
    // only in the text "?". The modified mark is cleared afterwards because fitting the view sets
    // it.
    ApplyBouwkampCode(host, library.Loaded().order, values, text);
    host.SetModified(false);
    return true;
}

}  // namespace kest
