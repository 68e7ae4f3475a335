/*
 * Looks for a largest clique, a largest independent set (as a clique of the inverted adjacency) or
 * a point colouring, one block at a time. run() settles a network without edges directly;
 * otherwise it builds the adjacency for the mode and walks it depth first, and blockSearch hands
 * each finished block to takeBlock. There cliqueSearch grows a list of cliques point by point. For
 * colourings, colourBlock then fixes that clique's colours, searches the rest by backtracking and
 * calls merge so that shared points agree. The clique search must come first, because bestSet_ and
 * bestSize_ carry its result into the colouring.
 */
#pragma once
// The search of density, undensity, point cover and point colouring, with its candidate list, as it
// was written before it ended at a clique of the largest size or a colouring with the least number
// of colours, and before the colour search passed over the states below which no colouring can
// complete. Kept word for word so that the tests can hold the present search to the same answers,
// also when stopped.

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/search/clique_candidates.h"
#include "procedures/density_coloring.h"
#include "procedures/pump_throttle.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <optional>
#include <vector>

namespace zelt::test::former {

namespace {

constexpr int kStepsPerPump = 10;

// Slot 0 is skipped because points are numbered from 1; without weights the sum is 0.
double setWeight(const TPointSet &set, const std::array<double, kPointSlots> *weights)
{
    if (!weights)
        return 0.0;
    double sum = 0.0;
    for (int v = 1; v < kPointSlots; ++v)
        if (set.test(size_t(v)))
            sum += (*weights)[size_t(v)];
    return sum;
}

// The cliques found so far among the points already taken. Extending a list only enlarges nodes or
// inserts new ones and never erases, so best_ stays valid, as std::list iterators survive
// insertions.
class CliqueCandidates {
public:
    using List = std::list<CliqueCandidate>;

    // How one extension walks the list.
    struct Rules {
        int cap = 0;                  // the walk ends after a candidate reaches this size; 0: no cap
        std::optional<int> remaining; // a new candidate needs its size + remaining > best - 1
        bool loneAfterHead = false;   // a b that meets no candidate starts {b} after the head
    };

    // A list of one candidate {a}; it is the best so far with size `bestSize`.
    CliqueCandidates(int a, double weight, int bestSize);

    // Extends the list with b (`adj` is the working graph, `weights` the point weights or null).
    // Each candidate visited is a step of `pump` (a pump every tenth); ends early at Stop.
    void extend(int b, const AdjacencySets &adj, const std::array<double, kPointSlots> *weights, const Rules &rules,
                PumpThrottle &pump);

    int bestSize() const { return bestSize_; }
    const TPointSet &bestSet() const { return best_->set; }
    List &nodes() { return nodes_; }

private:
    bool absorbed(const TPointSet &t, int size, double weight, const PumpThrottle &pump);

