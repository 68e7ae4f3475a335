// Density, undensity, cover and the colourings: a table of small networks in all four modes, the
// colour table's text, the quick colourings and the check of the user's colours, Stop and the
// guard, and oracles against brute force on seeded random networks.

#include "density_networks.h"
#include "search_test_support.h"

#include "model/procedure_guard.h"
#include "procedures/density_coloring.h"
#include "procedures/search/exact_optimum.h"

#include <bit>
#include <map>
#include <optional>

namespace zelt::test {
namespace {

// Holds the network procedures to answers reached another way: fixed values for small networks,
// and brute force for seeded random ones. The fixture's tests run a procedure with a window from
// the pool, then compare the text written, the marks on the points and the state left behind;
// later tests call the searches and the exact solvers directly. The brute-force helpers share one
// form of network, a vector of bit masks in which row v belongs to point v and row 0 stays empty,
// so the point count is the size less one. Runs share a single procedure guard, and the pump
// callbacks act from inside a run to stop it or to try starting another.
const QString kFile = QStringLiteral("/nets/dense.net");

class DensityColoringTest : public SearchProcedureTest {};

// Each pair is added once with i below j, so complete(5) has 10 edges; for n of 0 or 1 the loops
// add nothing.
std::unique_ptr<GrafWithPtr> complete(int n)
{
    auto g = MakeNetwork(false, n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            AddEdge(*g, i, j, TestOptions());
    return g;
}

// Joins the points first to first + n - 1 in a ring; the remainder closes it. Points below first
// exist but stay without edges: cycle(5, 2) makes six points with the ring 2-3-4-5-6-2 and leaves
// point 1 free to become the hub of a wheel.
std::unique_ptr<GrafWithPtr> cycle(int n, int first = 1)
{
    auto g = MakeNetwork(false, n + first - 1);
    for (int k = 0; k < n; ++k)
        AddEdge(*g, first + k, first + (k + 1) % n, TestOptions());
    return g;
}

// Adjacency as bit masks (bit v-1 for point v); a directed network's arcs count either way when
// `eitherWay`.
std::vector<unsigned> masks(const GrafWithPtr &g, bool eitherWay)
{
    // Row 0 is kept, though no point has that number, so that rows can be indexed by point and
    // callers can get n back as the size less one.
    std::vector<unsigned> m(size_t(g.count() + 1), 0);
    for (int v = 1; v <= g.count(); ++v)
        for (const sp &node : g.lists[size_t(v)]) {
            // One unsigned holds a row, so these masks serve only networks of up to 32 points.
            // Setting a bit twice changes nothing, so an edge listed at both its ends does no
            // harm.
            m[size_t(v)] |= 1u << (node.target - 1);
            if (eitherWay)
                m[node.target] |= 1u << (v - 1);
        }
    return m;
}

// A member fails when some other member is missing from its row. With edges 1-2, 2-3, 3-1 and 3-4,
// the set {1, 3, 4} is 1101 in binary and row 1 is 0110; taking away the row and point 1's own bit
// leaves 1000, point 4, so it is no clique. Rows must hold each edge at both ends. The empty set
// passes.
bool isClique(const std::vector<unsigned> &adj, unsigned set)
{
    for (size_t v = 1; v < adj.size(); ++v)
        if (set >> (v - 1) & 1u)
            if ((set & ~adj[v] & ~(1u << (v - 1))) != 0)
                return false;
    return true;
}

// Every member's row is looked at, so an edge recorded at just one of its ends is enough to reject
// the set. The empty set passes.
bool isIndependent(const std::vector<unsigned> &adj, unsigned set)
{
    for (size_t v = 1; v < adj.size(); ++v)
        if ((set >> (v - 1) & 1u) && (set & adj[v]) != 0)
            return false;
    return true;
}

// Tries every non-empty subset, 2^n - 1 of them: 31 for five points, 1023 for ten. The shift by n
// needs n below the width of unsigned, and each further point doubles the work.
int bruteClique(const std::vector<unsigned> &adj, bool independent)
{
    const int n = int(adj.size()) - 1;
    int best = 0;
    for (unsigned s = 1; s < (1u << n); ++s)
        if (independent ? isIndependent(adj, s) : isClique(adj, s))
            best = std::max(best, std::popcount(s));
    return best;
}

// Backtracking over the points in order: points 1 to v - 1 already have colours, and v takes the
// first colour from which the rest can be finished. Only lower points are compared, so the rows
// must hold each edge at both ends. On a triangle with k = 2, points 1 and 2 take colours 1 and 2,
// nothing is left for point 3, and every earlier choice fails likewise.
bool colourable(const std::vector<unsigned> &adj, int k, std::vector<int> &colour, int v)
{
    const int n = int(adj.size()) - 1;
    if (v > n)
        return true;
    for (int c = 1; c <= k; ++c) {
        bool ok = true;
        for (int w = 1; w < v && ok; ++w)
            ok = !((adj[size_t(v)] >> (w - 1) & 1u) && colour[size_t(w)] == c);
        if (!ok)
            continue;
        colour[size_t(v)] = c;
        if (colourable(adj, k, colour, v + 1))
            return true;
    }
    // Put back to uncoloured before returning to the previous point, which will try its next
    // colour.
    colour[size_t(v)] = 0;
    return false;
}

// Counts k up from 1, so the first success is the least number. The loop needs no upper limit:
// with k = n every point can have a colour of its own.
int bruteChromatic(const std::vector<unsigned> &adj)
{
    const int n = int(adj.size()) - 1;
    std::vector<int> colour(size_t(n + 1), 0);
    for (int k = 1;; ++k)
        if (colourable(adj, k, colour, 1))
            return k;
}

// Point v of the set becomes bit v - 1, the layout of the mask rows: {1, 3} gives 101 in binary.
unsigned setMask(const TPointSet &set, int n)
{
    unsigned m = 0;
    for (int v = 1; v <= n; ++v)
        if (set.test(size_t(v)))
            m |= 1u << (v - 1);
    return m;
}

// Colour 0 means uncoloured and fails at once, so a partial colouring is never accepted as proper,
// even where no two neighbours clash.
bool properColouring(const std::vector<unsigned> &adj, const PointColourNumbers &colours)
{
    for (size_t v = 1; v < adj.size(); ++v) {
        if (colours[v] == 0)
            return false;
        for (size_t w = 1; w < adj.size(); ++w)
            if ((adj[v] >> (w - 1) & 1u) && colours[v] == colours[w])
                return false;
    }
    return true;
}

std::vector<int> members(const TPointSet &set, int n)
{
    std::vector<int> m;
    for (int v = 1; v <= n; ++v)
        if (set.test(size_t(v)))
            m.push_back(v);
    return m;
}

// Holds a function rather than a network, so that each mode can run on a newly made one.
struct NamedNetwork {
    const char *name;
    std::function<std::unique_ptr<GrafWithPtr>()> make;
    // Indexed by mode number less one. In every row the cover is the point count less the
    // undensity, since the points outside a largest independent set form a smallest cover.
    std::array<int, 4> values; // density, undensity, cover, chromatic number
};

// The rows include networks whose chromatic number exceeds their density: C5 has no triangle but
// needs 3 colours, and the wheel has no clique of four but needs 4. A colouring that merely
// repeated the clique size would fail on them.
std::vector<NamedNetwork> tableNetworks()
{
    return {
        {"FourPointsWithoutEdges", [] { return MakeNetwork(false, 4); }, {1, 4, 0, 1}},
        {"K5", [] { return complete(5); }, {5, 1, 4, 5}},
        {"TriangleWithPendant",
         [] {
             auto g = MakeNetwork(false, 4);
             AddEdges(*g, {{1, 2}, {2, 3}, {3, 1}, {3, 4}});
             return g;
         },
         {3, 2, 2, 3}},
        {"P4",
         [] {
             auto g = MakeNetwork(false, 4);
             AddEdges(*g, {{1, 2}, {2, 3}, {3, 4}});
             return g;
         },
         {2, 2, 2, 2}},
        {"C5", [] { return cycle(5); }, {2, 2, 3, 3}},
        {"WheelOf6",
         [] {
             // The rim is points 2 to 6 and the hub is point 1. The odd rim takes three colours
             // and the hub, joined to all of it, needs a fourth.
             auto g = cycle(5, 2);
             for (int v = 2; v <= 6; ++v)
                 AddEdge(*g, 1, v, TestOptions());
             return g;
         },
         {3, 2, 4, 4}},
        {"K16", [] { return complete(16); }, {16, 1, 15, 16}},
    };
}

// In mode order, as the values of NamedNetwork are. Each label carries the four-space indent and
// the closing equals sign that the value follows; the heading check cuts its text out of the same
// strings.
const std::array<QString, 4> kValueLabels = {QStringLiteral("    Плотность = "), QStringLiteral("    Неплотность = "),
                                             QStringLiteral("    Число вершинного покрытия = "),
                                             QStringLiteral("    Хроматическое число = ")};

TEST_F(DensityColoringTest, TableOfNetworksInEveryMode)
{
    for (const NamedNetwork &net : tableNetworks()) {
        // The mode is made from its number, so this loop and the two arrays indexed by m - 1
        // depend on the order of the four DensityMode values.
        for (int m = 1; m <= 4; ++m) {
            SCOPED_TRACE(std::string(net.name) + " mode " + std::to_string(m));
            auto g = net.make();
            const int n = g->count();
            TResultMarks marks;
            const ProcedureAnswer<bool> outcome =
                CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode(m));
            ASSERT_TRUE(outcome.value);
            const QStringList body = ResultBody(pool.last());
            const int value = net.values[size_t(m - 1)];
            ASSERT_FALSE(body.isEmpty());
            EXPECT_EQ(body[0], kValueLabels[size_t(m - 1)] + QString::number(value));
            // The heading is the label without the equals sign: dropping the indent and the last
            // two characters turns the density label into its word with one trailing space, and
            // that space is part of the expected line.
            EXPECT_EQ(pool.last().lines[1], QStringLiteral("    ") + kValueLabels[size_t(m - 1)].mid(4).chopped(2));
            EXPECT_EQ(body.last(), kFooterMark);
            const std::vector<unsigned> adj = masks(*g, true);
            if (m <= 3) {
                // The marked points are the set written, and it is what the mode asks for.
                unsigned marked = 0;
                for (int v = 1; v <= n; ++v) {
                    if (marks.pointColours[size_t(v)] == 0)
                        continue;
                    EXPECT_EQ(marks.pointColours[size_t(v)], 0x0000FF);
                    EXPECT_EQ(marks.pointClasses[size_t(v)], 9);
                    marked |= 1u << (v - 1);
                }
                // Together with the checks below this proves the marks right without fixing which
                // set is chosen: the set has the expected size and the property the mode asks for.
                EXPECT_EQ(std::popcount(marked), value);
                if (m == 1) {
                    EXPECT_TRUE(isClique(adj, marked));
                } else if (m == 2) {
                    EXPECT_TRUE(isIndependent(adj, marked));
                } else {
                    // A set covers every edge exactly when no edge lies between the points left
                    // out. In P4 the cover {2, 3} is 0110 in binary, the complement within four
                    // points is 1001, and points 1 and 4 are not joined.
                    EXPECT_TRUE(isIndependent(adj, ((1u << n) - 1) & ~marked));
                }
                EXPECT_TRUE(outcome.messages.empty());
            } else if (value > kMaxShownColours) {
                // With more colours than can be shown the run still succeeds and writes its table;
                // only the painting is left out, and one message says so.
                ASSERT_EQ(outcome.messages.size(), 1u);
                EXPECT_EQ(outcome.messages.front().text, kTooManyColoursText);
                for (int v = 1; v <= n; ++v)
                    EXPECT_EQ(marks.pointColours[size_t(v)], 0);
                EXPECT_EQ(body[1], QStringLiteral("    Минимальная вершинная раскраска: "));
                // The value line and the heading make 2, the 16 points split into blocks of ten
                // and six at 3 lines each, and the footer is the last line: 9 in all.
                EXPECT_EQ(body.size(), 2 + 6 + 1); // two blocks of three table lines
            } else {
                EXPECT_TRUE(outcome.messages.empty());
                for (int v = 1; v <= n; ++v) {
                    // Zero can be read as unpainted here because no network of the table needs
                    // exactly 15 colours; the colour of class 15 is black, which is also 0.
                    EXPECT_NE(marks.pointColours[size_t(v)], 0);
                    for (int w = 1; w <= n; ++w) {
                        if (adj[size_t(v)] >> (w - 1) & 1u) {
                            EXPECT_NE(marks.pointColours[size_t(v)], marks.pointColours[size_t(w)]);
                        }
                    }
                }
            }
            expectIdle(*g);
        }
    }
}

// In a complete network every single point is a largest independent set, so this test fixes which
// one is written: point 1, and for the cover the other four. The second run reuses the network and
// the marks, so it also needs the first to have ended properly.
TEST_F(DensityColoringTest, CompleteNetworksGiveUndensityOneAndTheCoverOfTheOtherPoints)
{
    auto g = complete(5);
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::Undensity);
    EXPECT_EQ(ResultBody(pool.last()).mid(0, 3),
              (QStringList{QStringLiteral("    Неплотность = 1"), QStringLiteral("    Наибольшее независимое множество: "),
                           QStringLiteral("    {  1 }")}));
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::PointCover);
    EXPECT_EQ(ResultBody(pool.last()).mid(0, 3),
              (QStringList{QStringLiteral("    Число вершинного покрытия = 4"),
                           QStringLiteral("    Наименьшее вершинное покрытие: "), QStringLiteral("    {  2,  3,  4,  5 }")}));
}

