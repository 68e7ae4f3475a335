#include "algorithms/euler_hamilton.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/connectivity.h"
#include "algorithms/path_report.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace tavmap {

namespace {

using Outcome = Walk::Outcome;

// The splice walk over work copies of the lists: the part of the working sequence from the cursor on
// is kept as a stack (its top is the cursor), since nothing before the cursor is read again.
std::vector<int> SpliceWalk(std::vector<std::vector<int>> lists, int start)
{
    std::vector<int> output;
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int v = stack.back();
        if (lists[v].empty()) {
            output.push_back(v);
            stack.pop_back();
            continue;
        }
        const int w = lists[v].back();
        lists[v].pop_back();
        auto &back = lists[w];
        back.erase(std::find(back.begin(), back.end(), v));
        stack.push_back(w);
    }
    return output;
}

// The oriented search: pair states over the listed arcs and the arcs left out of each vertex.
class OrientedEuler {
public:
    OrientedEuler(const ListedArcs &arcs, bool cycle, AlgorithmHost &host)
        : arcs_(arcs), n_(arcs.vertexCount()), cycle_(cycle), pump_(host), open_(size_t(n_ + 1) * (n_ + 1), 0),
          outLeft_(size_t(n_) + 1, 0), seen_(size_t(n_) + 1, 0)
    {
        for (int v = 1; v <= n_; ++v)
            for (int w : arcs.heads(v)) {
                open_[Pair(v, w)] = 1;
                ++outLeft_[v];
                ++left_;
            }
    }

    Walk Run()
    {
        Walk walk;
        int start = 0;
        for (int s = 1; s <= n_ && start == 0 && !pump_.stopped(); ++s)
            if (CanStartAt(s))
                start = s;
        if (pump_.stopped())
            walk.outcome = Outcome::Stopped;
        if (start == 0 || pump_.stopped())
            return walk;
        walk.vertices.push_back(start);
        for (int a = start; left_ > 0;) {
            int next = 0;
            for (int w : arcs_.heads(a)) {
                if (!open_[Pair(a, w)])
                    continue;
                Take(a, w);
                if (CanGoOn(a, w)) {
                    next = w;
                    break;
                }
                Untake(a, w);
                if (pump_.stopped())
                    break;
            }
            if (pump_.stopped()) {
                walk.outcome = Outcome::Stopped;
                return walk;
            }
            if (next == 0)
                return walk; // cannot happen from a start that can walk every arc
            walk.vertices.push_back(next);
            a = next;
        }
        walk.outcome = Outcome::Found;
        return walk;
    }

private:
    size_t Pair(int a, int b) const { return size_t(a) * (n_ + 1) + b; }
    void Take(int a, int w)
    {
        open_[Pair(a, w)] = 0;
        --outLeft_[a];
        --left_;
    }
    void Untake(int a, int w)
    {
        open_[Pair(a, w)] = 1;
        ++outLeft_[a];
        ++left_;
    }

    // Whether every arc can be walked in one walk from s (back at s for a cycle): the degrees balance
    // for such a walk and every arc is reachable from s.
    bool CanStartAt(int s)
    {
        if (left_ == 0)
            return true;
        std::vector<int> balance(size_t(n_) + 1, 0);
        for (int v = 1; v <= n_; ++v)
            for (int w : arcs_.heads(v)) {
                ++balance[v];
                --balance[w];
            }
        int plus = 0, minus = 0;
        for (int v = 1; v <= n_; ++v) {
            if (balance[v] == 0)
                continue;
            if (cycle_ || std::abs(balance[v]) > 1)
                return false;
            if (balance[v] == 1) {
                if (v != s)
                    return false;
                ++plus;
            } else {
                ++minus;
            }
        }
        if (plus != minus)
            return false;
        Reach(s, 0);
        for (int v = 1; v <= n_; ++v)
            if (!seen_[v] && (outLeft_[v] > 0 || balance[v] != 0))
                return false;
        return seen_[s] && outLeft_[s] > 0;
    }

    // After taking a -> w from a state where the arcs left could be walked from a: they can be walked
    // from w exactly when a has no arc left or w still reaches a (every arc left was reachable from
    // a, through w or through a's other arcs).
    bool CanGoOn(int a, int w)
    {
        if (outLeft_[a] == 0 || open_[Pair(w, a)])
            return true;
        return Reach(w, a);
    }

