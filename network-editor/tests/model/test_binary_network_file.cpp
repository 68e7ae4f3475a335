/*
 * Checks the binary network format from both ends: networks are written and compared with
 * hand-made bytes, and bytes built record by record are loaded through a real file. A file is a
 * run of 64-byte records that begin with a tag: a header (0), its points (2), then its edges (1).
 * Tag 7 continues a long name, and tags 3 and 4 enclose an edge's sub-network. Builders supply
 * valid records, which tests then bend field by field. The fixture's log collects reported
 * messages, and a refused load must leave the network empty.
 */
#include "model/binary_network_file.h"
#include "model/file_limits.h"

#include "file_test_helpers.h"
#include "model/cp1251.h"
#include "model/real48.h"

#include <QBuffer>
#include <QDir>
#include <QFileDevice>

#include <functional>
#include <utility>

namespace zelt {
namespace {

using testing::FileTest;
using testing::MakeManyNetworks;
using testing::MakeNetwork;
using testing::MakeSparseFile;
using testing::MakeTooDeepNetwork;
using testing::PutWord;
using testing::Record64;

QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// Loads bytes through a file named `name`; returns the loaded network or null with the messages shown.
class NetFileTest : public FileTest {
protected:
    // Goes through a file on disk so that size checks and file names take part as well. The path
    // is kept in lastFile because the expected messages quote it. The network's name also comes
    // from it: t.net gives t.
    bool load(const QByteArray &bytes, GrafWithPtr &g, const QString &name = QStringLiteral("t.net"))
    {
        const QString file = path(name);
        writeFile(file, bytes);
        lastFile = file;
        return log.record(LoadNetFile(g, file, TestOptions()));
    }
    QByteArray roundTrip(const GrafWithPtr &g, GrafWithPtr &back)
    {
        const QByteArray bytes = NetFileBytes(g);
        EXPECT_TRUE(load(bytes, back));
        return bytes;
    }
    QString lastFile;
};

// Words are stored low byte first: count at 2, radius at 4, number size at 6. A count larger than
// the number of point records that follow gets the file refused, so tests must keep the two in
// step.
QByteArray HeaderRecord(int kind, int count, int radius = 10, int numberSize = 8)
{
    QByteArray r = Record64(0);
    r[1] = static_cast<char>(kind);
    PutWord(r, 2, count);
    PutWord(r, 4, radius);
    PutWord(r, 6, numberSize);
    r[8] = 1;
    r[9] = 1;
    return r;
}

// Builds a valid point: number at 2, weight at 4, name length at 15 with the text from 16, tokens
// at 40, radius at 44, number size at 46. A 6-byte real has its exponent in the first byte, biased
// by 129, so 0x81 followed by zeros is 1.0. The name must fit the 20 bytes up to 35, as longer
// text would run into the coordinates at 36.
QByteArray PointRecord(int number, const QByteArray &name = "A")
{
    QByteArray r = Record64(2);
    PutWord(r, 2, number);
    r[4] = char(0x81); // weight 1.0
    r[15] = static_cast<char>(name.size());
    r.replace(16, name.size(), name);
    PutWord(r, 40, 1);
    PutWord(r, 44, 10);
    PutWord(r, 46, 8);
    return r;
}

// The ends go at 2 and 4, the weight at 6 to 11, the width at 44 and the label position at 46. The
// numbers are not checked here, so tests can build edges to missing points or from a point to
// itself.
QByteArray EdgeRecord(int from, int to, double weight = 1.0)
{
    QByteArray r = Record64(1);
    PutWord(r, 2, from);
    PutWord(r, 4, to);
    const Real48Bytes w = EncodeReal48(weight);
    for (int i = 0; i < 6; ++i)
        r[6 + i] = static_cast<char>(w[static_cast<size_t>(i)]);
    r[44] = 1;
    r[46] = 8;
    return r;
}

QByteArray TwoPoints(int kind = 2) { return HeaderRecord(kind, 2) + PointRecord(1) + PointRecord(2); }

TEST_F(NetFileTest, GoldenHeaderAndPointRecords)
{
    auto g = MakeNetwork(false, 2);
    tPointRecAttr &p = g->points[1];
    p.colour = 0x0000FF;
    p.name = QStringLiteral("A");
    p.x = 100;
    p.y = -5;
    p.tokens = 1;
    p.weight = 1.0;
    p.shape = 0;
    const QByteArray bytes = NetFileBytes(*g);
    ASSERT_EQ(bytes.size(), 3 * 64);
    EXPECT_EQ(bytes.left(64).toHex(' '), (Hex("00020200 0A000800 01010000 00") + QByteArray(51, '\0')).toHex(' '));
    // Colour 0x0000FF appears low byte first as FF 00 00 00 at 10. The name length 01 stands at 15
    // and the letter 41 at 16; x = 100 is 64 00 at 36, and y = -5 is FB FF, its two's complement,
    // at 38. The unused name bytes must be zero for the record to match.
    const QByteArray point = Hex("02000100 81000000 0000FF00 00000001 41") + QByteArray(19, '\0') +
                             Hex("6400FBFF 01000000 0A000800 01000001") + QByteArray(12, '\0');
    EXPECT_EQ(bytes.mid(64, 64).toHex(' '), point.toHex(' '));
}

TEST_F(NetFileTest, GoldenEdgeWithLongNameAndDecomposition)
{
    auto g = MakeNetwork(false, 2, {{1, 2}});
    // Thirty characters overflow the 20 that an edge record holds, so 20 stay there and 10 go to
    // the continuation.
    const QString name = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    SetEdgeName(1, 2, name, *g);
    SetEdgeSubGraph(1, 2, std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 2).release()), *g);
    const QByteArray bytes = NetFileBytes(*g);
    // header, 2 points, edge, continuation, begin, sub header, 2 sub points, end
    ASSERT_EQ(bytes.size(), 10 * 64);
    const QByteArray e = bytes.mid(3 * 64, 64);
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e.mid(2, 4), Hex("01000200"));
    EXPECT_EQ(static_cast<quint8>(e[23]), 0x14);
    EXPECT_EQ(e.mid(24, 20), name.left(20).toLatin1());
    EXPECT_EQ(e[44], 1);
    EXPECT_EQ(e[46], 8);
    const QByteArray c = bytes.mid(4 * 64, 64);
    EXPECT_EQ(c.left(12), QByteArray("\x07\x0A") + name.mid(20).toLatin1());
    EXPECT_EQ(c.mid(12), QByteArray(52, '\0'));
    EXPECT_EQ(bytes.mid(5 * 64, 64), Record64(3));
    EXPECT_EQ(bytes[6 * 64], 0);
    EXPECT_EQ(bytes.mid(9 * 64, 64), Record64(4));
}

