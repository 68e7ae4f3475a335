/*
 * Searches a copy of the listed arcs for cycles, for the heaviest simple path and for the heaviest
 * source-to-sink path, and reports what it finds. The Find functions compute on ListedArcs alone,
 * while the Run functions take the document, call them and write the pane, the report and
 * PathBuffer. The critical path search relies on an acyclic graph, so its runner calls the cycle
 * search first. The longest path search can be stopped through the host, and its runner tests for
 * that before reading the path.
 */
#include "algorithms/long_paths.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/path_report.h"
#include "algorithms/path_search.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tavmap {

namespace {

// Depth-first search that keeps the current path on stack_. Step leaves the stack as it is on
// success, so Run can cut the cycle out of it; on failure it pops its own vertex and marks it
// failed for good.
class CycleSearch {
public:
    CycleSearch(const ListedArcs &arcs, bool oriented)
        : arcs_(arcs), oriented_(oriented), onStack_(size_t(arcs.vertexCount()) + 1, 0),
          failed_(size_t(arcs.vertexCount()) + 1, 0)
    {
    }

    std::vector<int> Run()
    {
        for (int s = 1; s <= arcs_.vertexCount(); ++s) {
            if (failed_[s])
                continue; // every vertex visited so far has failed
            if (Step(s)) {
                // The top repeats a vertex lower in the stack, and what lies below that first copy
                // only leads into the cycle. A stack of 1, 2, 3, 4, 2 gives 2, 3, 4, 2.
                const int top = stack_.back();
                auto first = std::find(stack_.begin(), stack_.end() - 1, top);
                return {first, stack_.end()};
            }
        }
        return {};
    }

private:
    // Depth at most n + 1: a vertex is on the stack at most once before the repeat.
    bool Step(int v)
    {
        // Pushed before the repeat test, so a closing vertex is on the stack twice, which is how
        // Run finds both ends of the cycle.
        stack_.push_back(v);
        if (onStack_[v])
            return true;
        onStack_[v] = 1;
        for (int w : arcs_.heads(v)) {
            if (failed_[w])
                continue; // nothing reachable from it closes a cycle
            // The entry below the top is the vertex v was entered from. Without this test an edge
            // listed in both directions would count as the cycle 1, 2, 1.
            if (!oriented_ && stack_.size() >= 2 && w == stack_[stack_.size() - 2])
                continue;
            if (Step(w))
                return true;
        }
        onStack_[v] = 0;
        stack_.pop_back();
        failed_[v] = 1;
        return false;
    }

    const ListedArcs &arcs_;
    bool oriented_;
    std::vector<std::uint8_t> onStack_;
    std::vector<std::uint8_t> failed_;
    std::vector<int> stack_;
};

} // namespace

std::vector<int> FindCycle(const ListedArcs &arcs, bool oriented)
{
    return CycleSearch(arcs, oriented).Run();
}

