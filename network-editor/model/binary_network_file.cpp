/*
 * Converts a network to and from a binary file of fixed-size records, each starting with a tag
 * byte. A network is a header, then its points, then its edges. An edge with a sub-network is
 * followed by a begin record, the sub-network in the same form and an end record, so writer and
 * reader both call themselves for each level. Loading fills the caller's network in place and
 * resets it on failure. Saving builds all the bytes in memory before a file is touched.
 */
#include "model/binary_network_file.h"

#include "model/cp1251.h"
#include "model/file_limits.h"
#include "model/network_ops.h"
#include "model/real48.h"
#include "model/save_file.h"
#include "model/settings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace zelt {

namespace {

// Stored in byte 0 of a record, so the values are part of the file format. Continuation and begin
// records do not say whom they belong to: their place right behind the owner's record decides it.
enum RecordTag : quint8 {
    kTagHeader = 0,
    kTagEdge = 1,
    kTagPoint = 2,
    kTagBegin = 3,
    kTagEnd = 4,
    kTagContinuation = 7,
};

// Offsets of the fields inside the records.
namespace header {
// The flags are ordered differently here than in the visual block of a point, where the double
// border and border-by-colour flags come before the show-number flag. The two sets of offsets
// cannot be exchanged.
constexpr int kKind = 1, kCount = 2, kRadius = 4, kNumberSize = 6, kShowBorder = 8, kShowNumber = 9,
              kFill = 10, kDoubleBorder = 11, kBorderByColour = 12, kBorderColour = 13, kShowFlags = 17;
}
namespace point {
// A name takes a length byte and 20 characters: 15 + 1 + 20 = 36, exactly where kX begins, so the
// field cannot grow without moving what follows.
constexpr int kShape = 1, kNumber = 2, kWeight = 4, kColour = 10, kReserved = 14, kName = 15, kX = 36,
              kY = 38, kTokens = 40, kLabel = 42, kOwnFlag = 43, kVisual = 44;
}
namespace visual { // relative to the start of the block
// The block starts at byte 44 of a point record, so its last field lies at 44 + 17 = 61, still
// inside the 64 bytes.
constexpr int kRadius = 0, kNumberSize = 2, kShowBorder = 4, kDoubleBorder = 5, kBorderByColour = 6,
              kShowNumber = 7, kFill = 8, kBorderColour = 12, kUseImage = 16, kImageIndex = 17;
}
namespace edge {
constexpr int kKind = 1, kFrom = 2, kTo = 4, kWeight = 6, kFlow = 12, kColour = 18, kSpare = 22, kName = 23,
              kWidth = 44, kPenStyle = 45, kLabel = 46;
}
constexpr int kContinuationText = 1;

constexpr int kPointLabelCount = 9;
constexpr int kMaxWrittenEdgeLabel = 8;

// One 64-byte record; every accessor stays inside it.
class Record {
public:
    quint8 u8(int at) const { return bytes_[at]; }
    // The low byte comes first whatever the machine's own byte order: the bytes 2C 01 read as 300.
    quint16 u16(int at) const { return static_cast<quint16>(bytes_[at] | (bytes_[at + 1] << 8)); }
    // Takes the same 16 bits as a signed number, so a stored 65531 reads as -5.
    qint16 i16(int at) const { return static_cast<qint16>(u16(at)); }
    quint32 u32(int at) const { return static_cast<quint32>(u16(at)) | (static_cast<quint32>(u16(at + 2)) << 16); }
    double real(int at) const
    {
        Real48Bytes r;
        std::copy_n(bytes_.begin() + at, r.size(), r.begin());
        return DecodeReal48(r);
    }
    // A length byte and `capacity` characters; a length above the capacity reads the capacity.
    QString shortText(int at, int capacity) const
    {
        const int length = std::min<int>(bytes_[at], capacity);
        return FromCp1251(QByteArray(reinterpret_cast<const char *>(bytes_.data()) + at + 1, length));
    }

