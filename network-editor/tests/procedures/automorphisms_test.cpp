// The automorphism listing: both orders on small networks, long mappings, the trivial group, Stop
// and the line limit, known group orders, an independent count over all permutations, and the exact
// big integer for mapping counts beyond 64 bits.

#include "search_test_support.h"

#include "model/procedure_guard.h"
#include "procedures/automorphisms.h"
#include "procedures/big_natural.h"

#include <numeric>
#include <set>

namespace zelt::test {
namespace {

// Holds the automorphism listing to hand-written lists, known group orders and two slower
// searches. Mappings come straight from CalcAutomorphisms through a callback, or as text from
// FindAutomorphismGroup, read back from the sink pool. A mapping is a vector indexed by point
// number from 1. The identity counts as number 1 but is not listed, so the first listed mapping is
// number 2 and lastNumber equals the order of the group. The last test covers the exact count of
// candidate mappings.
const QString kFile = QStringLiteral("/nets/auto.net");

class AutomorphismTest : public SearchProcedureTest {};

// The mappings listed, each as its digits ("132"), in order.
QStringList listedDigits(const GrafWithPtr &g, AutomorphismOrder order)
{
    QStringList listed;
    CalcAutomorphisms(g, order, SearchControl{}, [&](const std::vector<int> &mapping, quint64) {
        QString digits;
        for (int v = 1; v <= g.count(); ++v)
            digits += QString::number(mapping[v]);
        listed << digits;
        return 1;
    });
    return listed;
}

std::vector<std::set<std::vector<int>>> listedSets(const GrafWithPtr &g)
{
    std::vector<std::set<std::vector<int>>> sets;
    // The sorted set lands at index 0 and the unsorted one at index 1, which the caller relies on.
    for (const AutomorphismOrder order : {AutomorphismOrder::Sorted, AutomorphismOrder::Unsorted}) {
        std::set<std::vector<int>> set;
        CalcAutomorphisms(g, order, SearchControl{}, [&](const std::vector<int> &mapping, quint64) {
            set.insert(mapping);
            return 1;
        });
        sets.push_back(set);
    }
    return sets;
}

std::unique_ptr<GrafWithPtr> network(bool directed, int n, std::initializer_list<std::pair<int, int>> edges)
{
    auto g = MakeNetwork(directed, n);
    AddEdges(*g, edges);
    return g;
}

TEST_F(AutomorphismTest, BothOrdersOnSmallNetworks)
{
    struct Case {
        const char *name;
        std::unique_ptr<GrafWithPtr> g;
        QStringList sorted;
        QStringList unsorted;
    };
    // The triangle has 3! = 6 automorphisms and lists 5 without the identity; 2K2 and P3+P3 have 2
    // * 2 * 2 = 8 (turn either part, swap the parts) and list 7. The sorted column is
    // lexicographic, while the unsorted one pins the search's own order, so a change there shows
    // even when the group is still right.
    Case cases[] = {
        {"path", network(false, 3, {{1, 2}, {2, 3}}), {"321"}, {"321"}},
        {"triangle", network(false, 3, {{1, 2}, {2, 3}, {1, 3}}), {"132", "213", "231", "312", "321"},
         {"213", "231", "321", "312", "132"}},
        {"2K2", network(false, 4, {{1, 2}, {3, 4}}), {"1243", "2134", "2143", "3412", "3421", "4312", "4321"},
         {"2134", "3412", "3421", "4321", "4312", "2143", "1243"}},
        {"P3+P3", network(false, 6, {{1, 2}, {2, 3}, {4, 5}, {5, 6}}),
         {"123654", "321456", "321654", "456123", "456321", "654123", "654321"},
         {"321456", "456123", "456321", "654321", "654123", "321654", "123654"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(listedDigits(*c.g, AutomorphismOrder::Sorted), c.sorted) << c.name;
        EXPECT_EQ(listedDigits(*c.g, AutomorphismOrder::Unsorted), c.unsorted) << c.name;
    }
}

TEST_F(AutomorphismTest, TheListingTextNumbersFromTwo)
{
    auto path = network(false, 3, {{1, 2}, {2, 3}});
    const AutomorphismResult r = FindAutomorphismGroup(*path, kFile, pool.factory(), AutomorphismOrder::Sorted).value;
    EXPECT_EQ(r.lastNumber, 2u);
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Группа автоморфизмов"));
    EXPECT_EQ(ResultBody(pool.last()), QStringList({QStringLiteral("      2  (  3,  2,  1)"), kFooterMark}));

    auto lonely = network(true, 3, {{1, 2}, {2, 3}});
    EXPECT_TRUE(FindAutomorphismGroup(*lonely, kFile, pool.factory(), AutomorphismOrder::Unsorted).messages.empty());
    EXPECT_EQ(ResultBody(pool.last()), QStringList({kTrivialGroupLine, kFooterMark}));

    // Reversing 16 points gives one image more than the 15 that the first line holds, so the last
    // one goes to a continuation line without a number.
    auto p16 = MakeNetwork(false, 16);
    for (int v = 1; v < 16; ++v)
        AddEdge(*p16, v, v + 1, TestOptions());
    EXPECT_TRUE(FindAutomorphismGroup(*p16, kFile, pool.factory(), AutomorphismOrder::Sorted).messages.empty());
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList({QStringLiteral("      2  ( 16, 15, 14, 13, 12, 11, 10,  9,  8,  7,  6,  5,  4,  3,  2,"),
                           QStringLiteral("            1)"), kFooterMark}));

    // Without edges every permutation is an automorphism: 7! = 5040, of which 5039 are listed, and
    // the footer is the one body line more.
    auto empty7 = MakeNetwork(false, 7);
    const AutomorphismResult all = FindAutomorphismGroup(*empty7, kFile, pool.factory(), AutomorphismOrder::Sorted).value;
    EXPECT_EQ(all.lastNumber, 5040u);
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body.size(), 5039 + 1);
    EXPECT_EQ(body[body.size() - 2], QStringLiteral("    5040  (  7,  6,  5,  4,  3,  2,  1)"));
}

TEST_F(AutomorphismTest, StopAndTheLineLimitWriteTheStopLineBeforeTheFooter)
{
    auto empty6 = MakeNetwork(false, 6);
    const QString first = QStringLiteral("      2  (  1,  2,  3,  4,  6,  5)");
    StoppingSinkPool stopping(first);
    const AutomorphismResult stopped =
        FindAutomorphismGroup(*empty6, kFile, stopping.factory(), AutomorphismOrder::Sorted).value;
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(ResultBody(stopping.last()), QStringList({first, kAutomorphismStoppedLine, kFooterMark}));
    EXPECT_FALSE(ProcedureRunning());
    EXPECT_EQ(empty6->busy, 0);

    for (const AutomorphismOrder order : {AutomorphismOrder::Sorted, AutomorphismOrder::Unsorted}) {
        const AutomorphismResult limited = FindAutomorphismGroup(*empty6, kFile, pool.factory(), order, 10).value;
        EXPECT_TRUE(limited.stopped);
        EXPECT_EQ(limited.lastNumber, 11u);
        EXPECT_EQ(ResultBody(pool.last()).mid(10), QStringList({kAutomorphismStoppedLine, kFooterMark}));
    }
}

std::unique_ptr<GrafWithPtr> cycle(bool directed, int n)
{
    auto g = MakeNetwork(directed, n);
    for (int v = 1; v <= n; ++v)
        AddEdge(*g, v, v % n + 1, TestOptions());
    return g;
}

std::unique_ptr<GrafWithPtr> petersen()
{
    auto g = MakeNetwork(false, 10);
    // Points 1 to 5 form the outer ring, v to v + 5 are the spokes, and the inner points are
    // joined two steps apart: v = 1 gives 6-8, v = 4 gives 9-6 and v = 5 gives 10-7.
    for (int v = 1; v <= 5; ++v) {
        AddEdge(*g, v, v % 5 + 1, TestOptions());
        AddEdge(*g, v, v + 5, TestOptions());
        AddEdge(*g, v + 5, (v + 1) % 5 + 6, TestOptions());
    }
    return g;
}

TEST_F(AutomorphismTest, KnownGroupOrders)
{
    auto k4 = network(false, 4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}});
    struct Case {
        const char *name;
        const GrafWithPtr *g;
        quint64 order;
    };
    auto c6 = cycle(false, 6);
    auto c5 = cycle(true, 5);
    auto pet = petersen();
    // C6 has 6 rotations and 6 reflections, K4 has all 4! permutations, and the directed C5 keeps
    // only its 5 rotations because a reflection would turn the arrows round.
    for (const Case &c : {Case{"C6", c6.get(), 12}, Case{"K4", k4.get(), 24}, Case{"directed C5", c5.get(), 5}}) {
        for (const AutomorphismOrder order : {AutomorphismOrder::Sorted, AutomorphismOrder::Unsorted})
            EXPECT_EQ(CalcAutomorphisms(*c.g, order, SearchControl{}).lastNumber, c.order) << c.name;
    }
    EXPECT_EQ(CalcAutomorphisms(*pet, AutomorphismOrder::Sorted, SearchControl{}).lastNumber, 120u);
}