// Backtracks with an explicit stack of frames instead of recursion; each frame remembers which arc
// of its vertex to try next. With 1->2 of weight 2, 1->3 of weight 4 and 2->3 of weight 3, going
// from 1 to 3, the path 1, 2, 3 of weight 5 is found first and 1, 3 does not replace it.
LongestPath FindLongestPath(const ListedArcs &arcs, int start, int finish, AlgorithmHost &host)
{
    const int n = arcs.vertexCount();
    LongestPath result;
    result.best.assign(size_t(n) + 1, kInfinity);
    if (!IsSearchPair(arcs, start, finish))
        return result;
    result.best[start] = 0;

    struct Frame {
        int v;
        int weight; // of the path up to v
        size_t next;
    };
    std::vector<std::uint8_t> onPath(size_t(n) + 1, 0);
    std::vector<Frame> path{{start, 0, 0}};
    onPath[start] = 1;
    // Below zero, so that a path of total weight 0 is still taken as the first one found.
    int bestWeight = -1;
    StepPump pump(host);
    while (!path.empty()) {
        Frame &top = path.back();
        const auto heads = arcs.heads(top.v);
        const auto weights = arcs.weights(top.v);
        while (top.next < heads.size() && onPath[heads[top.next]])
            ++top.next;
        // A path that meets the finish ends there, so its frame is dropped without trying its
        // arcs. Clearing onPath lets later paths use the vertex again.
        if (top.next == heads.size() || top.v == finish) {
            onPath[top.v] = 0;
            path.pop_back();
            continue;
        }
        // On a stop, best covers just the paths tried so far and weight is still 0, so the caller
        // has to look at stopped first.
        if (pump.Step()) {
            result.stopped = true;
            return result;
        }
        const int w = heads[top.next];
        const int weight = top.weight + weights[top.next];
        // Has to come before the push below, which may move the frames and leave top dangling.
        ++top.next;
        int &best = result.best[w];
        // kInfinity means not reached yet and would win a plain comparison, so the first weight is
        // stored without one.
        if (best == kInfinity || weight > best)
            best = weight;
        if (w == finish && weight > bestWeight) {
            bestWeight = weight;
            result.path.clear();
            // The frames hold the path from the start to top.v; w is not pushed yet, so the finish
            // is added by hand.
            for (const Frame &f : path)
                result.path.push_back(f.v);
            result.path.push_back(finish);
        }
        onPath[w] = 1;
        path.push_back({w, weight, 0});
    }
    result.weight = result.path.empty() ? 0 : bestWeight;
    return result;
}

CriticalPath FindCriticalPath(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    CriticalPath result;
    std::vector<int> in(size_t(n) + 3, 0);
    for (int v = 1; v <= n; ++v)
        for (int w : arcs.heads(v))
            ++in[w];
    // A vertex with no arcs at all is neither a sink nor a source. A graph without arcs therefore
    // fails with NoSink, which is tested first.
    std::vector<int> sinks, sources;
    for (int v = 1; v <= n; ++v) {
        const bool out = !arcs.heads(v).empty();
        if (!out && in[v] > 0)
            sinks.push_back(v);
        if (out && in[v] == 0)
            sources.push_back(v);
    }
    if (sinks.empty()) {
        result.failure = CriticalPath::Failure::NoSink;
        return result;
    }
    if (sources.empty()) {
        result.failure = CriticalPath::Failure::NoSource;
        return result;
    }

    // The work copy: vertices 1..n as listed, super source n + 1 with an arc of weight 1 to every
    // source, super sink n + 2 with an arc of weight 1 from every sink. The document is not touched.
    const int superSource = n + 1, superSink = n + 2, side = n + 3;
    std::vector<std::vector<std::pair<int, int>>> out{size_t(side)};
    std::vector<int> weight(size_t(side) * side, 0);
    auto addArc = [&](int from, int to, int w) {
        out[from].push_back({to, w});
        weight[size_t(from) * side + to] = w;
    };
    for (int v = 1; v <= n; ++v)
        arcs.forEachArc(v, [&](int head, int w) { addArc(v, head, w); });
    // The weight has to be positive, because the walk back ignores table cells of 0 as absent
    // arcs.
    for (int s : sources)
        addArc(superSource, s, 1);
    for (int t : sinks)
        addArc(t, superSink, 1);

    // Heaviest labels in topological order: the same values as relaxing every path from the super
    // source, in one pass.
    std::vector<int> indegree(size_t(side), 0);
    for (int v = 1; v < side; ++v)
        for (auto [head, w] : out[v])
            ++indegree[head];
    std::vector<int> order;
    for (int v = 1; v < side; ++v)
        if (indegree[v] == 0)
            order.push_back(v);
    std::vector<long long> value(size_t(side), 0);
    // The list grows while it is read: a vertex joins once its last incoming arc is handled, so
    // its value is final when its turn comes. For a chain of weights 3 and 4 the values are 1, 4
    // and 8, and 9 at the super sink.
    for (size_t k = 0; k < order.size(); ++k) {
        const int d = order[k];
        for (auto [e, w] : out[d]) {
            value[e] = std::max(value[e], value[d] + w);
            if (--indegree[e] == 0)
                order.push_back(e);
        }
    }
    if (value[superSink] <= 0)
        return result;

    // Walk back from the super sink over listed arcs whose weight explains the value.
    std::vector<int> back;
    for (int v = superSink; v != superSource && int(back.size()) < side;) {
        int from = 0;
        // Among several predecessors that explain the value, the lowest-numbered one is taken.
        for (int e = 1; e < side && from == 0; ++e) {
            const int w = weight[size_t(e) * side + v];
            if (e != v && w > 0 && value[v] - w == value[e])
                from = e;
        }
        if (from == 0)
            return result;
        back.push_back(from);
        v = from;
    }
    if (back.empty() || back.back() != superSource)
        return result;
    // The super sink was never put in back, so dropping the super source leaves listed vertices
    // only, from sink to source; they are then reversed.
    back.pop_back();
    result.path.assign(back.rbegin(), back.rend());
    // Summed from the listed weights, which leaves out the two added arcs: in the chain above the
    // length is 7, not 9.
    for (size_t i = 1; i < result.path.size(); ++i)
        result.length += arcs.weight(result.path[i - 1], result.path[i]);
    return result;
}

