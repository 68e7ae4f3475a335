/*
 * Checks the basic rules of the network model: numbering, edge lists, attributes, hit tests and
 * line geometry in the first group, and operations on complete networks such as copying, pasting
 * and swapping in the second. Networks are built with the shared builders and then read back
 * through the public functions. Where the two nodes of an undirected edge matter separately, a
 * test goes to them through FindEdgeNode, because the getters read only the node at the lower end.
 * Weak pointers are used to see when a sub-network is really released.
 */
#include "model/edit_primitives.h"
#include "model/network_ops.h"
#include "model/settings.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelt::test {
namespace {

using NetworkInvariants = ModelTest;

TEST_F(NetworkInvariants, InitGraphGivesAnEmptyUndirectedNetworkWithDefaults)
{
    TestOptions().currentVisual.radius = 15; // the defaults, not the current options, are taken
    GrafWithPtr g;
    // The network is filled with leftovers first, since InitGraph must also clear one that has
    // been in use and not rely on a freshly constructed object.
    g.header.count = 5;
    g.lists[1].push_back(sp{});
    g.undoSnapshot = std::make_unique<GrafWithPtr>();
    g.description = QStringLiteral("x");
    InitGraph(g);
    EXPECT_EQ(g.count(), 0);
    EXPECT_EQ(g.header.kindName, QStringLiteral("undirNet"));
    EXPECT_EQ(g.header.kindCode, 2);
    EXPECT_EQ(g.header.modified, 0);
    EXPECT_TRUE(g.lists[1].empty());
    EXPECT_EQ(g.undoSnapshot, nullptr);
    EXPECT_TRUE(g.description.isEmpty());
    EXPECT_EQ(g.visual.radius, 10);
    // Slot 99 is the last one; the defaults are written to it although the network has no points.
    EXPECT_EQ(g.points[99].name, QStringLiteral("No Name"));
    EXPECT_EQ(g.points[99].tokens, 1);
}

TEST_F(NetworkInvariants, LookupsWithInvalidNumbersFindNothing)
{
    auto g = MakeRow(false, 2);
    AddEdge(*g, 1, 2, TestOptions());
    // The numbers fail in different ways: 0 and 100 lie outside the slots, 3 is above the count of
    // two, and 1->1 names a valid point that has no loop. The lookups have to check the range
    // before they touch a list.
    for (const auto &[from, to] : {std::pair{0, 1}, {1, 0}, {1, 3}, {3, 1}, {1, 1}, {100, 1}}) {
        SCOPED_TRACE(testing::Message() << from << "->" << to);
        EXPECT_FALSE(EdgeExists(*g, from, to));
        EXPECT_TRUE(GetEdgeName(from, to, *g).isEmpty());
        EXPECT_EQ(GetEdgeValue(kEdgeWeight, from, to, *g), 0.0);
        EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, from, to, *g), 0);
        SetEdgeValue(kEdgeWeight, from, to, 9.0, *g); // does nothing
    }
    // The edge that does exist still has its initial weight of 1, so none of the calls above wrote
    // to it by mistake.
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *g), 1.0);
    const TEdgeRecAttr missing = GetEdgeAttr(1, 3, *g);
    // A missing edge reads as weight 0, while a new edge starts with 1, so the two can be told
    // apart here.
    EXPECT_EQ(missing.weight, 0.0);
    EXPECT_TRUE(missing.name.isEmpty());
    EXPECT_EQ(missing.subGraph, nullptr);
}

TEST_F(NetworkInvariants, NewEdgesGoToTheListHeadAndAReverseUndirectedEdgeAddsNothing)
{
    auto g = MakeRow(false, 3);
    AddEdges(*g, {{1, 2}, {1, 3}, {2, 1}});
    // Each new node goes in front, so the later target 3 comes before 2. Adding 2-1 finds the edge
    // 1-2 and leaves the lists unchanged.
    EXPECT_EQ(ListTargets(*g, 1), (std::vector<int>{3, 2}));
    EXPECT_EQ(ListTargets(*g, 2), (std::vector<int>{1}));
    EXPECT_EQ(ListTargets(*g, 3), (std::vector<int>{1}));
    EXPECT_EQ(CountEdges(*g), 2);
    EXPECT_EQ(NthNeighbour(*g, 1, 1), 3);
    EXPECT_EQ(NthNeighbour(*g, 1, 2), 2);
    // Neighbours are counted from 1 at the head of the list, and 0, which is no point number,
    // means there are no more.
    EXPECT_EQ(NthNeighbour(*g, 1, 3), 0);
    EXPECT_EQ(CountAdjacent(*g, 1), 2);
}