TEST_F(NetFileTest, RoundTripIsByteIdentical)
{
    // Each point writes at most one edge: reading puts every edge at the head of its list, so longer
    // lists come back in reverse order (see ReadingReversesEachList).
    auto g = MakeNetwork(false, 3, {{3, 1}, {2, 3}});
    // The names cover the ways of storage: 30 characters split as 20 + 10, 90 are cut to 80
    // because the one continuation holds 60, and the six Cyrillic letters take one byte each in
    // code page 1251.
    g->points[1].name = QString(30, u'x');
    g->points[2].name = QString(90, u'y');
    g->points[3].name = QStringLiteral("Москва");
    g->points[3].ownOptions = 1;
    g->points[3].visual.radius = 15;
    g->points[3].visual.useImage = 1;
    g->points[3].visual.imageIndex = 200;
    g->points[2].weight = 2.5;
    g->points[2].tokens = 7;
    g->points[2].shape = kShapeTriangleDown;
    g->points[2].labelPosition = 6;
    g->points[2].reserved = 3;
    TEdgeRecAttr a = GetEdgeAttr(1, 3, *g);
    a.name = QString(45, u'e');
    a.weight = 12.75;
    a.flow = -0.5;
    a.colour = 0x123456;
    a.shape = 7;
    a.width = 1;
    a.penStyle = 3;
    a.spare = 9;
    a.labelPosition = 2;
    SetEdgeAttr(1, 3, *g, a);
    // two decomposition levels
    auto level1 = std::shared_ptr<GrafWithPtr>(MakeNetwork(true, 3, {{1, 2}, {2, 3}}).release());
    SetEdgeSubGraph(2, 3, std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 2, {{1, 2}}).release()), *level1);
    SetEdgeSubGraph(3, 2, level1, *g);

    GrafWithPtr back;
    const QByteArray bytes = roundTrip(*g, back);
    EXPECT_TRUE(log.shown.empty());
    // Comparing the second writing with the first covers the stored fields at once, even those
    // without a check of their own below. It cannot show what the first writing dropped, such as
    // the last 10 characters of the second name, so values are also checked one by one.
    EXPECT_EQ(NetFileBytes(back), bytes);

    EXPECT_EQ(back.header.name, QStringLiteral("t"));
    EXPECT_EQ(back.points[1].name, QString(30, u'x'));
    EXPECT_EQ(back.points[2].name, QString(80, u'y'));
    EXPECT_EQ(back.points[3].name, QStringLiteral("Москва"));
    EXPECT_TRUE(bytes.contains(Hex("06CCEEF1EAE2E0")));
    EXPECT_EQ(back.points[3].visual.imageIndex, 200);
    EXPECT_EQ(back.points[2].shape, kShapeTriangleDown);
    EXPECT_EQ(back.points[2].weight, 2.5);

    // the undirected edge 3-1 is one record From 1 To 3, read back as two equal nodes
    EXPECT_EQ(bytes.mid(6 * 64, 6), Hex("010701000300"));
    ASSERT_TRUE(EdgeExists(back, 3, 1));
    const sp *n13 = FindEdgeNode(back, 1, 3);
    const sp *n31 = FindEdgeNode(back, 3, 1);
    ASSERT_TRUE(n13 && n31);
    EXPECT_EQ(n13->attr.name, QString(45, u'e'));
    EXPECT_EQ(n31->attr.name, n13->attr.name);
    EXPECT_EQ(n31->attr.weight, 12.75);
    EXPECT_EQ(n31->attr.flow, -0.5);
    EXPECT_EQ(n31->attr.penStyle, 3);
    EXPECT_EQ(n31->attr.shape, 7);
    EXPECT_EQ(n31->attr.handleX, 0);

    // nested levels with their parents; the undirected edge's two nodes share one sub-network
    const SubGraphRef sub1 = GetEdgeSubGraph(2, 3, back);
    ASSERT_TRUE(sub1);
    EXPECT_EQ(sub1, GetEdgeSubGraph(3, 2, back));
    EXPECT_EQ(sub1->parent, &back);
    EXPECT_TRUE(sub1->isDirected());
    // Only the outermost network is named after the file; the nested one stays unnamed.
    EXPECT_TRUE(sub1->header.name.isEmpty());
    const SubGraphRef sub2 = GetEdgeSubGraph(2, 3, *sub1);
    ASSERT_TRUE(sub2);
    EXPECT_EQ(sub2->parent, sub1.get());
    EXPECT_EQ(CountEdges(*sub2), 1);
}