SearchResult RunLongestPath(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return result;
    LongestPath found = FindLongestPath(*arcs, start, finish, host);
    PathReportWriter out(doc, pane);
    if (found.stopped) {
        out.Stopped("VeryLongTrace", host);
        result.stopped = true;
        return result;
    }
    out.Begin("VeryLongTrace");
    if (found.path.empty()) {
        out.Sentence(out.Reach(start, finish, out.Dict("Not_") + out.Dict("reach")) + out.Ours(QStringLiteral(".")));
        host.ShowReport(doc);
        return result;
    }
    // Count and distance are read before the path is moved into PathBuffer; found.best is not
    // moved and still serves the table.
    result.count = int(found.path.size());
    result.distance = found.weight;
    doc.PathBuffer = std::move(found.path);
    out.Sentence(out.ReachedWith(start, finish, "_over_", result.distance));
    out.ReachTable(start, found.best);
    host.ShowReport(doc);
    return result;
}

SearchResult RunAcyclicity(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    PathReportWriter out(doc, pane);
    out.Clear();
    doc.PathBuffer = FindCycle(ListedArcs(doc), doc.Orient == kOriented);
    if (doc.PathBuffer.empty()) {
        out.BoldLine(out.Dict("Graf_has_not_cycles"));
    } else {
        out.BoldLine(out.Dict("Graf_have_cycle_one_down"));
        out.Line(out.JoinedNames(doc.PathBuffer));
        // The closing vertex is counted too, so a triangle gives 4.
        result.count = int(doc.PathBuffer.size());
    }
    host.ShowReport(doc);
    return result;
}

SearchResult RunCriticalPath(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    // Cleared first, so that a refused graph leaves no earlier path behind.
    doc.PathBuffer.clear();
    const ListedArcs arcs(doc);
    // The topological pass cannot get past a cycle, so this comes first; a graph that is one
    // single cycle is reported as cyclic, not as lacking a sink.
    if (!FindCycle(arcs, doc.Orient == kOriented).empty()) {
        doc.ShowError(QStringLiteral("Graf_have_cicle"));
        return result;
    }
    CriticalPath found = FindCriticalPath(arcs);
    switch (found.failure) {
    case CriticalPath::Failure::NoSink:
        doc.ShowError(QStringLiteral("Orgraf_must_have_stok"));
        return result;
    case CriticalPath::Failure::NoSource:
        doc.ShowError(QStringLiteral("Orgraf_must_have_istok"));
        return result;
    case CriticalPath::Failure::None:
        break;
    }
    PathReportWriter out(doc, pane);
    out.Clear();
    out.BoldLine(out.Dict("Critacal_path_is") + out.Ours(QString::number(found.length)));
    out.Line(out.Dict("Trace"));
    out.Line(out.JoinedNames(found.path));
    result.count = int(found.path.size());
    result.distance = found.length;
    doc.PathBuffer = std::move(found.path);
    host.ShowReport(doc);
    return result;
}

} // namespace tavmap