TEST_F(NetworkInvariants, CountEdgesCountsAnUndirectedEdgeOnceAndEachArc)
{
    auto undirected = MakeRow(false, 2);
    AddEdges(*undirected, {{1, 2}});
    EXPECT_EQ(CountEdges(*undirected), 1);
    auto directed = MakeRow(true, 2);
    // The repeated arc 1->2 is not stored a second time, while 2->1 is a separate arc: three
    // requests give two arcs.
    AddEdges(*directed, {{1, 2}, {2, 1}, {1, 2}});
    EXPECT_EQ(CountEdges(*directed), 2);
    EXPECT_EQ(ListTargets(*directed, 2), (std::vector<int>{1}));
}

TEST_F(NetworkInvariants, NewEdgesTakeTheNewEdgeSettings)
{
    OptionType &o = TestOptions();
    o.currentColour = 0x0000FF;
    o.newEdgeName = QStringLiteral("e");
    o.newEdgeShape = 5;
    // 0x103 is 259, and its low byte is 3, which is the width expected below.
    o.newEdgeWidth = 0x103; // read as a byte
    o.newEdgePenStyle = 2;
    auto g = MakeRow(false, 2);
    // The edge is added from the higher end, yet both nodes must receive the same settings.
    AddEdge(*g, 2, 1, TestOptions());
    for (const auto &[from, to] : {std::pair{1, 2}, {2, 1}}) {
        const sp *node = FindEdgeNode(*g, from, to);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->attr.colour, 0x0000FFu);
        EXPECT_EQ(node->attr.name, QStringLiteral("e"));
        EXPECT_EQ(node->attr.shape, 5);
        EXPECT_EQ(node->attr.width, 3);
        EXPECT_EQ(node->attr.penStyle, 2);
        EXPECT_EQ(node->attr.labelPosition, 8);
        // The value -1 stands for "nothing computed yet"; RestoreEdgeWeights passes over edges
        // that still have it.
        EXPECT_EQ(node->decompositionValue, -1.0);
    }
    EXPECT_EQ(g->header.modified, 1);
}

// Both members are plain function pointers, so the lambdas in the table cannot capture anything;
// whatever they need has to come in as a parameter.
struct SetterCase {
    const char *name;
    void (*set)(GrafWithPtr &, int from, int to);
    bool (*holds)(const sp &node);
};

// A setter that wrote only the node it was called with would leave the two ends of an edge
// different, and the getters could then miss the change. Each setter is therefore called once from
// either end, and both nodes are looked at directly.
TEST_F(NetworkInvariants, UndirectedSettersThroughEitherDirectionWriteBothNodes)
{
    const SetterCase cases[] = {
        {"colour", [](GrafWithPtr &g, int f, int t) { SetEdgeIntAttr(kEdgeColour, f, t, 0x00FF00, g); },
         [](const sp &n) { return n.attr.colour == 0x00FF00u; }},
        {"shape", [](GrafWithPtr &g, int f, int t) { SetEdgeIntAttr(kEdgeShape, f, t, 7, g); },
         [](const sp &n) { return n.attr.shape == 7; }},
        {"name", [](GrafWithPtr &g, int f, int t) { SetEdgeName(f, t, QStringLiteral("Ребро"), g); },
         [](const sp &n) { return n.attr.name == QStringLiteral("Ребро"); }},
        {"weight", [](GrafWithPtr &g, int f, int t) { SetEdgeValue(kEdgeWeight, f, t, 2.5, g); },
         [](const sp &n) { return n.attr.weight == 2.5; }},
        {"unknown value code writes the weight",
         [](GrafWithPtr &g, int f, int t) { SetEdgeValue(42, f, t, 4.0, g); },
         [](const sp &n) { return n.attr.weight == 4.0; }},
        {"flow", [](GrafWithPtr &g, int f, int t) { SetEdgeValue(kEdgeFlow, f, t, 0.5, g); },
         [](const sp &n) { return n.attr.flow == 0.5; }},
        {"mark", [](GrafWithPtr &g, int f, int t) { SetEdgeMark(g, f, t, 3); }, [](const sp &n) { return n.mark == 3; }},
        {"whole record",
         [](GrafWithPtr &g, int f, int t) {
             // SetEdgeAttr takes a complete record, so the fields not set here go in with their
             // default values.
             TEdgeRecAttr a;
             a.description = QStringLiteral("d");
             SetEdgeAttr(f, t, g, a);
         },
         [](const sp &n) { return n.attr.description == QStringLiteral("d"); }},
    };
    for (const SetterCase &c : cases) {
        for (const auto &[from, to] : {std::pair{1, 2}, {2, 1}}) {
            SCOPED_TRACE(testing::Message() << c.name << " through " << from << "->" << to);
            // A fresh network for each call keeps a value written by one setter from satisfying
            // the check of another.
            auto g = MakeRow(false, 2);
            AddEdge(*g, 1, 2, TestOptions());
            c.set(*g, from, to);
            EXPECT_TRUE(c.holds(*FindEdgeNode(*g, 1, 2)));
            EXPECT_TRUE(c.holds(*FindEdgeNode(*g, 2, 1)));
        }
    }
}