// Automorphisms by trying every permutation.
std::set<std::vector<int>> bruteForceAutomorphisms(const GrafWithPtr &g)
{
    std::set<std::vector<int>> found;
    const int n = g.count();
    ForEachPermutation(n, [&](const std::vector<int> &perm) {
        // perm counts from 0 and mapping from 1. Slot 0 stays 0 and takes part when vectors are
        // compared, so the listing has to hand out n + 1 entries with a 0 in front as well.
        std::vector<int> mapping(static_cast<size_t>(n + 1), 0);
        bool identity = true;
        for (int v = 1; v <= n; ++v) {
            mapping[v] = perm[v - 1];
            identity = identity && mapping[v] == v;
        }
        if (identity)
            return;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && EdgeExists(g, i, j) != EdgeExists(g, mapping[i], mapping[j]))
                    return;
        found.insert(mapping);
    });
    return found;
}

TEST_F(AutomorphismTest, OracleTheGroupEqualsACountOverAllPermutations)
{
    std::mt19937 rng(149);
    for (int round = 0; round < 200; ++round) {
        // n runs from 2 to 7, so the brute force tries at most 7! = 5040 permutations. The
        // directed rounds are the odd ones and get 3, 5 or 7 points, the undirected ones 2, 4 or
        // 6.
        const int n = 2 + round % 6;
        const bool directed = round % 2 == 1;
        auto g = RandomNetwork(rng, directed, n, round % 3 == 0 ? 0.3 : 0.5);
        const std::set<std::vector<int>> expected = bruteForceAutomorphisms(*g);
        const std::vector<std::set<std::vector<int>>> sets = listedSets(*g);
        EXPECT_EQ(sets[0], expected) << "round " << round;
        EXPECT_EQ(sets[1], expected) << "round " << round;
        // The sets would hide a mapping listed twice, but the running number would not. The 1
        // added is the identity, so a trivial group gives lastNumber 1.
        EXPECT_EQ(CalcAutomorphisms(*g, AutomorphismOrder::Unsorted, SearchControl{}).lastNumber, expected.size() + 1)
            << "round " << round;
    }
}

