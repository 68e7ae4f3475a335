/*
 * Computes answers on small graphs by exhaustion or plain repetition, to be compared with the
 * results of the faster algorithms. A SmallGraph is a snapshot of a document's listed arcs, so
 * random filling must be finished before one is built. Vertices count from 1 everywhere; the
 * weight matrix answers whether an arc exists, and the head lists are walked where the order of
 * visiting decides the result. The brute-force functions yield values or sets, while the naive
 * procedures also fix which walk, path or captions come out first. The subset and permutation
 * loops grow exponentially, so they only suit a handful of vertices.
 */
#include "analysis_oracles.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <sstream>

namespace tavmap::testing {

SmallGraph::SmallGraph(const TAllGraf &doc) : n(doc.VertexCount), oriented(doc.Orient == kOriented)
{
    // Row and column 0 stay unused so that vertex numbers index directly.
    w.assign(size_t(n) + 1, std::vector<int>(size_t(n) + 1, 0));
    lists.assign(size_t(n) + 1, {});
    for (int i = 1; i <= n; ++i)
        for (int j : doc.AdjList.row(i)) {
            // Only pairs found in the adjacency rows are copied, so a stale cell left by a deleted
            // arc never gets in. A listed arc of weight 0 would be in the lists but look absent in
            // the matrix; the random weights start at 1.
            w[i][j] = doc.Arc(i, j).Weight;
            lists[i].push_back(j);
        }
}

int SmallGraph::arcCount() const
{
    int m = 0;
    for (int i = 1; i <= n; ++i)
        m += int(lists[i].size());
    // A non-oriented edge is listed from both ends, so a triangle has six heads and three edges.
    return oriented ? m : m / 2;
}

// Needs at least one vertex, as the draws from 1..n would otherwise have an empty range. The final
// step may remove a vertex, so callers must read the vertex count again afterwards; a graph of one
// or two vertices never shrinks.
void FillRandom(PathFixture &g, std::mt19937 &rng, int percent, bool dag)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TAllGraf &doc = *g.doc;
    const int n = doc.VertexCount;
    const bool oriented = doc.Orient == kOriented;
    // Non-oriented and dag graphs try each pair once, lower vertex first; other oriented graphs
    // try both directions. A loop is never added. The short circuit means that skipped pairs use
    // up no random number.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && ((oriented && !dag) || i < j) && pick(0, 99) < percent)
                doc.AddArc(i, j, false, doc.Weighted ? pick(1, 20) : 1);
    // Up to three attempts; a drawn pair without an arc, including i equal to j, deletes nothing.
    for (int d = pick(0, 3); d > 0; --d) {
        const int i = pick(1, n), j = pick(1, n);
        if (doc.HasArc(i, j))
            doc.DeleteArc(i, j);
    }
    // A deleted vertex moves the cells of the later ones, stale ones too; a dag stays one.
    if (n > 2 && pick(0, 4) == 0)
        doc.DeleteVertex(pick(1, n));
}

// Gives a failing round a readable graph. A non-oriented edge shows twice, as in 1>2(5) 2>1(5).
std::string Describe(const TAllGraf &doc)
{
    std::ostringstream s;
    s << (doc.Orient == kOriented ? "oriented" : "non-oriented") << " n=" << doc.VertexCount << " arcs:";
    for (int i = 1; i <= doc.VertexCount; ++i)
        for (int j : doc.AdjList.row(i))
            s << " " << i << ">" << j << "(" << doc.Arc(i, j).Weight << ")";
    return s.str();
}

// Depth-first search with its own stack. A vertex reaches itself without any arc, which the
// component count in HasCycle relies on.
bool Reaches(const SmallGraph &g, int from, int to)
{
    std::vector<bool> seen(size_t(g.n) + 1, false);
    std::vector<int> stack{from};
    seen[from] = true;
    while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        if (v == to)
            return true;
        for (int w = 1; w <= g.n; ++w)
            if (g.w[v][w] && !seen[w]) {
                // Marking at the push, not at the pop, keeps a vertex from being stacked twice.
                seen[w] = true;
                stack.push_back(w);
            }
    }
    return false;
}

