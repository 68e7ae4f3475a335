#include "procedures/density_coloring.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/search/clique_candidates.h"
#include "procedures/search/clique_first_reach.h"
#include "procedures/search/colour_state_memo.h"
#include "procedures/search/exact_optimum.h"
#include "procedures/search/point_bits.h"
#include "procedures/procedure_run.h"
#include "procedures/pump_throttle.h"
#include "procedures/result_output.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace zelt {

namespace {

struct ModeTexts {
    QString title;
    QString found;   // the label of the answer
    QString stopped; // the label of the answer of a stopped run
};

const ModeTexts &modeTexts(DensityMode mode)
{
    static const std::array<ModeTexts, 4> texts = {{
        {QStringLiteral("Плотность "), QStringLiteral("Наибольший полный подграф (клика): "),
         QStringLiteral("Найденная последней максимальная клика: ")},
        {QStringLiteral("Неплотность "), QStringLiteral("Наибольшее независимое множество: "),
         QStringLiteral("Найденное последним независимое множество: ")},
        {QStringLiteral("Число вершинного покрытия "), QStringLiteral("Наименьшее вершинное покрытие: "),
         QStringLiteral("Не могу показать вершинное покрытие!")},
        {QStringLiteral("Хроматическое число "), QStringLiteral("Минимальная вершинная раскраска: "),
         QStringLiteral("Вершинная раскраска всего графа может не являться минимальной.\r\n"
                        "    Если есть двусвязные компоненты, раскраска может не завершиться!")},
    }};
    return texts[size_t(int(mode) - 1)];
}

// Adjacency of the colourings: an arc either way.
AdjacencySets eitherWayAdjacency(const GrafWithPtr &g)
{
    AdjacencySets adj{};
    for (int v = 1; v <= g.count(); ++v)
        for (const sp &node : g.lists[size_t(v)])
            if (g.isPoint(node.target) && node.target != v) {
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
            InvertSetMembers(adj[size_t(v)], n);
            adj[size_t(v)].reset(size_t(v));
        }
    }
    return adj;
}

// False when every point is a component of its own.
bool hasEdgeBetweenPoints(const GrafWithPtr &g)
{
    for (int v = 1; v <= g.count(); ++v)
        for (const sp &node : g.lists[size_t(v)])
            if (g.isPoint(node.target) && node.target != v)
                return true;
    return false;
}

struct BlockRecord {
    TPointSet set;
    std::vector<int> list;
    PointColourNumbers best{};
};

class DensitySearch {
public:
    DensitySearch(const GrafWithPtr &g, DensityMode mode, const SearchControl &control, ProgressGauge *gauge,
                  ColourCutCounts *counts)
        : g_(g), mode_(mode), n_(g.count()), pump_(control), gauge_(gauge), counts_(counts)
    {
    }

    DensityAnswer run()
    {
        if (!hasEdgeBetweenPoints(g_)) {
            noEdges();
            return answer_;
        }
        adj_ = workingAdjacency(g_, mode_);
        if (coloring())
            adjBits_ = AdjacencyAsBits(adj_);
        // A clique of the largest size cannot be beaten, so the search ends once it holds one. A
        // directed working graph's candidates are not its cliques: its search runs to the end.
        symmetric_ = coloring() || SymmetricAdjacency(adj_, n_);
        if (!coloring() && symmetric_) {
            TPointSet all;
            InvertSetMembers(all, n_);
            goal_ = CliqueNumber(adj_, all, interrupted_).value_or(0);
        }
        remaining_ = n_;
        for (int v = 1; v <= n_ && !ended(); ++v)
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
        if (bestSize_ == 0) {
            bestSize_ = 1;
            bestSet_.reset();
            bestSet_.set(1);
        }
        answer_.value = mode_ == DensityMode::PointCover ? n_ - bestSize_ : bestSize_;
        answer_.set = bestSet_;
        return answer_;
    }

private:
    bool coloring() const { return mode_ == DensityMode::Coloring; }
    // A point whose processed neighbours were all passed over (their degree below the best - 1) meets
    // no candidate, and the cliques through it would be lost: it starts a candidate of its own when
    // that can still beat the best. (The colouring passes over no point, and a directed working
    // graph's candidates are not its cliques.)
    bool lonePoints() const { return !coloring() && symmetric_; }
    void count(quint64 ColourCutCounts::*which)
    {
        if (counts_)
            ++(counts_->*which);
    }
    // The best clique has the largest size there is.
    bool settled() const { return goal_ > 0 && bestSize_ >= goal_; }
    bool ended() const { return pump_.stopped() || settled(); }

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