    List nodes_;
    // Points into nodes_ of this very object, so it must keep naming a node of that list; code
    // that erases through nodes() has to respect this.
    List::iterator best_;
    int bestSize_;
};

// cliqueSearch passes a bestSize of 0, so {a} alone does not count as a result: bestSize() stays 0
// until some point joins a candidate.
CliqueCandidates::CliqueCandidates(int a, double weight, int bestSize) : bestSize_(bestSize)
{
    CliqueCandidate first;
    first.set.set(size_t(a));
    first.size = 1;
    first.weight = weight;
    nodes_.push_back(first);
    best_ = nodes_.begin();
}

// Tells whether the list already covers t, so that no new node is needed: either a node holds all
// of t, or the first node lying inside t is overwritten with t. Further nodes inside t are left as
// they are. A stop during the scan gives false, and the caller then inserts t, which is harmless
// as its walk ends at the next test.
bool CliqueCandidates::absorbed(const TPointSet &t, int size, double weight, const PumpThrottle &pump)
{
    for (CliqueCandidate &node : nodes_) {
        if (pump.stopped())
            return false;
        if (LiesInside(t, node.set))
            return true;
        if (LiesInside(node.set, t)) {
            node.set = t;
            node.size = size;
            node.weight = weight;
            return true;
        }
    }
    return false;
}

// Each candidate wholly joined to b takes b in; one joined only in part stays and gives rise to a
// second candidate made of the joined points and b. The sets remain cliques because b is added
// only to points in its own neighbourhood. A point should be given once per list, as cliqueSearch
// does through its processed set.
void CliqueCandidates::extend(int b, const AdjacencySets &adj, const std::array<double, kPointSlots> *weights,
                              const Rules &rules, PumpThrottle &pump)
{
    const TPointSet &near = adj[size_t(b)];
    bool met = false;
    for (auto it = nodes_.begin(); it != nodes_.end() && !pump.stopped();) {
        pump.tick(kStepsPerPump);
        if (LiesInside(it->set, near)) {
            met = true;
            it->set.set(size_t(b));
            it->size += 1;
            if (weights)
                it->weight += (*weights)[size_t(b)];
            // Strictly larger, so among equal sizes the candidate that got there first remains the
            // best.
            if (it->size > bestSize_) {
                bestSize_ = it->size;
                best_ = it;
            }
            // No clique of the block can exceed the cap, so the other candidates need not be tried
            // with b. This ends the walk for this b only; cliqueSearch goes on with the next
            // point.
            if (rules.cap > 0 && it->size == rules.cap)
                break;
            ++it;
            continue;
        }
        // Example: candidate {1,2,3} and b = 4 joined to 2 and 3 only give common = {2,3} and t =
        // {2,3,4}, while {1,2,3} stays in the list.
        const TPointSet common = it->set & near;
        if (common.none()) {
            ++it;
            continue;
        }
        met = true;
        TPointSet t = common;
        t.set(size_t(b));
        // At least one point of the candidate was dropped before b was added, so t is no larger
        // than the candidate it came from. That is why neither the insertion nor absorbed has to
        // update bestSize_ or best_.
        const int size = int(t.count());
        // Example with a best size of 5: a t of size 2 with 3 points remaining passes, as 5 > 4;
        // with 2 remaining it is dropped, as 4 > 4 fails.
        const bool promising = !rules.remaining || size + *rules.remaining > bestSize_ - 1;
        const double weight = setWeight(t, weights);
        // The iterator moves onto the inserted node and the step below passes it, so t is not
        // visited again in this walk. A later node that absorbed enlarged to t may still be
        // visited; it yields the same t once more and is absorbed.
        if (promising && !absorbed(t, size, weight, pump))
            it = nodes_.insert(std::next(it), CliqueCandidate{t, size, weight});
        ++it;
    }
    if (rules.loneAfterHead && !met && !pump.stopped()) {
        CliqueCandidate lone;
        lone.set.set(size_t(b));
        lone.size = 1;
        lone.weight = weights ? (*weights)[size_t(b)] : 0.0;
        nodes_.insert(std::next(nodes_.begin()), lone);
    }
}

// Adjacency of the colourings: an arc either way.
AdjacencySets eitherWayAdjacency(const GrafWithPtr &g)
{
    AdjacencySets adj{};
    for (int v = 1; v <= g.count(); ++v)
        for (const sp &node : g.lists[size_t(v)])
            if (g.isPoint(node.target) && node.target != v) {
                // Both directions are set, so two points joined by a single arc conflict from
                // either end.
                adj[size_t(v)].set(node.target);
                adj[size_t(node.target)].set(size_t(v));
            }
    return adj;
}

AdjacencySets workingAdjacency(const GrafWithPtr &g, DensityMode mode)
{
    if (mode == DensityMode::Coloring)
        return eitherWayAdjacency(g);
    AdjacencySets adj{};
    const int n = g.count();
    for (int v = 1; v <= n; ++v) {
        for (const sp &node : g.lists[size_t(v)])
            if (g.isPoint(node.target) && node.target != v)
                adj[size_t(v)].set(node.target);
        if (mode == DensityMode::Undensity || mode == DensityMode::PointCover) {
            // v is not in its own set before the inversion, so inverting puts it in; it has to be
            // taken out again or v would count as its own neighbour.
            InvertSetMembers(adj[size_t(v)], n);
            adj[size_t(v)].reset(size_t(v));
        }
    }
    return adj;
}

// A finished block of a colouring: its points as a set and in ascending order, and the colour of
// each, indexed by point number. merge may still swap colours here after later blocks are found.
struct BlockRecord {
    TPointSet set;
    std::vector<int> list;
    PointColourNumbers best{};
};

// One search over one network. The numbering, the visited marks and the best answer are members
// that run() does not reset, so an object serves a single run, and the network must outlive it.
class DensitySearch {
public:
    DensitySearch(const GrafWithPtr &g, DensityMode mode, const SearchControl &control, ProgressGauge *gauge)
        : g_(g), mode_(mode), n_(g.count()), pump_(control), gauge_(gauge)
    {
    }