// Four points without edges still count as a network to solve; only those of 0 or 1 points are
// refused as trivial. The whole text is compared, footer included, so an extra or missing line
// shows.
TEST_F(DensityColoringTest, NetworksWithoutEdgesAnswerAtOnce)
{
    auto g = MakeNetwork(false, 4);
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::PointCover);
    // An empty cover writes no set line.
    EXPECT_EQ(ResultBody(pool.last()),
              (QStringList{QStringLiteral("    Число вершинного покрытия = 0"),
                           QStringLiteral("    Наименьшее вершинное покрытие: "), kFooterMark}));
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::Coloring);
    EXPECT_EQ(ResultBody(pool.last()),
              (QStringList{QStringLiteral("    Хроматическое число = 1"),
                           QStringLiteral("    Минимальная вершинная раскраска: "),
                           QStringLiteral("    Вершина     1   2   3   4"), QStringLiteral("       Цвет     1   1   1   1"),
                           QStringLiteral("  "), kFooterMark}));
    // A single class holds all four points, so each gets the first palette colour, red.
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(marks.pointColours[size_t(v)], 0x0000FF);
}

// Numbers are set right-aligned in columns of four characters, so 10 and 11 take one space less
// before them than 1 to 9. Each block ends with a line of two spaces.
TEST_F(DensityColoringTest, ColourTableWrapsAfterTenPoints)
{
    PointColourNumbers colours{};
    colours[1] = 1;
    colours[2] = 2;
    colours[3] = 1;
    EXPECT_EQ(ColourTableLines(colours, 3),
              (QStringList{QStringLiteral("    Вершина     1   2   3"), QStringLiteral("       Цвет     1   2   1"),
                           QStringLiteral("  ")}));
    // Gives colours 2, 3, 1 in turn. Point 11 gets 11 % 3 + 1 = 3, the number expected in the
    // second block.
    for (int v = 1; v <= 11; ++v)
        colours[size_t(v)] = quint16(v % 3 + 1);
    // Exactly ten points must fill one block and not start an empty second one; the eleventh point
    // then adds a block and leaves the first unchanged.
    const QStringList ten = ColourTableLines(colours, 10);
    EXPECT_EQ(ten.size(), 3);
    EXPECT_EQ(ten[0], QStringLiteral("    Вершина     1   2   3   4   5   6   7   8   9  10"));
    const QStringList eleven = ColourTableLines(colours, 11);
    ASSERT_EQ(eleven.size(), 6);
    EXPECT_EQ(eleven.mid(0, 3), ten);
    EXPECT_EQ(eleven.mid(3),
              (QStringList{QStringLiteral("    Вершина    11"), QStringLiteral("       Цвет     3"), QStringLiteral("  ")}));
}