    void blockSearch(int v, int parent)
    {
        if (ended()) {
            stack_.Clear();
            return;
        }
        visited_[size_t(v)] = 1;
        num_[size_t(v)] = low_[size_t(v)] = counter_++;
        if (coloring() && adj_[size_t(v)].none()) {
            finalColours_[size_t(v)] = 1;
            return;
        }
        for (PointBits near = PointBits::of(adj_[size_t(v)]).without(PointBits::single(v)); !near.none();) {
            const int w = near.takeFirst();
            if (w > n_)
                break;
            if (ended()) {
                stack_.Clear();
                return;
            }
            if (!visited_[size_t(w)]) {
                stack_.Push(v);
                stack_.Push(w);
                blockSearch(w, v);
                if (ended()) {
                    stack_.Clear();
                    return;
                }
                low_[size_t(v)] = qMin(low_[size_t(v)], low_[size_t(w)]);
                if (low_[size_t(w)] >= num_[size_t(v)])
                    takeBlock(v, w);
            } else if (w != parent && num_[size_t(w)] < num_[size_t(v)]) {
                low_[size_t(v)] = qMin(low_[size_t(v)], num_[size_t(w)]);
            }
        }
    }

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
        for (int x = 1; x <= n_; ++x)
            if (inBlock.test(size_t(x)))
                block_.push_back(x);
        blockSet_ = inBlock;
        const int nb = int(block_.size());
        if (coloring()) {
            blocks_.push_back(BlockRecord{inBlock, block_, {}});
            blockGoal_ = 0;
            if (nb > 2) {
                // As for the whole network below: the block's search ends once it holds a clique of
                // the block's largest size.
                blockGoal_ = CliqueNumber(adj_, blockSet_, interrupted_).value_or(0);
                cliqueSearch();
            }
            colourBlock();
        } else if (nb > bestSize_) {
            cliqueSearch();
        }
    }

    // The block's points in the order the clique search takes them: its first point, then always the
    // first block point next to one taken.
    std::vector<int> takingOrder() const
    {
        const int a = block_.front();
        std::vector<int> order{a};
        PointBits left = PointBits::of(blockSet_);
        left.reset(a);
        PointBits reached = PointBits::of(adj_[size_t(a)]);
        for (;;) {
            const int b = (reached & left).first();
            if (b < 0)
                return order;
            order.push_back(b);
            left.reset(b);
            reached |= PointBits::of(adj_[size_t(b)]);
        }
    }

    // When each size is first reached, where that is certain without the candidate list.
    std::optional<CliqueReachPlan> reachPlan(const std::vector<int> &order)
    {
        if (!symmetric_ || order.size() != block_.size())
            return std::nullopt;
        const CliqueReachInput input{order, &adj_, coloring(), lonePoints(), remaining_,
                                     coloring() ? 0 : bestSize_, coloring() ? blockGoal_ : goal_};
        return PlanCliqueReach(input, interrupted_);
    }

    void cliqueSearch()
    {
        const int nb = int(block_.size());
        std::array<int, kPointSlots> deg{};
        for (const int v : block_)
            deg[size_t(v)] = int((adj_[size_t(v)] & blockSet_).count()) - (adj_[size_t(v)].test(size_t(v)) ? 1 : 0);
        // The cap: the largest k such that k block points have at least k - 1 neighbours there.
        std::vector<int> atLeast(size_t(nb) + 1, 0); // first the points of each degree
        for (const int v : block_)
            ++atLeast[size_t(std::clamp(deg[size_t(v)], 0, nb))];
        int cap = 1;
        for (int k = nb; k >= 1; --k) {
            // Then the points of degree k - 1 or more.
            atLeast[size_t(k - 1)] += atLeast[size_t(k)];
            if (atLeast[size_t(k - 1)] >= k) {
                cap = k;
                break;
            }
        }
        const int goal = coloring() ? blockGoal_ : goal_;
        const std::vector<int> order = takingOrder();
        const std::optional<CliqueReachPlan> plan = reachPlan(order);
        // The list runs until its best reaches listUntil; from there on the plan gives the best.
        const int listUntil = plan ? plan->listUntil : goal;
        const int a = order.front();
        CliqueCandidates candidates(a, 0.0, 0);
        bool listing = !plan || plan->listUntil > 0;
        int best = 0;
        TPointSet bestSet = candidates.bestSet();
        TPointSet processed;
        processed.set(size_t(a));
        --remaining_;
        for (size_t j = 1; j < order.size(); ++j) {
            const int b = order[j];
            processed.set(size_t(b));
            if (listing) {
                if ((coloring() || deg[size_t(b)] >= candidates.bestSize() - 1)
                    && candidates.extend(b, adj_, nullptr,
                                         CliqueCandidates::Rules{cap, remaining_, lonePoints(), listUntil}, pump_))
                    count(&ColourCutCounts::lonePointStarts);
                best = candidates.bestSize();
                bestSet = candidates.bestSet();
                listing = !plan || best < listUntil;
            } else {
                if (plan->mayStartOwn.test(int(j)))
                    count(&ColourCutCounts::lonePointStarts);
                if (!pump_.stopped() && plan->reachSize[j] > best) {
                    // (The list's walk asks for Stop before it reaches the candidate that grows.)
                    best = plan->reachSize[j];
                    bestSet = plan->reachSet[j];
                }
            }
            --remaining_;
            if (pump_.stopped())
                break;
            if (goal > 0 && best >= goal) {
                // The points the search would still have processed count as done for later blocks.
                remaining_ -= int(block_.size()) - CountSetMembers(processed & blockSet_, n_);
                break;
            }
            if (!coloring() && gauge_)
                gauge_->setPosition(CountSetMembers(processed, n_) * 100 / n_);
        }
        if (coloring() || best > bestSize_) {
            bestSize_ = best;
            bestSet_ = bestSet;
        }
    }

    // Only block points have colours while a block is coloured.
    bool adjacentColour(int a, int c) const
    {
        for (const int p : blockNear_[size_t(a)])
            if (colour_[size_t(p)] == c)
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
            blockNear_[size_t(v)].clear();
            for (const int p : block_)
                if (adj_[size_t(v)].test(size_t(p)))
                    blockNear_[size_t(v)].push_back(p);
        }
        blockBits_ = PointBits::of(blockSet_);
        const int m = pairs / 2;
        const double root = std::sqrt(double(qMax(0, 8 * (m - nb) + 9)));
        upper_ = qMin(RoundHalfEven((3.0 + root) / 2.0), maxDegree + 1);
        limit_ = 99;
        bestCount_ = 100;
        leastColours_.reset();
        memo_.clear();
        completionFound_ = ~quint64(0);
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
        visitedBlocks_.assign(blocks_.size(), 0);
        merge(int(blocks_.size()) - 1);
        colours_ = qMax(colours_, limit_);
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

    // True when a colouring was found and every one of its colours is held by a coloured point. The
    // colours a deeper point can take (below the best count) are then all held by the points
    // coloured now. No colour moves down below: the first to move would need a deeper point that,
    // back from its search, is the only holder of its loop's colour; until then it still holds that
    // colour and so does a point coloured now. So no point's colour ever differs from its loop's,
    // and no two colour classes merge. Lower is at least the highest colour in use, so it stays;
    // every colouring completed below uses the best count of colours, which is no better. The
    // search below would change nothing.
    bool everyBestColourHeld() const
    {
        if (bestCount_ >= 100)
            return false;
        return coloursUpTo(bestCount_).inside(heldColours());
    }

    // The colours the block's points hold (0 among them while one is uncoloured).
    PointBits heldColours() const
    {
        PointBits held;
        for (const int p : block_)
            held.set(colour_[size_t(p)]);
        return held;
    }

    // The colours 1 up to `top`.
    static PointBits coloursUpTo(int top)
    {
        PointBits colours;
        for (int c = 1; c <= top; ++c)
            colours.set(c);
        return colours;
    }

    // No when a colouring was found, the colours in use are 1 up to some top below the best count
    // with none missing, and the uncoloured points cannot be coloured with the colours below the
    // best count; Possible when they can; Unchecked otherwise (or when stopped). Below a state of
    // No the points coloured now keep their colours. A colour moves down only when a deeper point,
    // back from its search, is the only holder of its loop's colour c, and then only the colours
    // above c move. Take the first move that would reach a point coloured now: c is below the top.
    // Every move before it was above the top, so it left the colours up to the top alone; the
    // deeper point's colour is its loop's or one lowered by such a move, so it is c (a lowered one
    // was above the top, and a colour only falls). So it holds c with the point coloured now that
    // holds it, and nothing moves. Lower is at least the best count, above every colour tried, so
    // it stays. A colouring completed below would colour the rest with colours below the count.
    // A deeper point's colour may fall below its loop's (a deeper point took a lower colour that
    // nobody held and the colours above it moved down); the count that follows is then of the
    // loop's colour, and could move a class of colour above it onto that colour's holder. The
    // search never does so: on every network of up to seven points and on many random ones up to
    // fourteen, in every state met, each colour class after a move, the point taken back aside, is
    // one class before it, so every colouring completed is proper and none completes below. The search below would change
    // nothing.
    enum class BetterBelow { No, Possible, Unchecked };
    BetterBelow betterColouringBelow()
    {
        const int fewer = bestCount_ - 1;
        if (bestCount_ >= 100 || fewer > 64)
            return BetterBelow::Unchecked;
        PointBits held = heldColours();
        held.reset(0);
        const int top = held.none() ? 0 : held.last();
        // Colours above the count are not the check's to place.
        if (top > fewer || !coloursUpTo(top).inside(held))
            return BetterBelow::Unchecked;
        if (completionFits(fewer))
            return BetterBelow::Possible;
        const std::optional<bool> extends =
            ColouringExtends(adjBits_, blockBits_, colour_, fewer, interrupted_, &completion_);
        if (!extends)
            return BetterBelow::Unchecked;
        if (*extends)
            completionFound_ = improvements_;
        return *extends ? BetterBelow::Possible : BetterBelow::No;
    }

    // Whether the last colouring that completed a state checked since the best count last fell
    // completes the present one too, with its colours below `fewer` + 1 alone. It does when it
    // agrees with every coloured point, or with all but one point whose colour, like the one the
    // colouring gives it, no other coloured point holds: then the two colours swap in it.
    bool completionFits(int fewer)
    {
        if (completionFound_ != improvements_)
            return false;
        int differing = 0;
        for (const int p : block_) {
            const int c = colour_[size_t(p)];
            if (c == 0 || c == completion_[size_t(p)])
                continue;
            if (differing != 0 || c > fewer)
                return false;
            differing = p;
        }
        if (differing == 0)
            return true;
        const quint16 mine = colour_[size_t(differing)];
        const quint16 theirs = completion_[size_t(differing)];
        for (const int p : block_)
            if (p != differing && (colour_[size_t(p)] == mine || colour_[size_t(p)] == theirs))
                return false;
        for (const int p : block_) {
            quint16 &c = completion_[size_t(p)];
            if (c == mine)
                c = theirs;
            else if (c == theirs)
                c = mine;
        }
        return true;
    }

    // True when a free uncoloured point of the block sees every colour it could take (1 up to upper
    // and limit) on its neighbours. The colours a deeper point can take are all held by those
    // neighbours, so, as for every colour of the best held, no colour moves down below, no point's
    // colour differs from its loop's, and the point stays uncoloured: no colouring completes. Lower
    // is at least the highest colour in use, so it stays. The search below would leave every colour,
    // lower and the best as they are.
    bool someFreePointBlocked() const
    {
        const int most = qMin(upper_, limit_);
        if (most < 1)
            return false;
        // The points next to a holder of each colour up to `most`, those of every colour at last.
        std::array<PointBits, kPointSlots> nextTo;
        for (int c = 1; c <= most; ++c)
            nextTo[size_t(c)] = PointBits();
        for (const int p : block_) {
            const int c = colour_[size_t(p)];
            if (c >= 1 && c <= most)
                nextTo[size_t(c)] |= adjBits_[size_t(p)];
        }
        PointBits blocked = blockBits_;
        for (int c = 1; c <= most && !blocked.none(); ++c)
            blocked = blocked & nextTo[size_t(c)];
        for (PointBits rest = blocked; !rest.none();) {
            const int x = rest.takeFirst();
            if (!fixed_[size_t(x)] && !onPath_[size_t(x)] && colour_[size_t(x)] == 0)
                return true;
        }
        return false;
    }

    // The least number of colours of the block, worked out at the first call (0: interrupted).
    int leastColours()
    {
        if (!leastColours_) {
            // The block's largest clique was worked out before its clique search.
            const std::optional<int> clique =
                blockGoal_ > 0 ? std::optional<int>(blockGoal_) : CliqueNumber(adj_, blockSet_, interrupted_);
            const std::optional<int> least =
                clique ? ChromaticNumber(adj_, blockSet_, *clique, bestCount_, interrupted_) : std::nullopt;
            leastColours_ = least.value_or(0);
        }
        return *leastColours_;
    }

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

    void colourSearch(int v)
    {
        pump_.pump();
        if (pump_.stopped())
            return;
        onPath_[size_t(v)] = 1;
        if (everyBestColourHeld()) {
            count(&ColourCutCounts::everyBestColourHeld);
            return;
        }
        if (someFreePointBlocked()) {
            count(&ColourCutCounts::freePointBlocked);
            return;
        }
        const BetterBelow below = betterColouringBelow();
        if (below == BetterBelow::No) {
            count(&ColourCutCounts::noBetterColouring);
            return;
        }
        // A state from which a better colouring can still be completed is searched until one is
        // found, and that clears the memo, so the memo is kept only for the states not checked.
        if (below == BetterBelow::Possible) {
            searchFrom();
            return;
        }
        // The search below reads nothing but the colours, lower and the bounds that only a better
        // colouring changes; what it left of them from the same start the last time is what it
        // would leave again.
        QByteArray key = ColourStateMemo::key(block_, colour_, lower_);
        if (memo_.recall(key, block_, colour_, lower_)) {
            count(&ColourCutCounts::memoRecalls);
            return;
        }
        const quint64 improvementsBefore = improvements_;
        searchFrom();
        if (!pump_.stopped() && improvements_ == improvementsBefore)
            memo_.remember(std::move(key), block_, colour_, lower_);
    }

    void searchFrom()
    {
        const int nb = int(block_.size());
        quint64 improvementsSeen = improvements_;
        for (const int a : block_) {
            // Passing over a point that is not free changes nothing, so the stop is asked before
            // the free points only.
            if (fixed_[size_t(a)] || onPath_[size_t(a)] || colour_[size_t(a)] != 0)
                continue;
            if (pump_.stopped() || done_)
                break;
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
                        if (limit_ == cliqueSize_)
                            done_ = true;
                        if (largest > limit_)
                            renumberColours();
                        bestColour_ = colour_;
                        bestCount_ = limit_;
                        ++improvements_;
                        memo_.clear();
                        upper_ = bestCount_ - 1;
                        // Fewer colours than the block's least number cannot be found.
                        if (!done_ && bestCount_ == leastColours())
                            done_ = true;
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
                    if (holders == 1)
                        for (const int p : block_)
                            if (colour_[size_t(p)] > c)
                                --colour_[size_t(p)];
                    colour_[size_t(a)] = 0;
                    --coloured_;
                }
                // The rest of this loop is a search below the present state like the one checked
                // on entry, so the same checks and reasons apply; they are worth making again once a
                // better colouring has lowered the best count.
                if (improvements_ != improvementsSeen) {
                    improvementsSeen = improvements_;
                    if (done_)
                        continue;
                    if (everyBestColourHeld()) {
                        count(&ColourCutCounts::everyBestColourHeld);
                        return;
                    }
                    if (betterColouringBelow() == BetterBelow::No) {
                        count(&ColourCutCounts::noBetterAfterBetter);
                        return;
                    }
                }
            }
        }
    }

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
    AdjacencyBits adjBits_{};
    PointBits blockBits_;
    std::array<quint8, kPointSlots> visited_{};
    std::array<int, kPointSlots> num_{};
    std::array<int, kPointSlots> low_{};
    int counter_ = 1;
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
    // Each block point's neighbours in the block.
    std::array<std::vector<int>, kPointSlots> blockNear_;
    std::array<quint8, kPointSlots> fixed_{};
    std::array<quint8, kPointSlots> onPath_{};
    int upper_ = 0;
    int lower_ = 2;
    int limit_ = 99;
    int bestCount_ = 100;
    int coloured_ = 0;
    int cliqueSize_ = 0;
    bool done_ = false;
    std::optional<int> leastColours_;
    // A colouring with fewer colours than the best that completes a state checked after the
    // improvement numbered completionFound_ (none while that is not the present count).
    PointColourNumbers completion_{};
    quint64 completionFound_ = ~quint64(0);
    // The colours and lower each search start left, since the last better colouring.
    ColourStateMemo memo_;
    quint64 improvements_ = 0;
    ColourCutCounts *counts_;
    // The largest clique of a symmetric working graph (0: unknown), and (colouring) of the block.
    int goal_ = 0;
    int blockGoal_ = 0;
    bool symmetric_ = false;
    std::function<bool()> interrupted_ = [this] {
        pump_.pump();
        return pump_.stopped();
    };
    DensityAnswer answer_;
};

