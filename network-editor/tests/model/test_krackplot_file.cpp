/*
 * Exercises writing a network as KrackPlot text and reading it back, in the native form with one
 * digit per matrix cell and the extended form with a separator between cells. The fixture writes
 * bytes to a file, loads it and records the messages, so a test can compare both the network and
 * the warning shown. Some tests expect exact bytes, some make a round trip, and others feed
 * hand-written texts at or beyond the limits. A refused file is expected to give one warning and
 * leave the network empty.
 */
#include "model/krackplot_file.h"

#include "file_test_helpers.h"
#include "model/binary_network_file.h"
#include "model/file_limits.h"

namespace zelt {
namespace {

using testing::FileTest;
using testing::MakeManyNetworks;
using testing::MakeNetwork;
using testing::MakeSparseFile;

KrackPlotSaveOptions Native() { return {}; }
KrackPlotSaveOptions Extended(QChar separator, int decimals)
{
    return {KrackPlotForm::Extended, separator, decimals};
}

// Points (100,50) and (200,150), edge 1-2 of weight 3, tokens 1.
std::unique_ptr<GrafWithPtr> GoldenNetwork(bool directed = false)
{
    auto g = MakeNetwork(directed, 2, {{1, 2}});
    g->points[1].x = 100;
    g->points[1].y = 50;
    g->points[2].x = 200;
    g->points[2].y = 150;
    for (int i = 1; i <= 2; ++i)
        g->points[i].name = kDefaultElementName;
    SetEdgeValue(kEdgeWeight, 1, 2, 3.0, *g);
    return g;
}

class KrackPlotTest : public FileTest {
protected:
    // Each call overwrites the same t.kp; lastFile is kept because the expected warnings quote the
    // full path. The result is true when the file was read, and its messages go to log.
    bool load(const QByteArray &bytes, GrafWithPtr &g)
    {
        lastFile = path(QStringLiteral("t.kp"));
        writeFile(lastFile, bytes);
        return log.record(LoadKrackPlotFile(g, lastFile, TestOptions()));
    }
    QString lastFile;
};

TEST_F(KrackPlotTest, GoldenNativeAndExtendedFiles)
{
    auto g = GoldenNetwork();
    // In the file y runs the other way, so 50 becomes 50 + 150 - 50 = 150, and the reader flips it
    // back. The diagonal holds the tokens and the other cells the weights: row 13 is one token,
    // then weight 3.
    EXPECT_EQ(KrackPlotFileBytes(*g, Native()),
              QByteArray("2\r\n   100    150  No Name\r\n   200     50  No Name\r\n13\r\n31\r\narrows=n\r\n"));

    SetEdgeValue(kEdgeWeight, 1, 2, 12.7, *g);
    g->points[2].tokens = 12;
    // One digit per cell caps both values at 9: weight 12.7 and 12 tokens are each written as 9,
    // giving rows 19 and 99.
    EXPECT_EQ(KrackPlotFileBytes(*g, Native()),
              QByteArray("2\r\n   100    150  No Name\r\n   200     50  No Name\r\n19\r\n99\r\narrows=n\r\n"));
    // With a separator the full values fit. The two decimals are an upper bound, so 12.7 gets no
    // trailing zero.
    EXPECT_EQ(KrackPlotFileBytes(*g, Extended(u'/', 2)),
              QByteArray("2\r\n!separator=/\r\n   100    150  No Name\r\n   200     50  No Name\r\n"
                         "1/12.7\r\n12.7/12\r\narrows=n\r\n"));
    EXPECT_TRUE(KrackPlotFileBytes(*GoldenNetwork(true), Native()).endsWith("13\r\n01\r\narrows=y\r\n"));
}

TEST_F(KrackPlotTest, CellsThatWouldLoseOrShiftAnEdge)
{
    struct CellCase {
        double weight;
        KrackPlotSaveOptions options;
        QByteArray row;
    };
    // A native cell of 0 means no edge, so a weight of 0.3 or -3 is written as 1 there, while 8.5
    // gives 8 and 1e300 stops at 9. In the extended form 0.001 at two decimals becomes 0.0, which
    // still reads back as an edge, and nine decimals leave 2.345 without padding.
    const CellCase cases[] = {
        {0.3, Native(), "11"},
        {-3, Native(), "11"},
        {8.5, Native(), "18"},
        {1e300, Native(), "19"},
        {0.001, Extended(u'|', 2), "1|0.0"},
        {-3, Extended(u'|', 1), "1|-3"},
        {2.345, Extended(u'_', 9), "1_2.345"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.weight);
        auto g = GoldenNetwork();
        SetEdgeValue(kEdgeWeight, 1, 2, c.weight, *g);
        const QByteArray bytes = KrackPlotFileBytes(*g, c.options);
        EXPECT_TRUE(bytes.contains("\r\n" + c.row + "\r\n")) << bytes.toStdString();
        GrafWithPtr back;
        ASSERT_TRUE(load(bytes, back));
        EXPECT_EQ(CountEdges(back), 1);
    }
}

TEST_F(KrackPlotTest, ReadingBackKeepsEdgesAndPicture)
{
    auto g = GoldenNetwork();
    g->points[1].name = QStringLiteral("Москва\r\nцентр");
    GrafWithPtr back;
    ASSERT_TRUE(load(KrackPlotFileBytes(*g, Native()), back));
    EXPECT_TRUE(log.shown.empty());
    EXPECT_TRUE(back.isUndirected());
    EXPECT_EQ(back.header.kindCode, kUndirectedKindCode);
    EXPECT_EQ(CountEdges(back), 1);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 1, back), 3.0);
    EXPECT_EQ(back.points[1].x, 100);
    EXPECT_EQ(back.points[1].y, 50);
    EXPECT_EQ(back.points[2].y, 150);
    // A line break inside a name would split the point's line in two, so the CR LF pair comes back
    // as one space.
    EXPECT_EQ(back.points[1].name, QStringLiteral("Москва центр"));
    EXPECT_EQ(back.points[1].tokens, 1);