// The colour values keep red in the lowest byte and blue in the highest, so 0x0000FF is red and
// 0xFF0000 blue.
TEST_F(DensityColoringTest, PaletteColoursFollowTheColourNumbers)
{
    EXPECT_EQ(ColourClassColour(1), 0x0000FFu);  // red
    EXPECT_EQ(ColourClassColour(2), 0xFF0000u);  // blue
    EXPECT_EQ(ColourClassColour(3), 0xC0C0C0u);  // silver
    EXPECT_EQ(ColourClassColour(15), 0x000000u); // black; white is never used
    // Colour number 0, meaning uncoloured, gives 0 as well, the same value as the black of class
    // 15; a colour of 0 alone does not tell the two apart.
    EXPECT_EQ(ColourClassColour(0), 0u);
}

// On the path 1-2-3 point 2 must differ from both ends, while the ends are not joined and share
// colour 1. The classes in the marks are the colour numbers themselves, and the painted colours
// are the palette's for those numbers. Unlike the exact colouring, this text has an empty line
// after the count.
TEST_F(DensityColoringTest, QuickColourOneOnAPath)
{
    auto g = MakeNetwork(false, 3);
    AddEdges(*g, {{1, 2}, {2, 3}});
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome = QuickColoring(*g, marks, kFile, pool.factory(), 1);
    EXPECT_TRUE(outcome.value);
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Эвристическая раскраска 1"));
    EXPECT_EQ(ResultBody(pool.last()),
              (QStringList{QStringLiteral("    Число цветов в раскраске = 2"), QString(),
                           QStringLiteral("    Вершинная раскраска :"), QStringLiteral("    Вершина     1   2   3"),
                           QStringLiteral("       Цвет     1   2   1"), QStringLiteral("  "), kFooterMark}));
    EXPECT_EQ(marks.pointColours[1], 0x0000FF);
    EXPECT_EQ(marks.pointColours[2], 0xFF0000);
    EXPECT_EQ(marks.pointColours[3], 0x0000FF);
    EXPECT_EQ(marks.pointClasses[1], 1);
    EXPECT_EQ(marks.pointClasses[2], 2);
    EXPECT_EQ(marks.pointClasses[3], 1);
    EXPECT_EQ(pool.last().buttons.back(), ResultButtons::Finished);
    EXPECT_FALSE(pool.last().modified);
}