    void setU8(int at, quint8 v) { bytes_[at] = v; }
    void setU16(int at, quint16 v)
    {
        bytes_[at] = static_cast<quint8>(v & 0xFF);
        bytes_[at + 1] = static_cast<quint8>(v >> 8);
    }
    void setU32(int at, quint32 v)
    {
        setU16(at, static_cast<quint16>(v & 0xFFFF));
        setU16(at + 2, static_cast<quint16>(v >> 16));
    }
    void setReal(int at, double v)
    {
        // A value beyond kNetMaxReal in either direction is stored as that limit instead of
        // failing the save.
        const Real48Bytes r = EncodeReal48(std::clamp(v, -kNetMaxReal, kNetMaxReal));
        std::copy(r.begin(), r.end(), bytes_.begin() + at);
    }
    // `text` holds only characters 1251 can store and at most `capacity` of them.
    void setShortText(int at, int capacity, const QString &text)
    {
        // Once encoded, a character is one byte, so left() counts characters and the length byte
        // agrees with what is copied. No terminator is written.
        const QByteArray encoded = ToCp1251(text).left(capacity);
        bytes_[at] = static_cast<quint8>(encoded.size());
        std::memcpy(bytes_.data() + at + 1, encoded.constData(), static_cast<size_t>(encoded.size()));
    }

    char *data() { return reinterpret_cast<char *>(bytes_.data()); }
    const char *data() const { return reinterpret_cast<const char *>(bytes_.data()); }

private:
    // Zero-filled at the start, so bytes that no setter touches go into the file as zero.
    std::array<quint8, kNetRecordSize> bytes_{};
};

// Values outside a byte saturate instead of wrapping: 300 becomes 255 and -1 becomes 0.
quint8 clampToByte(qint64 v) { return static_cast<quint8>(std::clamp<qint64>(v, 0, 0xFF)); }
quint16 clampToInt16(qint64 v)
{
    // The clamp comes first, then the signed value's bit pattern is kept: 40000 is stored as
    // 32767, and -5 as 65531, which Record::i16 turns back into -5.
    return static_cast<quint16>(static_cast<qint16>(
        std::clamp<qint64>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())));
}

// ---- writing ----

class NetWriter {
public:
    // False when the network nests deeper than the readers accept.
    bool write(const GrafWithPtr &g, int depth)
    {
        // The counter includes the outermost network and runs on through the nested calls, so its
        // limit holds for the whole file, while depth is counted along one branch.
        if (depth > kMaxDecompositionDepth || ++networks_ > kMaxNetworksPerFile)
            return false;
        writeHeader(g);
        // Number order matters to the reader: it credits a continuation that follows the last
        // point record to point g.count().
        for (int n = 1; n <= g.count(); ++n)
            writePoint(g, n);
        for (int i = 1; i <= g.count(); ++i) {
            for (const sp &node : g.lists[i]) {
                // An undirected edge is in the lists of both ends. It is written from the lower
                // one only, so 2-5 is skipped when i is 5.
                if (g.isUndirected() && node.target < i)
                    continue;
                writeEdge(i, node);
                // The sub-network has to follow its edge before any other edge is written, since
                // the reader attaches it to the last edge it has read.
                if (node.attr.subGraph) {
                    append(tagOnly(kTagBegin));
                    if (!write(*node.attr.subGraph, depth + 1))
                        return false;
                    append(tagOnly(kTagEnd));
                }
            }
        }
        return true;
    }

    // The records written so far; after write() has returned false they are an incomplete file and
    // must not be used.
    QByteArray bytes;

private:
    int networks_ = 0;

    static Record tagOnly(quint8 tag)
    {
        Record r;
        r.setU8(0, tag);
        return r;
    }

    void append(const Record &r) { bytes.append(r.data(), kNetRecordSize); }

    // The name record text, plus its continuation record when it runs past 20 characters.
    void writeName(Record &r, int at, const QString &name, bool &continued, Record &continuation)
    {
        // The name is limited as a whole first and split afterwards. A name of 20 characters fits
        // the record, and one of 21 puts a single character into the continuation, which the
        // caller must append directly after r.
        const QString text = LeftCp1251(name, kNetNameLength);
        r.setShortText(at, kNetShortNameLength, text.left(kNetShortNameLength));
        continued = text.size() > kNetShortNameLength;
        if (continued) {
            continuation = tagOnly(kTagContinuation);
            continuation.setShortText(kContinuationText, kNetContinuationLength, text.mid(kNetShortNameLength));
        }
    }