    // The extended form puts the diagonal into the point weights; the tokens stay 1.
    g->points[2].tokens = 5;
    SetEdgeValue(kEdgeWeight, 1, 2, 12.7, *g);
    GrafWithPtr ext;
    ASSERT_TRUE(load(KrackPlotFileBytes(*g, Extended(u'\\', 2)), ext));
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, ext), 12.7);
    // The diagonal means different things by form: here the 5 lands in the weight, whereas the
    // native form restores it as tokens.
    EXPECT_EQ(ext.points[2].weight, 5.0);
    EXPECT_EQ(ext.points[2].tokens, 1);
}

TEST_F(KrackPlotTest, ReadingRules)
{
    struct ReadCase {
        const char *what;
        QByteArray text;
        bool directed;
        int edges;
    };
    // With no arrows line the network is undirected, even when the matrix is lopsided as in 0x
    // over 00. The word arrows or the separator tag inside a point's name must not be taken for
    // the real setting. Missing cells count as no edge: the short rows 0 and 1 still give edge 1-2
    // through the second row.
    const ReadCase cases[] = {
        {"arrows=y gives two arcs", "2\n0 0 a\n5 5 b\n01\n10\narrows=y\n", true, 2},
        {"LF and blank lines", "2\n\n0 0 a\n   \n5 5 b\n01\n10\narrows=n", false, 1},
        {"a point named Narrows Bay", "2\n0 0 Narrows Bay\n5 5 y\n01\n10\narrows=n\r\n", false, 1},
        {"arrows only after the matrix", "2\n0 0 arrows y\n5 5 b\n01\n10\n", false, 1},
        {"a name holding the separator tag", "2\n0 0 x!separator=/\n5 5 b\n01\n10\n", false, 1},
        {"short native rows", "2\n0 0 a\n5 5 b\n0\n1\n", false, 1},
        {"non-digit cells weigh 1", "2\n0 0 a\n5 5 b\n0x\n00\n", false, 1},
        {"empty extended cells", "2\n!separator=;\n0 0 a\n5 5 b\n1;2.5\n;\n", false, 1},
        {"count with text after it", "2 points\n0 0 a\n5 5 b\n00\n00\n", false, 0},
        {"zero points", "0\n", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        ASSERT_TRUE(load(c.text, g));
        EXPECT_TRUE(log.shown.empty());
        EXPECT_EQ(g.isDirected(), c.directed);
        EXPECT_EQ(CountEdges(g), c.edges);
    }
    GrafWithPtr g;
    ASSERT_TRUE(load("2\n0 0 Narrows Bay\n5 5 b\n01\n10\n", g));
    EXPECT_EQ(g.points[1].name, QStringLiteral("Narrows Bay"));
    GrafWithPtr h;
    ASSERT_TRUE(load("2\n!separator=;\n0 0 a\n5 5 b\n1;2.5\n;\n", h));
    // The empty cells of row 2 must not wipe out the 2.5 that row 1 gave the same undirected edge.
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, h), 2.5);
}