TEST_F(NetworkInvariants, UndirectedGettersReadTheLowerEndNode)
{
    auto g = MakeRow(false, 2);
    AddEdge(*g, 1, 2, TestOptions());
    // Writing to the nodes directly makes the two ends differ, which the setters would prevent;
    // only then is it visible which node a getter reads.
    FindEdgeNode(*g, 1, 2)->attr.weight = 3.0;
    FindEdgeNode(*g, 2, 1)->attr.weight = 9.0; // not read
    FindEdgeNode(*g, 1, 2)->attr.handleX = 77;
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 1, *g), 3.0);
    EXPECT_EQ(GetEdgeAttr(2, 1, *g).weight, 3.0);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 2, 1, *g), 77);

    auto d = MakeRow(true, 2);
    AddEdges(*d, {{1, 2}, {2, 1}});
    // In a directed network the two arcs keep separate attributes: 2->1 gets 5, and 1->2 stays at
    // its initial 1.
    SetEdgeValue(kEdgeWeight, 2, 1, 5.0, *d);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 1, *d), 5.0);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *d), 1.0);
}

TEST_F(NetworkInvariants, TheSharedSubNetworkIsFreedOnceWithTheEdge)
{
    auto g = MakeRow(false, 3);
    AddEdges(*g, {{1, 2}, {2, 3}});
    std::weak_ptr<GrafWithPtr> watch;
    {
        auto sub = std::make_shared<GrafWithPtr>();
        AddPoint(*sub, 0, 0, TestOptions());
        watch = sub;
        // Setting it through 2->1 stores the same pointer in both nodes, so the sub-network has
        // two owners in the lists and is freed when the second one lets go.
        SetEdgeSubGraph(2, 1, sub, *g);
    }
    EXPECT_EQ(FindEdgeNode(*g, 1, 2)->attr.subGraph, FindEdgeNode(*g, 2, 1)->attr.subGraph);
    EXPECT_EQ(GetEdgeSubGraph(2, 1, *g), watch.lock());
    // FreeGraph empties the edge lists and leaves the points. The local pointer ended with the
    // block above, so the lists held the last references.
    FreeGraph(*g);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(g->count(), 3); // points stay
    EXPECT_EQ(CountEdges(*g), 0);

    // Deleting either end releases it too.
    for (const int end : {1, 2}) {
        AddEdge(*g, 1, 2, TestOptions());
        auto sub = std::make_shared<GrafWithPtr>();
        watch = sub;
        SetEdgeSubGraph(1, 2, sub, *g);
        // The local reference has to go before the deletion, or the sub-network would outlive the
        // edge and the check would fail.
        sub.reset();
        // Deleting point 2 or point 1 has to remove the node in its own list and also the opposite
        // node in the list of the other end; one node left behind would keep the sub-network
        // alive.
        DeletePoint(end, *g);
        EXPECT_TRUE(watch.expired()) << "end " << end;
        // Brings the network back to three points, so that the next round again finds points 1 and
        // 2.
        AddPoint(*g, 0, 0, TestOptions());
    }
}

TEST_F(NetworkInvariants, KindNamesFitTheirField)
{
    for (const QString &name : NetKindNames)
        EXPECT_LE(name.size(), 10) << name.toStdString();
    // The kind code doubles as an index into the name table, so reordering the table would change
    // what existing codes mean.
    EXPECT_EQ(NetKindNames[kUndirectedKindCode], kUndirectedKindName);
    EXPECT_EQ(NetKindNames[kDirectedKindCode], kDirectedKindName);
}

TEST_F(NetworkInvariants, TheHundredthPointIsRefused)
{
    auto g = MakeNet(false, {});
    for (int i = 1; i <= kMaxPoints; ++i)
        ASSERT_EQ(AddPoint(*g, i, i, TestOptions()), i);
    // AddPoint returns the number of the new point, and 0 when the network is full. Callers must
    // test for 0 before using the result as a number.
    EXPECT_EQ(AddPoint(*g, 5, 5, TestOptions()), 0);
    EXPECT_EQ(g->count(), kMaxPoints);
}

TEST_F(NetworkInvariants, AddPointResetsAReusedSlot)
{
    OptionType &o = TestOptions();
    o.newPointName = QStringLiteral("P");
    o.newPointShape = 4;
    o.currentColour = 0x123456;
    auto g = MakeNet(false, {{1, 1}});
    // Slot 2 lies above the count of one, as after a deletion, which leaves the old record in
    // place. AddPoint must write the whole record, not only the fields that come from the
    // settings.
    tPointRecAttr &stale = g->points[2];
    stale.description = QStringLiteral("old");
    stale.z = 9;
    stale.ownOptions = 1;
    stale.visual.radius = 3;
    stale.reserved = 4;
    ASSERT_EQ(AddPoint(*g, 30, 40, TestOptions()), 2);
    const tPointRecAttr &p = g->points[2];
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(p.name, QStringLiteral("P"));
    EXPECT_EQ(p.shape, 4);
    EXPECT_EQ(p.colour, 0x123456u);
    EXPECT_TRUE(p.description.isEmpty());
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(p.ownOptions, 0);
    // The visual options of a new point are the fixed defaults, and ownOptions is 0.
    EXPECT_EQ(p.visual, kDefaultVisualOptions);
    EXPECT_EQ(p.reserved, 0);
}