    DensityAnswer run()
    {
        // As many components as points means that no two points are joined, so there is no block
        // to search.
        if (CountComponents(g_).count == n_) {
            noEdges();
            return answer_;
        }
        adj_ = workingAdjacency(g_, mode_);
        remaining_ = n_;
        // Each unvisited point starts another component of the working adjacency. The root is
        // passed as its own parent, since it has none.
        for (int v = 1; v <= n_ && !pump_.stopped(); ++v)
            if (!visited_[size_t(v)])
                blockSearch(v, v);
        answer_.stopped = pump_.stopped();
        if (coloring()) {
            for (const BlockRecord &block : blocks_)
                for (const int x : block.list)
                    finalColours_[size_t(x)] = block.best[size_t(x)];
            answer_.value = colours_;
            answer_.colours = finalColours_;
            answer_.set = bestSet_;
            return answer_;
        }
        // No clique of two or more points was found, so a single point is the answer. In a
        // complete network of 4 points the inverted adjacency is empty: the independent set has
        // size 1 and the point cover 4 - 1 = 3.
        if (bestSize_ == 0) {
            bestSize_ = 1;
            bestSet_.reset();
            bestSet_.set(1);
        }
        // The points outside an independent set cover every edge, so the cover's size is the rest
        // of the n_ points. The set handed back is the independent set itself, not the cover.
        answer_.value = mode_ == DensityMode::PointCover ? n_ - bestSize_ : bestSize_;
        answer_.set = bestSet_;
        return answer_;
    }

private:
    bool coloring() const { return mode_ == DensityMode::Coloring; }

    void noEdges()
    {
        switch (mode_) {
        case DensityMode::Density:
            answer_.value = 1;
            answer_.set.set(1);
            break;
        case DensityMode::Undensity:
            answer_.value = n_;
            InvertSetMembers(answer_.set, n_);
            break;
        case DensityMode::PointCover:
            // The independent set is every point, so the cover is empty.
            answer_.value = 0;
            InvertSetMembers(answer_.set, n_);
            break;
        case DensityMode::Coloring:
            answer_.value = 1;
            for (int v = 1; v <= n_; ++v)
                answer_.colours[size_t(v)] = 1;
            answer_.wholeColouringFound = true;
            break;
        }
    }

    // Depth-first walk that splits the network into blocks. num_ is the order of first visits and
    // low_ the smallest such number found reachable from the point's subtree. Only the pairs by
    // which a point is first entered are stacked; that is enough, because takeBlock needs the
    // points of a block, not its edges.
    void blockSearch(int v, int parent)
    {
        if (pump_.stopped()) {
            stack_.Clear();
            return;
        }
        visited_[size_t(v)] = 1;
        num_[size_t(v)] = low_[size_t(v)] = counter_++;
        // A point without neighbours belongs to no block, so no block record would ever give it a
        // colour; it gets colour 1 here.
        if (coloring() && adj_[size_t(v)].none()) {
            finalColours_[size_t(v)] = 1;
            return;
        }
        for (int w = 1; w <= n_; ++w) {
            if (w == v || !adj_[size_t(v)].test(size_t(w)))
                continue;
            if (pump_.stopped()) {
                stack_.Clear();
                return;
            }
            if (!visited_[size_t(w)]) {
                stack_.Push(v);
                stack_.Push(w);
                blockSearch(w, v);
                // Must come before the block test: after a stop low_ may be incomplete and the
                // stack is empty, so no block may be taken from them.
                if (pump_.stopped()) {
                    stack_.Clear();
                    return;
                }
                low_[size_t(v)] = qMin(low_[size_t(v)], low_[size_t(w)]);
                // Nothing below w reaches above v, so v closes a block: the stacked pairs down to
                // (v, w) are its points. v itself may appear again in other blocks.
                if (low_[size_t(w)] >= num_[size_t(v)])
                    takeBlock(v, w);
            } else if (w != parent && num_[size_t(w)] < num_[size_t(v)]) {
                low_[size_t(v)] = qMin(low_[size_t(v)], num_[size_t(w)]);
            }
        }
    }