TEST_F(KrackPlotTest, PointsWithoutCoordinatesOrLabels)
{
    // The reader fills point fields that the text does not carry from these options, so they are
    // set before the load.
    TestOptions().reservedPointValue = 7;
    TestOptions().currentColour = 0x00FF00;
    GrafWithPtr g;
    ASSERT_TRUE(load("4\n!nc !nl\n0100\n0000\n0000\n0000\narrows=n\n", g));
    // Without coordinates the points go on a circle of radius 150 around (170, 170): x = 170 + 150
    // sin(360u/N) and y = 170 + 150 cos(360u/N), in degrees. For u = 1 and N = 4 that is (320,
    // 170).
    const std::pair<int, int> expected[] = {{320, 170}, {170, 20}, {20, 170}, {170, 320}};
    for (int u = 1; u <= 4; ++u) {
        EXPECT_EQ(g.points[u].x, expected[u - 1].first) << u;
        EXPECT_EQ(g.points[u].y, expected[u - 1].second) << u;
        EXPECT_EQ(g.points[u].name, kDefaultElementName);
        EXPECT_EQ(g.points[u].reserved, 7);
        EXPECT_EQ(g.points[u].colour, 0x00FF00u);
    }
    EXPECT_EQ(CountEdges(g), 1);

    // A flags line holding one flag is a flags line too.
    GrafWithPtr one;
    ASSERT_TRUE(load("2\n!nl\n0 0 a\n5 7 b\n00\n00\n", one));
    EXPECT_EQ(one.points[2].x, 5);
    // The flip turns the file's y of 7 into 0 + 7 - 7 = 0.
    EXPECT_EQ(one.points[2].y, 0);
    EXPECT_EQ(one.points[1].name, kDefaultElementName);
    GrafWithPtr nc;
    ASSERT_TRUE(load("2\n!nc\nalpha\nbeta\n00\n00\n", nc));
    EXPECT_EQ(nc.points[1].name, QStringLiteral("alpha"));
    // With two points, u = 1 stands at 180 degrees, so x is the centre's 170.
    EXPECT_EQ(nc.points[1].x, 170);

    // With both flags the line goes whatever else it holds: the rows that follow are the matrix.
    GrafWithPtr both;
    ASSERT_TRUE(load("3\n!nc !nl extra words\n010\n001\n000\narrows=y\n", both));
    EXPECT_EQ(both.count(), 3);
    EXPECT_TRUE(both.isDirected());
    EXPECT_EQ(CountEdges(both), 2);
    EXPECT_TRUE(EdgeExists(both, 1, 2));
    EXPECT_TRUE(EdgeExists(both, 2, 3));
    EXPECT_EQ(both.points[1].name, kDefaultElementName);
}

TEST_F(KrackPlotTest, FilesBeyondTheSizeLimitAreRefusedAndNeverWritten)
{
    const QString big = path(QStringLiteral("big.kp"));
    MakeSparseFile(big, 20 * kMiB);
    GrafWithPtr g;
    EXPECT_FALSE(log.record(LoadKrackPlotFile(g, big, TestOptions())));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, FileTooLargeMessage(big, QStringLiteral("2 МБ")));

    auto named = MakeNetwork(false, 2, {{1, 2}});
    named->points[1].name = QString(kMaxKrackPlotFileBytes, u'n');
    // The name alone uses up the limit, so the writer returns no bytes instead of a file the
    // reader would refuse. Half that length passes and comes back whole.
    EXPECT_TRUE(KrackPlotFileBytes(*named, KrackPlotSaveOptions{}).isEmpty());
    named->points[1].name = QString(kMaxKrackPlotFileBytes / 2, u'n');
    GrafWithPtr back;
    EXPECT_TRUE(load(KrackPlotFileBytes(*named, KrackPlotSaveOptions{}), back));
    EXPECT_EQ(back.points[1].name.size(), kMaxKrackPlotFileBytes / 2);
}