    void writeHeader(const GrafWithPtr &g)
    {
        // No tag is set, because byte 0 of a new record is zero and that is kTagHeader.
        Record r;
        r.setU8(header::kKind, static_cast<quint8>(g.isDirected() ? kDirectedKindCode : kUndirectedKindCode));
        r.setU16(header::kCount, static_cast<quint16>(g.count()));
        const TVisualPointOptions &v = g.visual;
        r.setU16(header::kRadius, v.radius);
        r.setU16(header::kNumberSize, v.numberSize);
        r.setU8(header::kShowBorder, v.showBorder);
        r.setU8(header::kShowNumber, v.showNumber);
        r.setU8(header::kFill, v.fillByColour);
        r.setU8(header::kDoubleBorder, v.doubleBorder);
        r.setU8(header::kBorderByColour, v.borderByColour);
        r.setU32(header::kBorderColour, v.borderColour);
        for (int f = 0; f < kShowFlagCount; ++f)
            r.setU8(header::kShowFlags + f, g.showFlags[f]);
        append(r);
    }

    void writePoint(const GrafWithPtr &g, int n)
    {
        const tPointRecAttr &p = g.points[n];
        Record r = tagOnly(kTagPoint);
        r.setU8(point::kShape, clampToByte(p.shape));
        r.setU16(point::kNumber, static_cast<quint16>(n));
        r.setReal(point::kWeight, p.weight);
        r.setU32(point::kColour, p.colour);
        r.setU8(point::kReserved, static_cast<quint8>(p.reserved & 0xFF));
        bool continued = false;
        Record continuation;
        writeName(r, point::kName, p.name, continued, continuation);
        r.setU16(point::kX, clampToInt16(p.x));
        r.setU16(point::kY, clampToInt16(p.y));
        r.setU16(point::kTokens, p.tokens);
        r.setU8(point::kLabel, clampToByte(p.labelPosition));
        r.setU8(point::kOwnFlag, p.ownOptions);
        // The block is filled in either case. Without own options it repeats the network's
        // settings, and the reader then ignores it and copies g.visual.
        const TVisualPointOptions &v = p.ownOptions ? p.visual : g.visual;
        const int b = point::kVisual;
        r.setU16(b + visual::kRadius, v.radius);
        r.setU16(b + visual::kNumberSize, v.numberSize);
        r.setU8(b + visual::kShowBorder, v.showBorder);
        r.setU8(b + visual::kDoubleBorder, v.doubleBorder);
        r.setU8(b + visual::kBorderByColour, v.borderByColour);
        r.setU8(b + visual::kShowNumber, v.showNumber);
        r.setU8(b + visual::kFill, v.fillByColour);
        r.setU32(b + visual::kBorderColour, v.borderColour);
        r.setU8(b + visual::kUseImage, v.useImage);
        r.setU8(b + visual::kImageIndex, v.imageIndex);
        append(r);
        if (continued)
            append(continuation);
    }

    void writeEdge(int from, const sp &node)
    {
        const TEdgeRecAttr &a = node.attr;
        Record r = tagOnly(kTagEdge);
        r.setU8(edge::kKind, clampToByte(a.shape));
        r.setU16(edge::kFrom, static_cast<quint16>(from));
        r.setU16(edge::kTo, node.target);
        r.setReal(edge::kWeight, a.weight);
        r.setReal(edge::kFlow, a.flow);
        r.setU32(edge::kColour, a.colour);
        r.setU8(edge::kSpare, static_cast<quint8>(a.spare & 0xFF));
        bool continued = false;
        Record continuation;
        writeName(r, edge::kName, a.name, continued, continuation);
        r.setU8(edge::kWidth, a.width);
        r.setU8(edge::kPenStyle, clampToByte(a.penStyle));
        r.setU8(edge::kLabel, a.labelPosition > kMaxWrittenEdgeLabel ? 0 : a.labelPosition);
        append(r);
        if (continued)
            append(continuation);
    }
};

// ---- reading ----

enum class Failure { None, Format, Header, TooManyPoints, Point, Edge, TooLarge, TooManyNetworks };

// Reads the records in one forward pass without seeking, so a sequential device works too. One
// object serves all nesting levels: the counters and the end flags run on through the recursion,
// while the last point or edge read is local to each level. The device and the options are held by
// reference and must outlive the reader.
class NetReader {
public:
    NetReader(QIODevice &device, const OptionType &options) : device_(device), options_(options) {}

