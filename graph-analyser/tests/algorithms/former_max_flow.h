#pragma once
// The maximum flow as it was written before each augmentation searched the adjacency lists with a
// heap (every search scanned whole rows and columns of a residual matrix and picked the next vertex
// by a scan of all of them). Kept word for word so that the tests can hold the present routine to
// the same flows and captions.

#include "algorithms/algorithm_host.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/max_flow.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tavmap::former {

// No residual arc.
constexpr long long kNone = std::numeric_limits<long long>::max() / 4;

class FlowNetwork {
public:
    explicit FlowNetwork(int n) : n_(n), side_(n + 1), residual_(size_t(side_) * side_, kNone), out_(size_t(side_)) {}

    void AddArc(int from, int to, long long capacity)
    {
        out_[from].push_back({to, capacity});
        residual_[Cell(from, to)] = capacity;
    }
    const std::vector<std::pair<int, long long>> &Out(int v) const { return out_[v]; }
    long long Residual(int a, int b) const { return residual_[Cell(a, b)]; }

    // One augmentation from s to t; false when t cannot be reached.
    bool Augment(int s, int t)
    {
        // Least residual sums from s (Dijkstra; the same values as the all-pairs relaxation's row s).
        std::vector<long long> d(size_t(side_), kNone);
        std::vector<std::uint8_t> done(size_t(side_), 0);
        d[s] = 0;
        for (int current = s; current != 0;) {
            done[current] = 1;
            for (int j = 1; j <= n_; ++j) {
                const long long r = residual_[Cell(current, j)];
                if (j != current && r != kNone && d[current] + r < d[j])
                    d[j] = d[current] + r;
            }
            current = 0;
            for (int v = 1; v <= n_; ++v)
                if (!done[v] && d[v] != kNone && (current == 0 || d[v] < d[current]))
                    current = v;
        }
        if (d[t] == kNone)
            return false;
        // Walk back from t: the first j whose residual arc into v explains v's sum.
        std::vector<int> path{t};
        for (int v = t; v != s && int(path.size()) <= n_;) {
            int from = 0;
            for (int j = 1; j <= n_ && from == 0; ++j) {
                const long long r = residual_[Cell(j, v)];
                if (j != v && r != kNone && d[j] != kNone && d[j] != d[v] && r + d[j] == d[v])
                    from = j;
            }
            if (from == 0)
                return false;
            path.push_back(from);
            v = from;
        }
        std::reverse(path.begin(), path.end());
        long long bottleneck = kNone;
        for (size_t i = 1; i < path.size(); ++i)
            bottleneck = std::min(bottleneck, residual_[Cell(path[i - 1], path[i])]);
        for (size_t i = 1; i < path.size(); ++i) {
            long long &ab = residual_[Cell(path[i - 1], path[i])];
            ab -= bottleneck;
            if (ab == 0)
                ab = kNone;
            long long &ba = residual_[Cell(path[i], path[i - 1])];
            ba = ba == kNone ? bottleneck : ba + bottleneck;
        }
        return true;
    }

private:
    size_t Cell(int a, int b) const { return size_t(a) * side_ + b; }

    int n_;
    int side_;
    std::vector<long long> residual_;
    std::vector<std::vector<std::pair<int, long long>>> out_;
};

inline MaxFlow FindMaxFlow(const ListedArcs &arcs, bool several, AlgorithmHost &host)
{
    const int n = arcs.vertexCount();
    MaxFlow result;
    std::vector<long long> inCapacity(size_t(n) + 1, 0), outCapacity(size_t(n) + 1, 0);
    std::vector<int> inDegree(size_t(n) + 1, 0);
    for (int v = 1; v <= n; ++v)
        arcs.forEachArc(v, [&](int w, int capacity) {
            ++inDegree[w];
            inCapacity[w] += capacity;
            outCapacity[v] += capacity;
        });
    std::vector<int> sinks, sources;
    for (int v = 1; v <= n; ++v) {
        if (arcs.heads(v).empty() && inDegree[v] > 0)
            sinks.push_back(v);
        if (!arcs.heads(v).empty() && inDegree[v] == 0)
            sources.push_back(v);
    }
    using enum MaxFlow::Failure;
    if (!several && sinks.size() > 1)
        result.failure = TwoSinks;
    else if (sinks.empty())
        result.failure = NoSink;
    else if (!several && sources.size() > 1)
        result.failure = TwoSources;
    else if (sources.empty())
        result.failure = NoSource;
    if (result.failure != None)
        return result;

    const int size = several ? n + 2 : n;
    const int source = several ? n + 1 : sources.front();
    const int sink = several ? n + 2 : sinks.front();
    FlowNetwork net(size);
    for (int v = 1; v <= n; ++v)
        arcs.forEachArc(v, [&](int w, int capacity) { net.AddArc(v, w, capacity); });
    if (several) {
        for (int s : sources)
            net.AddArc(source, s, outCapacity[s]);
        for (int t : sinks)
            net.AddArc(t, sink, inCapacity[t]);
    }
    StepPump pump(host);
    while (net.Augment(source, sink))
        if (pump.PumpNow()) {
            result.stopped = true;
            return result;
        }

    for (int i = 1; i <= size; ++i)
        for (auto [w, capacity] : net.Out(i)) {
            const long long r = net.Residual(i, w);
            const long long f = capacity - (r == kNone ? 0 : r);
            if (w == sink)
                result.value += std::max(f, 0LL);
            if (i > n || w > n)
                continue; // the super arcs are not drawn
            const QString cap = QString::number(capacity);
            if (f > 0)
                result.arcs.push_back({i, w, QString::number(f) + u'/' + cap, true});
            else
                result.arcs.push_back({i, w, QStringLiteral("0/") + cap, false});
        }
    return result;
}

} // namespace tavmap::former
