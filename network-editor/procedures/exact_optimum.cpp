/*
 * Solves three problems exactly on a chosen subset of points: the largest clique, the fewest
 * colours, and whether a partial colouring can be completed. The functions at the end renumber the
 * points from 0 and hand them to a depth-first solver made for that one call, which keeps its
 * point sets in 256-bit masks. Each solver counts its steps through an Interruption; an empty
 * optional means that the caller broke the search off, so it must not be read as "no".
 */
#include "procedures/exact_optimum.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace zelt {

namespace {

// A set of the solvers' own point indices 0..255.
struct Bits {
    // Index i lies in word i / 64 at bit i % 64, so 70 is bit 6 of word 1. No method checks the
    // range.
    std::array<std::uint64_t, 4> w{};

    void set(int i) { w[size_t(i >> 6)] |= std::uint64_t(1) << (i & 63); }
    void reset(int i) { w[size_t(i >> 6)] &= ~(std::uint64_t(1) << (i & 63)); }
    bool test(int i) const { return (w[size_t(i >> 6)] >> (i & 63) & 1u) != 0; }
    bool none() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    int count() const
    {
        return std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]) + std::popcount(w[3]);
    }
    // The lowest member, or -1 for an empty set. The loops in this file test none() first, because
    // -1 is no valid index for reset() or the tables.
    int first() const
    {
        for (int k = 0; k < 4; ++k)
            if (w[size_t(k)] != 0)
                return 64 * k + std::countr_zero(w[size_t(k)]);
        return -1;
    }
    Bits operator&(const Bits &o) const
    {
        Bits r;
        for (size_t k = 0; k < 4; ++k)
            r.w[k] = w[k] & o.w[k];
        return r;
    }
    Bits without(const Bits &o) const
    {
        Bits r;
        for (size_t k = 0; k < 4; ++k)
            r.w[k] = w[k] & ~o.w[k];
        return r;
    }
};

// Asks `interrupted` every kStepsPerCheck steps once kSolverCheckMs have passed; stays true once it
// said so.
class Interruption {
public:
    explicit Interruption(const std::function<bool()> &interrupted) : interrupted_(interrupted) { timer_.start(); }

    // The clock is read only at every 1024th step to keep the count cheap. The answer is latched
    // so that a recursion on its way out cannot start again. An empty callback lets the search run
    // to its end.
    bool step()
    {
        if (given_)
            return true;
        if (++steps_ % kStepsPerCheck != 0 || timer_.elapsed() < kSolverCheckMs)
            return false;
        timer_.restart();
        given_ = interrupted_ && interrupted_();
        return given_;
    }

private:
    static constexpr std::uint64_t kStepsPerCheck = 1024;
    // Held by reference, so the callable has to outlive the solver.
    const std::function<bool()> &interrupted_;
    QElapsedTimer timer_;
    std::uint64_t steps_ = 0;
    bool given_ = false;
};

// The points of `within` as indices 0..k-1, most neighbours first, and their neighbourhoods.
struct LocalGraph {
    std::vector<Bits> near;
    int size() const { return int(near.size()); }
};

// The sort is stable, so points with equally many neighbours keep their number order: points 2, 5,
// 9 with 1, 2, 1 neighbours inside the subset become 5, 2, 9. The solvers take the lowest index
// first, which makes this their order of preference. A one-way adjacency stays one-way in the
// copy.
LocalGraph localGraph(const AdjacencySets &adj, const TPointSet &within)
{
    std::vector<int> points;
    for (int v = 1; v < kPointSlots; ++v)
        if (within.test(size_t(v)))
            points.push_back(v);
    std::stable_sort(points.begin(), points.end(), [&](int a, int b) {
        return (adj[size_t(a)] & within).count() > (adj[size_t(b)] & within).count();
    });
    LocalGraph local;
    local.near.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = 0; j < points.size(); ++j)
            if (i != j && adj[size_t(points[i])].test(size_t(points[j])))
                local.near[i].set(int(j));
    return local;
}

// Branch and bound: greedy colour classes bound how far a clique can still grow, and branches that
// cannot beat the best size are cut.
class CliqueSolver {
public:
    CliqueSolver(LocalGraph graph, const std::function<bool()> &interrupted)
        : graph_(std::move(graph)), interruption_(interrupted)
    {
    }