TEST_F(DensityColoringTest, DirectedArcsSeparateColoursEitherWay)
{
    auto arc = MakeNetwork(true, 2);
    AddEdge(*arc, 1, 2, TestOptions());
    // Both heuristics must treat the arc as an edge, so point 2 cannot reuse colour 1.
    for (const int variant : {1, 2}) {
        const PointColourNumbers c = CalcQuickColours(*arc, variant);
        EXPECT_EQ(c[1], 1);
        EXPECT_EQ(c[2], 2);
    }
    // The arc runs into the lower point only.
    auto back = MakeNetwork(true, 2);
    AddEdge(*back, 2, 1, TestOptions());
    EXPECT_EQ(CalcQuickColours(*back, 1)[2], 2);

    // No two of these arcs run both ways between the same points, yet each pair is joined one way,
    // so the three points need three colours.
    auto triangle = MakeNetwork(true, 3);
    AddEdges(*triangle, {{1, 2}, {2, 3}, {3, 1}});
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*triangle, marks, kFile, pool.factory(), DensityMode::Coloring);
    EXPECT_EQ(ResultBody(pool.last())[0], QStringLiteral("    Хроматическое число = 3"));
    expectIdle(*triangle);
}

TEST_F(DensityColoringTest, QuickColourTwoWithFewEdgesRunsThreePasses)
{
    EXPECT_EQ(QuickColoringPasses(4, 10), 3);
    EXPECT_EQ(QuickColoringPasses(0, 2), 3);
    EXPECT_EQ(QuickColoringPasses(10, 5), 7); // sqrt(61) / 2 + 3 = 6.9
    // Four edges on ten points, the numbers of the first expectation above. Only properness is
    // checked, so the second heuristic may change its choice of colours without failing here.
    auto g = MakeNetwork(false, 10);
    AddEdges(*g, {{1, 2}, {3, 4}, {5, 6}, {2, 3}});
    const PointColourNumbers c = CalcQuickColours(*g, 2);
    EXPECT_TRUE(properColouring(masks(*g, true), c));
}

// Writes to the points of the network itself, which is where CheckPointColoring reads the user's
// colours; the marks of a result play no part. Points not named keep the colour they had.
void paintPoints(GrafWithPtr &g, std::initializer_list<std::pair<int, Colour>> colours)
{
    for (const auto &[v, c] : colours)
        g.points[size_t(v)].colour = c;
}

TEST_F(DensityColoringTest, CheckPointColoringNamesTheClashingPairs)
{
    auto g = MakeNetwork(false, 6);
    AddEdges(*g, {{2, 5}, {1, 2}});
    // Everything starts blue, then 2 and 5 turn red. The edge 2-5 now clashes and 1-2 does not,
    // while 3, 4 and 6 share blue without an edge and must not be named.
    for (int v = 1; v <= 6; ++v)
        g->points[size_t(v)].colour = 0xFF0000;
    paintPoints(*g, {{2, 0x0000FF}, {5, 0x0000FF}});
    EXPECT_EQ(CheckPointColoring(*g),
              QStringLiteral("Вершинная раскраска не является правильной.\r\nВершины c одинаковым цветом: \r\n2 и 5"));

    // Fixes the limit and the order of the list: five pairs are named, the partners of each point
    // from the highest down, and the closing line stands in place of the sixth pair, 3 and 4.
    auto k4 = complete(4); // six clashing pairs, all black
    EXPECT_EQ(CheckPointColoring(*k4), QStringLiteral("Вершинная раскраска не является правильной.\r\nВершины c "
                                                      "одинаковым цветом: \r\n1 и 4\r\n1 и 3\r\n1 и 2\r\n2 и 4\r\n2 и 3"
                                                      "\r\nЕсть и другие пары вершин с одинаковым цветом"));

    auto none = MakeNetwork(false, 3);
    EXPECT_EQ(CheckPointColoring(*none), QStringLiteral("Вершинная раскраска является правильной.\r\nЧисло цветов в раскраске = 0"));

    auto arc = MakeNetwork(true, 2);
    AddEdge(*arc, 1, 2, TestOptions());
    paintPoints(*arc, {{1, 0x0000FF}, {2, 0x0000FF}});
    EXPECT_TRUE(CheckPointColoring(*arc).startsWith(QStringLiteral("Вершинная раскраска не является правильной.")));
    // Only point 2 is repainted; point 1 is still red from the call before, which makes the two
    // colours counted.
    paintPoints(*arc, {{2, 0xFF0000}});
    EXPECT_EQ(CheckPointColoring(*arc), QStringLiteral("Вершинная раскраска является правильной.\r\nЧисло цветов в раскраске = 2"));
}