    // Reads one (sub-)network: its header, points and edges up to its end record or the end of the file.
    Failure readNetwork(GrafWithPtr &g, int depth)
    {
        // Noted on entry, so that a failure is reported for the level where it happened.
        depth_ = depth;
        Record r;
        if (!next(r))
            return endOfFile();
        const int kind = r.u8(header::kKind);
        const int count = r.u16(header::kCount);
        // The count is tested before the tag, so a record wrong in both respects is reported as
        // having too many points.
        if (count > kMaxPoints)
            return Failure::TooManyPoints;
        // Only the two kinds the editor creates: any other code leaves a network no routine can handle.
        if (r.u8(0) != kTagHeader || (kind != kUndirectedKindCode && kind != kDirectedKindCode))
            return Failure::Header;
        // The kind has been checked, so it is a valid index here. The cast of the count below
        // loses nothing as long as kMaxPoints is at most 255.
        g.header.kindName = NetKindNames[static_cast<size_t>(kind)];
        g.header.kindCode = static_cast<quint16>(kind);
        g.header.count = static_cast<quint8>(count);
        // Has to run before readPoints, because points without own options copy g.visual.
        applyLoadMode(g, r);
        // These come from the options in every load mode; the flags that writeHeader stores are
        // not read here.
        g.showFlags = options_.defaultShowFlags;

        if (const Failure f = readPoints(g); f != Failure::None)
            return f;
        return readEdges(g, depth);
    }

    int failureDepth() const { return depth_; }

private:
    // The failure of a file that ended where a record was needed.
    Failure endOfFile() const { return tooLarge_ ? Failure::TooLarge : Failure::Format; }

    // False at the end of the file, and once the file runs past its size limit; a cut record also
    // sets the format failure.
    bool next(Record &r)
    {
        // Counts the records of all levels together. This also limits a sequential device, whose
        // size LoadNetFile cannot check beforehand.
        if (++records_ > kMaxNetFileBytes / kNetRecordSize) {
            tooLarge_ = true;
            return false;
        }
        const qint64 got = device_.read(r.data(), kNetRecordSize);
        if (got == kNetRecordSize)
            return true;
        // read() returns 0 at a clean end, fewer bytes for a cut record and -1 for an error; the
        // last two both count as cut.
        cut_ = got != 0;
        return false;
    }

    void readVisualBlock(const Record &r, TVisualPointOptions &v) const
    {
        const int b = point::kVisual;
        v.radius = r.u16(b + visual::kRadius);
        v.numberSize = r.u16(b + visual::kNumberSize);
        v.showBorder = r.u8(b + visual::kShowBorder);
        v.doubleBorder = r.u8(b + visual::kDoubleBorder);
        v.borderByColour = r.u8(b + visual::kBorderByColour);
        v.showNumber = r.u8(b + visual::kShowNumber);
        v.fillByColour = r.u8(b + visual::kFill);
        v.borderColour = r.u32(b + visual::kBorderColour);
        v.useImage = r.u8(b + visual::kUseImage);
        v.imageIndex = r.u8(b + visual::kImageIndex);
        // One size out of range discards the whole block, flags and colours included, not just
        // that size.
        if (v.radius > kMaxPointRadius || v.numberSize > kMaxNumberSize)
            v = options_.defaultVisual;
    }

    void applyLoadMode(GrafWithPtr &g, const Record &r) const
    {
        const OptionType &options = options_;
        switch (options.loadMode) {
        case LoadMode::Default:
            g.visual = options.defaultVisual;
            break;
        case LoadMode::Own: {
            TVisualPointOptions &v = g.visual;
            v.showBorder = r.u8(header::kShowBorder);
            v.showNumber = r.u8(header::kShowNumber);
            v.doubleBorder = r.u8(header::kDoubleBorder);
            v.borderByColour = r.u8(header::kBorderByColour);
            v.borderColour = r.u32(header::kBorderColour);
            v.radius = r.u16(header::kRadius);
            v.numberSize = r.u16(header::kNumberSize);
            // The stored fill flag counts only for points with a border and without a number; in
            // every other combination fill is switched off.
            v.fillByColour = (v.showBorder == 1 && v.showNumber == 0) ? r.u8(header::kFill) : 0;
            if (v.radius > kMaxPointRadius || v.numberSize > kMaxNumberSize)
                v = options.defaultVisual;
            break;
        }
        case LoadMode::Current:
            g.visual = options.currentVisual;
            break;
        }
    }