bool HasCycle(const SmallGraph &g)
{
    if (g.oriented) {
        // An arc a -> b lies on a cycle exactly when b leads back to a.
        for (int a = 1; a <= g.n; ++a)
            for (int b = 1; b <= g.n; ++b)
                if (g.w[a][b] && Reaches(g, b, a))
                    return true;
        return false;
    }
    // A forest has m = n - c.
    int components = 0;
    std::vector<bool> seen(size_t(g.n) + 1, false);
    for (int v = 1; v <= g.n; ++v)
        if (!seen[v]) {
            ++components;
            for (int u = 1; u <= g.n; ++u)
                if (Reaches(g, v, u))
                    seen[u] = true;
        }
    // With a triangle and one lone vertex, n is 4 and there are 2 components, so a forest could
    // have 2 edges; the 3 present prove a cycle.
    return g.arcCount() > g.n - components;
}

namespace {

// Calls visit(path, weight) for every simple path from s (s alone included) that does not go on
// from t.
void SimplePaths(const SmallGraph &g, int s, int t, const std::function<void(const std::vector<int> &, int)> &visit)
{
    // The path and its membership flags describe the same vertices at all times; each step of the
    // walk changes both and undoes both.
    std::vector<int> path{s};
    std::vector<bool> on(size_t(g.n) + 1, false);
    on[s] = true;
    std::function<void(int)> walk = [&](int weight) {
        // Visiting before growing reports every prefix as a path of its own, and reports t before
        // the walk turns back there.
        visit(path, weight);
        const int v = path.back();
        if (v == t)
            return;
        for (int w = 1; w <= g.n; ++w)
            if (g.w[v][w] && !on[w]) {
                on[w] = true;
                path.push_back(w);
                walk(weight + g.w[v][w]);
                path.pop_back();
                on[w] = false;
            }
    };
    walk(0);
}

} // namespace

// Starting at -1 keeps "no path" apart from the weight 0 that results when s equals t.
int HeaviestPath(const SmallGraph &g, int s, int t)
{
    int best = -1;
    SimplePaths(g, s, t, [&](const std::vector<int> &p, int weight) {
        if (p.back() == t)
            best = std::max(best, weight);
    });
    return best;
}

std::vector<int> HeaviestTable(const SmallGraph &g, int s, int t)
{
    std::vector<int> best(size_t(g.n) + 1, kInfinity);
    SimplePaths(g, s, t, [&](const std::vector<int> &p, int weight) {
        int &b = best[p.back()];
        // kInfinity marks an unreached vertex, so the first weight must replace it outright; a
        // plain maximum would keep the marker. With arcs 1->2 (3), 2->3 (4) and 1->3 (5), s = 1
        // and t = 3, the entries become 0, 3 and 7.
        if (b == kInfinity || weight > b)
            b = weight;
    });
    return best;
}

int HeaviestSourceToSink(const SmallGraph &g)
{
    std::vector<int> in(size_t(g.n) + 1, 0);
    for (int i = 1; i <= g.n; ++i)
        for (int j : g.lists[i])
            ++in[j];
    int best = -1;
    for (int s = 1; s <= g.n; ++s) {
        // A source has arcs out and none in, a sink the reverse. A vertex without arcs is neither.
        if (g.lists[s].empty() || in[s] > 0)
            continue;
        for (int t = 1; t <= g.n; ++t)
            if (g.lists[t].empty() && in[t] > 0)
                best = std::max(best, HeaviestPath(g, s, t));
    }
    return best;
}

std::vector<std::vector<int>> AllDistances(const SmallGraph &g, bool byArcs)
{
    std::vector<std::vector<int>> d(size_t(g.n) + 1, std::vector<int>(size_t(g.n) + 1, kInfinity));
    for (int s = 1; s <= g.n; ++s) {
        // Bellman-Ford rounds from s.
        d[s][s] = 0;
        // Paths of least weight have at most n - 1 arcs as the weights are positive, so n rounds
        // are enough. Unreached vertices are skipped so that nothing is added to the kInfinity
        // marker.
        for (int round = 0; round < g.n; ++round)
            for (int a = 1; a <= g.n; ++a)
                for (int b = 1; b <= g.n; ++b)
                    if (g.w[a][b] && d[s][a] < kInfinity)
                        d[s][b] = std::min(d[s][b], d[s][a] + (byArcs ? 1 : g.w[a][b]));
    }
    return d;
}