// The refusal has to come before a window is opened. The pool is looked at after all eight runs,
// so one sink created in any of them fails the test.
TEST_F(DensityColoringTest, TrivialGraphsAreRefusedWithoutAWindow)
{
    for (const int n : {0, 1}) {
        auto g = MakeNetwork(false, n);
        for (int m = 1; m <= 4; ++m) {
            TResultMarks marks;
            const ProcedureAnswer<bool> outcome = CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode(m));
            EXPECT_FALSE(outcome.value);
            ASSERT_EQ(outcome.messages.size(), 1u);
            EXPECT_EQ(outcome.messages.front().text, QStringLiteral("Тривиальный граф.\r\nПроцедура прервана! "));
        }
    }
    EXPECT_TRUE(pool.sinks.empty());
    EXPECT_FALSE(ProcedureRunning());
}

// A gauge that records what it was told.
struct RecordingGauge : ProgressGauge {
    void showGauge() override { events << QStringLiteral("show"); }
    void hideGauge() override { events << QStringLiteral("hide"); }
    void setPosition(int p) override { position = p; }
    void setCaption(const QString &c) override { captions << c; }
    QStringList events;
    QStringList captions;
    // Starts at a value other than 0, so that a final position of 0 shows the run did set the
    // gauge back.
    int position = -1;
};

// Enough candidates for the clique search to reach its pump places.
std::unique_ptr<GrafWithPtr> busyNetwork()
{
    // The fixed seed gives each caller the same network. The tests that stop a run or start
    // another from the pump rely on this one being searched long enough for the pump to be called;
    // a smaller or easier network could finish first.
    std::mt19937 rng(7);
    return RandomNetwork(rng, false, 16, 0.5);
}

// A stopped density run still shows what it has: the last clique found is written and marked,
// under a heading that does not claim it is the largest.
TEST_F(DensityColoringTest, StopDuringDensityKeepsTheLastCliqueAndClearsEverything)
{
    auto g = busyNetwork();
    RecordingGauge gauge;
    bool running = false;
    DensityRunOptions options;
    options.gauge = &gauge;
    // Called from inside the search, the only time at which the guard and the network's busy count
    // can be seen set. The state is read before the stop is requested, and a later call would
    // overwrite it.
    options.pump = [&] {
        running = ProcedureRunning() && g->busy == 1;
        ProcedureGuard::instance().requestStop();
    };
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::Density, options);
    EXPECT_TRUE(running);
    const QStringList body = ResultBody(pool.last());
    ASSERT_GE(body.size(), 4);
    EXPECT_EQ(body[0], QStringLiteral("    Найденная последней максимальная клика: "));
    EXPECT_TRUE(body[1].startsWith(QStringLiteral("    {")));
    // Counted from the end, where the stop line stands just before the footer; the set above it
    // may take more than one line.
    EXPECT_EQ(body[body.size() - 2], kProcedureStoppedLine);
    int marked = 0;
    for (int v = 1; v <= g->count(); ++v)
        if (marks.pointColours[size_t(v)] == 0x0000FF)
            ++marked;
    EXPECT_GT(marked, 0);
    EXPECT_EQ(gauge.events, (QStringList{QStringLiteral("show"), QStringLiteral("hide")}));
    EXPECT_EQ(gauge.position, 0);
    expectIdle(*g);
}

// Unlike density, a stopped cover gives no partial answer: the body is exactly these three lines,
// with neither a value nor a set, and no point is marked.
TEST_F(DensityColoringTest, StoppedCoverCannotBeShown)
{
    // The search of a small network holds the largest independent set before its first pump place,
    // so it is never stopped: this one is larger.
    auto g = busyNetwork();
    DensityRunOptions options;
    options.pump = [] { ProcedureGuard::instance().requestStop(); };
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::PointCover, options);
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body, (QStringList{QStringLiteral("    Не могу показать вершинное покрытие!"), kProcedureStoppedLine, kFooterMark}));
    for (int v = 1; v <= g->count(); ++v)
        EXPECT_EQ(marks.pointColours[size_t(v)], 0);
    expectIdle(*g);
}

TEST_F(DensityColoringTest, ColouringStoppedBeforeItsFirstColouringShowsNone)
{
    auto g = cycle(7); // odd cycle: the colour search runs
    DensityRunOptions options;
    options.pump = [] { ProcedureGuard::instance().requestStop(); };
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::Coloring, options);
    // The lines are joined so that one search covers the whole body, wherever the heading of a
    // found colouring might stand.
    const QStringList body = ResultBody(pool.last());
    EXPECT_FALSE(body.join(u'|').contains(QStringLiteral("Найдена раскраска")));
    EXPECT_EQ(body[body.size() - 2], kProcedureStoppedLine);
    for (int v = 1; v <= 7; ++v)
        EXPECT_EQ(marks.pointColours[size_t(v)], 0);
}