TEST_F(NetFileTest, ReadingReversesEachList)
{
    auto g = MakeNetwork(true, 4, {{1, 2}, {1, 3}, {1, 4}, {2, 4}});
    const QByteArray first = NetFileBytes(*g);
    GrafWithPtr once;
    ASSERT_TRUE(load(first, once));
    ASSERT_EQ(once.lists[1].size(), 3u);
    // The list 4, 3, 2 (newest first) is written in that order and read back as 2, 3, 4.
    EXPECT_EQ(NthNeighbour(*g, 1, 1), 4);
    EXPECT_EQ(NthNeighbour(once, 1, 1), 2);
    EXPECT_EQ(NthNeighbour(once, 1, 3), 4);
    // A second pass reverses the lists again, so two loads restore the first order and the bytes
    // match. After a single load they would differ at point 1, which has three edges.
    GrafWithPtr twice;
    ASSERT_TRUE(load(NetFileBytes(once), twice, QStringLiteral("u.net")));
    EXPECT_EQ(NetFileBytes(twice), first);
}

TEST_F(NetFileTest, UnmappableCharactersAndCoordinatesAreWrittenSafely)
{
    auto g = MakeNetwork(false, 2);
    // U+1F600 takes two UTF-16 units but must become one question mark, not two, hence a?b?c.
    g->points[1].name = QStringLiteral("a✓b") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c");
    // Coordinates are signed 16-bit in the record, so 40000 must stop at 32767. Plain truncation
    // would store 40000 - 65536 = -25536 and throw the point to the other side.
    g->points[1].x = 40000;
    g->points[1].y = -40000;
    g->points[2].weight = 1.0e300;
    GrafWithPtr back;
    roundTrip(*g, back);
    EXPECT_EQ(back.points[1].name, QStringLiteral("a?b?c"));
    EXPECT_EQ(back.points[1].x, 32767);
    EXPECT_EQ(back.points[1].y, -32768);
    // The weight 1.0e300 is cut to about 1.0e38. The check uses a ratio because the 6-byte real
    // rounds, and an absolute tolerance of 1e-9 would mean nothing at that size.
    EXPECT_NEAR(back.points[2].weight / 1.0e38, 1.0, 1e-9);
}