    // Marks the vertices reached from `from` over the arcs left; true as soon as `target` is reached.
    bool Reach(int from, int target)
    {
        std::fill(seen_.begin(), seen_.end(), 0);
        std::vector<int> queue{from};
        seen_[from] = 1;
        for (size_t k = 0; k < queue.size(); ++k) {
            const int u = queue[k];
            for (int w : arcs_.heads(u)) {
                if (!open_[Pair(u, w)] || seen_[w])
                    continue;
                if (w == target)
                    return true;
                if (pump_.Step())
                    return false;
                seen_[w] = 1;
                queue.push_back(w);
            }
        }
        return false;
    }

    const ListedArcs &arcs_;
    int n_;
    bool cycle_;
    StepPump pump_;
    std::vector<std::uint8_t> open_; // 1: a listed arc not walked yet
    std::vector<int> outLeft_;
    std::vector<std::uint8_t> seen_;
    int left_ = 0;
};

// A set of vertices 0..n as a bit row.
class VertexSet {
public:
    explicit VertexSet(int n = 0) : words_(size_t(n) / 64 + 1, 0) {}
    void Add(int v) { words_[size_t(v) / 64] |= std::uint64_t(1) << (v % 64); }
    void Remove(int v) { words_[size_t(v) / 64] &= ~(std::uint64_t(1) << (v % 64)); }
    bool Has(int v) const { return (words_[size_t(v) / 64] >> (v % 64)) & 1U; }
    void Clear() { std::fill(words_.begin(), words_.end(), 0); }
    bool Empty() const
    {
        return std::all_of(words_.begin(), words_.end(), [](std::uint64_t w) { return w == 0; });
    }
    // Members of both this and `other`.
    int CountIn(const VertexSet &other) const
    {
        int count = 0;
        for (size_t i = 0; i < words_.size(); ++i)
            count += std::popcount(words_[i] & other.words_[i]);
        return count;
    }
    bool Meets(const VertexSet &other) const
    {
        for (size_t i = 0; i < words_.size(); ++i)
            if (words_[i] & other.words_[i])
                return true;
        return false;
    }
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (size_t i = 0; i < words_.size(); ++i)
            for (std::uint64_t w = words_[i]; w; w &= w - 1)
                visit(int(i * 64) + std::countr_zero(w));
    }
    std::vector<std::uint64_t> &words() { return words_; }
    const std::vector<std::uint64_t> &words() const { return words_; }

private:
    std::vector<std::uint64_t> words_;
};

// Whether a Hamilton cycle (or chain) of a non-oriented graph is impossible from the start: a vertex
// of degree below 2 (chain: more than two of degree 1), a graph that is not connected, or (cycle) a
// cut vertex. For 3 vertices or more.
bool HamiltonImpossible(const std::vector<VertexSet> &next, int n, bool cycle)
{
    int ends = 0;
    for (int v = 1; v <= n; ++v) {
        const int degree = next[size_t(v)].CountIn(next[size_t(v)]);
        if (degree == 0 || (cycle && degree < 2))
            return true;
        ends += degree == 1;
    }
    if (ends > 2)
        return true;
    // Depth-first numbering with low points: disconnected or, for a cycle, a cut vertex.
    std::vector<int> order(size_t(n) + 1, 0), low(size_t(n) + 1, 0), parent(size_t(n) + 1, 0);
    std::vector<std::pair<int, int>> stack{{1, 0}}; // vertex, next neighbour to look at
    int counter = 0, rootChildren = 0;
    order[1] = low[1] = ++counter;
    bool cut = false;
    while (!stack.empty()) {
        auto &[v, from] = stack.back();
        int w = from;
        while (w <= n && (!next[size_t(v)].Has(w) || w == parent[size_t(v)]))
            ++w;
        if (w <= n) {
            from = w + 1;
            if (order[size_t(w)] == 0) {
                parent[size_t(w)] = v;
                order[size_t(w)] = low[size_t(w)] = ++counter;
                rootChildren += v == 1;
                stack.push_back({w, 1});
            } else {
                low[size_t(v)] = std::min(low[size_t(v)], order[size_t(w)]);
            }
            continue;
        }
        const int done = v;
        stack.pop_back();
        if (!stack.empty()) {
            const int p = stack.back().first;
            low[size_t(p)] = std::min(low[size_t(p)], low[size_t(done)]);
            if (p != 1 && low[size_t(done)] >= order[size_t(p)])
                cut = true;
        }
    }
    if (counter < n)
        return true;
    return cycle && (cut || rootChildren > 1);
}