    Failure readPoints(GrafWithPtr &g)
    {
        // last stays 0 until a point has been read, so a continuation in first place is not taken
        // as one and fails the tag test below. The loop stops at the final point record, which
        // leaves that point's own continuation to readEdges.
        int accepted = 0;
        int last = 0;
        while (accepted < g.count()) {
            Record r;
            if (!next(r))
                return endOfFile();
            if (r.u8(0) == kTagContinuation && last > 0) {
                g.points[last].name += r.shortText(kContinuationText, kNetContinuationLength);
                continue;
            }
            const int n = r.u16(point::kNumber);
            if (r.u8(0) != kTagPoint || !g.isPoint(n))
                return Failure::Point;
            readPoint(g, n, r);
            last = n;
            ++accepted;
        }
        return Failure::None;
    }

    void readPoint(GrafWithPtr &g, int n, const Record &r) const
    {
        tPointRecAttr &p = g.points[n];
        p.selected = 0;
        p.colour = r.u32(point::kColour);
        p.reserved = r.u8(point::kReserved);
        p.x = r.i16(point::kX);
        p.y = r.i16(point::kY);
        p.name = r.shortText(point::kName, kNetShortNameLength);
        // Values out of range are replaced here instead of failing the load: too many tokens
        // become 1, an unknown shape becomes a circle, and a label position above 8 becomes 0.
        const int tokens = r.u16(point::kTokens);
        p.tokens = static_cast<quint16>(tokens <= kMaxTokens ? tokens : 1);
        const int shape = r.u8(point::kShape);
        p.shape = static_cast<quint16>(shape < kPointShapeCount ? shape : kShapeCircle);
        const int label = r.u8(point::kLabel);
        p.labelPosition = label < kPointLabelCount ? label : 0;
        p.ownOptions = r.u8(point::kOwnFlag) != 0 ? 1 : 0;
        if (p.ownOptions)
            readVisualBlock(r, p.visual);
        else
            p.visual = g.visual;
        const double weight = r.real(point::kWeight);
        p.weight = weight > kNetMaxReal ? 1.0 : weight;
    }

    Failure readEdges(GrafWithPtr &g, int depth)
    {
        // 0 means that this network has had no edge yet, as point numbers start at 1.
        int lastFrom = 0;
        int lastTo = 0;
        Record r;
        // A file that ends between two records closes the network just as an end record does. The
        // test after the loop tells this apart from a cut or oversized file.
        while (next(r)) {
            switch (r.u8(0)) {
            case kTagEnd:
                return Failure::None;
            case kTagContinuation: {
                // Extends the name of the last edge or, before the first edge, that of the last
                // point, whose continuation readPoints left unread.
                const QString more = r.shortText(kContinuationText, kNetContinuationLength);
                if (lastFrom > 0)
                    SetEdgeName(lastFrom, lastTo, GetEdgeName(lastFrom, lastTo, g) + more, g);
                else if (g.count() > 0)
                    g.points[g.count()].name += more;
                else
                    return Failure::Edge; // no point and no edge to extend
                break;
            }
            case kTagBegin: {
                if (lastFrom == 0)
                    return Failure::Edge;
                // Tested before anything is created, which bounds the recursion between
                // readNetwork and readEdges.
                if (depth + 1 > kMaxDecompositionDepth)
                    return Failure::Format;
                // The outermost network is not counted here but is in NetWriter, hence >= against
                // the writer's >. If the limit were 100, both would take the outermost network and
                // 99 sub-networks.
                if (++networks_ >= kMaxNetworksPerFile)
                    return Failure::TooManyNetworks;
                auto sub = std::make_shared<GrafWithPtr>();
                InitGraph(*sub);
                // This is the address of g, so g has to stay in place while the sub-network refers
                // to it.
                sub->parent = &g;
                SetEdgeSubGraph(lastFrom, lastTo, sub, g);
                ResetNetRecords(*sub);
                CopyRunState(g, *sub);
                if (const Failure f = readNetwork(*sub, depth + 1); f != Failure::None)
                    return f;
                // The nested call left its own depth here; a later failure belongs to this level
                // again.
                depth_ = depth;
                break;
            }
            case kTagEdge: {
                const int from = r.u16(edge::kFrom);
                const int to = r.u16(edge::kTo);
                const double weight = r.real(edge::kWeight);
                // Negative weights are kept: the XML file and the table hold them, and the writer stores them.
                if (!g.isPoint(from) || !g.isPoint(to) || from == to || !(std::abs(weight) <= kNetMaxReal))
                    return Failure::Edge;
                lastFrom = from;
                lastTo = to;
                // The first record of an edge wins. In an undirected network 5-2 after 2-5 counts
                // as a repeat too, because addEdge lists the edge at both ends.
                if (!EdgeExists(g, from, to))
                    addEdge(g, from, to, weight, r);
                break;
            }
            default:
                return Failure::Edge;
            }
        }
        return tooLarge_ || cut_ ? endOfFile() : Failure::None;
    }