struct HitCase {
    const char *name;
    int radius;
    int x, y;
    int (*find)(const GrafWithPtr &, int, int);
    int expected;
};

TEST_F(NetworkInvariants, PointHitTests)
{
    // FindPointAt compares each axis separately: with radius 10 the offset (9, 9) is a hit,
    // although its straight distance is about 12.7, and an offset of 10 is not. Radius 1 still
    // accepts an offset of 1, or a tiny point could hardly be clicked. FindPointNear includes its
    // limit of 10 and does not go by the radius, which is 1 in both of its cases.
    const HitCase cases[] = {
        {"radius 1 still takes one pixel", 1, 51, 51, FindPointAt, 1},
        {"radius 1 misses two pixels", 1, 52, 50, FindPointAt, 0},
        {"radius 10 strict inside", 10, 59, 41, FindPointAt, 1},
        {"radius 10 edge excluded", 10, 60, 50, FindPointAt, 0},
        {"near at exactly 10", 1, 60, 40, FindPointNear, 1},
        {"near beyond 10", 1, 61, 50, FindPointNear, 0},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeNet(false, {{50, 50}});
        g->visual.radius = static_cast<quint16>(c.radius);
        EXPECT_EQ(c.find(*g, c.x, c.y), c.expected);
    }
}

TEST_F(NetworkInvariants, HitTestsPreferTheLowestNumberAndOwnRadius)
{
    auto g = MakeNet(false, {{50, 50}, {52, 50}});
    // A click at 51 is one pixel from both points, and the lower number wins.
    EXPECT_EQ(FindPointAt(*g, 51, 50), 1);
    EXPECT_EQ(FindPointNear(*g, 51, 50), 1);
    g->points[1].ownOptions = 1;
    g->points[1].visual.radius = 1; // point 1 now needs a click within one pixel
    // At 48 the click is two pixels from point 1, too far for its own radius of 1, but four pixels
    // from point 2, which still uses the network radius of 10.
    EXPECT_EQ(FindPointAt(*g, 48, 50), 2);
    EXPECT_EQ(FindPointAt(*g, 49, 50), 1);
}