void markColouring(const PointColourNumbers &colours, int n, TResultMarks &marks, bool withClasses)
{
    for (int v = 1; v <= n; ++v) {
        const int c = colours[size_t(v)];
        if (c == 0)
            continue;
        marks.pointColours[size_t(v)] = qint32(ColourClassColour(c));
        if (withClasses)
            marks.pointClasses[size_t(v)] = quint16(c);
    }
}

int distinctColourCount(const PointColourNumbers &colours, int n)
{
    TMySet used(kMaxPoints);
    for (int v = 1; v <= n; ++v)
        used.Include(colours[size_t(v)]);
    return used.Count();
}

} // namespace

std::optional<QString> TrivialGraphRefusal(const GrafWithPtr &g)
{
    if (g.count() <= 1)
        return kTrivialGraphText;
    return std::nullopt;
}

DensityAnswer ComputeDensityCoverColoring(const GrafWithPtr &g, DensityMode mode, const SearchControl &control,
                                          ProgressGauge *gauge, ColourCutCounts *counts)
{
    return DensitySearch(g, mode, control, gauge, counts).run();
}

QStringList ColourTableLines(const PointColourNumbers &colours, int n)
{
    const QString pointsStart = kIndent + PadLeft(QStringLiteral("Вершина"), 7) + QStringLiteral("  ");
    const QString coloursStart = kIndent + PadLeft(QStringLiteral("Цвет"), 7) + QStringLiteral("  ");
    QStringList lines;
    QString points = pointsStart;
    QString row = coloursStart;
    for (int v = 1; v <= n; ++v) {
        points += PadLeft(QString::number(v), 4);
        row += PadLeft(QString::number(colours[size_t(v)]), 4);
        if (v % kColourTableBlock == 0 || v == n) {
            lines << points << row << QStringLiteral("  ");
            points = pointsStart;
            row = coloursStart;
        }
    }
    return lines;
}