    static void addEdge(GrafWithPtr &g, int from, int to, double weight, const Record &r)
    {
        sp node;
        node.target = static_cast<quint8>(to);
        TEdgeRecAttr &a = node.attr;
        a.weight = weight;
        a.flow = r.real(edge::kFlow);
        a.colour = r.u32(edge::kColour);
        a.spare = r.u8(edge::kSpare);
        a.name = r.shortText(edge::kName, kNetShortNameLength);
        const int label = r.u8(edge::kLabel);
        a.labelPosition = static_cast<quint8>(label <= kMaxEdgeLabel ? label : 8);
        const int width = r.u8(edge::kWidth);
        const int penStyle = r.u8(edge::kPenStyle);
        a.width = static_cast<quint8>(width >= 1 && width <= kMaxEdgeWidth ? width : 1);
        // This tests the width as stored, not as corrected: a stored width of 0 becomes 1 but
        // still gets style 0.
        a.penStyle = (penStyle < kPenStyleCount && width == 1) ? penStyle : 0;
        const int kind = r.u8(edge::kKind);
        a.shape = kind <= kMaxEdgeKind ? kind : 0;
        // Inserting at the front turns the order round: records 1-2 and 1-3 leave the list of
        // point 1 as 3, 2.
        g.lists[from].insert(g.lists[from].begin(), node);
        if (g.isUndirected()) {
            // The entry at the other end is a copy with only the target changed, so all attributes
            // must be set before this point.
            node.target = static_cast<quint8>(from);
            g.lists[to].insert(g.lists[to].begin(), node);
        }
    }

    QIODevice &device_;
    const OptionType &options_;
    qint64 records_ = 0;
    int networks_ = 0; // sub-networks read so far
    bool tooLarge_ = false;
    bool cut_ = false;
    int depth_ = 0;
};

QString failureMessage(Failure f, const QString &name)
{
    // The name is empty for a format failure inside a sub-network, which leaves its line in the
    // message blank. A file that ends too early gets the general message at the bottom.
    switch (f) {
    case Failure::Header:
        return NetHeaderMessage(name, false);
    case Failure::TooManyPoints:
        return NetHeaderMessage(name, true);
    case Failure::Point:
        return QStringLiteral("Неизвестный формат данных о вершине\r\n") + name +
               QStringLiteral("\r\nПроцедура открытия прервана");
    case Failure::Edge:
        return QStringLiteral("Неизвестный формат данных о ребре\r\n") + name +
               QStringLiteral("\r\nПроцедура открытия прервана");
    case Failure::TooLarge:
        return FileTooLargeMessage(name, MegabytesText(kMaxNetFileBytes));
    case Failure::TooManyNetworks:
        return FileTooLargeMessage(name, QString::number(kMaxNetworksPerFile) + QStringLiteral(" сетей"));
    case Failure::Format:
    case Failure::None:
        break;
    }
    return NetFormatMessage(name);
}

Status refuse(GrafWithPtr &g, const QString &message)
{
    // Every refused load ends here, so the caller is left with a freshly initialised, unnamed
    // network and not with a partly read one.
    InitGraph(g);
    g.header.name.clear();
    return Status::Failed(message);
}

} // namespace