bool HamiltonExists(const SmallGraph &g, bool cycle)
{
    // A lone vertex is a chain but not a cycle.
    if (g.n == 1)
        return !cycle;
    // One edge counts for both questions: the cycle goes over it and back. Only w[1][2] is read,
    // which is enough when arcs are listed both ways.
    if (g.n == 2)
        return g.w[1][2] != 0;
    std::vector<int> p(size_t(g.n));
    std::iota(p.begin(), p.end(), 1);
    // The numbers start in ascending order, so next_permutation passes through all n! orders
    // before it returns false.
    do {
        bool ok = true;
        for (int i = 1; i < g.n && ok; ++i)
            ok = g.w[p[i - 1]][p[i]] != 0;
        if (ok && (!cycle || g.w[p.back()][p.front()] != 0))
            return true;
    } while (std::next_permutation(p.begin(), p.end()));
    return false;
}

// Expects a non-oriented graph, as only pairs with a < b are collected. When the graph is not
// connected, the total is that of a forest and spans comes out false.
int KruskalTotal(const SmallGraph &g, bool *spans)
{
    struct Edge {
        int weight, a, b;
    };
    std::vector<Edge> edges;
    for (int a = 1; a <= g.n; ++a)
        for (int b = a + 1; b <= g.n; ++b)
            if (g.w[a][b])
                edges.push_back({g.w[a][b], a, b});
    std::sort(edges.begin(), edges.end(), [](const Edge &x, const Edge &y) { return x.weight < y.weight; });
    std::vector<int> part(size_t(g.n) + 1);
    std::iota(part.begin(), part.end(), 0);
    // Follows parents to the root of a part and points the visited vertices straight at it.
    std::function<int(int)> find = [&](int v) { return part[v] == v ? v : part[v] = find(part[v]); };
    int total = 0, joined = 0;
    for (const Edge &e : edges) {
        const int a = find(e.a), b = find(e.b);
        if (a != b) {
            part[a] = b;
            total += e.weight;
            ++joined;
        }
    }
    *spans = joined == g.n - 1;
    return total;
}

std::vector<std::vector<int>> MaximalCliques(const SmallGraph &g)
{
    std::vector<std::vector<int>> out;
    // An arc in either direction makes two vertices adjacent.
    auto adjacent = [&](int a, int b) { return g.w[a][b] || g.w[b][a]; };
    // Bit v - 1 stands for vertex v, so mask 5 is the set {1, 3}. Members are gathered in
    // ascending order, and a lone vertex passes as a clique.
    for (unsigned mask = 1; mask < (1U << g.n); ++mask) {
        std::vector<int> members;
        for (int v = 1; v <= g.n; ++v)
            if (mask & (1U << (v - 1)))
                members.push_back(v);
        bool clique = true;
        for (size_t i = 0; i < members.size() && clique; ++i)
            for (size_t j = i + 1; j < members.size() && clique; ++j)
                clique = adjacent(members[i], members[j]);
        if (!clique)
            continue;
        bool maximal = true;
        for (int v = 1; v <= g.n && maximal; ++v) {
            if (mask & (1U << (v - 1)))
                continue;
            // One outside vertex adjacent to all members is enough to show that the clique can
            // grow.
            maximal = !std::all_of(members.begin(), members.end(), [&](int m) { return adjacent(v, m); });
        }
        if (maximal)
            out.push_back(members);
    }
    return out;
}

long long MinCut(const SmallGraph &g, const std::vector<int> &from, const std::vector<int> &to)
{
    long long best = std::numeric_limits<long long>::max();
    for (unsigned mask = 0; mask < (1U << g.n); ++mask) {
        // Set bits form the side of `from`. Only arcs leaving that side are summed, since arcs
        // coming back do not limit the flow.
        auto in = [&](int v) { return (mask >> (v - 1)) & 1U; };
        if (!std::all_of(from.begin(), from.end(), in) || std::any_of(to.begin(), to.end(), in))
            continue;
        long long cut = 0;
        for (int a = 1; a <= g.n; ++a)
            for (int b = 1; b <= g.n; ++b)
                if (g.w[a][b] && in(a) && !in(b))
                    cut += g.w[a][b];
        best = std::min(best, cut);
    }
    return best;
}