Colour ColourClassColour(int colourNumber)
{
    if (colourNumber < 1 || colourNumber > int(ColorClassPalette.size()))
        return 0;
    return ColorClassPalette[size_t(colourNumber - 1)];
}

ProcedureAnswer<bool> CalcDensityCoverColoring(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                               const ResultSinkFactory &sinks, DensityMode mode,
                                               const DensityRunOptions &options)
{
    ClearResultMarks(marks);
    if (const std::optional<QString> refusal = TrivialGraphRefusal(g))
        return RefusedAnswer(*refusal);
    const ModeTexts &texts = modeTexts(mode);
    ResultRun run(g, fileName, sinks, RunKind::Stoppable);
    if (!run.ok())
        return run.answer(false);
    const int n = g.count();
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(texts.title);
        out.AddNetHeader(g);
        ShownGauge shown(options.gauge);
        SearchControl control = RunSearchControl(run);
        if (options.pump)
            control.pump = options.pump;
        DensityAnswer answer = ComputeDensityCoverColoring(g, mode, control, options.gauge);
        const bool stopped = answer.stopped;
        const bool coloring = mode == DensityMode::Coloring;
        if (!stopped) {
            out.AddLine(kIndent + texts.title + QStringLiteral("= ") + QString::number(answer.value));
            out.AddIndentedLine(texts.found);
            if (mode == DensityMode::PointCover)
                InvertSetMembers(answer.set, n);
        }
        const bool haveSet = CountSetMembers(answer.set, n) > 0;
        if (stopped && haveSet)
            out.AddIndentedLine(texts.stopped);
        const bool setShown = (!stopped && !coloring) || (stopped && haveSet && int(mode) <= 2);
        if (setShown)
            out.AddPointSet(answer.set, n, kNoWeight, 0);
        if (coloring && !stopped)
            out.AddLines(ColourTableLines(answer.colours, n));
        const bool partialColouring = coloring && stopped && answer.wholeColouringFound;
        if (partialColouring) {
            out.AddIndentedLine(QStringLiteral("Найдена раскраска. Число цветов в раскраске = ")
                                + QString::number(answer.value));
            out.AddLines(ColourTableLines(answer.colours, n));
        }
        if (stopped)
            out.AddLine(kProcedureStoppedLine);
        out.AddFooter();

        if (!coloring) {
            // A stopped cover has only an independent set to show, so it marks nothing.
            if (!stopped || mode != DensityMode::PointCover)
                for (int v = 1; v <= n; ++v)
                    if (answer.set.test(size_t(v))) {
                        marks.pointColours[size_t(v)] = qint32(kMarkedSetColour);
                        marks.pointClasses[size_t(v)] = kMarkedSetClass;
                    }
        } else if (!stopped || partialColouring) {
            if (answer.value > kMaxShownColours)
                run.warn(kTooManyColoursText);
            else
                markColouring(answer.colours, n, marks, false);
        }
    });
    return run.answer(true);
}