TEST_F(NetFileTest, LoadModesAndDefaultsOfOutOfRangeFields)
{
    // Bad values in these fields do not get the file refused; each is replaced by a default and
    // the load reports nothing.
    QByteArray point = PointRecord(1);
    point[1] = 9;     // shape
    PutWord(point, 40, 60001); // tokens
    point[42] = 12;   // label position
    point[43] = 1;    // own options, radius 30 -> default block
    PutWord(point, 44, 30);
    QByteArray edge = EdgeRecord(1, 2);
    edge[44] = 7; // width
    edge[45] = 3; // pen style, ignored unless the width is 1
    edge[46] = 11; // label
    edge[1] = 12;  // kind
    const QByteArray file = HeaderRecord(2, 2, 25, 8) + point + PointRecord(2) + edge;

    struct ModeCase {
        LoadMode mode;
        quint16 radius;
    };
    TestOptions().currentVisual.radius = 17;
    // The header's radius 25 is above the limit of 20, so Own falls back to the default 10 and
    // gives the same as Default, while Current takes 17 from the options.
    for (const ModeCase c : {ModeCase{LoadMode::Default, 10}, ModeCase{LoadMode::Own, 10},
                             ModeCase{LoadMode::Current, 17}}) {
        TestOptions().loadMode = c.mode;
        GrafWithPtr g;
        ASSERT_TRUE(load(file, g));
        EXPECT_EQ(g.visual.radius, c.radius) << static_cast<int>(c.mode);
    }
    TestOptions().loadMode = LoadMode::Own;
    GrafWithPtr g;
    ASSERT_TRUE(load(HeaderRecord(2, 2, 14, 9) + point + PointRecord(2) + edge, g));
    EXPECT_EQ(g.visual.radius, 14);
    EXPECT_EQ(g.visual.numberSize, 9);
    const tPointRecAttr &p = g.points[1];
    EXPECT_EQ(p.shape, kShapeCircle);
    EXPECT_EQ(p.tokens, 1);
    EXPECT_EQ(p.labelPosition, 0);
    EXPECT_EQ(p.visual, TestOptions().defaultVisual);
    const TEdgeRecAttr a = GetEdgeAttr(1, 2, g);
    EXPECT_EQ(a.width, 1);
    // Style 3 is valid in itself but was stored with width 7. The stored width decides, not the 1
    // that replaces it, so the style reads as 0.
    EXPECT_EQ(a.penStyle, 0);
    EXPECT_EQ(a.labelPosition, 8);
    EXPECT_EQ(a.shape, 0);
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(NetFileTest, PointShapeCodesBelowTheCountAreKept)
{
    struct ShapeCase {
        int stored;
        int read;
    };
    // 255 is tested apart from the first code past the end, since a byte taken as signed would be
    // -1 and pass a check for being below the count.
    const ShapeCase cases[] = {{0, 0}, {kPointShapeCount - 1, kPointShapeCount - 1}, {kPointShapeCount, kShapeCircle}, {255, kShapeCircle}};
    for (const ShapeCase c : cases) {
        SCOPED_TRACE(c.stored);
        QByteArray point = PointRecord(1);
        point[1] = static_cast<char>(c.stored);
        GrafWithPtr g;
        ASSERT_TRUE(load(HeaderRecord(2, 2) + point + PointRecord(2), g));
        EXPECT_EQ(g.points[1].shape, c.read);
    }
}

TEST_F(NetFileTest, NothingAfterTheEndRecordIsRead)
{
    struct TrailingCase {
        const char *what;
        QByteArray bytes;
    };
    // The network before the end record is directed, so 2->1 would count as a second edge if it
    // were read. The unknown record and the edge to a missing point would get the file refused if
    // read.
    const TrailingCase cases[] = {
        {"an unknown record", Record64(9)},
        {"another edge", EdgeRecord(2, 1)},
        {"an edge to a missing point", EdgeRecord(1, 3)},
        {"a second end record and a header", Record64(4) + HeaderRecord(2, 5)},
    };
    for (const TrailingCase &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        ASSERT_TRUE(load(TwoPoints(kDirectedKindCode) + EdgeRecord(1, 2) + Record64(4) + c.bytes, g));
        EXPECT_TRUE(log.shown.empty());
        EXPECT_EQ(g.count(), 2);
        EXPECT_EQ(CountEdges(g), 1);
        EXPECT_TRUE(EdgeExists(g, 1, 2));
    }
}

TEST_F(NetFileTest, NetworkNameComesFromTheFileName)
{
    EXPECT_EQ(NetNameFromFileName(QStringLiteral("my.dir/road.net")), QStringLiteral("road"));
    // The folder is dropped first, so a dot in a folder name such as my.dir does not matter.
    // Taking four characters away from the first dot on turns my.city.NET into myy.NET: .cit goes,
    // not the extension.
    EXPECT_EQ(NetNameFromFileName(QStringLiteral("/x/my.city.NET")), QStringLiteral("myy.NET"));
    EXPECT_EQ(NetNameFromFileName(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST_F(NetFileTest, LengthByte255ReadsTheCapacity)
{
    // A length byte may claim more than its field holds. Taking 255 at its word would read past
    // the 20 name bytes into the coordinates, or past the end of the record in the continuation,
    // whose text runs from 2 to 61.
    QByteArray point = PointRecord(2, QByteArray(20, 'p'));
    point[15] = char(0xFF);
    QByteArray more = Record64(7);
    more.replace(2, 60, QByteArray(60, 'q'));
    more[1] = char(0xFF);
    GrafWithPtr g;
    ASSERT_TRUE(load(HeaderRecord(2, 2) + PointRecord(1) + point + more, g));
    EXPECT_EQ(g.points[2].name, QString(20, u'p') + QString(60, u'q'));
}

TEST_F(NetFileTest, FilesBeyondTheLimitsAreRefusedAndNeverWritten)
{
    // A file above the size limit is refused before a record is read.
    const QString big = path(QStringLiteral("big.net"));
    // The file is one whole record past the limit, so its length is still a multiple of 64 and the
    // check for odd sizes cannot be what refuses it.
    MakeSparseFile(big, kMaxNetFileBytes + kNetRecordSize);
    GrafWithPtr g;
    EXPECT_FALSE(log.record(LoadNetFile(g, big, TestOptions())));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, FileTooLargeMessage(big, QStringLiteral("16 МБ")));

    // One network more than a file may hold: refused at the first one too many, however the file goes on.
    QByteArray many = TwoPoints() + EdgeRecord(1, 2);
    // A level is a begin record, a header with 0 points and an end record. Each one follows the
    // same edge, and the outer network counts too, so kMaxNetworksPerFile levels make one network
    // too many.
    const QByteArray emptyLevel = Record64(3) + HeaderRecord(2, 0) + Record64(4);
    for (int i = 0; i < kMaxNetworksPerFile; ++i)
        many += emptyLevel;
    log.shown.clear();
    GrafWithPtr back;
    EXPECT_FALSE(load(many, back));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, FileTooLargeMessage(lastFile, QStringLiteral("4096 сетей")));
    EXPECT_EQ(back.count(), 0);
    GrafWithPtr fits;
    // Dropping the last level leaves exactly the permitted number.
    EXPECT_TRUE(load(many.left(many.size() - emptyLevel.size()), fits));

    // The writer stores the largest network the reader takes and refuses one more.
    EXPECT_FALSE(NetFileBytes(*MakeManyNetworks(kMaxNetworksPerFile)).isEmpty());
    EXPECT_TRUE(NetFileBytes(*MakeManyNetworks(kMaxNetworksPerFile + 1)).isEmpty());
}

// The 6-byte real next to `bytes` (one step of the fraction up or down), as the file stores it.
Real48Bytes Real48Step(Real48Bytes bytes, int step)
{
    quint64 fraction = 0;
    // Bytes 1 to 5 hold the fraction with the low byte first, so the loop reads from 5 down. The
    // exponent in byte 0 stays as it is, and the top bit of byte 5 is the sign, so a step must not
    // carry out of the 39 fraction bits.
    for (int i = 5; i >= 1; --i)
        fraction = fraction << 8 | bytes[size_t(i)];
    fraction = quint64(qint64(fraction) + step);
    for (int i = 1; i <= 5; ++i, fraction >>= 8)
        bytes[size_t(i)] = quint8(fraction);
    return bytes;
}

// The largest 6-byte real not above `limit`, and the next one.
std::pair<Real48Bytes, Real48Bytes> Real48AtAndPast(double limit)
{
    // Encoding may round up past the limit; the value is then stepped down until it decodes to no
    // more than the limit. One step up from there is the smallest real that must be turned away.
    Real48Bytes at = EncodeReal48(limit);
    while (DecodeReal48(at) > limit)
        at = Real48Step(at, -1);
    return {at, Real48Step(at, 1)};
}

void PutReal48(QByteArray &record, int at, const Real48Bytes &value)
{
    for (int i = 0; i < 6; ++i)
        record[at + i] = static_cast<char>(value[size_t(i)]);
}

// Every limit the reader checks, at the limit (read as it stands) and one past it (refused, or read as
// the field's default).
TEST_F(NetFileTest, EveryLimitHoldsExactly)
{
    // The file size: a network padded to the limit is read; one byte more is refused.
    for (const qint64 size : {kMaxNetFileBytes, kMaxNetFileBytes + 1}) {
        SCOPED_TRACE(size);
        const QString file = path(QStringLiteral("padded.net"));
        // The end record closes the network before the padding, so the added bytes are not taken
        // for records.
        writeFile(file, TwoPoints() + EdgeRecord(1, 2) + Record64(4));
        QFile padded(file);
        ASSERT_TRUE(padded.resize(size));
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_EQ(log.record(LoadNetFile(g, file, TestOptions())), size == kMaxNetFileBytes);
        EXPECT_EQ(g.count(), size == kMaxNetFileBytes ? 2 : 0);
    }

    // The point count.
    for (const int count : {kMaxPoints, kMaxPoints + 1}) {
        SCOPED_TRACE(count);
        QByteArray bytes = HeaderRecord(2, count);
        for (int i = 1; i <= count; ++i)
            bytes += PointRecord(i);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_EQ(load(bytes, g), count == kMaxPoints);
        EXPECT_EQ(g.count(), count == kMaxPoints ? kMaxPoints : 0);
    }

    // Edge weights up to the largest weight either way; the writer's own largest weight is among them.
    const auto [weightAt, weightPast] = Real48AtAndPast(kNetMaxReal);
    // A network written by the program must load again even at the largest weight. The edge record
    // is taken from real output, as rounding up in the writer would put the weight just past the
    // limit and make its own file unreadable.
    QByteArray written;
    {
        const auto g = MakeNetwork(true, 2, {{1, 2}});
        SetEdgeValue(kEdgeWeight, 1, 2, kNetMaxReal, *g);
        written = NetFileBytes(*g);
    }
    ASSERT_EQ(written.size(), 4 * kNetRecordSize);
    struct WeightCase {
        const char *what;
        QByteArray edge;
        bool read;
    };
    QByteArray at = EdgeRecord(1, 2);
    PutReal48(at, 6, weightAt);
    QByteArray past = EdgeRecord(1, 2);
    PutReal48(past, 6, weightPast);
    QByteArray minusAt = at;
    // The weight starts at byte 6, so byte 11 is its last byte, whose top bit is the sign. Setting
    // it negates the value and leaves its size alone.
    minusAt[11] = static_cast<char>(minusAt[11] | 0x80);
    QByteArray minusPast = past;
    minusPast[11] = static_cast<char>(minusPast[11] | 0x80);
    const WeightCase weights[] = {
        {"the writer's largest weight", written.mid(3 * kNetRecordSize), true},
        {"the largest weight", at, true},
        {"the next real", past, false},
        {"minus the largest weight", minusAt, true},
        {"minus the next real", minusPast, false},
    };
    for (const WeightCase &c : weights) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_EQ(load(TwoPoints() + c.edge, g), c.read);
        EXPECT_EQ(CountEdges(g), c.read ? 1 : 0);
    }

    // Fields read with their default past their limits.
    TestOptions().loadMode = LoadMode::Own;
    const TVisualPointOptions defaults = TestOptions().defaultVisual;
    struct FieldCase {
        const char *what;
        std::function<void(QByteArray &header, QByteArray &point, QByteArray &edge)> store;
        std::function<double(const GrafWithPtr &)> read;
        double expected;
    };
    // Byte 43 switches the point's own radius and number size on. The value that is not under test
    // is kept in range, so only the tested one can cause the fallback.
    const auto ownVisual = [](QByteArray &point, int radius, int numberSize) {
        point[43] = 1;
        PutWord(point, 44, radius);
        PutWord(point, 46, numberSize);
    };
    const auto pointWeight = [](const Real48Bytes &w) {
        return [w](QByteArray &, QByteArray &point, QByteArray &) { PutReal48(point, 4, w); };
    };
    const auto [pointWeightAt, pointWeightPast] = Real48AtAndPast(kNetMaxReal);
    const auto radius = [](const GrafWithPtr &g) { return double(g.points[1].visual.radius); };
    const auto numberSize = [](const GrafWithPtr &g) { return double(g.points[1].visual.numberSize); };
    const auto edge = [](const GrafWithPtr &g) { return GetEdgeAttr(1, 2, g); };
    // The cases come in pairs, at the limit and one past it. Past it the field gets its own
    // default and not the nearest permitted value: tokens 60001 become 1, edge label 10 becomes 8,
    // edge kind 11 becomes 0. The pen style cases rely on EdgeRecord's width of 1, without which
    // the style would be ignored.
    const FieldCase fields[] = {
        {"network radius 20", [](QByteArray &h, QByteArray &, QByteArray &) { PutWord(h, 4, kMaxPointRadius); },
         [](const GrafWithPtr &g) { return double(g.visual.radius); }, kMaxPointRadius},
        {"network radius 21", [](QByteArray &h, QByteArray &, QByteArray &) { PutWord(h, 4, kMaxPointRadius + 1); },
         [](const GrafWithPtr &g) { return double(g.visual.radius); }, double(defaults.radius)},
        {"network number size 15", [](QByteArray &h, QByteArray &, QByteArray &) { PutWord(h, 6, kMaxNumberSize); },
         [](const GrafWithPtr &g) { return double(g.visual.numberSize); }, kMaxNumberSize},
        {"network number size 16", [](QByteArray &h, QByteArray &, QByteArray &) { PutWord(h, 6, kMaxNumberSize + 1); },
         [](const GrafWithPtr &g) { return double(g.visual.numberSize); }, double(defaults.numberSize)},
        {"point radius 20", [&](QByteArray &, QByteArray &p, QByteArray &) { ownVisual(p, kMaxPointRadius, 8); }, radius,
         kMaxPointRadius},
        {"point radius 21", [&](QByteArray &, QByteArray &p, QByteArray &) { ownVisual(p, kMaxPointRadius + 1, 8); }, radius,
         double(defaults.radius)},
        {"point number size 15", [&](QByteArray &, QByteArray &p, QByteArray &) { ownVisual(p, 10, kMaxNumberSize); },
         numberSize, kMaxNumberSize},
        {"point number size 16", [&](QByteArray &, QByteArray &p, QByteArray &) { ownVisual(p, 10, kMaxNumberSize + 1); },
         numberSize, double(defaults.numberSize)},
        {"tokens 60000", [](QByteArray &, QByteArray &p, QByteArray &) { PutWord(p, 40, kMaxTokens); },
         [](const GrafWithPtr &g) { return double(g.points[1].tokens); }, kMaxTokens},
        {"tokens 60001", [](QByteArray &, QByteArray &p, QByteArray &) { PutWord(p, 40, kMaxTokens + 1); },
         [](const GrafWithPtr &g) { return double(g.points[1].tokens); }, 1},
        {"point label 8", [](QByteArray &, QByteArray &p, QByteArray &) { p[42] = 8; },
         [](const GrafWithPtr &g) { return double(g.points[1].labelPosition); }, 8},
        {"point label 9", [](QByteArray &, QByteArray &p, QByteArray &) { p[42] = 9; },
         [](const GrafWithPtr &g) { return double(g.points[1].labelPosition); }, 0},
        {"point weight at the largest weight", pointWeight(pointWeightAt),
         [](const GrafWithPtr &g) { return g.points[1].weight; }, DecodeReal48(pointWeightAt)},
        {"point weight past it", pointWeight(pointWeightPast), [](const GrafWithPtr &g) { return g.points[1].weight; }, 1.0},
        {"edge label 9", [](QByteArray &, QByteArray &, QByteArray &e) { e[46] = kMaxEdgeLabel; },
         [&](const GrafWithPtr &g) { return double(edge(g).labelPosition); }, kMaxEdgeLabel},
        {"edge label 10", [](QByteArray &, QByteArray &, QByteArray &e) { e[46] = kMaxEdgeLabel + 1; },
         [&](const GrafWithPtr &g) { return double(edge(g).labelPosition); }, 8},
        {"edge width 4", [](QByteArray &, QByteArray &, QByteArray &e) { e[44] = kMaxEdgeWidth; },
         [&](const GrafWithPtr &g) { return double(edge(g).width); }, kMaxEdgeWidth},
        {"edge width 5", [](QByteArray &, QByteArray &, QByteArray &e) { e[44] = kMaxEdgeWidth + 1; },
         [&](const GrafWithPtr &g) { return double(edge(g).width); }, 1},
        {"pen style 4", [](QByteArray &, QByteArray &, QByteArray &e) { e[45] = kPenStyleCount - 1; },
         [&](const GrafWithPtr &g) { return double(edge(g).penStyle); }, kPenStyleCount - 1},
        {"pen style 5", [](QByteArray &, QByteArray &, QByteArray &e) { e[45] = kPenStyleCount; },
         [&](const GrafWithPtr &g) { return double(edge(g).penStyle); }, 0},
        {"edge kind 10", [](QByteArray &, QByteArray &, QByteArray &e) { e[1] = kMaxEdgeKind; },
         [&](const GrafWithPtr &g) { return double(edge(g).shape); }, kMaxEdgeKind},
        {"edge kind 11", [](QByteArray &, QByteArray &, QByteArray &e) { e[1] = kMaxEdgeKind + 1; },
         [&](const GrafWithPtr &g) { return double(edge(g).shape); }, 0},
    };
    for (const FieldCase &c : fields) {
        SCOPED_TRACE(c.what);
        // Records are built anew for each case, so a value stored by one does not reach the next.
        QByteArray header = HeaderRecord(2, 2);
        QByteArray point = PointRecord(1);
        QByteArray edgeRecord = EdgeRecord(1, 2);
        c.store(header, point, edgeRecord);
        log.shown.clear();
        GrafWithPtr g;
        ASSERT_TRUE(load(header + point + PointRecord(2) + edgeRecord, g));
        EXPECT_EQ(c.read(g), c.expected);
    }
}

TEST_F(NetFileTest, NestingDepthIsLimited)
{
    const QByteArray oneEdge = HeaderRecord(2, 2) + PointRecord(1) + PointRecord(2) + EdgeRecord(1, 2);
    // Two levels give network, 3, network, 3, network, 4, 4: each begin record follows the one
    // edge of the network before it, and the ends close the levels from the inside out. The outer
    // network is not counted as a level.
    auto nested = [&](int levels) {
        QByteArray bytes = oneEdge;
        for (int i = 0; i < levels; ++i)
            bytes += Record64(3) + oneEdge;
        for (int i = 0; i < levels; ++i)
            bytes += Record64(4);
        return bytes;
    };
    GrafWithPtr ok;
    EXPECT_TRUE(load(nested(kMaxDecompositionDepth), ok));
    EXPECT_TRUE(log.shown.empty());
    GrafWithPtr deep;
    EXPECT_FALSE(load(nested(kMaxDecompositionDepth + 1), deep));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, NetFormatMessage(QString()));
    EXPECT_EQ(deep.count(), 0);
}