class HamiltonSearch {
public:
    HamiltonSearch(const ListedArcs &arcs, bool cycle, AlgorithmHost &host)
        : arcs_(arcs), n_(arcs.vertexCount()), cycle_(cycle), pump_(host), visited_(size_t(n_) + 1, 0)
    {
        // The cuts below reason about a non-oriented graph (every arc listed both ways) of 3 vertices
        // or more; any other graph is searched branch by branch to the end.
        next_.assign(size_t(n_) + 1, VertexSet(n_));
        bool symmetric = n_ >= 3;
        for (int v = 1; v <= n_; ++v)
            for (int w : arcs_.heads(v)) {
                symmetric = symmetric && w != v;
                if (w != v)
                    next_[size_t(v)].Add(w);
            }
        for (int v = 1; v <= n_ && symmetric; ++v)
            next_[size_t(v)].ForEach([&](int w) { symmetric = symmetric && next_[size_t(w)].Has(v); });
        cut_ = symmetric;
        if (cut_)
            TwoColour();
        order_.assign(size_t(n_) + 1, 0);
        low_.assign(size_t(n_) + 1, 0);
        last_.assign(size_t(n_) + 1, 0);
        parent_.assign(size_t(n_) + 1, 0);
        rest_.assign(size_t(n_) + 1, VertexSet(n_));
        forced_.assign(size_t(n_) + 1, {-1, -1});
        forcedCount_.assign(size_t(n_) + 1, 0);
        kept_.assign(size_t(n_) + 1, 0);
        group_.assign(size_t(n_) + 1, 0);
        groupSize_.assign(size_t(n_) + 1, 0);
    }

    Walk Run()
    {
        Walk walk;
        if (cut_ && HamiltonImpossible(next_, n_, cycle_))
            return walk;
        for (int s = 1; s <= n_; ++s) {
            std::fill(visited_.begin(), visited_.end(), 0);
            visited_[s] = 1;
            free_ = VertexSet(n_);
            for (int v = 1; v <= n_; ++v)
                if (v != s)
                    free_.Add(v);
            start_ = s;
            left_ = cycle_ ? n_ : n_ - 1;
            path_.clear();
            if (Step(s)) {
                walk.outcome = Outcome::Found;
                walk.vertices = path_;
                return walk;
            }
            if (pump_.stopped()) {
                walk.outcome = Outcome::Stopped;
                return walk;
            }
            // A cycle from any start passes through vertex 1, so the search from 1 has seen it.
            if (cycle_)
                break;
        }
        return walk;
    }

private:
    // Depth at most n + 1.
    bool Step(int a)
    {
        path_.push_back(a);
        if (left_ == 0 && (!cycle_ || a == start_))
            return true;
        if (cut_ && CannotComplete(a)) {
            path_.pop_back();
            return false;
        }
        for (int w : arcs_.heads(a)) {
            const bool closes = cycle_ && left_ == 1 && w == start_;
            if (visited_[w] && !closes)
                continue;
            if (pump_.Step())
                return false;
            --left_;
            visited_[w] = 1;
            free_.Remove(w);
            if (Step(w))
                return true;
            if (pump_.stopped())
                return false;
            ++left_;
            if (!closes) {
                visited_[w] = 0;
                free_.Add(w);
            }
        }
        path_.pop_back();
        return false;
    }