int QuickColoringPasses(int edges, int points)
{
    const double argument = qMax(0.0, 8.0 * edges - 4.0 * points + 1.0);
    return quint16(RoundHalfEven(std::sqrt(argument) / 2.0 + 3.0));
}

PointColourNumbers CalcQuickColours(const GrafWithPtr &g, int variant)
{
    const int n = g.count();
    const AdjacencySets adj = eitherWayAdjacency(g);
    PointColourNumbers colours{};
    if (n >= 1)
        colours[1] = 1;
    const int passes = variant == 1 ? 1 : QuickColoringPasses(CountEdges(g), n);
    for (int pass = 0; pass < passes; ++pass) {
        for (int v = 1; v <= n; ++v) {
            TMySet used(n + 1);
            for (int w = 1; w <= n; ++w)
                if (w != v && adj[size_t(v)].test(size_t(w)) && colours[size_t(w)] != 0)
                    used.Include(colours[size_t(w)]);
            int c = 1;
            while (used.Contains(c))
                ++c;
            colours[size_t(v)] = quint16(c);
        }
    }
    return colours;
}

ProcedureAnswer<bool> QuickColoring(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                    const ResultSinkFactory &sinks, int variant)
{
    ClearResultMarks(marks);
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(false);
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(QStringLiteral("Эвристическая раскраска ") + QString::number(variant));
        out.AddNetHeader(g);
        const int n = g.count();
        const PointColourNumbers colours = CalcQuickColours(g, variant);
        const int s = distinctColourCount(colours, n);
        out.AddLine(QStringLiteral("    Число цветов в раскраске = ") + QString::number(s));
        out.AddLine(QString());
        out.AddLine(QStringLiteral("    Вершинная раскраска :"));
        out.AddLines(ColourTableLines(colours, n));
        out.AddFooter();
        if (s <= kMaxShownColours)
            markColouring(colours, n, marks, true);
        else
            run.warn(kTooManyColoursText);
    });
    return run.answer(true);
}