    // Pops pairs in reverse order of pushing, so the later point comes off first, until the pair
    // that entered w from v.
    void takeBlock(int v, int w)
    {
        TPointSet inBlock;
        while (!stack_.IsEmpty()) {
            const int second = stack_.Top();
            stack_.Pop();
            const int first = stack_.Top();
            stack_.Pop();
            inBlock.set(size_t(first));
            inBlock.set(size_t(second));
            if ((first == v && second == w) || (first == w && second == v))
                break;
        }
        block_.clear();
        // Collected by rising number, which gives the searches a fixed order and makes
        // block_.front() the lowest point.
        for (int x = 1; x <= n_; ++x)
            if (inBlock.test(size_t(x)))
                block_.push_back(x);
        blockSet_ = inBlock;
        const int nb = int(block_.size());
        if (coloring()) {
            blocks_.push_back(BlockRecord{inBlock, block_, {}});
            if (nb > 2)
                cliqueSearch();
            colourBlock();
        } else if (nb > bestSize_) {
            // A clique has at most as many points as its block, so a block no larger than the best
            // clique cannot improve it.
            cliqueSearch();
        }
    }

    // Starts at the block's lowest point and repeatedly takes the lowest untaken point next to one
    // already taken, extending the candidate list with each.
    void cliqueSearch()
    {
        const int nb = int(block_.size());
        std::array<int, kPointSlots> deg{};
        for (const int v : block_)
            deg[size_t(v)] = int((adj_[size_t(v)] & blockSet_).count()) - (adj_[size_t(v)].test(size_t(v)) ? 1 : 0);
        // Upper bound on the clique size: a clique of k points needs k points of degree k - 1 or
        // more. For four points with one edge missing the degrees are 3, 3, 2, 2; k = 4 finds only
        // two points, k = 3 finds four, so cap is 3.
        int cap = 1;
        for (int k = nb; k >= 1; --k) {
            int enough = 0;
            for (const int v : block_)
                if (deg[size_t(v)] >= k - 1)
                    ++enough;
            if (enough >= k) {
                cap = k;
                break;
            }
        }
        const int a = block_.front();
        CliqueCandidates candidates(a, 0.0, 0);
        TPointSet processed;
        processed.set(size_t(a));
        TPointSet reached = adj_[size_t(a)];
        --remaining_;
        for (;;) {
            int b = 0;
            for (const int x : block_)
                if (reached.test(size_t(x)) && !processed.test(size_t(x))) {
                    b = x;
                    break;
                }
            if (b == 0)
                break;
            processed.set(size_t(b));
            reached |= adj_[size_t(b)];
            // A point of degree d lies in cliques of at most d + 1 points, so with a best size of
            // 4 a point of degree 2 is passed over. Its neighbours were added to reached just
            // before, so the growth still gets past it.
            if (coloring() || deg[size_t(b)] >= candidates.bestSize() - 1)
                candidates.extend(b, adj_, nullptr, CliqueCandidates::Rules{cap, remaining_, false}, pump_);
            --remaining_;
            if (pump_.stopped())
                break;
            if (!coloring() && gauge_)
                gauge_->setPosition(CountSetMembers(processed, n_) * 100 / n_);
        }
        // For colourings the result replaces that of the block before even when it is smaller,
        // because colourBlock needs a clique of the present block.
        if (coloring() || candidates.bestSize() > bestSize_) {
            bestSize_ = candidates.bestSize();
            bestSet_ = candidates.bestSet();
        }
    }

    bool adjacentColour(int a, int c) const
    {
        const TPointSet &near = adj_[size_t(a)];
        // Scanning all points is enough to stay within the block, as colour_ is cleared before
        // each block and then filled only with its points.
        for (int p = 1; p <= n_; ++p)
            if (near.test(size_t(p)) && colour_[size_t(p)] == c)
                return true;
        return false;
    }

