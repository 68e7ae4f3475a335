#include "procedures/search/exact_optimum.h"

#include "procedures/search/colour_classes.h"
#include "procedures/search/interruption.h"
#include "procedures/search/point_bits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace zelt {

namespace {

// The points of `within` as indices 0..k-1, most neighbours first, and their neighbourhoods.
struct LocalGraph {
    std::vector<PointBits> near;
    int size() const { return int(near.size()); }
};

// The members of `within` from 1 on (points are below kPointSlots).
std::vector<int> members(const PointBits &within)
{
    std::vector<int> points;
    for (PointBits rest = within.without(PointBits::single(0)); !rest.none();)
        points.push_back(rest.takeFirst());
    return points;
}

LocalGraph localGraph(const AdjacencySets &adj, const TPointSet &within)
{
    const PointBits inside = PointBits::of(within);
    std::vector<int> points = members(inside);
    std::array<int, kPointSlots> degree{};
    for (const int v : points)
        degree[size_t(v)] = (PointBits::of(adj[size_t(v)]) & inside).count();
    std::stable_sort(points.begin(), points.end(),
                     [&](int a, int b) { return degree[size_t(a)] > degree[size_t(b)]; });
    std::array<int, kPointSlots> index{};
    for (size_t i = 0; i < points.size(); ++i)
        index[size_t(points[i])] = int(i);
    LocalGraph local;
    local.near.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        PointBits rest = PointBits::of(adj[size_t(points[i])]) & inside;
        rest.reset(points[i]);
        rest.reset(0);
        while (!rest.none())
            local.near[i].set(index[size_t(rest.takeFirst())]);
    }
    return local;
}

class CliqueSolver {
public:
    CliqueSolver(LocalGraph graph, const std::function<bool()> &interrupted)
        : graph_(std::move(graph)), interruption_(interrupted)
    {
    }

    std::optional<int> solve()
    {
        PointBits all;
        for (int i = 0; i < graph_.size(); ++i)
            all.set(i);
        if (all.none())
            return 0;
        best_ = 1;
        if (!expand(all, 0))
            return std::nullopt;
        return best_;
    }

private:
    // Every clique made of `size` chosen points and points of `candidates`.
    bool expand(PointBits candidates, int size)
    {
        // Colour classes of the candidates: a clique takes at most one point of each, so a point
        // coloured c can lead to at most size + c points.
        ColourClasses classes;
        GreedyColourClasses(candidates, graph_.near, classes);
        for (int i = classes.count; i-- > 0;) {
            if (size + classes.bound[size_t(i)] <= best_)
                return true;
            if (interruption_.step())
                return false;
            const int v = classes.point[size_t(i)];
            const PointBits next = candidates & graph_.near[size_t(v)];
            if (next.none())
                best_ = std::max(best_, size + 1);
            else if (!expand(next, size + 1))
                return false;
            candidates.reset(v);
        }
        return true;
    }

