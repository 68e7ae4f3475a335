// The salesman, the Hamiltonian listings and several salesmen held to their former searches on
// seeded networks of every kind: every find with its points, weight (to the bit) and counter, in
// order, and the final result, for whole runs and for runs stopped after the k-th find or by the
// line limit.

#include "former_tour_searches.h"
#include "random_networks.h"
#include "search_test_support.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

namespace zelt::test {
namespace {

// One find as the observer saw it.
struct Find {
    std::vector<int> listed;
    quint64 weightBits = 0;
    quint64 counter = 0;
    bool operator==(const Find &) const = default;
};

struct Recorded {
    std::vector<Find> finds;
    bool found = false;
    std::vector<int> listed;
    quint64 weightBits = 0;
    quint64 count = 0;
    bool stopped = false;
    bool operator==(const Recorded &) const = default;
};

// How a run is ended early: Stop once `stopAfter` finds were seen (0: never; -1: before the first
// step), and the line limit of a listing (each find counts five lines).
struct Ending {
    int stopAfter = 0;
    quint64 lineLimit = kResultLineLimit;
};

constexpr int kLinesPerFind = 5;

template <typename Search>
Recorded record(const Ending &ending, Search search)
{
    Recorded run;
    SearchControl control;
    control.lineLimit = ending.lineLimit;
    control.stopRequested = [&run, &ending] {
        return ending.stopAfter < 0 || (ending.stopAfter > 0 && int(run.finds.size()) >= ending.stopAfter);
    };
    const TourFindObserver observer = [&run](const std::vector<int> &listed, double weight, quint64 counter) {
        run.finds.push_back({listed, std::bit_cast<quint64>(weight), counter});
        return kLinesPerFind;
    };
    const TourSearchResult r = search(control, observer);
    run.found = r.found;
    run.listed = r.listed;
    run.weightBits = std::bit_cast<quint64>(r.weight);
    run.count = r.finds;
    run.stopped = r.stopped;
    return run;
}

std::string describe(const Recorded &run)
{
    std::ostringstream text;
    text << "found " << run.found << " finds " << run.finds.size() << " count " << run.count << " stopped "
         << run.stopped << " last";
    for (const int v : run.listed)
        text << ' ' << v;
    return text.str();
}

// The ways to end a run that found `finds` things: not at all, before the first step, after the
// first, second, middle and last but one find, and by a line limit inside a find.
std::vector<Ending> endings(size_t finds)
{
    std::vector<Ending> list{{}, {.stopAfter = -1}};
    for (const size_t k : {size_t(1), size_t(2), finds / 2, finds - 1})
        if (k >= 1 && k < finds)
            list.push_back({.stopAfter = int(k)});
    if (finds >= 2)
        list.push_back({.stopAfter = 0, .lineLimit = quint64(kLinesPerFind) * (finds / 2) + 2});
    return list;
}

// Seeded networks: random ones of every stored kind and weight palette (ties, zeros, negative
// weights, repeated nodes, half-lost undirected edges), blocks joined at cut points with pendant and
// isolated points, and Hamiltonian cycles with chords, some longer than the salesman's exact table.
std::unique_ptr<GrafWithPtr> seededNetwork(unsigned seed)
{
    std::mt19937 rng(seed);
    const bool directed = rng() % 2 == 0;
    const int shape = int(seed % 4);
    if (shape <= 1) {
        const int n = 1 + int(rng() % 9);
        auto g = MakeNetwork(directed, n);
        if (!directed && rng() % 5 == 0) {
            g->header.kindName = NetKindNames[1 + rng() % 2 * 3];
            g->header.kindCode = 1;
        }
        random_networks_detail::fill(rng, *g, RandomNetworkRules{.maxPoints = n, .negativeWeights = true}, 0);
        return g;
    }
    auto weight = [&rng] { return double(rng() % 5) + (rng() % 4 == 0 ? 0.5 : 0.0); };
    if (shape == 2) {
        // Blocks: cliques and cycles of 2..5 points, each sharing one point with an earlier block.
        const int blocks = 1 + int(rng() % 4);
        std::vector<std::vector<int>> members;
        int n = 0;
        std::vector<std::tuple<int, int, double>> edges;
        for (int b = 0; b < blocks; ++b) {
            std::vector<int> block;
            if (b > 0) {
                const std::vector<int> &earlier = members[rng() % members.size()];
                block.push_back(earlier[rng() % earlier.size()]);
            }
            const int size = 2 + int(rng() % 4);
            while (int(block.size()) < size)
                block.push_back(++n);
            const bool clique = rng() % 2 == 0;
            for (size_t i = 0; i < block.size(); ++i)
                for (size_t j = i + 1; j < block.size(); ++j)
                    if (clique || j == i + 1 || (i == 0 && j + 1 == block.size()))
                        edges.emplace_back(block[i], block[j], weight());
            members.push_back(block);
        }
        const int pendant = int(rng() % 3);
        for (int p = 0; p < pendant; ++p) {
            edges.emplace_back(1 + int(rng() % unsigned(n)), n + 1, weight());
            ++n;
        }
        const int isolated = rng() % 4 == 0 ? 1 : 0;
        auto g = MakeNetwork(directed, n + isolated);
        std::shuffle(edges.begin(), edges.end(), rng);
        for (auto [a, b, w] : edges) {
            if (directed && rng() % 2 == 0)
                std::swap(a, b);
            AddWeightedEdges(*g, {{a, b, w}});
            if (directed && rng() % 3 == 0 && !EdgeExists(*g, b, a))
                AddWeightedEdges(*g, {{b, a, weight()}});
        }
        return g;
    }
    // A Hamiltonian cycle through a shuffled order with a few chords: up to 24 points.
    const int n = 3 + int(rng() % 22);
    auto g = MakeNetwork(directed, n);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    for (int k = 0; k < n; ++k)
        AddWeightedEdges(*g, {{order[size_t(k)], order[size_t((k + 1) % n)], weight()}});
    const int chords = int(rng() % unsigned(n / 2 + 2));
    for (int c = 0; c < chords; ++c) {
        const int a = 1 + int(rng() % unsigned(n));
        const int b = 1 + int(rng() % unsigned(n));
        if (a != b && !EdgeExists(*g, a, b) && !EdgeExists(*g, b, a))
            AddWeightedEdges(*g, {{a, b, weight()}});
    }
    return g;
}

constexpr unsigned kRounds = 400;

// What comparing one salesman run with its former search met.
struct SalesmanTally {
    int withTours = 0;
    int stoppedWithTours = 0;
};

// Holds the salesman from `source` to its former search, whole and ended in every way; the whole
// run's best tour.
std::vector<int> compareSalesman(const GrafWithPtr &g, int source, unsigned seed, SalesmanTally &tally)
{
    const Recorded whole = record({}, [&](const SearchControl &c, const TourFindObserver &o) {
        return former::CalcSalesmanTour(g, source, c, o);
    });
    tally.withTours += whole.found ? 1 : 0;
    for (const Ending &ending : endings(whole.finds.size())) {
        const Recorded before = record(ending, [&](const SearchControl &c, const TourFindObserver &o) {
            return former::CalcSalesmanTour(g, source, c, o);
        });
        const Recorded now = record(ending, [&](const SearchControl &c, const TourFindObserver &o) {
            return CalcSalesmanTour(g, source, c, o);
        });
        EXPECT_EQ(now, before) << "seed " << seed << " stop after " << ending.stopAfter << ": " << describe(now)
                               << " / " << describe(before);
        if (now != before)
            return {};
        tally.stoppedWithTours += before.stopped && before.found ? 1 : 0;
    }
    return whole.listed;
}

TEST(TourSearchesFormerTest, TheSalesmanWritesWhatItsFormerSearchWrote)
{
    SalesmanTally tally;
    for (unsigned seed = 0; seed < kRounds; ++seed) {
        const auto g = seededNetwork(seed);
        if (g->count() == 0)
            continue;
        compareSalesman(*g, 1 + int(seed % unsigned(g->count())), seed, tally);
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(tally.withTours, 150);
    EXPECT_GT(tally.stoppedWithTours, 100);
}

// 21 to 24 points, past the completion table: a cycle through a shuffled order and a chord for every
// two or three points, weights whole, with three decimals or equal, undirected, directed both ways alike, or
// directed with arcs of their own.
std::unique_ptr<GrafWithPtr> largerTourNetwork(unsigned seed)
{
    std::mt19937 rng(seed);
    const int n = 21 + int(rng() % 4);
    const int kind = int(seed % 3);
    auto g = MakeNetwork(kind != 0, n);
    const int palette = int(rng() % 3);
    auto weight = [&] {
        return palette == 0 ? double(1 + rng() % 30) : palette == 1 ? double(1000 + rng() % 29001) / 1000.0 : 1.0;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    auto join = [&](int a, int b) {
        if (a == b || EdgeExists(*g, a, b))
            return;
        const double w = weight();
        AddWeightedEdges(*g, {{a, b, w}});
        if (kind != 0 && !EdgeExists(*g, b, a))
            AddWeightedEdges(*g, {{b, a, kind == 1 ? w : weight()}});
    };
    for (int k = 0; k < n; ++k)
        join(order[size_t(k)], order[size_t((k + 1) % n)]);
    const int chords = n / 3 + int(rng() % unsigned(n / 3));
    for (int c = 0; c < chords; ++c)
        join(1 + int(rng() % unsigned(n)), 1 + int(rng() % unsigned(n)));
    return g;
}

TEST(TourSearchesFormerTest, TheSalesmanPastItsTableWritesWhatItsFormerSearchWrote)
{
    SalesmanTally tally;
    for (unsigned seed = 0; seed < 150; ++seed) {
        const auto g = largerTourNetwork(seed);
        compareSalesman(*g, 1 + int(seed % unsigned(g->count())), seed, tally);
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(tally.withTours, 140);
    EXPECT_GT(tally.stoppedWithTours, 100);
}

// One tour T = o1 ... on through a shuffled order, every arc of weight 10 but its arc v -> u from
// o(n-1) to on, named twice in the list that holds its weight (v's when directed, the lower-numbered
// end's when not): once of weight 9.5 and once of weight 15, either first. T is the one lightest
// tour and beats every other by 0.5 only, so a completion bound that took the heavier of the two
// would cut it off. From o1 the search first meets the tour through o(n-3), o(n-1), o(n-2), on (its
// lines lead the lists) and then T; a few chords besides, or every pair when there are at most 8
// points. Within the completion table and past it.
TEST(TourSearchesFormerTest, TheSalesmanTakesTheLighterOfANeighbourNamedTwice)
{
    SalesmanTally tally;
    int onBestTour = 0;
    for (unsigned seed = 0; seed < 120; ++seed) {
        std::mt19937 rng(seed);
        const int n = seed % 3 == 2 ? 21 + int(rng() % 3) : 5 + int(rng() % 12);
        const bool directed = seed % 2 == 0;
        auto g = MakeNetwork(directed, n);
        std::vector<int> o(static_cast<size_t>(n));
        std::iota(o.begin(), o.end(), 1);
        std::shuffle(o.begin(), o.end(), rng);
        auto point = [&](int k) { return o[size_t((k + n) % n)]; }; // o1 is point(0)
        const int v = point(-2);
        const int u = point(-1);
        for (int k = 0; k < n; ++k)
            AddWeightedEdges(*g, {{point(k), point(k + 1), 10.0}});
        auto join = [&](int a, int b) {
            if (a != b && !EdgeExists(*g, a, b) && (directed || !EdgeExists(*g, b, a)))
                AddWeightedEdges(*g, {{a, b, 10.0}});
        };
        join(point(-4), point(-2));
        join(point(-2), point(-3));
        join(point(-3), point(-1));
        std::vector<sp> &early = g->lists[size_t(point(-4))];
        std::stable_partition(early.begin(), early.end(), [&](const sp &x) { return x.target == point(-2); });
        if (n <= 8) {
            for (int a = 1; a <= n; ++a)
                for (int b = 1; b <= n; ++b)
                    join(a, b);
        } else {
            for (int c = 0; c < n / 4; ++c)
                join(1 + int(rng() % unsigned(n)), 1 + int(rng() % unsigned(n)));
        }
        const int holder = directed ? v : std::min(v, u);
        const int named = holder == v ? u : v;
        std::vector<sp> &list = g->lists[size_t(holder)];
        const auto node = std::find_if(list.begin(), list.end(), [named](const sp &x) { return x.target == named; });
        ASSERT_NE(node, list.end());
        const bool lightFirst = rng() % 2 == 0;
        node->attr.weight = lightFirst ? 9.5 : 15.0;
        sp copy = *node;
        copy.attr.weight = lightFirst ? 15.0 : 9.5;
        list.insert(node + 1, copy);
        const std::vector<int> best = compareSalesman(*g, point(0), seed, tally);
        ASSERT_FALSE(HasFailure());
        for (size_t k = 0; k + 1 < best.size(); ++k)
            onBestTour += (best[k] == v && best[k + 1] == u) || (!directed && best[k] == u && best[k + 1] == v) ? 1 : 0;
    }
    EXPECT_EQ(onBestTour, 120);
    EXPECT_GT(tally.stoppedWithTours, 100);
}

// Holds a listing to its former search, whole and ended in every way; answers whether it found any.
bool compareListing(const GrafWithPtr &g, int source, HamiltonMode mode, unsigned seed, int &limited)
{
    const Recorded whole = record({}, [&](const SearchControl &c, const TourFindObserver &o) {
        return former::CalcHamiltonianPaths(g, source, mode, c, o);
    });
    for (const Ending &ending : endings(whole.finds.size())) {
        const Recorded before = record(ending, [&](const SearchControl &c, const TourFindObserver &o) {
            return former::CalcHamiltonianPaths(g, source, mode, c, o);
        });
        const Recorded now = record(ending, [&](const SearchControl &c, const TourFindObserver &o) {
            return CalcHamiltonianPaths(g, source, mode, c, o);
        });
        EXPECT_EQ(now, before) << "seed " << seed << " mode " << int(mode) << " stop after " << ending.stopAfter
                               << " limit " << ending.lineLimit << ": " << describe(now) << " / " << describe(before);
        if (now != before)
            return false;
        limited += ending.lineLimit != kResultLineLimit ? 1 : 0;
    }
    return whole.found;
}

TEST(TourSearchesFormerTest, TheHamiltonianListingsWriteWhatTheirFormerSearchWrote)
{
    int withFinds = 0;
    int limited = 0;
    for (unsigned seed = 0; seed < kRounds; ++seed) {
        const auto g = seededNetwork(seed);
        if (g->count() == 0 || !(g->isDirected() || g->isUndirected()))
            continue;
        const int source = 1 + int(seed % unsigned(g->count()));
        for (const HamiltonMode mode : {HamiltonMode::Cycle, HamiltonMode::Path}) {
            withFinds += compareListing(*g, source, mode, seed, limited) ? 1 : 0;
            ASSERT_FALSE(HasFailure());
        }
    }
    EXPECT_GT(withFinds, 200);
    EXPECT_GT(limited, 100);
}

// Two-colourable networks of 4 to 15 points and near ones: grids with some lines gone, and networks
// whose sides differ by 0 to 2 points, each pair across joined with probability 1/2 (along a ring
// through both sides first, so most are 2-connected); a third of them get one line within a side.
std::unique_ptr<GrafWithPtr> twoSidedNetwork(unsigned seed)
{
    std::mt19937 rng(seed);
    const bool directed = rng() % 3 == 0;
    auto weight = [&rng] { return double(1 + rng() % 9); };
    std::unique_ptr<GrafWithPtr> g;
    auto join = [&](int a, int b) {
        if (a == b || EdgeExists(*g, a, b) || EdgeExists(*g, b, a))
            return;
        AddWeightedEdges(*g, {{a, b, weight()}});
        if (directed && rng() % 2 == 0)
            AddWeightedEdges(*g, {{b, a, weight()}});
    };
    if (seed % 2 == 0) {
        const int rows = 2 + int(rng() % 2);
        const int columns = 2 + int(rng() % 3);
        g = MakeNetwork(directed, rows * columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int v = 1 + r * columns + c;
                if (c + 1 < columns && rng() % 8 != 0)
                    join(v, v + 1);
                if (r + 1 < rows && rng() % 8 != 0)
                    join(v, v + columns);
            }
    } else {
        const int small = 2 + int(rng() % 4);
        const int large = small + int(rng() % 3);
        const int n = small + large;
        g = MakeNetwork(directed, n);
        std::vector<int> number(static_cast<size_t>(n));
        std::iota(number.begin(), number.end(), 1);
        std::shuffle(number.begin(), number.end(), rng);
        auto a = [&](int i) { return number[size_t(i % small)]; };
        auto b = [&](int i) { return number[size_t(small + i % large)]; };
        for (int i = 0; i < large; ++i) {
            join(a(i), b(i));
            join(b(i), a(i + 1));
        }
        for (int i = 0; i < small; ++i)
            for (int j = 0; j < large; ++j)
                if (rng() % 2 == 0)
                    join(a(i), b(j));
    }
    if (rng() % 3 == 0) {
        const int v = 1 + int(rng() % unsigned(g->count()));
        const int u = 1 + int(rng() % unsigned(g->count()));
        join(v, u);
    }
    return g;
}

TEST(TourSearchesFormerTest, TheListingsOnTwoColourableNetworksWriteWhatTheirFormerSearchWrote)
{
    int withFinds = 0;
    int without = 0;
    int limited = 0;
    for (unsigned seed = 0; seed < kRounds; ++seed) {
        const auto g = twoSidedNetwork(seed);
        const int source = 1 + int(seed % unsigned(g->count()));
        for (const HamiltonMode mode : {HamiltonMode::Cycle, HamiltonMode::Path}) {
            const bool found = compareListing(*g, source, mode, seed, limited);
            ASSERT_FALSE(HasFailure());
            withFinds += found ? 1 : 0;
            without += found ? 0 : 1;
        }
        // The salesman meets the same networks.
        SalesmanTally tally;
        compareSalesman(*g, source, seed, tally);
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(withFinds, 200);
    EXPECT_GT(without, 200);
    EXPECT_GT(limited, 100);
}

// One improvement of several salesmen as the observer saw it.
struct SplitFind {
    std::vector<std::vector<int>> cycles;
    std::vector<quint64> weightBits;
    quint64 totalBits = 0;
    quint64 improvements = 0;
    bool operator==(const SplitFind &) const = default;
};

struct SplitRun {
    std::vector<SplitFind> finds;
    SplitFind last;
    bool found = false;
    bool stopped = false;
    bool operator==(const SplitRun &) const = default;
};

SplitFind splitFind(const MultiSalesmenResult &r)
{
    SplitFind f{{}, {}, std::bit_cast<quint64>(r.total), r.improvements};
    for (const SalesmanCycle &c : r.cycles) {
        f.cycles.push_back(c.cycle);
        f.weightBits.push_back(std::bit_cast<quint64>(c.weight));
    }
    return f;
}

template <typename Search>
SplitRun recordSplits(int stopAfter, Search search)
{
    SplitRun run;
    SearchControl control;
    control.stopRequested = [&run, stopAfter] {
        return stopAfter < 0 || (stopAfter > 0 && int(run.finds.size()) >= stopAfter);
    };
    const MultiSalesmenResult r = search(control, [&run](const MultiSalesmenResult &best) { run.finds.push_back(splitFind(best)); });
    run.last = splitFind(r);
    run.found = r.found;
    run.stopped = r.stopped;
    return run;
}

// Holds several salesmen to their former search, whole and stopped after the first, second, middle
// and last but one improvement and before the first step; counts the runs with splits and the
// stopped ones.
void compareSplits(const GrafWithPtr &g, const SalesmenSearchOptions &options, unsigned seed, int &withSplits,
                   int &stoppedWithSplits)
{
    const SplitRun whole = recordSplits(0, [&](const SearchControl &c, const SalesmenObserver &o) {
        return former::CalcMultiSalesmen(g, options, c, o);
    });
    withSplits += whole.found ? 1 : 0;
    for (const int stopAfter : {-1, 1, 2, int(whole.finds.size() / 2), int(whole.finds.size()) - 1, 0}) {
        if (stopAfter > 0 && stopAfter >= int(whole.finds.size()))
            continue;
        const SplitRun before = recordSplits(stopAfter, [&](const SearchControl &c, const SalesmenObserver &o) {
            return former::CalcMultiSalesmen(g, options, c, o);
        });
        const SplitRun now = recordSplits(stopAfter, [&](const SearchControl &c, const SalesmenObserver &o) {
            return CalcMultiSalesmen(g, options, c, o);
        });
        ASSERT_EQ(now.finds.size(), before.finds.size()) << "seed " << seed << " stop after " << stopAfter;
        ASSERT_EQ(now, before) << "seed " << seed << " stop after " << stopAfter;
        stoppedWithSplits += before.stopped && before.found ? 1 : 0;
    }
}

TEST(TourSearchesFormerTest, SeveralSalesmenWriteWhatTheirFormerSearchWrote)
{
    int withSplits = 0;
    int stoppedWithSplits = 0;
    for (unsigned seed = 0; seed < 2 * kRounds; ++seed) {
        std::mt19937 rng(seed);
        // Odd seeds: a dense network of 4..8 points with weights of every palette.
        auto g = seed % 2 == 0 ? seededNetwork(seed / 2) : RandomNetwork(rng, rng() % 2 == 0, 4 + int(rng() % 5), 0.75);
        if (seed % 2 == 1) {
            const auto weight = random_networks_detail::weightPalette(rng, true);
            for (int v = 1; v <= g->count(); ++v)
                for (const sp &node : std::vector<sp>(g->lists[size_t(v)]))
                    if (g->isDirected() || v < node.target)
                        SetEdgeValue(kEdgeWeight, v, node.target, weight(), *g);
        }
        const int n = g->count();
        if (n < 2 || n > 10)
            continue;
        std::vector<int> starts(size_t(2 + rng() % (n >= 8 ? 3 : 2)));
        for (int &s : starts)
            s = 1 + int(rng() % unsigned(n)); // now and then two salesmen share a start
        for (const bool prune : {true, false}) {
            const SalesmenSearchOptions options{starts, prune};
            compareSplits(*g, options, seed, withSplits, stoppedWithSplits);
            ASSERT_FALSE(HasFailure());
        }
    }
    EXPECT_GT(withSplits, 100);
    EXPECT_GT(stoppedWithSplits, 100);
}

// 21 to 23 points, past the completion tables: two or three rings through shuffled points, one per
// salesman, with lines over some of their points and two or three chords; weights whole or with three decimals,
// undirected or directed (arcs back now and then).
TEST(TourSearchesFormerTest, SeveralSalesmenPastTheirTablesWriteWhatTheirFormerSearchWrote)
{
    int withSplits = 0;
    int stoppedWithSplits = 0;
    for (unsigned seed = 0; seed < 12; ++seed) {
        std::mt19937 rng(seed);
        const int n = 21 + int(rng() % 3);
        const bool directed = seed % 2 == 0;
        const int k = 2 + int(rng() % 2);
        auto g = MakeNetwork(directed, n);
        auto weight = [&] { return seed % 4 < 2 ? double(1 + rng() % 20) : double(1000 + rng() % 19001) / 1000.0; };
        auto join = [&](int a, int b) {
            if (a == b || EdgeExists(*g, a, b) || (!directed && EdgeExists(*g, b, a)))
                return;
            AddWeightedEdges(*g, {{a, b, weight()}});
            if (directed && rng() % 3 == 0 && !EdgeExists(*g, b, a))
                AddWeightedEdges(*g, {{b, a, weight()}});
        };
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<int> starts;
        for (int ring = 0; ring < k; ++ring) {
            const int from = ring * n / k;
            const int to = (ring + 1) * n / k;
            starts.push_back(order[size_t(from)]);
            for (int p = from; p < to; ++p)
                join(order[size_t(p)], order[size_t(p + 1 < to ? p + 1 : from)]);
        }
        for (int c = 0; c < 2 + int(rng() % 2); ++c)
            join(1 + int(rng() % unsigned(n)), 1 + int(rng() % unsigned(n)));
        // Every third ring point may also be passed by: a line over it.
        for (int p = 0; p + 2 < n; p += 3)
            if (rng() % 2 == 0)
                join(order[size_t(p)], order[size_t(p + 2)]);
        const SalesmenSearchOptions options{starts, true};
        compareSplits(*g, options, seed, withSplits, stoppedWithSplits);
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(withSplits, 10);
    EXPECT_GE(stoppedWithSplits, 3);
}

} // namespace
} // namespace zelt::test