    void colourBlock()
    {
        const int nb = int(block_.size());
        int pairs = 0;
        int maxDegree = 0;
        for (const int v : block_) {
            const int d = int((adj_[size_t(v)] & blockSet_).count());
            pairs += d;
            maxDegree = qMax(maxDegree, d);
        }
        // Each edge was counted from both ends. Two upper bounds on the colours follow, one from
        // edges and points and one from the largest degree. For a cycle of 5 points, m - nb = 0
        // gives (3 + 3) / 2 = 3 and the degrees give 2 + 1 = 3.
        const int m = pairs / 2;
        const double root = std::sqrt(double(qMax(0, 8 * (m - nb) + 9)));
        upper_ = qMin(RoundHalfEven((3.0 + root) / 2.0), maxDegree + 1);
        limit_ = 99;
        // Stands for no whole colouring yet; the test for complete below relies on it.
        bestCount_ = 100;
        coloured_ = 0;
        lower_ = 2;
        done_ = false;
        colour_.fill(0);
        bestColour_.fill(0);
        fixed_.fill(0);
        onPath_.fill(0);
        bool complete = true;
        const int x = block_.front();
        if (nb == 2 && adj_[size_t(x)].test(size_t(block_[1]))) {
            const int y = block_[1];
            colour_[size_t(x)] = bestColour_[size_t(x)] = 1;
            colour_[size_t(y)] = bestColour_[size_t(y)] = 2;
            fixed_[size_t(x)] = fixed_[size_t(y)] = 1;
            limit_ = 2;
        } else {
            // The clique's points need different colours in any colouring, so they get 1, 2, ...
            // and stay fixed. Its size is also the least number of colours possible, which lets
            // the search end early.
            lower_ = bestSize_;
            cliqueSize_ = bestSize_;
            int c = 0;
            for (int p = 1; p <= n_; ++p)
                if (bestSet_.test(size_t(p))) {
                    ++c;
                    colour_[size_t(p)] = bestColour_[size_t(p)] = quint16(c);
                    fixed_[size_t(p)] = 1;
                }
            coloured_ = c;
            // The whole block is a clique, so its fixed colours are already the full colouring.
            if (LiesInside(blockSet_, bestSet_)) {
                limit_ = bestCount_ = bestSize_;
            } else {
                const auto start = std::find_if(block_.begin(), block_.end(), [&](int p) { return fixed_[size_t(p)] != 0; });
                if (start != block_.end())
                    colourSearch(*start);
                complete = bestCount_ < 100;
            }
        }
        BlockRecord &record = blocks_.back();
        for (const int p : block_)
            record.best[size_t(p)] = bestColour_[size_t(p)];
        colouredPoints_ |= blockSet_;
        if (gauge_)
            gauge_->setPosition(CountSetMembers(colouredPoints_, n_) * 100 / n_);
        // The marks are cleared for every merge, since the new block may force colour swaps in
        // blocks merged earlier.
        visitedBlocks_.assign(blocks_.size(), 0);
        merge(int(blocks_.size()) - 1);
        // Blocks meet in single points and their colours can be swapped to agree, so the network
        // needs as many colours as its most demanding block.
        colours_ = qMax(colours_, limit_);
        // Written for each block, so it ends up true only when one block holds all n_ points and
        // its colouring was completed.
        answer_.wholeColouringFound = complete && nb == n_;
    }

    int distinctColours(int *largest) const
    {
        TPointSet used;
        *largest = 0;
        for (int p = 1; p <= n_; ++p)
            if (colour_[size_t(p)] != 0) {
                used.set(colour_[size_t(p)]);
                *largest = qMax(*largest, int(colour_[size_t(p)]));
            }
        return int(used.count());
    }

    // Closes gaps while keeping the order: colours 1, 2, 5 become 1, 2, 3. Entry 0 of newNumber
    // stays 0, so uncoloured points remain uncoloured.
    void renumberColours()
    {
        std::array<quint16, kPointSlots> newNumber{};
        quint16 next = 0;
        for (int c = 1; c < kPointSlots; ++c)
            for (int p = 1; p <= n_; ++p)
                if (colour_[size_t(p)] == c) {
                    newNumber[size_t(c)] = ++next;
                    break;
                }
        for (int p = 1; p <= n_; ++p)
            colour_[size_t(p)] = newNumber[colour_[size_t(p)]];
    }