TEST_F(NetworkInvariants, EdgeHandleHitTest)
{
    auto g = MakeNet(false, {{0, 0}, {100, 0}, {0, 100}});
    AddEdges(*g, {{1, 2}, {1, 3}});
    ASSERT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 2, *g), 50);
    ASSERT_EQ(GetEdgeIntAttr(kEdgeHandleY, 1, 2, *g), 0);
    struct Case {
        int x, y, from, to;
    };
    // The handle of edge 1-2 is at (50, 0). An offset of 3 on both axes still hits and 4 misses,
    // in which case both ends are returned as 0. The last case finds the second edge by its handle
    // at (0, 50).
    for (const Case &c : {Case{53, 3, 1, 2}, Case{47, -3, 1, 2}, Case{54, 0, 0, 0}, Case{0, 50, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int from = -1, to = -1;
        FindEdgeAtHandle(*g, from, to, c.x, c.y);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    auto single = MakeNet(false, {{0, 0}});
    // Starting from -1 shows that both results are written as 0 even when the network has no edge
    // at all.
    int from = -1, to = -1;
    FindEdgeAtHandle(*single, from, to, 0, 0);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

// Each row gives shape, radius and centre of two points and the kind of line. The results are the
// offsets of the line's start from the first centre (sdx, sdy) and of its end from the second
// (edx, edy), along with whether a line is drawn.
struct LineEndCase {
    const char *name;
    int shape1, radius1, x1, y1;
    int shape2, radius2, x2, y2;
    int kind;
    bool drawn;
    int sdx, sdy, edx, edy;
};

TEST_F(NetworkInvariants, EdgeLineEnds)
{
    // For kind 0 the line is cut at the outlines. Circles 30 and 40 apart have a distance of 50,
    // so a radius of 10 gives 10 * 30 / 50 = 6 and 10 * 40 / 50 = 8. Flat squares meet the side at
    // x = 10, where y is 10 * 50 / 100 = 5. A diamond of radius 10 is met on the diagonal at (5,
    // 5). Circles 15 apart overlap, as 10 + 10 is more than 15, so nothing is drawn and the
    // offsets are 0.
    const LineEndCase cases[] = {
        {"circles, straight", 0, 10, 0, 0, 0, 10, 100, 0, 0, true, 10, 0, -10, 0},
        {"circles overlapping at dx 15", 0, 10, 0, 0, 0, 10, 15, 0, 0, false, 0, 0, 0, 0},
        {"diagonal circles", 0, 10, 0, 0, 0, 10, 30, 40, 0, true, 6, 8, -6, -8},
        {"squares nearly diagonal", 1, 10, 0, 0, 1, 10, 100, 102, 0, true, 10, 10, -10, -10},
        {"squares flat", 1, 10, 0, 0, 1, 10, 100, 50, 0, true, 10, 5, -10, -5},
        {"rect up, nearly horizontal", 0, 10, 0, 0, 0, 10, 100, 10, 7, true, 0, -10, 0, -10},
        {"rect down, nearly horizontal", 0, 10, 0, 0, 0, 10, 100, 10, 9, true, 0, 10, 0, 10},
        {"rect left, nearly vertical", 0, 10, 0, 0, 0, 10, 10, 100, 8, true, -10, 0, -10, 0},
        {"triangle up to circle", 6, 9, 0, 0, 0, 10, 100, 100, 0, true, 12, 9, -7, -7},
        {"diamond to circle", 4, 10, 0, 0, 0, 10, 100, 100, 0, true, 5, 5, -7, -7},
        {"vertical bar beside a circle", 2, 10, 0, 0, 0, 10, 12, 0, 0, true, 0, 0, 0, 0},
        {"kind 5 far apart", 0, 10, 0, 0, 0, 10, 100, 100, 5, true, 0, 10, 0, -10},
        {"kind 1 far apart", 0, 10, 0, 0, 0, 10, 100, 100, 1, true, 0, 0, 0, 0},
    };
    for (const LineEndCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeNet(false, {{c.x1, c.y1}, {c.x2, c.y2}});
        const std::pair<int, int> shapes[] = {{c.shape1, c.radius1}, {c.shape2, c.radius2}};
        for (int i = 0; i < 2; ++i) {
            tPointRecAttr &p = g->points[i + 1];
            p.shape = static_cast<quint16>(shapes[i].first);
            // Without ownOptions the radius of the network would be used and the one set in the
            // next line ignored.
            p.ownOptions = 1;
            p.visual.radius = static_cast<quint16>(shapes[i].second);
        }
        // Values of -1 make it visible that all four offsets are written, also when the function
        // reports that no line is drawn.
        int sdx = -1, sdy = -1, edx = -1, edy = -1;
        EXPECT_EQ(CalcEdgeLineEnds(*g, 1, 2, sdx, sdy, edx, edy, c.kind), c.drawn);
        EXPECT_EQ(sdx, c.sdx);
        EXPECT_EQ(sdy, c.sdy);
        EXPECT_EQ(edx, c.edx);
        EXPECT_EQ(edy, c.edy);
    }
}

TEST_F(NetworkInvariants, NewEdgeHandleSitsInTheMiddleOfTheVisibleLine)
{
    auto g = MakeNet(false, {{0, 0}, {100, 0}, {0, 3}, {5, 0}});
    AddEdge(*g, 1, 2, TestOptions());
    // With the default radius of 10 the visible line runs from 10 to 90, and its middle is 50.
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 2, *g), 50);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 2, 1, *g), 0);
    // Overlapping points: the line ends are the centres; 1.5 rounds to 2 (halves to even).
    AddEdge(*g, 1, 3, TestOptions());
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 1, 3, *g), 2);
    // 2.5 rounds to 2.
    AddEdge(*g, 1, 4, TestOptions());
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 4, *g), 2);
}

using WholeNetworks = ModelTest;

// Two nested decompositions: edge 1-2 of g holds a sub-network whose edge 1-2 holds another.
void AddNestedDecompositions(GrafWithPtr &g)
{
    // The networks are linked from the inside out: inner goes into outer while outer is still at
    // hand, and outer is stored in g last. The parent is set by hand at both levels; it is a plain
    // back link and owns nothing.
    auto inner = std::make_shared<GrafWithPtr>();
    AddPoint(*inner, 0, 0, TestOptions());
    AddPoint(*inner, 50, 0, TestOptions());
    AddEdge(*inner, 1, 2, TestOptions());
    inner->header.name = QStringLiteral("inner");
    auto outer = std::make_shared<GrafWithPtr>();
    outer->parent = &g;
    AddPoint(*outer, 0, 0, TestOptions());
    AddPoint(*outer, 50, 0, TestOptions());
    AddEdge(*outer, 1, 2, TestOptions());
    inner->parent = outer.get();
    SetEdgeSubGraph(1, 2, inner, *outer);
    outer->header.name = QStringLiteral("outer");
    SetEdgeSubGraph(1, 2, outer, g);
}