// Every limit the reader checks, at the limit (read) and one past it (refused).
TEST_F(KrackPlotTest, EveryLimitHoldsExactly)
{
    const auto points = [](int count) {
        QByteArray text = QByteArray::number(count) + '\n';
        for (int i = 1; i <= count; ++i)
            text += QByteArray::number(i) + " 5 p" + QByteArray::number(i) + '\n';
        for (int i = 1; i <= count; ++i)
            text += QByteArray(count, '0') + '\n';
        return text;
    };
    const QByteArray two = "2\n0 0 a\n5 5 b\n01\n10\n";
    // Blank lines are skipped, so padding with line feeds changes the size and nothing else.
    const auto padded = [&](qint64 size) { return two + QByteArray(size - two.size(), '\n'); };
    struct Case {
        const char *what;
        QByteArray text;
        QString message; // empty: read
        int count;
    };
    const QString open = QStringLiteral("Не могу открыть файл \r\n%1\r\nПроцедура открытия прервана");
    // Coordinates at the ends of the signed 32-bit range are read; one step further refuses the
    // file instead of clamping the value. A count of -1 gets the general header message, not the
    // one for too many points.
    const Case cases[] = {
        {"99 points", points(kMaxPoints), QString(), kMaxPoints},
        {"100 points", points(kMaxPoints + 1), NetHeaderMessage(path(QStringLiteral("t.kp")), true), 0},
        {"no points", "0\n", QString(), 0},
        {"minus one point", "-1\n", NetHeaderMessage(path(QStringLiteral("t.kp")), false), 0},
        {"a file of 2 MB", padded(kMaxKrackPlotFileBytes), QString(), 2},
        {"a byte more", padded(kMaxKrackPlotFileBytes + 1),
         FileTooLargeMessage(path(QStringLiteral("t.kp")), QStringLiteral("2 МБ")), 0},
        {"X 2147483647", "2\n2147483647 0 a\n5 5 b\n01\n10\n", QString(), 2},
        {"X 2147483648", "2\n2147483648 0 a\n5 5 b\n01\n10\n", open.arg(path(QStringLiteral("t.kp"))), 0},
        {"Y -2147483648", "2\n0 -2147483648 a\n5 5 b\n01\n10\n", QString(), 2},
        {"Y -2147483649", "2\n0 -2147483649 a\n5 5 b\n01\n10\n", open.arg(path(QStringLiteral("t.kp"))), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_EQ(load(c.text, g), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(log.shown.empty());
        } else {
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_EQ(log.shown[0].text, c.message);
        }
        EXPECT_EQ(g.count(), c.count);
    }
}

TEST_F(KrackPlotTest, FlipStartsFromTheFirstPoint)
{
    auto g = MakeNetwork(false, 2);
    g->points[1].y = 30000;
    g->points[2].y = 25000;
    FlipPointsVertically(*g);
    // The flip mirrors between the lowest and the highest y: 25000 + 30000 - 30000 = 25000. The
    // search has to begin with a point's own y; a fixed start below 25000 would shift both
    // results.
    EXPECT_EQ(g->points[1].y, 25000);
    EXPECT_EQ(g->points[2].y, 30000);
}

TEST_F(KrackPlotTest, BrokenInputsAreRefusedWithoutHarm)
{
    enum class Expect { Header, TooMany, Open };
    struct BrokenCase {
        const char *what;
        QByteArray text;
        Expect expect;
    };
    // The count is checked before the lines: 120 with nothing after it is reported as too many
    // points, not as too few lines. Two points need 2 + 2 lines after the count, and with both
    // flags three points still need their 3 matrix rows.
    const BrokenCase cases[] = {
        {"empty", "", Expect::Header},
        {"count abc", "abc\n", Expect::Header},
        {"count -3", "-3\n0 0 a\n", Expect::Header},
        {"count 120", "120\n", Expect::TooMany},
        {"fewer than 2N lines", "2\n0 0 a\n5 5 b\n01\n", Expect::Header},
        {"flags short of N rows", "3\n!nc !nl\n000\n000\n", Expect::Header},
        {"X 12a", "2\n12a 0 a\n5 5 b\n01\n10\n", Expect::Open},
        {"no Y", "2\n12\n5 5 b\n01\n10\n", Expect::Open},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.shown.clear();
        GrafWithPtr g;
        EXPECT_FALSE(load(c.text, g));
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].kind, MessageKind::Warning);
        const QString expected =
            c.expect == Expect::Open ? QStringLiteral("Не могу открыть файл \r\n") + lastFile +
                                           QStringLiteral("\r\nПроцедура открытия прервана")
                                     : NetHeaderMessage(lastFile, c.expect == Expect::TooMany);
        EXPECT_EQ(log.shown[0].text, expected);
        EXPECT_EQ(g.count(), 0);
        // A refusal must not leave edges behind either, so the lists of all possible points are
        // checked, not just those the file names.
        for (int i = 1; i <= kMaxPoints; ++i)
            EXPECT_TRUE(g.lists[static_cast<size_t>(i)].empty());
    }
    EXPECT_TRUE(NetHeaderMessage(QStringLiteral("f"), true).contains(QStringLiteral("Too many Points (N > 99). \r\n")));
}