std::vector<int> NaiveFindCycle(const SmallGraph &g)
{
    std::vector<bool> visited(size_t(g.n) + 1, false), onStack(size_t(g.n) + 1, false);
    std::vector<int> stack;
    std::function<bool(int)> step = [&](int v) {
        // The visited flags only choose later start vertices; the step itself does not consult
        // them and may walk the same region again.
        visited[v] = true;
        // The push comes before the stack test, so the repeated vertex stands at both ends of the
        // cycle.
        stack.push_back(v);
        if (onStack[v])
            return true;
        onStack[v] = true;
        // In a non-oriented graph the vertex just left is skipped, or every edge would count as a
        // cycle of two steps.
        for (int w : g.lists[v])
            if ((g.oriented || stack.size() < 2 || w != stack[stack.size() - 2]) && step(w))
                return true;
        onStack[v] = false;
        stack.pop_back();
        return false;
    };
    for (int s = 1; s <= g.n; ++s)
        if (!visited[s] && step(s)) {
            // Cuts off the way into the cycle: a stack of 1, 2, 3, 4, 2 gives 2, 3, 4, 2.
            const auto first = std::find(stack.begin(), stack.end() - 1, stack.back());
            return {first, stack.end()};
        }
    return {};
}

std::vector<int> NaiveOrientedEuler(const SmallGraph &g, bool cycle)
{
    // Holds 0 for no arc, 1 for an unused arc and 2 for a used one.
    std::vector<std::vector<int>> state(size_t(g.n) + 1, std::vector<int>(size_t(g.n) + 1, 0));
    int left = 0;
    for (int a = 1; a <= g.n; ++a)
        for (int b : g.lists[a]) {
            state[a][b] = 1;
            ++left;
        }
    std::vector<int> walk;
    int start = 0;
    std::function<bool(int)> step = [&](int a) {
        walk.push_back(a);
        // A graph without arcs succeeds at once and gives the walk {1}, not an empty one.
        if (left == 0 && (!cycle || a == start))
            return true;
        for (int w : g.lists[a]) {
            if (state[a][w] != 1)
                continue;
            // The count and the mark must be restored together when the branch fails, or later
            // branches would miss this arc.
            --left;
            state[a][w] = 2;
            if (step(w))
                return true;
            ++left;
            state[a][w] = 1;
        }
        walk.pop_back();
        return false;
    };
    // The step reads `start` by reference to know where a cycle has to close, so the loop variable
    // must be this one.
    for (start = 1; start <= g.n; ++start) {
        walk.clear();
        if (step(start))
            return walk;
    }
    return {};
}

std::vector<int> NaiveCriticalPath(const SmallGraph &g)
{
    // Two helper vertices join all sources and all sinks by arcs of weight 1, which lets one
    // labelling cover every pair.
    const int n = g.n, ss = n + 1, st = n + 2;
    std::vector<std::vector<int>> lists(size_t(n) + 3);
    std::vector<std::vector<int>> w(size_t(n) + 3, std::vector<int>(size_t(n) + 3, 0));
    std::vector<int> in(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        lists[i] = g.lists[i];
        for (int j : g.lists[i]) {
            w[i][j] = g.w[i][j];
            ++in[j];
        }
    }
    bool sink = false, source = false;
    for (int v = 1; v <= n; ++v) {
        if (g.lists[v].empty() && in[v] > 0) {
            lists[v].push_back(st);
            w[v][st] = 1;
            sink = true;
        }
        if (!g.lists[v].empty() && in[v] == 0) {
            lists[ss].push_back(v);
            w[ss][v] = 1;
            source = true;
        }
    }
    if (!sink || !source)
        return {};
    std::vector<int> value(size_t(n) + 3, 0);
    std::vector<int> queue{ss};
    // A vertex is queued again on every arrival, so a larger label found later is passed on; on a
    // graph with a cycle this would not end. The index survives the growth of the queue, which an
    // iterator would not.
    for (size_t k = 0; k < queue.size(); ++k)
        for (int e : lists[queue[k]]) {
            value[e] = std::max(value[e], value[queue[k]] + w[queue[k]][e]);
            queue.push_back(e);
        }
    std::vector<int> back;
    // Among equal predecessors the lowest number wins. For the single arc 1->2 of weight 5, the
    // labels of 1, 2 and the end helper are 1, 6 and 7, and the walk back collects 2, 1 and the
    // start helper, which is then dropped.
    for (int v = st; v != ss;) {
        int from = 0;
        for (int e = 1; e <= n + 2 && from == 0; ++e)
            if (e != v && w[e][v] > 0 && value[v] - w[e][v] == value[e])
                from = e;
        back.push_back(from);
        v = from;
    }
    back.pop_back();
    return {back.rbegin(), back.rend()};
}