TEST_F(WholeNetworks, ADeepCopyHasNoSnapshotAndOutlivesNothing)
{
    auto original = MakeRow(false, 3);
    AddEdges(*original, {{1, 2}, {2, 3}});
    AddNestedDecompositions(*original);
    // The snapshot belongs to the original and must not travel with a copy.
    original->undoSnapshot = std::make_unique<GrafWithPtr>();
    original->undoSnapshot->snapshotKind = 1;
    original->description = QStringLiteral("описание");
    original->graphFont.family = QStringLiteral("Arial");

    auto copy = std::make_unique<GrafWithPtr>();
    CopyGraph(*original, *copy);
    EXPECT_EQ(copy->undoSnapshot, nullptr);
    EXPECT_EQ(copy->description, original->description);
    EXPECT_EQ(copy->graphFont, original->graphFont);
    EXPECT_EQ(AllArcs(*copy), AllArcs(*original));

    SubGraphRef outerCopy = FindEdgeNode(*copy, 1, 2)->attr.subGraph;
    ASSERT_NE(outerCopy, nullptr);
    EXPECT_NE(outerCopy, GetEdgeSubGraph(1, 2, *original));
    // The copy has to keep the sharing between the two nodes of an undirected edge. Copying node
    // by node would give them two separate sub-networks.
    EXPECT_EQ(FindEdgeNode(*copy, 2, 1)->attr.subGraph, outerCopy); // still one shared copy
    // The parent must lead to the new owner; a link taken over from the original would still point
    // to the other network.
    EXPECT_EQ(outerCopy->parent, copy.get());
    SubGraphRef innerCopy = GetEdgeSubGraph(1, 2, *outerCopy);
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, GetEdgeSubGraph(1, 2, *GetEdgeSubGraph(1, 2, *original)));
    EXPECT_EQ(innerCopy->header.name, QStringLiteral("inner"));

    const std::weak_ptr<GrafWithPtr> watchOuter = outerCopy, watchInner = innerCopy;
    // These two references would keep the sub-networks alive, so they are dropped before the copy
    // is destroyed and the weak pointers are checked.
    outerCopy.reset();
    innerCopy.reset();
    copy.reset();
    EXPECT_TRUE(watchOuter.expired());
    EXPECT_TRUE(watchInner.expired());
    // Destroying the copy must leave the original with both of its levels, which shows that
    // nothing was shared between them.
    const SubGraphRef outer = GetEdgeSubGraph(2, 1, *original);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->header.name, QStringLiteral("outer"));
    EXPECT_EQ(GetEdgeSubGraph(1, 2, *outer)->header.name, QStringLiteral("inner"));
    EXPECT_NE(original->undoSnapshot, nullptr);
}

// Replacing the lists of g destroys the edge that owns the source. CopyGraph therefore has to
// secure what it reads before it releases anything in the destination, and this order must be kept
// when it is changed.
TEST_F(WholeNetworks, CopyGraphFromItsOwnSubNetworkIsSafe)
{
    auto g = MakeRow(false, 2);
    AddEdge(*g, 1, 2, TestOptions());
    AddNestedDecompositions(*g);
    // The source is owned only through g's own lists, which the copy releases.
    CopyGraph(*FindEdgeNode(*g, 1, 2)->attr.subGraph, *g);
    EXPECT_EQ(g->header.name, QStringLiteral("outer"));
    EXPECT_EQ(GetEdgeSubGraph(1, 2, *g)->header.name, QStringLiteral("inner"));
}

TEST_F(WholeNetworks, CopyEdgeListsReplacesTheListsOnly)
{
    auto source = MakeRow(true, 3);
    AddEdges(*source, {{1, 2}, {3, 1}});
    auto dest = MakeRow(true, 3);
    AddEdges(*dest, {{2, 3}});
    dest->points[1].name = QStringLiteral("kept");
    CopyEdgeLists(*source, *dest);
    // The old arc 2->3 of the destination is gone: its lists are replaced, not merged, while the
    // point records stay.
    EXPECT_EQ(AllArcs(*dest), AllArcs(*source));
    EXPECT_EQ(dest->points[1].name, QStringLiteral("kept"));
}

TEST_F(WholeNetworks, PasteRefusesMoreThan99Points)
{
    auto g = MakeNet(false, {});
    for (int i = 0; i < 60; ++i)
        AddPoint(*g, i, i, TestOptions());
    auto forty = MakeNet(false, {});
    auto thirtyNine = MakeNet(false, {});
    for (int i = 0; i < 40; ++i)
        AddPoint(*forty, i, i, TestOptions());
    for (int i = 0; i < 39; ++i)
        AddPoint(*thirtyNine, i, i, TestOptions());
    // 60 + 40 is 100 and exceeds the limit of 99, whereas 60 + 39 just reaches it. Note the
    // argument order: CanPasteGraph takes the clip first, PasteGraph the receiving network.
    EXPECT_FALSE(CanPasteGraph(*forty, *g));
    EXPECT_FALSE(PasteGraph(*g, *forty, 0, 0));
    // A refused paste adds none of the points, not even those that would still have fitted.
    EXPECT_EQ(g->count(), 60);
    EXPECT_TRUE(CanPasteGraph(*thirtyNine, *g));
    EXPECT_TRUE(PasteGraph(*g, *thirtyNine, 0, 0));
    EXPECT_EQ(g->count(), 99);
}