TEST_F(KrackPlotTest, DamagedFilesLoadOrAreRefusedCleanly)
{
    auto g = MakeNetwork(false, 5, {{1, 2}, {2, 3}, {4, 5}, {5, 1}});
    for (const auto &options : {Native(), Extended(u'/', 3)}) {
        for (const QByteArray &bytes : testing::DamagedCopies(KrackPlotFileBytes(*g, options), 400, 109))
            testing::ExpectLoadedOrRefusedCleanly(log, bytes,
                                                  [this](const QByteArray &b, GrafWithPtr &back) { return load(b, back); });
    }
}

TEST_F(KrackPlotTest, WriteRefusesABadSeparatorAndReportsAFailedWrite)
{
    const QString file = path(QStringLiteral("n.kp"));
    auto g = GoldenNetwork();

    const SaveStatus refused = WriteKrackPlotFile(*g, file, Extended(u'5', 2));
    // A digit as separator could not be told from the cell values, so the save is Cancelled before
    // a file is made. A write that goes wrong, as in the missing folder further down, is Failed
    // instead and has its own warning.
    EXPECT_EQ(refused.result, SaveResult::Cancelled);
    EXPECT_EQ(refused.messages, (Messages{{MessageKind::Warning, kBadKrackPlotSeparatorText}}));
    EXPECT_FALSE(QFile::exists(file));

    const SaveStatus written = WriteKrackPlotFile(*g, file, Extended(u'/', 2));
    EXPECT_TRUE(written.written());
    EXPECT_TRUE(written.messages.empty());
    EXPECT_EQ(readFile(file), KrackPlotFileBytes(*g, Extended(u'/', 2)));

    const QString bad = path(QStringLiteral("none/n.kp"));
    const SaveStatus failed = WriteKrackPlotFile(*g, bad, Native());
    EXPECT_EQ(failed.result, SaveResult::Failed);
    EXPECT_EQ(failed.messages, (Messages{{MessageKind::Warning, NetSaveFailedMessage(bad)}}));
    EXPECT_EQ(KrackPlotOverwriteQuestion(file), QStringLiteral("Хотите перезаписать файл \r\n") + file + u'?');
}

TEST_F(KrackPlotTest, SeparatorChoices)
{
    for (const char *ok : {"/", "\\", "|", "_", ";", "x"})
        EXPECT_TRUE(IsValidKrackPlotSeparator(QString::fromLatin1(ok))) << ok;
    // Digits, the point and the signs can be part of a number, and a separator has to be exactly
    // one character; a blank is refused as well.
    for (const char *bad : {"", " ", "5", "0", ".", "-", "+", "//"})
        EXPECT_FALSE(IsValidKrackPlotSeparator(QString::fromLatin1(bad))) << bad;
}

TEST_F(KrackPlotTest, BinaryNetworkToNativeKrackPlot)
{
    auto g = MakeNetwork(true, 3, {{1, 2}, {2, 3}, {3, 1}});
    g->points[2].name = QStringLiteral("Б 2");
    g->points[3].tokens = 4;
    // Weight 6 and 4 tokens each fit in one digit, so the native form loses nothing here and the
    // result can be compared exactly.
    SetEdgeValue(kEdgeWeight, 2, 3, 6.0, *g);
    const QString net = path(QStringLiteral("c.net"));
    ASSERT_EQ(log.record(SaveNetFile(*g, net)), SaveResult::Written);
    GrafWithPtr fromNet;
    ASSERT_TRUE(log.record(LoadNetFile(fromNet, net, TestOptions())));
    GrafWithPtr fromKp;
    ASSERT_TRUE(load(KrackPlotFileBytes(fromNet, Native()), fromKp));
    EXPECT_TRUE(fromKp.isDirected());
    ASSERT_EQ(fromKp.count(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(fromKp.points[i].x, g->points[i].x);
        EXPECT_EQ(fromKp.points[i].y, g->points[i].y);
        EXPECT_EQ(fromKp.points[i].name, g->points[i].name);
        EXPECT_EQ(fromKp.points[i].tokens, g->points[i].tokens);
        // All nine pairs are compared, so arcs missing in the source must still be missing after
        // both conversions.
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(EdgeExists(fromKp, i, j), EdgeExists(*g, i, j));
            EXPECT_EQ(GetEdgeValue(kEdgeWeight, i, j, fromKp), GetEdgeValue(kEdgeWeight, i, j, *g));
        }
    }
}

} // namespace
} // namespace zelt
