/*
 * Computes a maximum flow by repeated augmentation and turns the residual capacities into a flow
 * value and arc captions. FindMaxFlow classifies the vertices, picks or adds one source and one
 * sink, and hands the arcs to a matrix or a list network, both driven by the same template.
 * ReportFlow serves both runners: it shows a failure as an error, a stop as a notice, and
 * otherwise the value and the captioned picture.
 */
#include "algorithms/max_flow.h"

#include "algorithms/flow_networks.h"
#include "algorithms/path_report.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <limits>

namespace tavmap {

namespace {

// Augments from source to sink until no path is left, pumping once per augmentation, then writes the
// value (the flows into the sink) and the caption of every arc of vertices 1..n.
template <class Network>
void AugmentAndCaption(Network &net, int source, int sink, int n, const FlowArcs &out, AlgorithmHost &host, MaxFlow &result)
{
    StepPump pump(host);
    while (net.Augment(source, sink))
        if (pump.PumpNow()) {
            // Leaves before the value and the captions are written, so a stopped result has
            // neither.
            result.stopped = true;
            return;
        }

    for (int i = 1; i < int(out.size()); ++i)
        for (auto [w, capacity] : out[size_t(i)]) {
            const long long r = net.Residual(i, w);
            // Flow is the capacity no longer left over: capacity 5 with residual 2 gives 3 and the
            // caption "3/5". An arc with no residual entry counts as full.
            const long long f = capacity - (r == kNoResidual ? 0 : r);
            // The sink has no arcs out, so the flows into it add up to the whole value. With a
            // super sink these are the added arcs, which is why the sum comes before the skip
            // below.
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
}

} // namespace

MaxFlow FindMaxFlow(const ListedArcs &arcs, bool several, AlgorithmHost &host)
{
    const int n = arcs.vertexCount();
    MaxFlow result;
    // Summed in 64 bits, as the capacities around one vertex may exceed an int together.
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
    // The order decides which failure is named when several apply: sinks go before sources, so two
    // sinks and no source give TwoSinks.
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

    // Vertices keep their numbers 1..n, and the super source and super sink take n + 1 and n + 2,
    // so i > n is enough to tell the added arcs apart.
    const int size = several ? n + 2 : n;
    const int source = several ? n + 1 : sources.front();
    const int sink = several ? n + 2 : sinks.front();
    FlowArcs out(size_t(size) + 1);
    // Counts the listed arcs only; the super arcs added below do not weigh in the choice of
    // network.
    long long arcCount = 0;
    for (int v = 1; v <= n; ++v)
        arcs.forEachArc(v, [&](int w, int capacity) {
            out[size_t(v)].push_back({w, capacity});
            ++arcCount;
        });
    if (several) {
        // A source with arcs of capacity 3 and 4 gets a super arc of 7, all it could ever send on.
        for (int s : sources)
            out[size_t(source)].push_back({s, outCapacity[s]});
        for (int t : sinks)
            out[size_t(t)].push_back({sink, inCapacity[t]});
    }
    // Both networks make the same augmentations. The matrix is the faster from about two arcs a vertex
    // on; below that the searches are short and its setting up (a row for every vertex) dominates.
    if (arcCount >= 2LL * size && MatrixFlowNetwork::Holds(size, out, source)) {
        MatrixFlowNetwork net(size, out);
        AugmentAndCaption(net, source, sink, n, out, host, result);
    } else {
        ListFlowNetwork net(size, out);
        AugmentAndCaption(net, source, sink, n, out, host, result);
    }
    return result;
}

namespace {

SearchResult ReportFlow(TAllGraf &doc, TextPane &pane, AlgorithmHost &host, bool several)
{
    SearchResult result;
    // The search runs on a temporary copy of the arcs and is over before anything is written to
    // the pane or the report.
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
    // The report shows the exact 64-bit value, but distance is an int, so a larger flow is capped
    // at the int maximum.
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