TEST_F(WholeNetworks, PasteRaisesTargetsAndPlacesTheTopLeftOnTheClick)
{
    auto g = MakeRow(false, 2);
    AddEdge(*g, 1, 2, TestOptions());
    g->header.modified = 0;
    auto clip = MakeNet(false, {{30, 80}, {10, 90}, {50, 20}});
    AddEdges(*clip, {{1, 2}, {2, 3}});
    clip->points[2].selected = 1;
    ASSERT_TRUE(PasteGraph(*g, *clip, 500, 600));
    EXPECT_EQ(g->count(), 5);
    EXPECT_EQ(ListTargets(*g, 3), (std::vector<int>{4}));
    // The clip's numbers rise by the two points already present, so its point 2 becomes 4. Its
    // list held 3 and 1, head first, and now holds 5 and 3: the order is kept.
    EXPECT_EQ(ListTargets(*g, 4), (std::vector<int>{5, 3}));
    EXPECT_EQ(ListTargets(*g, 1), (std::vector<int>{2}));
    // The clip's box starts at (10, 20): it moves by (490, 580).
    EXPECT_EQ(g->points[3].x, 520);
    EXPECT_EQ(g->points[3].y, 660);
    EXPECT_EQ(g->points[4].x, 500);
    EXPECT_EQ(g->points[5].y, 600);
    // The selection mark comes along from the clip.
    EXPECT_EQ(g->points[4].selected, 1);
    // PasteGraph does not mark the network as modified, so that is left to the caller.
    EXPECT_EQ(g->header.modified, 0);
    EXPECT_EQ(clip->count(), 3); // the clip stays
}

TEST_F(WholeNetworks, CanPasteNeedsTheSameKind)
{
    auto undirected = MakeRow(false, 2);
    auto directed = MakeRow(true, 2);
    EXPECT_FALSE(CanPasteGraph(*directed, *undirected));
    EXPECT_FALSE(CanPasteGraph(*undirected, *directed));
    EXPECT_TRUE(CanPasteGraph(*directed, *directed));
}

TEST_F(WholeNetworks, SwapPointsExchangesRecordsListsAndTargets)
{
    auto g = MakeRow(true, 3);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 1}});
    g->points[1].name = QStringLiteral("one");
    // Exchanging the numbers 1 and 3 turns 1->2 into 3->2, 2->3 into 2->1 and 3->1 into 1->3.
    // Swapping the two lists alone would not be enough, as targets in the lists of other points
    // must be rewritten too.
    SwapPoints(*g, 1, 3);
    EXPECT_EQ(g->points[3].name, QStringLiteral("one"));
    EXPECT_TRUE(EdgeExists(*g, 3, 2));
    EXPECT_TRUE(EdgeExists(*g, 2, 1));
    EXPECT_TRUE(EdgeExists(*g, 1, 3));
    EXPECT_EQ(CountEdges(*g), 3);

    const auto before = AllArcs(*g);
    SwapPoints(*g, 1, 1);
    // Number 4 is above the count of three, so this swap must do nothing, like the swap of a point
    // with itself.
    SwapPoints(*g, 1, 4);
    EXPECT_EQ(AllArcs(*g), before);
}

TEST_F(WholeNetworks, DegreesAndExtents)
{
    auto g = MakeNet(true, {{5, 50}, {30, 10}, {5, 70}});
    AddEdges(*g, {{1, 2}, {3, 2}, {2, 1}});
    const Degrees d = ComputeDegrees(*g);
    EXPECT_EQ(d.out[1], 1);
    EXPECT_EQ(d.in[1], 1);
    EXPECT_EQ(d.in[2], 2);
    EXPECT_EQ(d.out[3], 1);
    EXPECT_EQ(d.in[3], 0);

    auto u = MakeRow(false, 3);
    AddEdges(*u, {{1, 2}, {1, 3}});
    const Degrees du = ComputeDegrees(*u);
    // In an undirected network in and out are the same, the number of neighbours.
    EXPECT_EQ(du.in[1], 2);
    EXPECT_EQ(du.out[1], 2);
    EXPECT_EQ(du.out[2], 1);

    const PointExtents e = CalcBoundingBox(*g);
    EXPECT_EQ(e.minX, 5);
    EXPECT_EQ(e.maxX, 30);
    EXPECT_EQ(e.minY, 10);
    EXPECT_EQ(e.maxY, 70);
    const PointExtents none = CalcSelectionBoundingBox(*g);
    // Without a selected point the box stays at its starting values, with the minimum above the
    // maximum. Callers must recognise this before they calculate a width, which would overflow an
    // int.
    EXPECT_EQ(none.minX, 2147483647);
    EXPECT_EQ(none.maxY, -2147483647);
    g->points[2].selected = 1;
    EXPECT_EQ(CalcSelectionBoundingBox(*g).minY, 10);
}