TEST_F(NetFileTest, FileEndingInsideASubNetworkEndsReading)
{
    // The bytes stop between records with no end record. That is accepted because the inner
    // network has all its points; with points still missing the file is refused, as the
    // sub-network cut case below shows.
    const QByteArray bytes = TwoPoints() + EdgeRecord(1, 2) + Record64(3) + TwoPoints() + EdgeRecord(2, 1);
    GrafWithPtr g;
    ASSERT_TRUE(load(bytes, g));
    EXPECT_TRUE(log.shown.empty());
    ASSERT_TRUE(GetEdgeSubGraph(1, 2, g));
    EXPECT_EQ(CountEdges(*GetEdgeSubGraph(1, 2, g)), 1);
}

TEST_F(NetFileTest, BrokenInputsAreRefusedWithoutHarm)
{
    enum class Expect { Format, Header, TooMany, Point, Edge };
    const auto cut = TwoPoints().left(100);
    QByteArray kind7 = TwoPoints(7);
    QByteArray count120 = HeaderRecord(2, 120);
    struct BrokenCase {
        const char *what;
        QByteArray bytes;
        Expect expect;
    };
    // Records are judged in reading order, and the first failure picks the message. With count 120
    // the points are missing too, but the count is reported; with point number 0 the second point
    // is missing, yet the bad number comes first. A tag 7 after a header with 0 points is judged
    // as an edge record, since there are no points to read.
    const BrokenCase cases[] = {
        {"empty", {}, Expect::Format},
        {"cut inside points", TwoPoints().left(128), Expect::Format},
        {"size not a multiple of 64", cut, Expect::Format},
        {"kind 7", kind7, Expect::Header},
        {"kind 0", TwoPoints(0), Expect::Header},
        {"kind 5", TwoPoints(5), Expect::Header},
        {"first record not a header", PointRecord(1), Expect::Header},
        {"count 120", count120, Expect::TooMany},
        {"point number 0", HeaderRecord(2, 2) + PointRecord(0), Expect::Point},
        {"point number count+1", HeaderRecord(2, 2) + PointRecord(3), Expect::Point},
        {"continuation before any point", HeaderRecord(2, 2) + Record64(7), Expect::Point},
        {"edge from 0", TwoPoints() + EdgeRecord(0, 2), Expect::Edge},
        {"edge to count+1", TwoPoints() + EdgeRecord(1, 3), Expect::Edge},
        {"edge from = to", TwoPoints() + EdgeRecord(2, 2), Expect::Edge},
        {"weight -1.5E38", TwoPoints() + EdgeRecord(1, 2, -1.5e38), Expect::Edge},
        {"weight 1.5E38", TwoPoints() + EdgeRecord(1, 2, 1.5e38), Expect::Edge},
        {"tag 3 before edges", TwoPoints() + Record64(3) + TwoPoints(), Expect::Edge},
        {"tag 7 with 0 points", HeaderRecord(2, 0) + Record64(7), Expect::Edge},
        {"unknown tag among edges", TwoPoints() + Record64(9), Expect::Edge},
        {"sub-network header broken", TwoPoints() + EdgeRecord(1, 2) + Record64(3) + TwoPoints(9),
         Expect::Header},
        {"sub-network cut", TwoPoints() + EdgeRecord(1, 2) + Record64(3) + HeaderRecord(2, 2), Expect::Format},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_FALSE(load(c.bytes, g));
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].kind, MessageKind::Warning);
        const QString text = log.shown[0].text;
        switch (c.expect) {
        case Expect::Format:
            // Only the start is compared, because the file name is left out when the failure lies
            // in a sub-network.
            EXPECT_TRUE(text.startsWith(QStringLiteral("Неизвестный формат файла\r\n"))) << text.toStdString();
            break;
        case Expect::Header:
            EXPECT_TRUE(text.startsWith(QStringLiteral("Неизвестный формат заголовка файла\r\n")));
            // The message for too many points starts with the same words, so its extra text must
            // be absent to tell the two apart.
            EXPECT_FALSE(text.contains(QStringLiteral("Too many")));
            break;
        case Expect::TooMany:
            EXPECT_EQ(text, QStringLiteral("Неизвестный формат заголовка файла\r\n") + lastFile +
                                QStringLiteral("\r\nToo many Points (N > 99). \r\nПроцедура открытия прервана"));
            break;
        case Expect::Point:
            EXPECT_EQ(text, QStringLiteral("Неизвестный формат данных о вершине\r\n") + lastFile +
                                QStringLiteral("\r\nПроцедура открытия прервана"));
            break;
        case Expect::Edge:
            EXPECT_EQ(text, QStringLiteral("Неизвестный формат данных о ребре\r\n") + lastFile +
                                QStringLiteral("\r\nПроцедура открытия прервана"));
            break;
        }
        EXPECT_EQ(g.count(), 0);
        EXPECT_TRUE(g.header.name.isEmpty());
        // A count of 0 would hide leftover edges, so the lists of all the points a network may
        // have are looked at as well.
        for (int i = 1; i <= kMaxPoints; ++i)
            EXPECT_TRUE(g.lists[static_cast<size_t>(i)].empty());
    }
}