// The pump of the first run tries to start a second one on another network. The guard belongs to
// the program and not to a network, so the inner run is refused although its own network is idle.
TEST_F(DensityColoringTest, ASecondRunIsRefusedWhileOneRuns)
{
    auto g = busyNetwork();
    auto other = cycle(5);
    DensityRunOptions options;
    std::optional<ProcedureAnswer<bool>> inner;
    options.pump = [&] {
        // The pump may be called many times; the second run is tried at the first call only, so
        // later calls cannot replace the answer being checked.
        if (!inner) {
            TResultMarks innerMarks;
            inner = CalcDensityCoverColoring(*other, innerMarks, kFile, pool.factory(), DensityMode::Density);
        }
    };
    TResultMarks marks;
    (void)CalcDensityCoverColoring(*g, marks, kFile, pool.factory(), DensityMode::Density, options);
    // Also fails when the pump was never called, in which case nothing would have been tested.
    ASSERT_TRUE(inner.has_value());
    EXPECT_FALSE(inner->value);
    EXPECT_EQ(inner->messages, (Messages{{MessageKind::Warning, kProcedureBusyText}}));
    // The first sink is the window of the outer run. It must end with a complete density result,
    // so the refused run neither stopped it nor wrote over it.
    EXPECT_TRUE(ResultBody(pool.sinks.front() ? *pool.sinks.front() : pool.last())[0].startsWith(QStringLiteral("    Плотность = ")));
    expectIdle(*g);
}

// Random networks of up to 9 points against brute force: clique, independent set, cover and
// chromatic number of undirected networks, the chromatic number of the underlying graph of directed
// ones, and every colouring proper.
TEST_F(DensityColoringTest, AgreesWithBruteForceOnRandomNetworks)
{
    std::mt19937 rng(160);
    std::uniform_int_distribution<int> size(2, 9);
    std::uniform_real_distribution<double> density(0.1, 0.9);
    const SearchControl control;
    for (int round = 0; round < 3000; ++round) {
        // Every fourth round is directed, 750 of the 3000, and there only the colouring is
        // compared; the other three modes are checked on undirected networks.
        const bool directed = round % 4 == 3;
        auto g = RandomNetwork(rng, directed, size(rng), density(rng));
        const int n = g->count();
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<unsigned> either = masks(*g, true);
        const DensityAnswer colouring = ComputeDensityCoverColoring(*g, DensityMode::Coloring, control);
        ASSERT_EQ(colouring.value, bruteChromatic(either));
        ASSERT_TRUE(properColouring(either, colouring.colours));
        if (directed)
            continue;
        const DensityAnswer clique = ComputeDensityCoverColoring(*g, DensityMode::Density, control);
        ASSERT_EQ(clique.value, bruteClique(either, false));
        ASSERT_TRUE(isClique(either, setMask(clique.set, n)));
        // The value and the set are reported separately, so their agreement is checked too: a
        // right number beside a smaller clique would pass the two checks above.
        ASSERT_EQ(int(members(clique.set, n).size()), clique.value);
        const int alpha = bruteClique(either, true);
        const DensityAnswer independent = ComputeDensityCoverColoring(*g, DensityMode::Undensity, control);
        ASSERT_EQ(independent.value, alpha);
        ASSERT_TRUE(isIndependent(either, setMask(independent.set, n)));
        const DensityAnswer cover = ComputeDensityCoverColoring(*g, DensityMode::PointCover, control);
        // The points outside an independent set cover every edge, so the smallest cover has n less
        // the largest independent set: with n = 7 and alpha = 3 it is 4.
        ASSERT_EQ(cover.value, n - alpha);
    }
}