    LocalGraph graph_;
    Interruption interruption_;
    int best_ = 0;
};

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
    int stride() const { return int(neighbourColours_.size() / colour_.size()); }

    void give(int v, int c, int delta)
    {
        PointBits near = graph_.near[size_t(v)];
        while (!near.none()) {
            const int u = near.first();
            near.reset(u);
            int &count = neighbourCount(u, c);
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
        int chosen = -1;
        int chosenSaturation = -1;
        int chosenDegree = -1;
        PointBits left = uncoloured_;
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
        if (used >= best_)
            return true;
        if (coloured == graph_.size()) {
            best_ = used;
            return true;
        }
        if (interruption_.step())
            return false;
        const int v = nextPoint();
        for (int c = 1; c <= used + 1 && c < best_; ++c) {
            if (neighbourCount(v, c) != 0)
                continue;
            give(v, c, +1);
            const bool finished = search(coloured + 1, std::max(used, c));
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
    PointBits uncoloured_;
};

class ExtensionSolver {
public:
    explicit ExtensionSolver(const std::function<bool()> &interrupted) : interruption_(interrupted) {}

    // Before solving: each point to be coloured gets its free colours and its neighbours among the
    // points to be coloured (only those points' entries are read); `held` the colours that some
    // coloured point holds.
    void setPoint(int v, std::uint64_t freeColours, const PointBits &nearOpen)
    {
        free_[size_t(v)] = freeColours;
        count_[size_t(v)] = std::popcount(freeColours);
        near_[size_t(v)] = nearOpen;
    }
    std::uint64_t held = 0;

    // After solve() answered true: the colour found for a point it coloured.
    int colourOf(int v) const { return chosen_[size_t(v)]; }

    // Whether the points of `left` can take colours from their sets of free colours: the point with
    // the fewest first, each of its colours in turn taken from its neighbours' sets (a neighbour
    // left with none ends the try). Colours that no point holds yet are alike (each is in the set
    // of every point left, as no neighbour took it), so only the lowest of them is tried.
    std::optional<bool> solve(PointBits left)
    {
        if (left.none())
            return true;
        for (PointBits rest = left; !rest.none();)
            if (count_[size_t(rest.takeFirst())] == 0)
                return false;
        return search(left);
    }

private:
    // `left` holds no point without a free colour.
    std::optional<bool> search(PointBits left)
    {
        if (left.none())
            return true;
        if (interruption_.step())
            return std::nullopt;
        int chosen = -1;
        int fewest = 65;
        for (PointBits rest = left; !rest.none() && fewest > 1;) {
            const int v = rest.takeFirst();
            if (count_[size_t(v)] < fewest) {
                chosen = v;
                fewest = count_[size_t(v)];
            }
        }
        left.reset(chosen);
        const std::uint64_t own = free_[size_t(chosen)];
        std::uint64_t tried = own & held;
        const std::uint64_t fresh = own & ~held;
        tried |= fresh & (~fresh + 1);
        const PointBits near = near_[size_t(chosen)] & left;
        for (std::uint64_t colours = tried; colours != 0; colours &= colours - 1) {
            const std::uint64_t c = colours & (~colours + 1);
            PointBits taken;
            bool emptied = false;
            for (PointBits nb = near; !nb.none();) {
                const int u = nb.takeFirst();
                if ((free_[size_t(u)] & c) != 0) {
                    free_[size_t(u)] &= ~c;
                    taken.set(u);
                    if (--count_[size_t(u)] == 0)
                        emptied = true;
                }
            }
            std::optional<bool> done = false;
            if (!emptied) {
                const std::uint64_t heldBefore = held;
                held |= c;
                done = search(left);
                held = heldBefore;
                if (done && *done)
                    chosen_[size_t(chosen)] = std::countr_zero(c) + 1;
            }
            for (PointBits back = taken; !back.none();) {
                const int u = back.takeFirst();
                free_[size_t(u)] |= c;
                ++count_[size_t(u)];
            }
            if (!done || *done)
                return done;
        }
        return false;
    }

    std::array<std::uint64_t, kPointSlots> free_;
    std::array<int, kPointSlots> count_;
    std::array<PointBits, kPointSlots> near_;
    std::array<int, kPointSlots> chosen_;
    Interruption interruption_;
};

} // namespace

AdjacencyBits AdjacencyAsBits(const AdjacencySets &adj)
{
    AdjacencyBits bits;
    for (size_t v = 0; v < adj.size(); ++v)
        bits[v] = PointBits::of(adj[v]);
    return bits;
}

std::optional<bool> ColouringExtends(const AdjacencySets &adj, const TPointSet &within,
                                     const std::array<quint16, kPointSlots> &colour, int colours,
                                     const std::function<bool()> &interrupted)
{
    return ColouringExtends(AdjacencyAsBits(adj), PointBits::of(within), colour, colours, interrupted);
}

std::optional<bool> ColouringExtends(const AdjacencyBits &adj, const PointBits &inside,
                                     const std::array<quint16, kPointSlots> &colour, int colours,
                                     const std::function<bool()> &interrupted,
                                     std::array<quint16, kPointSlots> *completion)
{
    // The solver works on point numbers: each uncoloured point's free colours and uncoloured
    // neighbours; the colour classes of the coloured points give the colours a point cannot take.
    const int classes = std::min(colours, 64);
    std::array<PointBits, 65> holders{};
    PointBits open;
    for (PointBits rest = inside.without(PointBits::single(0)); !rest.none();) {
        const int v = rest.takeFirst();
        const int c = colour[size_t(v)];
        if (c == 0)
            open.set(v);
        else if (c <= classes)
            holders[size_t(c)].set(v);
    }
    const std::uint64_t all = colours >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << colours) - 1;
    ExtensionSolver solver(interrupted);
    for (PointBits rest = open; !rest.none();) {
        const int v = rest.takeFirst();
        PointBits nb = adj[size_t(v)] & inside;
        nb.reset(v);
        nb.reset(0);
        std::uint64_t f = all;
        for (int c = 1; c <= classes; ++c)
            if (nb.meets(holders[size_t(c)]))
                f &= ~(std::uint64_t(1) << (c - 1));
        solver.setPoint(v, f, nb & open);
    }
    for (int c = 1; c <= classes; ++c)
        if (!holders[size_t(c)].none())
            solver.held |= std::uint64_t(1) << (c - 1);
    const std::optional<bool> extends = solver.solve(open);
    if (extends && *extends && completion) {
        *completion = colour;
        for (PointBits rest = open; !rest.none();) {
            const int v = rest.takeFirst();
            (*completion)[size_t(v)] = quint16(solver.colourOf(v));
        }
    }
    return extends;
}

std::optional<int> CliqueNumber(const AdjacencySets &adj, const TPointSet &within,
                                const std::function<bool()> &interrupted)
{
    return CliqueSolver(localGraph(adj, within), interrupted).solve();
}

std::optional<int> ChromaticNumber(const AdjacencySets &adj, const TPointSet &within, int lower, int upper,
                                   const std::function<bool()> &interrupted)
{
    return ColourSolver(localGraph(adj, within), std::max(lower, 1), upper, interrupted).solve();
}

bool SymmetricAdjacency(const AdjacencySets &adj, int n)
{
    PointBits points;
    for (int v = 1; v <= n; ++v)
        points.set(v);
    for (int v = 1; v <= n; ++v)
        for (PointBits near = PointBits::of(adj[size_t(v)]) & points; !near.none();) {
            const int w = near.takeFirst();
            if (w != v && !adj[size_t(w)].test(size_t(v)))
                return false;
        }
    return true;
}

} // namespace zelt