// The turn of one class of m members in an order: the identity, then the listing of the empty
// network of m points (every mapping is listed there and none is skipped).
std::vector<std::vector<int>> classTurn(int m, AutomorphismOrder order)
{
    auto empty = MakeNetwork(false, m);
    // Entry k equals k. With the identity at index 0 the turn holds m! entries in all.
    std::vector<int> identity(static_cast<size_t>(m + 1));
    std::iota(identity.begin(), identity.end(), 0);
    std::vector<std::vector<int>> turn{identity};
    CalcAutomorphisms(*empty, order, SearchControl{}, [&](const std::vector<int> &mapping, quint64) {
        turn.push_back(mapping);
        return 1;
    });
    return turn;
}

// The full odometer without any skipping: every combination of class turns, the last class fastest.
std::vector<std::vector<int>> literalOdometer(const GrafWithPtr &g, AutomorphismOrder order)
{
    const int n = g.count();
    const std::vector<std::vector<int>> groups = CalcAutomorphismGroups(g);
    std::vector<std::vector<std::vector<int>>> turns;
    for (const std::vector<int> &members : groups)
        turns.push_back(classTurn(static_cast<int>(members.size()), order));
    // All digits at 0 is the identity, and the counter moves before a mapping is built, so the
    // identity is never listed.
    std::vector<size_t> digit(groups.size(), 0);
    std::vector<std::vector<int>> listed;
    while (!groups.empty()) {
        size_t gi = groups.size();
        // Counts up from the last class and carries to the left. With two classes of two members
        // the digits go 00, 01, 10, 11; the next step rolls both back to 0 and leaves gi at 0,
        // which ends the loop.
        while (gi > 0 && ++digit[gi - 1] == turns[gi - 1].size())
            digit[--gi] = 0;
        if (gi == 0)
            break;
        std::vector<int> mapping(static_cast<size_t>(n + 1));
        std::iota(mapping.begin(), mapping.end(), 0);
        // A turn names places in the class, not points: for the class {2, 4} and the turn 2, 1,
        // point 2 gets the member at place 2, which is 4, and point 4 gets 2. Points in no class
        // keep their own number.
        for (size_t k = 0; k < groups.size(); ++k)
            for (size_t p = 0; p < groups[k].size(); ++p)
                mapping[groups[k][p]] = groups[k][turns[k][digit[k]][p + 1] - 1];
        // Checking edges is enough: a one-to-one mapping that takes every edge to an edge takes
        // the finite edge set onto itself, so pairs without an edge stay without one.
        bool keeps = true;
        for (int v = 1; v <= n && keeps; ++v)
            for (const sp &node : g.lists[v])
                keeps = keeps && EdgeExists(g, mapping[v], mapping[node.target]);
        if (keeps)
            listed.push_back(mapping);
    }
    return listed;
}