QString CheckPointColoring(const GrafWithPtr &g)
{
    std::vector<Colour> distinct;
    int conflicts = 0;
    QString pairs;
    const auto note = [&](Colour c) {
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end())
            distinct.push_back(c);
    };
    for (int j = 1; j <= g.count(); ++j)
        for (const sp &node : g.lists[size_t(j)]) {
            const int t = node.target;
            if (!g.isPoint(t))
                continue;
            const Colour cj = g.points[size_t(j)].colour;
            const Colour ct = g.points[size_t(t)].colour;
            note(cj);
            note(ct);
            if (cj == ct && (g.header.kindCode == kDirectedKindCode || (g.header.kindCode == kUndirectedKindCode && j < t))) {
                ++conflicts;
                if (conflicts <= 5)
                    pairs += QStringLiteral("\r\n") + QString::number(j) + QStringLiteral(" и ") + QString::number(t);
            }
        }
    if (conflicts > 0) {
        QString text = QStringLiteral("Вершинная раскраска не является правильной.\r\nВершины c одинаковым цветом: ") + pairs;
        if (conflicts > 5)
            text += QStringLiteral("\r\nЕсть и другие пары вершин с одинаковым цветом");
        return text;
    }
    return QStringLiteral("Вершинная раскраска является правильной.\r\nЧисло цветов в раскраске = ")
           + QString::number(distinct.size());
}

} // namespace zelt