// Dense parts in a ring joined by paths: the search passes over the path points once it holds a
// clique of four or more, and the parts reached only through them must still count. Undensity and
// cover on the complements.
TEST(DensityBeyondPassedOverPoints, FindsTheLargestCliqueOfEveryPart)
{
    // Edges are kept as a plain list, not as a network, because two of the modes need the pairs
    // that are missing from it.
    struct Ring {
        const char *name;
        int points;
        std::vector<std::pair<int, int>> edges;
        int largest;
    };
    // Hides the network builder of the same name inside this test and returns the edges of a
    // complete part on the points first to last, ready to be joined with others.
    const auto complete = [](int first, int last) {
        std::vector<std::pair<int, int>> edges;
        for (int i = first; i <= last; ++i)
            for (int j = i + 1; j <= last; ++j)
                edges.emplace_back(i, j);
        return edges;
    };
    const auto joined = [](std::vector<std::vector<std::pair<int, int>>> pieces) {
        std::vector<std::pair<int, int>> edges;
        for (const auto &piece : pieces)
            edges.insert(edges.end(), piece.begin(), piece.end());
        return edges;
    };
    // Points are numbered along the ring. In the first row 1 to 4 form a K4, the path runs
    // 4-5-6-7, 7 to 12 form a K6 and 12-1 closes the ring, so the largest clique is 6. In each row
    // a smaller complete part comes before the largest, and a search that settled for the first
    // part would give too small an answer.
    const std::vector<Ring> rings = {
        {"K4, path 4-5-6-7, K6, 12-1", 12, joined({complete(1, 4), {{4, 5}, {5, 6}, {6, 7}}, complete(7, 12), {{12, 1}}}), 6},
        {"K4 and K5 joined by two paths", 11, joined({complete(1, 4), {{4, 5}, {5, 6}}, complete(6, 10), {{10, 11}, {11, 1}}}), 5},
        {"K4, K5 and K7 in a ring", 18,
         joined({complete(1, 4), {{4, 5}, {5, 6}}, complete(6, 10), {{10, 11}, {11, 12}}, complete(12, 18), {{18, 1}}}), 7},
        {"K5, long path, K5 less an edge and K6", 20,
         joined({complete(1, 5), {{5, 6}, {6, 7}, {7, 8}, {8, 9}}, complete(9, 13), {{13, 14}}, complete(14, 19), {{19, 20}, {20, 1}}}),
         6},
    };
    const SearchControl control;
    for (const Ring &ring : rings) {
        for (const DensityMode mode : {DensityMode::Density, DensityMode::Undensity, DensityMode::PointCover}) {
            SCOPED_TRACE(std::string(ring.name) + ", mode " + std::to_string(int(mode)));
            // Undensity and cover get the complement, where the independent sets are the cliques
            // of the ring, so the same expected size serves all three modes.
            const bool complement = mode != DensityMode::Density;
            auto g = MakeNetwork(false, ring.points);
            std::vector<std::vector<bool>> edge(size_t(ring.points) + 1, std::vector<bool>(size_t(ring.points) + 1, false));
            for (const auto &[i, j] : ring.edges)
                edge[size_t(i)][size_t(j)] = edge[size_t(j)][size_t(i)] = true;
            // Each pair is visited once and added when it is an edge of the ring, or, for the
            // complement, when it is not.
            for (int i = 1; i <= ring.points; ++i)
                for (int j = i + 1; j <= ring.points; ++j)
                    if (edge[size_t(i)][size_t(j)] != complement)
                        AddEdge(*g, i, j, TestOptions());
            ColourCutCounts counts;
            const DensityAnswer answer = ComputeDensityCoverColoring(*g, mode, control, nullptr, &counts);
            // A cover's value counts the points left out, so it is turned back into the size of
            // the independent set: for the first ring a cover of 6 gives 12 - 6 = 6.
            const int independent = mode == DensityMode::PointCover ? ring.points - answer.value : answer.value;
            EXPECT_EQ(independent, ring.largest);
            EXPECT_TRUE(IsLargestClique(WideMasks(*g, complement), answer.set, independent));
            // Makes sure the search really started a candidate from a lone point here; without it
            // the rings could pass while never reaching the case they were built for.
            EXPECT_GT(counts.lonePointStarts, 0u);
        }
    }
}

// Against brute force on seeded rings of dense parts (and their complements for undensity) and on
// random networks: the answer is a clique (independent set) of the largest size.
TEST(DensityBeyondPassedOverPoints, AgreesWithBruteForceOnRingsAndRandomNetworks)
{
    const SearchControl control;
    int ringsWithLoneStarts = 0;
    for (unsigned round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round has a generator of its own, so a failing round can be repeated without
        // running those before it.
        std::mt19937 rng(round * 48271u + 5u);
        const bool ring = round % 4 != 3;
        const bool complement = rng() % 2 == 0;
        // Three rounds in four are rings of 19 to 30 points; the rest are random networks of 2 to
        // 16 points with a density from 0.1 to just under 0.9.
        const auto g = ring ? RingOfDenseParts(rng, 19 + int(rng() % 12), complement)
                            : RandomNetwork(rng, false, 2 + int(rng() % 15), 0.1 + 0.8 * double(rng() % 100) / 100.0);
        const int n = g->count();
        quint64 loneStarts = 0;
        for (const DensityMode mode : {DensityMode::Density, DensityMode::Undensity, DensityMode::PointCover}) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(n) + " points");
            ColourCutCounts counts;
            const DensityAnswer answer = ComputeDensityCoverColoring(*g, mode, control, nullptr, &counts);
            loneStarts += counts.lonePointStarts;
            const int independent = mode == DensityMode::PointCover ? n - answer.value : answer.value;
            ASSERT_TRUE(IsLargestClique(WideMasks(*g, mode != DensityMode::Density), answer.set, independent));
        }
        ringsWithLoneStarts += ring && loneStarts > 0 ? 1 : 0;
    }
    // Counts rings, not runs: of the 300 rings more than 60 must have had a lone start in at least
    // one mode, or the comparison no longer tests what it is meant for.
    EXPECT_GT(ringsWithLoneStarts, 60);
}

// The working graph of the exact solvers from bit masks.
AdjacencySets adjacencySets(const std::vector<unsigned> &adj)
{
    // Bit w - 1 of a row becomes member w of the set, so sets are indexed by point number directly
    // and set 0 stays empty.
    AdjacencySets sets{};
    for (size_t v = 1; v < adj.size(); ++v)
        for (size_t w = 1; w < adj.size(); ++w)
            if (adj[v] >> (w - 1) & 1u)
                sets[v].set(w);
    return sets;
}

// Whether the points of colour 0 can take colours 1..k, every point keeping apart from its
// neighbours, tried point by point.
bool bruteExtends(const std::vector<unsigned> &adj, std::vector<int> colour, int k, size_t v = 1)
{
    // The colours are passed by value, so what a deeper call tries never reaches its caller and
    // nothing has to be undone. Given colours are taken as they are, and a clash between two of
    // them goes unnoticed; the caller must rule that out first.
    if (v == adj.size())
        return true;
    if (colour[v] != 0)
        return bruteExtends(adj, colour, k, v + 1);
    for (int c = 1; c <= k; ++c) {
        bool apart = true;
        // All points are compared, not just the lower ones, because a higher point may already
        // have a given colour. On the path 1-2-3 with 1 and 3 given colours 1 and 2, point 2 finds
        // nothing for k = 2 and takes colour 3 for k = 3.
        for (size_t w = 1; w < adj.size() && apart; ++w)
            apart = !((adj[v] >> (w - 1) & 1u) && colour[w] == c);
        colour[v] = c;
        if (apart && bruteExtends(adj, colour, k, v + 1))
            return true;
    }
    return false;
}