// Both vertex lists must be non-empty. The helper ends are added only when one of the lists has
// more than one entry.
NaiveFlowResult NaiveMaxFlow(const SmallGraph &g, const std::vector<int> &sources, const std::vector<int> &sinks)
{
    constexpr long long inf = 1LL << 40;
    const bool several = sources.size() > 1 || sinks.size() > 1;
    const int n = several ? g.n + 2 : g.n;
    const int s = several ? g.n + 1 : sources.front(), t = several ? g.n + 2 : sinks.front();
    // `m` holds the residual capacities and changes, while `out` keeps the original ones in list
    // order for the captions.
    std::vector<std::vector<long long>> m(size_t(n) + 1, std::vector<long long>(size_t(n) + 1, inf));
    std::vector<std::vector<std::pair<int, long long>>> out(size_t(n) + 1);
    auto add = [&](int a, int b, long long c) {
        out[a].push_back({b, c});
        m[a][b] = c;
    };
    for (int a = 1; a <= g.n; ++a)
        for (int b : g.lists[a])
            add(a, b, g.w[a][b]);
    if (several) {
        // A helper arc can carry all that its source can send on, or its sink receive, so it never
        // narrows the flow.
        for (int v : sources) {
            long long c = 0;
            for (int b : g.lists[v])
                c += g.w[v][b];
            add(s, v, c);
        }
        for (int v : sinks) {
            long long c = 0;
            for (int a = 1; a <= g.n; ++a)
                c += g.w[a][v];
            add(v, t, c);
        }
    }
    for (;;) {
        // The relaxation works on a copy, because the residuals themselves are needed for the walk
        // back and the update. Here d[j][i] is the least sum from j to i, and the diagonal ends at
        // 0.
        std::vector<std::vector<long long>> d = m;
        for (int k = 1; k <= n; ++k)
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    if (d[j][k] + d[k][i] < d[j][i])
                        d[j][i] = d[j][k] + d[k][i];
                    else if (j == i)
                        d[j][i] = 0;
                }
        if (d[s][t] >= inf)
            break;
        std::vector<int> path{t};
        for (int v = t; v != s;) {
            int from = 0;
            // Takes the lowest numbered predecessor that explains the sum. This choice decides
            // which arcs carry the flow, and so the captions.
            for (int j = 1; j <= n && from == 0; ++j)
                if (m[j][v] + d[s][j] == d[s][v] && j != v && d[s][j] != d[s][v])
                    from = j;
            path.push_back(from);
            v = from;
        }
        std::reverse(path.begin(), path.end());
        long long bottleneck = inf;
        for (size_t i = 1; i < path.size(); ++i)
            bottleneck = std::min(bottleneck, m[path[i - 1]][path[i]]);
        for (size_t i = 1; i < path.size(); ++i) {
            long long &ab = m[path[i - 1]][path[i]];
            ab -= bottleneck;
            // A used-up arc must become absent; left at 0 it would look like an arc that costs
            // nothing.
            if (ab == 0)
                ab = inf;
            // The opposite direction gains what was sent, so a later augmentation can take it
            // back.
            long long &ba = m[path[i]][path[i - 1]];
            ba = ba >= inf ? bottleneck : ba + bottleneck;
        }
    }
    NaiveFlowResult result;
    for (int i = 1; i <= n; ++i)
        for (auto [b, cap] : out[i]) {
            // With a->b (5) and b->a (3), sending 2 along the first raises the residual of the
            // second to 5, so its difference is -2. That is why the caption falls back to 0 for
            // anything not above zero.
            const long long f = cap - (m[i][b] >= inf ? 0 : m[i][b]);
            if (b == t && f > 0)
                result.value += f;
            if (i > g.n || b > g.n)
                continue;
            result.arcs.push_back({i, b, (f > 0 ? QString::number(f) : QStringLiteral("0")) + u'/' + QString::number(cap),
                                   f > 0});
        }
    return result;
}

} // namespace tavmap::testing