TEST_F(NetFileTest, DamagedFilesLoadOrAreRefusedCleanly)
{
    // The source network has a name with a continuation, several edges and a directed sub-network,
    // so its bytes contain each kind of record for the damage to fall on.
    auto g = MakeNetwork(false, 4, {{1, 2}, {2, 3}, {3, 4}});
    g->points[2].name = QString(50, u'n');
    SetEdgeSubGraph(2, 3, std::shared_ptr<GrafWithPtr>(MakeNetwork(true, 3, {{1, 2}, {3, 1}}).release()), *g);
    for (const QByteArray &bytes : testing::DamagedCopies(NetFileBytes(*g), 600, 107))
        testing::ExpectLoadedOrRefusedCleanly(log, bytes,
                                              [this](const QByteArray &b, GrafWithPtr &back) { return load(b, back); });
}

TEST_F(NetFileTest, MessageInsideASubNetworkHasNoFileName)
{
    GrafWithPtr g;
    // The bad edge 1-1 lies in the inner network. The line where the file name would stand is
    // still there, but empty.
    EXPECT_FALSE(load(TwoPoints() + EdgeRecord(1, 2) + Record64(3) + TwoPoints() + EdgeRecord(1, 1), g));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text,
              QStringLiteral("Неизвестный формат данных о ребре\r\n\r\nПроцедура открытия прервана"));
}