    // True when no completion of the path ending at `a` visits every free vertex. A cycle's
    // completion a, u1, ..., uk, start gives every free vertex two neighbours among the free ones,
    // a and the start; a chain's a, u1, ..., uk gives all but uk two among the free ones and a, and
    // uk one. Either way the free vertices hold the path u1 ... uk, so they are connected.
    bool CannotComplete(int a)
    {
        if (free_.Empty())
            return false;
        VertexSet around = free_;
        around.Add(a);
        if (cycle_)
            around.Add(start_);
        if (!next_[size_t(a)].Meets(free_) || (cycle_ && !next_[size_t(start_)].Meets(free_)))
            return true;
        int single = 0;
        bool dead = false;
        free_.ForEach([&](int u) {
            const int count = next_[size_t(u)].CountIn(around);
            if (count == 0 || (count == 1 && (cycle_ || ++single > 1)))
                dead = true;
        });
        if (dead || WrongSides(a))
            return true;
        // The free vertices reached from the lowest one through free vertices.
        reached_ = VertexSet(n_);
        int first = 0;
        free_.ForEach([&](int u) {
            if (first == 0)
                first = u;
        });
        reached_.Add(first);
        queue_.assign(1, first);
        for (size_t i = 0; i < queue_.size(); ++i) {
            const auto &row = next_[size_t(queue_[i])].words();
            for (size_t k = 0; k < row.size(); ++k) {
                std::uint64_t fresh = row[k] & free_.words()[k] & ~reached_.words()[k];
                reached_.words()[k] |= fresh;
                for (; fresh; fresh &= fresh - 1)
                    queue_.push_back(int(k * 64) + std::countr_zero(fresh));
            }
        }
        if (int(queue_.size()) < free_.CountIn(free_))
            return true;
        // A chain's free vertices and a have the arc to the closing vertex beside their arcs in H,
        // so the needed arcs can only fail once a free vertex has one arc in H or a one free
        // neighbour (with one free vertex left, that vertex has one).
        return ((cycle_ || single == 1 || next_[size_t(a)].CountIn(free_) == 1) && ForcedArcsFail(a)) ||
               Separable(a);
    }

    // A cycle's completion with the arc start - a is a cycle through every vertex of H (the free
    // vertices, a and the start). So is a chain's completion a, u1, ..., uk closed through z, a
    // vertex numbered 0 that H holds in place of the start, joined to a and to every free vertex
    // (any of them may end the chain): a, u1, ..., uk, z. So each vertex of H keeps two of its arcs
    // in H. A vertex left with two arcs needs both; one that needs both of its kept arcs loses the
    // others. No completion exists when a vertex is left with fewer than two arcs or needs more
    // than two, or the needed arcs close a cycle short of every vertex of H. The arc a - start (a -
    // z) stands for the walk done so far; a graph arc between a and the start cannot be used while
    // free vertices are left.
    bool ForcedArcsFail(int a)
    {
        const int close = cycle_ ? start_ : 0;
        VertexSet inH = free_;
        inH.Add(a);
        inH.Add(close);
        const int size = inH.CountIn(inH);
        inH.ForEach([&](int v) {
            VertexSet &avail = rest_[size_t(v)];
            if (v == 0) {
                avail = free_;
            } else {
                for (size_t k = 0; k < avail.words().size(); ++k)
                    avail.words()[k] = next_[size_t(v)].words()[k] & inH.words()[k];
                if (!cycle_ && v != a)
                    avail.Add(close);
            }
            kept_[size_t(v)] = avail.CountIn(avail);
            forced_[size_t(v)] = {-1, -1};
            forcedCount_[size_t(v)] = 0;
            group_[size_t(v)] = v;
            groupSize_[size_t(v)] = 1;
        });
        stack_.clear();
        bool fail = false, whole = false;
        auto find = [&](int v) {
            while (group_[size_t(v)] != v)
                v = group_[size_t(v)] = group_[size_t(group_[size_t(v)])];
            return v;
        };
        auto needs = [&](int v, int w) { return forced_[size_t(v)][0] == w || forced_[size_t(v)][1] == w; };
        auto add = [&](int v, int w) {
            int &count = forcedCount_[size_t(v)];
            if (count < 2)
                forced_[size_t(v)][size_t(count)] = w;
            return ++count > 2;
        };
        auto need = [&](int v, int w) {
            if (needs(v, w) || fail || whole)
                return;
            const int gv = find(v), gw = find(w);
            if (gv == gw) {
                // A cycle: the whole answer when it passes every vertex of H, else none can be.
                whole = groupSize_[size_t(gv)] == size;
                fail = !whole;
                return;
            }
            group_[size_t(gv)] = gw;
            groupSize_[size_t(gw)] += groupSize_[size_t(gv)];
            fail = add(v, w) || add(w, v);
            stack_.push_back(v);
            stack_.push_back(w);
        };
        if (a != close) {
            kept_[size_t(a)] += !rest_[size_t(a)].Has(close);
            kept_[size_t(close)] += !rest_[size_t(close)].Has(a);
            rest_[size_t(a)].Add(close);
            rest_[size_t(close)].Add(a);
            need(a, close);
        }
        inH.ForEach([&](int v) { stack_.push_back(v); });
        while (!stack_.empty() && !fail && !whole) {
            const int v = stack_.back();
            stack_.pop_back();
            VertexSet &avail = rest_[size_t(v)];
            const int kept = kept_[size_t(v)];
            if (kept < 2)
                return true;
            if (kept == 2)
                avail.ForEach([&](int w) { need(v, w); });
            if (fail || whole || forcedCount_[size_t(v)] < 2)
                continue;
            // Both arcs of v are needed: its other arcs go.
            avail.ForEach([&](int x) {
                if (needs(v, x))
                    return;
                if (rest_[size_t(x)].Has(v)) {
                    rest_[size_t(x)].Remove(v);
                    --kept_[size_t(x)];
                }
                stack_.push_back(x);
            });
            avail.Clear();
            avail.Add(forced_[size_t(v)][0]);
            avail.Add(forced_[size_t(v)][1]);
            kept_[size_t(v)] = 2;
        }
        return fail;
    }