    std::optional<int> solve()
    {
        Bits all;
        for (int i = 0; i < graph_.size(); ++i)
            all.set(i);
        if (all.none())
            return 0;
        // Any single point is a clique, so the search only has to look for two or more.
        best_ = 1;
        if (!expand(all, 0))
            return std::nullopt;
        return best_;
    }

private:
    // Every clique made of `size` chosen points and points of `candidates`.
    bool expand(Bits candidates, int size)
    {
        // Colour classes of the candidates: a clique takes at most one point of each, so a point
        // coloured c can lead to at most size + c points.
        std::vector<int> order;
        std::vector<int> bound;
        Bits uncoloured = candidates;
        int colour = 0;
        while (!uncoloured.none()) {
            ++colour;
            // One pass of this loop fills one class: a point taken removes its neighbours from the
            // free ones, so the class holds no two adjacent points.
            Bits free = uncoloured;
            while (!free.none()) {
                const int v = free.first();
                free.reset(v);
                uncoloured.reset(v);
                free = free.without(graph_.near[size_t(v)]);
                order.push_back(v);
                bound.push_back(colour);
            }
        }
        for (size_t i = order.size(); i-- > 0;) {
            // Bounds do not fall along the order, so when the last remaining point cannot beat the
            // best, neither can those before it and the whole branch is done. For a path of three
            // points the middle has bound 1 and the ends 2; the first end finds a clique of 2, and
            // the other end is cut at 0 + 2 <= 2.
            if (size + bound[i] <= best_)
                return true;
            if (interruption_.step())
                return false;
            const int v = order[i];
            const Bits next = candidates & graph_.near[size_t(v)];
            if (next.none())
                best_ = std::max(best_, size + 1);
            else if (!expand(next, size + 1))
                return false;
            // Every clique with this point and the present choice has now been covered; taking it
            // out keeps the points still to come from building the same cliques again.
            candidates.reset(v);
        }
        return true;
    }

    LocalGraph graph_;
    Interruption interruption_;
    int best_ = 0;
};

// Colours the point with the most restricted choice first and backtracks. The upper limit must be
// a number of colours already known to suffice, as it is returned when no better colouring turns
// up; reaching the lower limit ends the search.
class ColourSolver {
public:
    ColourSolver(LocalGraph graph, int lower, int upper, const std::function<bool()> &interrupted)
        : graph_(std::move(graph)), lower_(lower), best_(upper), interruption_(interrupted),
          colour_(size_t(graph_.size()), 0), saturation_(size_t(graph_.size()), 0),
          neighbourColours_(size_t(graph_.size()) * size_t(upper + 1), 0)
    {
        for (int i = 0; i < graph_.size(); ++i)
            uncoloured_.set(i);
    }

    std::optional<int> solve()
    {
        if (graph_.size() == 0)
            return 0;
        if (best_ <= lower_)
            return best_;
        if (!search(0, 0))
            return std::nullopt;
        return best_;
    }

private:
    int &neighbourCount(int v, int c) { return neighbourColours_[size_t(v) * size_t(stride()) + size_t(c)]; }
    // The row length of the flat table, the initial upper limit plus one. It cannot be taken from
    // best_, which shrinks during the search. It divides by the number of points, so solve()
    // returns earlier for an empty graph.
    int stride() const { return int(neighbourColours_.size() / colour_.size()); }

    void give(int v, int c, int delta)
    {
        Bits near = graph_.near[size_t(v)];
        while (!near.none()) {
            const int u = near.first();
            near.reset(u);
            int &count = neighbourCount(u, c);
            // Saturation counts distinct colours, so it changes only when the first neighbour
            // takes a colour or the last gives it up. With two neighbours in colour 3 the count
            // goes 0, 1, 2 and saturation rises once; undoing lowers it once, at 1 to 0.
            if (delta > 0 ? count++ == 0 : --count == 0)
                saturation_[size_t(u)] += delta;
        }
        if (delta > 0)
            uncoloured_.reset(v);
        else
            uncoloured_.set(v);
        colour_[size_t(v)] = delta > 0 ? c : 0;
    }

    // The uncoloured point with the most distinct neighbour colours, then the most uncoloured
    // neighbours.
    int nextPoint() const
    {
        // Starting at -1 makes the first uncoloured point win even with no coloured neighbour.
        // Full ties go to the lower index.
        int chosen = -1;
        int chosenSaturation = -1;
        int chosenDegree = -1;
        Bits left = uncoloured_;
        while (!left.none()) {
            const int v = left.first();
            left.reset(v);
            const int s = saturation_[size_t(v)];
            if (s < chosenSaturation)
                continue;
            const int d = (graph_.near[size_t(v)] & uncoloured_).count();
            if (s > chosenSaturation || d > chosenDegree) {
                chosen = v;
                chosenSaturation = s;
                chosenDegree = d;
            }
        }
        return chosen;
    }

    // Colourings that extend the present one, `coloured` points coloured with `used` colours.
    bool search(int coloured, int used)
    {
        // The number of used colours cannot fall deeper down, so this branch cannot improve. It
        // also guarantees that a complete colouring accepted below is strictly better.
        if (used >= best_)
            return true;
        if (coloured == graph_.size()) {
            best_ = used;
            return true;
        }
        if (interruption_.step())
            return false;
        const int v = nextPoint();
        // Unused colours are interchangeable, so one new colour is enough to try: with 2 used and
        // a best of 4, the colours 1, 2 and 3. The limit is read afresh each round, since the
        // recursion may have lowered it.
        for (int c = 1; c <= used + 1 && c < best_; ++c) {
            if (neighbourCount(v, c) != 0)
                continue;
            give(v, c, +1);
            const bool finished = search(coloured + 1, std::max(used, c));
            // Undone before the result is looked at, so the counts are restored on every way out.
            give(v, c, -1);
            if (!finished)
                return false;
            if (best_ <= lower_)
                return true;
        }
        return true;
    }