QString NetHeaderMessage(const QString &fileName, bool tooManyPoints)
{
    QString text = QStringLiteral("Неизвестный формат заголовка файла\r\n") + fileName + QStringLiteral("\r\n");
    if (tooManyPoints)
        text += QStringLiteral("Too many Points (N > ") + QString::number(kMaxPoints) + QStringLiteral("). \r\n");
    return text + QStringLiteral("Процедура открытия прервана");
}

QString NetFormatMessage(const QString &fileName)
{
    return QStringLiteral("Неизвестный формат файла\r\n") + fileName + QStringLiteral("\r\nПроцедура открытия прервана");
}

QString NetSaveFailedMessage(const QString &fileName)
{
    return QStringLiteral("Не могу сохранить файл \r\n") + fileName + QStringLiteral("\r\nПроцедура сохранения прервана");
}

SaveStatus SaveBytesOrFail(const QString &fileName, const QByteArray &bytes)
{
    // Empty bytes are how NetFileBytes reports a refusal. Testing them first keeps an existing
    // file from being replaced with nothing.
    if (bytes.isEmpty() || !SaveFileBytes(fileName, bytes))
        return SaveStatus::Failed(NetSaveFailedMessage(fileName));
    return {};
}

QString NetNameFromFileName(const QString &fileName)
{
    QString name = QFileInfo(fileName).fileName();
    // Four characters are cut from the first dot on, so plan.abc gives plan; a name without a dot
    // stays whole.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.remove(dot, 4);
    return name;
}

void ResetNetRecords(GrafWithPtr &g)
{
    // Only lists, texts and the header's count and kind are reset. Colours, positions and options
    // of the points keep their old values until readPoint overwrites them.
    for (auto &list : g.lists)
        list.clear();
    for (auto &p : g.points) {
        p.name.clear();
        p.description.clear();
    }
    g.header.count = 0;
    g.header.kindName = kUndirectedKindName;
    g.header.kindCode = kUndirectedKindCode;
}

Status LoadNetFile(GrafWithPtr &g, QIODevice &device, const QString &fileName, const OptionType &options)
{
    // The snapshot is dropped before any check, so it is gone even when the load is refused.
    g.undoSnapshot.reset();
    // A sequential device cannot tell its full size, so for it both size tests are skipped and
    // NetReader::next finds an oversized or cut file while reading.
    if (!device.isSequential() && device.size() > kMaxNetFileBytes)
        return refuse(g, failureMessage(Failure::TooLarge, fileName));
    // An empty file passes this test, as 0 is a multiple of the record size; readNetwork then
    // refuses it for want of a header.
    if (!device.isSequential() && device.size() % kNetRecordSize != 0)
        return refuse(g, NetFormatMessage(fileName));
    ResetNetRecords(g);
    g.header.name = NetNameFromFileName(fileName);
    NetReader reader(device, options);
    const Failure f = reader.readNetwork(g, 0);
    if (f != Failure::None)
    {
        // A limit of the whole file names the file even when a sub-network broke it.
        const bool wholeFile = f == Failure::TooLarge || f == Failure::TooManyNetworks;
        return refuse(g, failureMessage(f, wholeFile || reader.failureDepth() == 0 ? fileName : QString()));
    }
    return {};
}

Status LoadNetFile(GrafWithPtr &g, const QString &fileName, const OptionType &options)
{
    QFile file(fileName);
    // A file that cannot be opened also resets g, just like one with bad contents.
    if (!file.open(QIODevice::ReadOnly))
        return refuse(g, NetFormatMessage(fileName));
    return LoadNetFile(g, file, fileName, options);
}

QByteArray NetFileBytes(const GrafWithPtr &g)
{
    NetWriter writer;
    // An empty result means refusal: nested too deep, too many networks or too many bytes. It
    // cannot be mistaken for an empty network, which still yields its header record. The reader
    // applies the same limits, so a file saved here does not exceed them when loaded.
    if (!writer.write(g, 0) || writer.bytes.size() > kMaxNetFileBytes)
        return {};
    return writer.bytes;
}

SaveStatus SaveNetFile(const GrafWithPtr &g, const QString &fileName)
{
    return SaveBytesOrFail(fileName, NetFileBytes(g));
}

} // namespace zelt