    // Sides of a two-colourable graph (colour 1 in `sideOne_`); bipartite_ false when there are none.
    void TwoColour()
    {
        sideOne_ = VertexSet(n_);
        std::vector<int> colour(size_t(n_) + 1, -1);
        bipartite_ = true;
        for (int root = 1; root <= n_ && bipartite_; ++root) {
            if (colour[size_t(root)] >= 0)
                continue;
            colour[size_t(root)] = 0;
            std::vector<int> queue{root};
            for (size_t i = 0; i < queue.size() && bipartite_; ++i)
                next_[size_t(queue[i])].ForEach([&](int w) {
                    if (colour[size_t(w)] < 0) {
                        colour[size_t(w)] = 1 - colour[size_t(queue[i])];
                        queue.push_back(w);
                    } else if (colour[size_t(w)] == colour[size_t(queue[i])]) {
                        bipartite_ = false;
                    }
                });
        }
        for (int v = 1; v <= n_; ++v)
            if (colour[size_t(v)] == 1)
                sideOne_.Add(v);
    }

    // A completion alternates sides from `a`: the free vertices u1 ... uk hold k / 2 of a's side,
    // and a cycle's start, one step after uk, lies on the side that parity gives.
    bool WrongSides(int a) const
    {
        if (!bipartite_)
            return false;
        const int k = free_.CountIn(free_);
        const bool aOne = sideOne_.Has(a);
        const int aSide = aOne ? free_.CountIn(sideOne_) : k - free_.CountIn(sideOne_);
        if (aSide != k / 2)
            return true;
        return cycle_ && sideOne_.Has(start_) != (aOne != ((k + 1) % 2 == 1));
    }

