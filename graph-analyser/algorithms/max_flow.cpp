#include "algorithms/max_flow.h"

#include "algorithms/path_report.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace tavmap {

namespace {

// No residual arc.
constexpr long long kNone = std::numeric_limits<long long>::max() / 4;

// The residual network as adjacency lists: every vertex lists each vertex it shares an arc with (in
// either direction) once, in increasing order, with the residual capacity towards it (kNone: no
// residual arc) and the place of the opposite entry in the other vertex's list. Each vertex's
// entries are also kept sorted by their residual capacity, so that a search can stop reading them
// at the first one too large to matter.
class FlowNetwork {
public:
    explicit FlowNetwork(int n) : n_(n), side_(n + 1), out_(size_t(side_)) {}

    void AddArc(int from, int to, long long capacity) { out_[from].push_back({to, capacity}); }

    // Builds the lists once every arc is added; a later arc between the same ordered pair sets its
    // capacity.
    void Finish()
    {
        std::vector<std::vector<int>> next(out_.size());
        for (int v = 1; v <= n_; ++v)
            for (auto [w, capacity] : out_[v]) {
                next[v].push_back(w);
                next[w].push_back(v);
            }
        first_.assign(size_t(side_) + 1, 0);
        for (int v = 1; v <= n_; ++v) {
            std::sort(next[v].begin(), next[v].end());
            next[v].erase(std::unique(next[v].begin(), next[v].end()), next[v].end());
            first_[v + 1] = first_[v] + int(next[v].size());
        }
        head_.resize(size_t(first_[n_ + 1]));
        residual_.assign(head_.size(), kNone);
        opposite_.resize(head_.size());
        owner_.resize(head_.size());
        slot_.assign(size_t(side_) * size_t(side_), -1);
        for (int v = 1; v <= n_; ++v)
            for (size_t k = 0; k < next[v].size(); ++k) {
                head_[size_t(first_[v]) + k] = next[v][k];
                owner_[size_t(first_[v]) + k] = v;
                slot_[Cell(v, next[v][k])] = first_[v] + int(k);
            }
        for (int v = 1; v <= n_; ++v)
            for (int k = first_[v]; k < first_[v + 1]; ++k)
                opposite_[size_t(k)] = slot_[Cell(head_[size_t(k)], v)];
        for (int v = 1; v <= n_; ++v)
            for (auto [w, capacity] : out_[v])
                residual_[size_t(slot_[Cell(v, w)])] = capacity;
        sorted_.resize(head_.size());
        place_.resize(head_.size());
        for (int v = 1; v <= n_; ++v) {
            const auto from = sorted_.begin() + first_[v], to = sorted_.begin() + first_[v + 1];
            for (int k = first_[v]; k < first_[v + 1]; ++k)
                sorted_[size_t(k)] = {residual_[size_t(k)], head_[size_t(k)], k};
            std::sort(from, to, [](const Entry &a, const Entry &b) { return a.residual < b.residual; });
            for (int i = first_[v]; i < first_[v + 1]; ++i)
                place_[size_t(sorted_[size_t(i)].entry)] = i;
        }
        d_.resize(size_t(side_));
        done_.resize(size_t(side_));
        from_.resize(size_t(side_));
    }
    const std::vector<std::pair<int, long long>> &Out(int v) const { return out_[v]; }
    long long Residual(int a, int b) const { return residual_[size_t(slot_[Cell(a, b)])]; }

    // One augmentation from s to t along the path of the least residual sum; false when t cannot be
    // reached. Of the paths of that sum it takes the one found walking back from t to the vertex
    // of the lowest number whose residual arc explains each sum.
    bool Augment(int s, int t)
    {
        // Dijkstra from s, stopped once t is settled: every vertex the walk back can take has a
        // smaller sum than its successor, so it is settled by then and its sum final. A residual arc
        // that would give a sum above t's present one is not read: the sums of the vertices settled
        // before t come through arcs whose sums stay at or below t's final one, and the vertices it
        // leaves unsettled (or unreached) are never taken by the walk back.
        std::fill(d_.begin(), d_.end(), kNone);
        std::fill(done_.begin(), done_.end(), 0);
        heap_.clear();
        d_[s] = 0;
        heap_.push_back({0, s});
        while (!heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
            const auto [sum, current] = heap_.back();
            heap_.pop_back();
            if (done_[current] || sum != d_[current])
                continue;
            done_[current] = 1;
            if (current == t)
                break;
            for (int i = first_[current]; i < first_[current + 1]; ++i) {
                const Entry &e = sorted_[size_t(i)];
                if (e.residual == kNone || sum + e.residual > d_[t])
                    break;
                if (sum + e.residual < d_[e.head]) {
                    d_[e.head] = sum + e.residual;
                    heap_.push_back({d_[e.head], e.head});
                    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
                }
            }
        }
        if (d_[t] == kNone)
            return false;
        // Walk back from t: the first j whose residual arc into v explains v's sum.
        int steps = 1;
        for (int v = t; v != s && steps <= n_;) {
            int slot = -1;
            for (int k = first_[v]; k < first_[v + 1] && slot < 0; ++k) {
                const int j = head_[size_t(k)];
                const int into = opposite_[size_t(k)];
                const long long r = residual_[size_t(into)];
                if (r != kNone && d_[j] != kNone && d_[j] != d_[v] && r + d_[j] == d_[v])
                    slot = into;
            }
            if (slot < 0)
                return false;
            from_[size_t(steps - 1)] = slot;
            ++steps;
            v = head_[size_t(opposite_[size_t(slot)])];
        }
        const int arcs = steps - 1;
        long long bottleneck = kNone;
        for (int i = 0; i < arcs; ++i)
            bottleneck = std::min(bottleneck, residual_[size_t(from_[size_t(i)])]);
        for (int i = 0; i < arcs; ++i) {
            const int ab = from_[size_t(i)], ba = opposite_[size_t(ab)];
            const long long left = residual_[size_t(ab)] - bottleneck;
            SetResidual(ab, left == 0 ? kNone : left);
            SetResidual(ba, residual_[size_t(ba)] == kNone ? bottleneck : residual_[size_t(ba)] + bottleneck);
        }
        return true;
    }

private:
    struct Entry {
        long long residual;
        int head;
        int entry;
    };