TEST_F(NetFileTest, MissingFileIsAFormatFailure)
{
    GrafWithPtr g;
    EXPECT_FALSE(log.record(LoadNetFile(g, path(QStringLiteral("none.net")), TestOptions())));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, NetFormatMessage(path(QStringLiteral("none.net"))));
}

TEST_F(NetFileTest, FailedSaveKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("old.net"));
    writeFile(file, "old contents");

    // A network nested deeper than any reader accepts is not written.
    const auto g = MakeTooDeepNetwork();
    EXPECT_EQ(log.record(SaveNetFile(*g, file)), SaveResult::Failed);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, QStringLiteral("Не могу сохранить файл \r\n") + file +
                                      QStringLiteral("\r\nПроцедура сохранения прервана"));
    EXPECT_EQ(readFile(file), QByteArray("old contents"));

    // A folder that does not exist.
    log.shown.clear();
    EXPECT_EQ(log.record(SaveNetFile(*MakeNetwork(false, 1), path(QStringLiteral("no/such/x.net")))), SaveResult::Failed);
    EXPECT_EQ(log.shown.size(), 1u);

    // A read-only folder (root may write anyway; then there is nothing to check here).
    const QString roDir = path(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(roDir));
    const QString roFile = roDir + QStringLiteral("/x.net");
    writeFile(roFile, "kept");
    // Only the folder loses the write right; x.net itself can still be written. A save that
    // overwrote it in place would therefore succeed, and the checks that it fails and keeps the
    // old contents would not hold.
    QFile::setPermissions(roDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(roDir + QStringLiteral("/probe"));
    const bool folderWritable = probe.open(QIODevice::WriteOnly);
    probe.close();
    probe.remove();
    if (!folderWritable) {
        log.shown.clear();
        EXPECT_EQ(log.record(SaveNetFile(*MakeNetwork(false, 1), roFile)), SaveResult::Failed);
        EXPECT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(readFile(roFile), QByteArray("kept"));
    }
    // The checks above use EXPECT, which does not leave the test on failure, so this line is still
    // reached and the folder's files can be deleted again.
    QFile::setPermissions(roDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    log.shown.clear();
    EXPECT_EQ(log.record(SaveNetFile(*MakeNetwork(false, 1), file)), SaveResult::Written);
    EXPECT_TRUE(log.shown.empty());
    // One header and one point make two records in place of the old text.
    EXPECT_EQ(readFile(file).size(), 2 * 64);
}

} // namespace
} // namespace zelt