    LocalGraph graph_;
    int lower_;
    int best_;
    Interruption interruption_;
    std::vector<int> colour_;
    std::vector<int> saturation_;
    std::vector<int> neighbourColours_;
    Bits uncoloured_;
};

// Keeps a mask of permitted colours per open point and gives a colour to the point with the fewest
// left.
class ExtensionSolver {
public:
    ExtensionSolver(std::vector<Bits> near, const std::function<bool()> &interrupted)
        : near_(std::move(near)), interruption_(interrupted)
    {
    }

    // Whether the points of `left` can take colours from their sets in `free`.
    std::optional<bool> solve(std::vector<std::uint64_t> free, Bits left)
    {
        if (left.none())
            return true;
        if (interruption_.step())
            return std::nullopt;
        int chosen = -1;
        // One more than a 64-bit mask can hold, so the first point is always chosen. A point with
        // no colour left fails the branch at once.
        int fewest = 65;
        for (Bits rest = left; !rest.none();) {
            const int v = rest.first();
            rest.reset(v);
            const int n = std::popcount(free[size_t(v)]);
            if (n < fewest) {
                chosen = v;
                fewest = n;
            }
        }
        if (fewest == 0)
            return false;
        left.reset(chosen);
        for (std::uint64_t colours = free[size_t(chosen)]; colours != 0; colours &= colours - 1) {
            // Isolates the lowest set bit, which the loop step then clears: from binary 0110 it
            // takes 0010, then 0100.
            const std::uint64_t c = colours & (~colours + 1);
            // Each trial works on its own copy of the masks, so a failed colour needs no undoing.
            std::vector<std::uint64_t> next = free;
            for (Bits nb = near_[size_t(chosen)] & left; !nb.none();) {
                const int u = nb.first();
                nb.reset(u);
                next[size_t(u)] &= ~c;
            }
            const std::optional<bool> done = solve(std::move(next), left);
            // Success and interruption both end the search here; only a definite "no" moves on to
            // the next colour.
            if (!done || *done)
                return done;
        }
        return false;
    }

private:
    std::vector<Bits> near_;
    Interruption interruption_;
};

} // namespace

// Colour 0 marks an open point. Colours already given are taken as they stand: two adjacent points
// sharing one are not noticed. With no open points the answer is true.
std::optional<bool> ColouringExtends(const AdjacencySets &adj, const TPointSet &within,
                                     const std::array<quint16, kPointSlots> &colour, int colours,
                                     const std::function<bool()> &interrupted)
{
    std::vector<int> open;
    for (int v = 1; v < kPointSlots; ++v)
        if (within.test(size_t(v)) && colour[size_t(v)] == 0)
            open.push_back(v);
    // A shift by 64 would be undefined, hence the separate full mask. Three colours give binary
    // 111, with colour c at bit c - 1.
    const std::uint64_t all = colours >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << colours) - 1;
    std::vector<std::uint64_t> free(open.size(), all);
    std::vector<Bits> near(open.size());
    Bits left;
    for (size_t i = 0; i < open.size(); ++i) {
        left.set(int(i));
        const TPointSet &nb = adj[size_t(open[i])];
        for (int w = 1; w < kPointSlots; ++w) {
            if (!nb.test(size_t(w)) || !within.test(size_t(w)) || w == open[i])
                continue;
            const int c = colour[size_t(w)];
            if (c >= 1 && c <= 64)
                free[i] &= ~(std::uint64_t(1) << (c - 1));
        }
        for (size_t j = 0; j < open.size(); ++j)
            if (j != i && nb.test(size_t(open[j])))
                near[i].set(int(j));
    }
    return ExtensionSolver(std::move(near), interrupted).solve(std::move(free), left);
}

std::optional<int> CliqueNumber(const AdjacencySets &adj, const TPointSet &within,
                                const std::function<bool()> &interrupted)
{
    return CliqueSolver(localGraph(adj, within), interrupted).solve();
}

// The lower limit is raised to 1, the least that a non-empty subset needs; an empty subset gives
// 0. When the limits already meet, the upper one is returned without a search.
std::optional<int> ChromaticNumber(const AdjacencySets &adj, const TPointSet &within, int lower, int upper,
                                   const std::function<bool()> &interrupted)
{
    return ColourSolver(localGraph(adj, within), std::max(lower, 1), upper, interrupted).solve();
}

// Compares each pair of different points in 1..n once; a point's own bit is not looked at.
bool SymmetricAdjacency(const AdjacencySets &adj, int n)
{
    for (int v = 1; v <= n; ++v)
        for (int w = v + 1; w <= n; ++w)
            if (adj[size_t(v)].test(size_t(w)) != adj[size_t(w)].test(size_t(v)))
                return false;
    return true;
}

} // namespace zelt