    // Whether the graph H of the free vertices and a (and, for a cycle, the start, joined to a) has
    // no path through all of them from a (cycle: ending at the start). A cycle's completion with the
    // arc start - a is a cycle through H, so H has no cut vertex. A chain's completion enters each
    // part that a cut vertex x cuts off from a through x and ends there, so a cuts nothing off, x
    // cuts off one part, and the parts cut off lie one inside the other. Depth-first search from a
    // with low points.
    bool Separable(int a)
    {
        VertexSet inH = free_;
        inH.Add(a);
        if (cycle_)
            inH.Add(start_);
        auto enter = [&](int v, int from, int &counter) {
            parent_[size_t(v)] = from;
            order_[size_t(v)] = low_[size_t(v)] = ++counter;
            VertexSet &rest = rest_[size_t(v)];
            for (size_t k = 0; k < rest.words().size(); ++k)
                rest.words()[k] = next_[size_t(v)].words()[k] & inH.words()[k];
            if (cycle_ && v == a)
                rest.Add(start_);
            if (cycle_ && v == start_)
                rest.Add(a);
        };
        std::fill(order_.begin(), order_.end(), 0);
        int counter = 0, rootChildren = 0;
        cuts_.clear();
        enter(a, 0, counter);
        stack_.assign(1, a);
        while (!stack_.empty()) {
            const int v = stack_.back();
            int w = 0;
            rest_[size_t(v)].ForEach([&](int u) {
                if (w == 0)
                    w = u;
            });
            if (w != 0) {
                rest_[size_t(v)].Remove(w);
                if (order_[size_t(w)] == 0) {
                    enter(w, v, counter);
                    rootChildren += v == a;
                    stack_.push_back(w);
                } else if (w != parent_[size_t(v)]) {
                    low_[size_t(v)] = std::min(low_[size_t(v)], order_[size_t(w)]);
                }
                continue;
            }
            stack_.pop_back();
            last_[size_t(v)] = counter;
            if (stack_.empty())
                break;
            const int p = stack_.back();
            low_[size_t(p)] = std::min(low_[size_t(p)], low_[size_t(v)]);
            if (p != a && low_[size_t(v)] >= order_[size_t(p)])
                cuts_.push_back({p, v});
        }
        if (counter < inH.CountIn(inH) || rootChildren > 1)
            return true;
        if (cycle_)
            return !cuts_.empty();
        std::sort(cuts_.begin(), cuts_.end(),
                  [&](auto x, auto y) { return order_[size_t(x.first)] < order_[size_t(y.first)]; });
        for (size_t i = 1; i < cuts_.size(); ++i) {
            const auto [x, part] = cuts_[i - 1];
            const int inner = cuts_[i].first;
            if (inner == x || order_[size_t(inner)] < order_[size_t(part)] ||
                order_[size_t(inner)] > last_[size_t(part)])
                return true;
        }
        return false;
    }

    const ListedArcs &arcs_;
    int n_;
    bool cycle_;
    StepPump pump_;
    std::vector<std::uint8_t> visited_;
    std::vector<int> path_;
    int start_ = 0;
    int left_ = 0;
    bool cut_ = false;
    std::vector<VertexSet> next_; // neighbours of each vertex
    VertexSet free_;              // the vertices not visited
    VertexSet reached_;
    std::vector<int> queue_;
    bool bipartite_ = false;
    VertexSet sideOne_;
    // Depth-first search state of Separable, per vertex: preorder number, low point, the last
    // preorder number in its subtree, its parent and the neighbours it has still to look at.
    std::vector<int> order_, low_, last_, parent_;
    std::vector<VertexSet> rest_;
    std::vector<int> stack_;
    // ForcedArcsFail's state per vertex: the arcs a completion must take, and groups of vertices
    // joined by them (a parent and, at each root, the group's size).
    std::vector<std::array<int, 2>> forced_;
    std::vector<int> forcedCount_, kept_; // how many arcs each vertex needs and keeps
    std::vector<int> group_, groupSize_;
    std::vector<std::pair<int, int>> cuts_; // cut vertex, the child whose subtree it cuts off
};

// How one search reports: its found line, label and refusal lines.
struct WalkTexts {
    const char *titleKey; // the stopped report's title (the menu's)
    const char *found;
    const char *label;
    bool labelInPaneOnly;
    const char *notFound;
    const char *notConnected;
};

SearchResult ReportWalk(TAllGraf &doc, TextPane &pane, AlgorithmHost &host, Walk walk, const WalkTexts &texts)
{
    SearchResult result;
    PathReportWriter out(doc, pane);
    switch (walk.outcome) {
    case Outcome::Stopped:
        out.Stopped(texts.titleKey, host);
        result.stopped = true;
        return result;
    case Outcome::NotFound:
        out.Clear();
        out.BoldLine(out.Dict(texts.notFound));
        break;
    case Outcome::NoArcs:
        out.Clear();
        out.BoldLine(out.Dict("Graf_have_not_duga"));
        break;
    case Outcome::NotConnected:
        out.Clear();
        out.BoldLine(out.Dict(texts.notConnected));
        break;
    case Outcome::Found:
        out.Clear();
        out.BoldLine(out.Dict(texts.found));
        if (texts.labelInPaneOnly)
            out.PaneLine(out.Text(texts.label));
        else
            out.Line(out.Dict(texts.label));
        out.Line(out.JoinedNames(walk.vertices));
        result.count = int(walk.vertices.size());
        doc.PathBuffer = std::move(walk.vertices);
        break;
    }
    host.ShowReport(doc);
    return result;
}

} // namespace