    size_t Cell(int a, int b) const { return size_t(a) * size_t(side_) + size_t(b); }

    // Sets an entry's residual capacity and moves it to its place in its vertex's sorted entries.
    void SetResidual(int entry, long long residual)
    {
        residual_[size_t(entry)] = residual;
        const int v = owner_[size_t(entry)];
        int i = place_[size_t(entry)];
        const Entry moved{residual, head_[size_t(entry)], entry};
        for (; i > first_[v] && sorted_[size_t(i - 1)].residual > residual; --i) {
            sorted_[size_t(i)] = sorted_[size_t(i - 1)];
            place_[size_t(sorted_[size_t(i)].entry)] = i;
        }
        for (; i + 1 < first_[v + 1] && sorted_[size_t(i + 1)].residual < residual; ++i) {
            sorted_[size_t(i)] = sorted_[size_t(i + 1)];
            place_[size_t(sorted_[size_t(i)].entry)] = i;
        }
        sorted_[size_t(i)] = moved;
        place_[size_t(entry)] = i;
    }

    int n_;
    int side_;
    std::vector<std::vector<std::pair<int, long long>>> out_;
    std::vector<int> first_;            // vertex v's entries are [first_[v], first_[v + 1])
    std::vector<int> head_;             // per entry: the other vertex
    std::vector<long long> residual_;   // per entry: residual capacity towards head_
    std::vector<int> opposite_;         // per entry: the entry of the opposite direction
    std::vector<int> owner_;            // per entry: its vertex
    std::vector<int> slot_;             // (a, b) -> the entry of a towards b, -1 when none
    std::vector<Entry> sorted_;         // per vertex, its entries by residual capacity
    std::vector<int> place_;            // per entry: its place in sorted_
    std::vector<long long> d_;
    std::vector<std::uint8_t> done_;
    std::vector<int> from_;             // the path's entries, from t back
    std::vector<std::pair<long long, int>> heap_;
};

} // namespace

MaxFlow FindMaxFlow(const ListedArcs &arcs, bool several, AlgorithmHost &host)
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
    net.Finish();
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

namespace {

SearchResult ReportFlow(TAllGraf &doc, TextPane &pane, AlgorithmHost &host, bool several)
{
    SearchResult result;
    const MaxFlow flow = FindMaxFlow(ListedArcs(doc), several, host);
    PathReportWriter out(doc, pane);
    switch (flow.failure) {
    case MaxFlow::Failure::TwoSinks:
        doc.ShowError(QStringLiteral("Orgraf_have_more_2stok"));
        return result;
    case MaxFlow::Failure::TwoSources:
        doc.ShowError(QStringLiteral("Orgraf_has_2istok"));
        return result;
    case MaxFlow::Failure::NoSink:
        doc.ShowError(QStringLiteral("Orgraf_must_have_stok"));
        return result;
    case MaxFlow::Failure::NoSource:
        doc.ShowError(QStringLiteral("Orgraf_must_have_istok"));
        return result;
    case MaxFlow::Failure::None:
        break;
    }
    if (flow.stopped) {
        out.Stopped("MaxStream", host);
        result.stopped = true;
        return result;
    }
    out.Clear();
    out.BoldLine(out.Dict("Max_stream_is") + out.Ours(QString::number(flow.value)));
    host.ShowReport(doc);
    OwnPicture picture;
    picture.arcs = flow.arcs;
    host.ShowPicture(doc, picture);
    result.distance = int(std::min<long long>(flow.value, std::numeric_limits<int>::max()));
    return result;
}

} // namespace

SearchResult RunMaxFlow(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    return ReportFlow(doc, pane, host, false);
}

SearchResult RunMaxFlowMulti(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    return ReportFlow(doc, pane, host, true);
}

} // namespace tavmap