TEST_F(WholeNetworks, RestoreEdgeWeightsTakesComputedValuesOnly)
{
    auto g = MakeRow(true, 3);
    AddEdges(*g, {{1, 2}, {2, 3}});
    SetEdgeValue(kEdgeDecompositionValue, 1, 2, 7.0, *g);
    RestoreEdgeWeights(*g);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *g), 7.0);
    // Edge 2->3 still has -1 as its computed value, so it keeps its own weight of 1 and does not
    // take over the -1.
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 3, *g), 1.0);
}

TEST_F(WholeNetworks, PetriNetTest)
{
    struct Case {
        const char *name;
        bool directed;
        int shape1, shape2;
        bool expected;
    };
    // A Petri net here is directed, and its arcs join a place, drawn as a circle, with a
    // transition. The undirected row fails although its shapes would fit.
    const Case cases[] = {
        {"place to transition", true, kShapeCircle, kShapeTransV, true},
        {"places only", true, kShapeCircle, kShapeSquare, false},
        {"undirected", false, kShapeCircle, kShapeTransH, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeRow(c.directed, 2);
        g->points[1].shape = static_cast<quint16>(c.shape1);
        g->points[2].shape = static_cast<quint16>(c.shape2);
        AddEdge(*g, 1, 2, TestOptions());
        EXPECT_EQ(IsPetriNet(*g), c.expected);
    }
    auto g = MakeRow(true, 3);
    g->points[2].shape = kShapeTransV;
    // The arc 1->2 is in order, but 1->3 joins two places, and one such arc is enough to refuse
    // the network.
    AddEdges(*g, {{1, 2}, {1, 3}}); // place to place
    EXPECT_FALSE(IsPetriNet(*g));
}

TEST_F(WholeNetworks, HintTexts)
{
    auto g = MakeNet(false, {{3, 4}, {10, 10}});
    g->points[1].name = QStringLiteral("A");
    g->points[1].weight = 2.5;
    AddEdge(*g, 1, 2, TestOptions());
    SetEdgeValue(kEdgeWeight, 1, 2, 1.25, *g);
    PopupChoices &ask = TestOptions().popupChoices;
    // With the start settings, name and number are asked for. The text ends in a bar, which is
    // part of the expected result.
    EXPECT_EQ(GetPointHint(*g, 1, TestOptions().popupChoices), QStringLiteral("Имя = A\nНомер = 1|"));
    ask[kPopupPointXY] = 1;
    ask[kPopupPointWeight] = 1;
    ask[kPopupPointTokens] = 1;
    // A name already drawn beside the point is left out of its hint, so the next text begins with
    // the number.
    g->showFlags[kShowPointName] = 1;
    EXPECT_EQ(GetPointHint(*g, 1, TestOptions().popupChoices), QStringLiteral("Номер = 1\n(3,4)\nВес = 2.5\nФишки/Резерв = 1|"));
    EXPECT_EQ(GetEdgeHint(*g, 2, 1, TestOptions().popupChoices), QStringLiteral("Имя = No Name\nВес = 1.25|"));
    // With nothing asked for the hint is completely empty, without even the closing bar.
    ask.fill(0);
    EXPECT_TRUE(GetPointHint(*g, 1, TestOptions().popupChoices).isEmpty());
    EXPECT_TRUE(GetEdgeHint(*g, 1, 2, TestOptions().popupChoices).isEmpty());

    QString text;
    AppendLineToHint(QStringLiteral("a"), text);
    AppendLineToHint(QStringLiteral("b"), text);
    // The line break goes between two lines only, so the first one gets none in front.
    EXPECT_EQ(text, QStringLiteral("a\nb"));
}

TEST_F(WholeNetworks, ClearingHelpers)
{
    TResultMarks marks;
    marks.pointColours[5] = 3;
    marks.edgeTargets[1] = 2;
    ClearResultMarks(marks);
    EXPECT_EQ(marks.pointColours[5], 0);
    EXPECT_EQ(marks.edgeTargets[1], 0);
    TCommandFlags flags;
    flags.fill(1);
    ClearCommandState(flags);
    EXPECT_EQ(flags[21], 0);

    auto g = MakeRow(false, 2);
    g->points[2].name = QStringLiteral("longest");
    EXPECT_EQ(MaxNameLength(*g), 7);
}

} // namespace
} // namespace zelt::test