// The exact solvers that let the searches end early, against brute force on random graphs of up to
// 10 points (some left out of the point set), and with colourings given in part.
TEST(ExactOptimum, CliqueColoursAndExtensionsAgreeWithBruteForce)
{
    std::mt19937 rng(1600);
    std::uniform_real_distribution<double> density(0.05, 0.95);
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int n = 1 + int(rng() % 10);
        auto g = RandomNetwork(rng, false, n, density(rng));
        std::vector<unsigned> either = masks(*g, true);
        TPointSet within;
        InvertSetMembers(within, n);
        if (round % 3 == 0 && n > 1) { // leave a point out
            // The point is taken out of the set and its edges out of every row, but its row stays,
            // so point numbers keep their meaning for the solvers and the brute force alike.
            const int out = 1 + int(rng() % unsigned(n));
            within.reset(size_t(out));
            for (unsigned &m : either)
                m &= ~(1u << (out - 1));
            either[size_t(out)] = 0;
        }
        const AdjacencySets adj = adjacencySets(either);
        const int inside = int(within.count());
        // The empty stop function means the solver cannot be interrupted, so it has to return a
        // value.
        const std::optional<int> clique = CliqueNumber(adj, within, {});
        ASSERT_TRUE(clique.has_value());
        // A point left out has no edges, so it adds a clique of one and no colour.
        ASSERT_EQ(*clique, inside == 0 ? 0 : bruteClique(either, false));
        // The clique number and the number of points bound the answer from below and above: a
        // clique needs a colour for each of its points, and one colour per point is always enough.
        const std::optional<int> colours = ChromaticNumber(adj, within, *clique, std::max(inside, 1), {});
        ASSERT_TRUE(colours.has_value());
        if (inside > 0) {
            ASSERT_EQ(*colours, bruteChromatic(either));
        }

        // The same partial colouring is kept in two forms, one for the brute force and one for the
        // solver. About a third of the points in the set get a random colour from 1 to k.
        std::vector<int> given(size_t(n + 1), 0);
        PointColourNumbers partial{};
        const int k = 1 + int(rng() % 4);
        for (int v = 1; v <= n; ++v)
            if (within.test(size_t(v)) && rng() % 3 == 0)
                partial[size_t(v)] = quint16(given[size_t(v)] = 1 + int(rng() % unsigned(k)));
        bool proper = true;
        for (int v = 1; v <= n; ++v)
            for (int w = 1; w <= n; ++w)
                if (given[size_t(v)] != 0 && given[size_t(v)] == given[size_t(w)] && (either[size_t(v)] >> (w - 1) & 1u))
                    proper = false;
        // Partial colourings that already clash are passed over, since bruteExtends does not
        // compare given colours with each other.
        if (!proper)
            continue;
        const std::optional<bool> extends = ColouringExtends(adj, within, partial, k, {});
        ASSERT_TRUE(extends.has_value());
        ASSERT_EQ(*extends, bruteExtends(either, given, k));
        // The completion handed back keeps the given colours and colours the rest properly from 1
        // to k.
        PointColourNumbers completion{};
        // The form that works on bits and hands back a completion must give the same verdict as
        // the call above on the same graph.
        ASSERT_EQ(ColouringExtends(AdjacencyAsBits(adj), PointBits::of(within), partial, k, {}, &completion), extends);
        // Without an extension there is no completion to look at.
        if (!*extends)
            continue;
        for (int v = 1; v <= n; ++v) {
            if (!within.test(size_t(v)))
                continue;
            const int c = completion[size_t(v)];
            ASSERT_TRUE(given[size_t(v)] == 0 ? c >= 1 && c <= k : c == given[size_t(v)]) << "point " << v;
            for (int w = 1; w <= n; ++w)
                ASSERT_FALSE(w != v && within.test(size_t(w)) && (either[size_t(v)] >> (w - 1) & 1u)
                             && completion[size_t(w)] == c)
                    << "points " << v << " and " << w;
        }
    }
}

// Interrupted, the solvers give up with no value (once they have run for a while): a random network
// of 99 points needs far more colours than 12, and proving its least number takes long.
TEST(ExactOptimum, InterruptedSolversGiveNoValue)
{
    std::mt19937 rng(99);
    auto g = RandomNetwork(rng, false, 99, 0.5);
    // Built from the lists directly, as the unsigned masks used elsewhere have no room for 99
    // points.
    AdjacencySets full{};
    for (int v = 1; v <= 99; ++v)
        for (const sp &node : g->lists[size_t(v)])
            full[size_t(v)].set(size_t(node.target));
    TPointSet all;
    InvertSetMembers(all, 99);
    int asked = 0;
    // Asks to stop at the very first call and counts the calls, so the check after the first
    // solver can show that it did ask.
    const std::function<bool()> stop = [&] { return ++asked > 0; };
    // The lower bound of 2 is true but weak, which leaves the solver a wide range to work through
    // before it could prove an answer.
    EXPECT_FALSE(ChromaticNumber(full, all, 2, 99, stop).has_value());
    EXPECT_GT(asked, 0);
    PointColourNumbers none{};
    // No value must stay distinct from false: false would claim that 12 colours are not enough,
    // while an interrupted solver has proved nothing.
    EXPECT_FALSE(ColouringExtends(full, all, none, 12, stop).has_value());
}

} // namespace
} // namespace zelt::test