    // Backtracking step: gives each free point in turn a permitted colour and recurses from it.
    // The colour and the count are undone after each try; on a stop they are left, as bestColour_
    // holds its own copy of the best colouring.
    void colourSearch(int v)
    {
        pump_.pump();
        if (pump_.stopped())
            return;
        onPath_[size_t(v)] = 1;
        const int nb = int(block_.size());
        for (const int a : block_) {
            if (pump_.stopped() || done_)
                break;
            if (fixed_[size_t(a)] || onPath_[size_t(a)] || colour_[size_t(a)] != 0)
                continue;
            // At most one colour beyond lower_ is opened, since unused colours are
            // interchangeable. upper_ is read afresh each time, so once a colouring with 4 colours
            // is found deeper down, only colours up to 3 are tried.
            for (int c = 1; c <= lower_ + 1 && c <= upper_ && !done_; ++c) {
                if (c > limit_ || adjacentColour(a, c))
                    continue;
                colour_[size_t(a)] = quint16(c);
                ++coloured_;
                if (c == lower_ + 1)
                    lower_ = c;
                if (coloured_ == nb) {
                    int largest = 0;
                    limit_ = distinctColours(&largest);
                    if (limit_ < bestCount_) {
                        // No colouring can use fewer colours than the clique has points, so the
                        // whole search for this block ends.
                        if (limit_ == cliqueSize_)
                            done_ = true;
                        if (largest > limit_)
                            renumberColours();
                        bestColour_ = colour_;
                        bestCount_ = limit_;
                        upper_ = bestCount_ - 1;
                    }
                    colour_[size_t(a)] = 0;
                    --coloured_;
                } else {
                    colourSearch(a);
                    if (pump_.stopped())
                        return;
                    onPath_[size_t(a)] = 0;
                    int holders = 0;
                    for (const int p : block_)
                        if (colour_[size_t(p)] == c)
                            ++holders;
                    // The point alone held c, so taking its colour away would leave a gap; higher
                    // colours move down by one, 5 becoming 4 when c is 4. The fixed clique is not
                    // touched: its points hold the lowest colours, so a sole holder's c lies above
                    // them.
                    if (holders == 1)
                        for (const int p : block_)
                            if (colour_[size_t(p)] > c)
                                --colour_[size_t(p)];
                    colour_[size_t(a)] = 0;
                    --coloured_;
                }
            }
        }
    }

    // Brings the blocks around block h into agreement with it. In a neighbour whose shared point
    // differs, the two colours are swapped throughout, which keeps its colouring proper: with 2
    // there and 1 in h, all its 2s become 1 and its 1s become 2. That block's own neighbours may
    // now disagree, hence the recursion; the marks keep it from returning to h.
    void merge(int h)
    {
        visitedBlocks_[size_t(h)] = 1;
        for (size_t j = 0; j < blocks_.size(); ++j) {
            if (int(j) == h || visitedBlocks_[j])
                continue;
            const TPointSet shared = blocks_[j].set & blocks_[size_t(h)].set;
            if (shared.none())
                continue;
            int x = 1;
            while (!shared.test(size_t(x)))
                ++x;
            const quint16 mine = blocks_[j].best[size_t(x)];
            const quint16 theirs = blocks_[size_t(h)].best[size_t(x)];
            if (mine == theirs)
                continue;
            for (const int p : blocks_[j].list) {
                quint16 &c = blocks_[j].best[size_t(p)];
                if (c == mine)
                    c = theirs;
                else if (c == theirs)
                    c = mine;
            }
            merge(int(j));
        }
    }

    const GrafWithPtr &g_;
    DensityMode mode_;
    int n_;
    PumpThrottle pump_;
    ProgressGauge *gauge_;
    AdjacencySets adj_{};
    std::array<quint8, kPointSlots> visited_{};
    std::array<int, kPointSlots> num_{};
    std::array<int, kPointSlots> low_{};
    int counter_ = 1;
    // Starts at n_ and falls by one for each point cliqueSearch takes; it runs on from block to
    // block.
    int remaining_ = 0;
    TPointStack stack_;
    std::vector<int> block_;
    TPointSet blockSet_;
    int bestSize_ = 0;
    TPointSet bestSet_;
    // Colouring.
    std::vector<BlockRecord> blocks_;
    std::vector<quint8> visitedBlocks_;
    PointColourNumbers finalColours_{};
    TPointSet colouredPoints_;
    int colours_ = 0;
    PointColourNumbers colour_{};
    PointColourNumbers bestColour_{};
    std::array<quint8, kPointSlots> fixed_{};
    std::array<quint8, kPointSlots> onPath_{};
    int upper_ = 0;
    // The highest colour opened so far in this block; colourSearch raises it and does not lower it
    // when backing out.
    int lower_ = 2;
    int limit_ = 99;
    int bestCount_ = 100;
    int coloured_ = 0;
    int cliqueSize_ = 0;
    bool done_ = false;
    DensityAnswer answer_;
};

} // namespace

// Without a gauge the search reports no progress; stops still come through the control.
inline DensityAnswer ComputeDensityCoverColoring(const GrafWithPtr &g, DensityMode mode, const SearchControl &control)
{
    return DensitySearch(g, mode, control, nullptr).run();
}

} // namespace zelt::test::former