TEST_F(AutomorphismTest, OracleBothOrdersListAsTheFullOdometerDoes)
{
    std::mt19937 rng(1149);
    for (int round = 0; round < 150; ++round) {
        const int n = 3 + round % 6;
        const bool directed = round % 3 == 0;
        auto g = RandomNetwork(rng, directed, n, round % 2 == 0 ? 0.25 : 0.5);
        for (const AutomorphismOrder order : {AutomorphismOrder::Sorted, AutomorphismOrder::Unsorted}) {
            std::vector<std::vector<int>> listed;
            CalcAutomorphisms(*g, order, SearchControl{}, [&](const std::vector<int> &mapping, quint64) {
                listed.push_back(mapping);
                return 1;
            });
            EXPECT_EQ(listed, literalOdometer(*g, order)) << "round " << round;
        }
    }
}

TEST_F(AutomorphismTest, BigNaturalHoldsCountsBeyondSixtyFourBits)
{
    EXPECT_EQ(BigNatural::factorial(25).toString(), QStringLiteral("15511210043330985984000000"));
    EXPECT_EQ(BigNatural::factorial(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(BigNatural(0).toString(), QStringLiteral("0"));
    // 20! is the largest factorial that fits in 64 bits, so here the digits can be checked against
    // Qt's own conversion.
    EXPECT_EQ(BigNatural::factorial(20).toString(), QString::number(2432902008176640000ull));
    EXPECT_LT(BigNatural::factorial(24), BigNatural::factorial(25));
    EXPECT_GT(BigNatural::factorial(21), BigNatural(4000000000u));
    EXPECT_EQ(BigNatural::factorial(99).toString().size(), 156);

    auto empty25 = MakeNetwork(false, 25);
    EXPECT_EQ(CountClassMappings(CalcAutomorphismGroups(*empty25)), BigNatural::factorial(25));
    auto path = network(false, 5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    // The middle point 3 can only map to itself and appears in no class.
    EXPECT_EQ(CalcAutomorphismGroups(*path), (std::vector<std::vector<int>>{{1, 5}, {2, 4}}));
}

} // namespace
} // namespace zelt::test