Walk FindEulerWalkNonOriented(const ListedArcs &arcs, bool cycle)
{
    const int n = arcs.vertexCount();
    Walk walk;
    std::vector<int> odd;
    for (int v = 1; v <= n; ++v)
        if (arcs.heads(v).size() % 2 == 1)
            odd.push_back(v);
    if (cycle ? !odd.empty() : (odd.size() != 0 && odd.size() != 2))
        return walk;
    std::vector<std::vector<int>> lists(size_t(n) + 2);
    int start = 0;
    for (int v = 1; v <= n; ++v) {
        const auto heads = arcs.heads(v);
        lists[v].assign(heads.begin(), heads.end());
        if (!heads.empty())
            start = v;
    }
    if (start == 0) {
        walk.outcome = Outcome::NoArcs;
        return walk;
    }
    if (!IsConnected(arcs)) {
        walk.outcome = Outcome::NotConnected;
        return walk;
    }
    const int virtualVertex = n + 1;
    if (odd.size() == 2) {
        lists[virtualVertex] = {odd[0], odd[1]};
        lists[odd[0]].push_back(virtualVertex);
        lists[odd[1]].push_back(virtualVertex);
    }
    std::vector<int> out = SpliceWalk(std::move(lists), start);
    if (odd.size() == 2) {
        // The closed walk through the virtual vertex, opened there.
        const auto x = std::find(out.begin(), out.end() - 1, virtualVertex);
        std::vector<int> chain(x + 1, out.end());
        chain.insert(chain.end(), out.begin() + 1, x);
        out = std::move(chain);
    }
    walk.outcome = Outcome::Found;
    walk.vertices = std::move(out);
    return walk;
}

Walk FindEulerWalkOriented(const ListedArcs &arcs, bool cycle, AlgorithmHost &host)
{
    return OrientedEuler(arcs, cycle, host).Run();
}

Walk FindHamiltonWalk(const ListedArcs &arcs, bool cycle, AlgorithmHost &host)
{
    return HamiltonSearch(arcs, cycle, host).Run();
}

SearchResult RunEulerCycle(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    doc.PathBuffer.clear();
    const ListedArcs arcs(doc);
    const bool oriented = doc.Orient == kOriented;
    Walk walk = oriented ? FindEulerWalkOriented(arcs, true, host) : FindEulerWalkNonOriented(arcs, true);
    const WalkTexts texts{"ElerTrace", "Graf_have_el_cycle", "Cycle", !oriented,
                          "Graf_have_not_el_cycle", "Graf_is_not_connected"};
    return ReportWalk(doc, pane, host, std::move(walk), texts);
}

SearchResult RunEulerChain(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    doc.PathBuffer.clear();
    const ListedArcs arcs(doc);
    const bool oriented = doc.Orient == kOriented;
    Walk walk = oriented ? FindEulerWalkOriented(arcs, false, host) : FindEulerWalkNonOriented(arcs, false);
    const WalkTexts texts{"ElerTrace", "Graf_have_el_chain", oriented ? "Trace" : "Chain", false,
                          "Graf_have_not_el_chain", "graph_is_not_connectivity"};
    return ReportWalk(doc, pane, host, std::move(walk), texts);
}

SearchResult RunHamiltonCycle(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    doc.PathBuffer.clear();
    const WalkTexts texts{"GameltonTrace", "Graf_have_gam_cycle", "Trace", false, "Graf_have_not_gam_trace",
                          "Graf_have_not_gam_trace"};
    return ReportWalk(doc, pane, host, FindHamiltonWalk(ListedArcs(doc), true, host), texts);
}

SearchResult RunHamiltonChain(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    doc.PathBuffer.clear();
    const WalkTexts texts{"GameltonTrace", "Graf_have_gam_chain", "Trace", false, "Graf_have_not_gam_chain",
                          "Graf_have_not_gam_chain"};
    return ReportWalk(doc, pane, host, FindHamiltonWalk(ListedArcs(doc), false, host), texts);
}

} // namespace tavmap
