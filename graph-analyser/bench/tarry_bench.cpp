// Tarry's search walks every simple path when the finish cannot be reached: K_n plus an isolated
// finish costs about e * (n - 2)! steps. The host never stops it, so this times the whole walk
// including the pump calls.
#include "algorithms/algorithm_host.h"
#include "algorithms/path_search.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tavmap;

class CountingHost : public NullAlgorithmHost {
public:
    bool PumpAndCheckStop() override
    {
        ++pumps;
        return false;
    }
    long long pumps = 0;
};

void BM_TarryCompleteGraphUnreachableFinish(benchmark::State &state)
{
    const int n = int(state.range(0)); // vertices of the complete part; the finish is n + 1
    TAllGraf doc;
    doc.NewGraph(false, false);
    for (int v = 1; v <= n + 1; ++v)
        doc.AddVertex(20 * v, 20, QString(), v, kDefaultVertexRadius);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            doc.AddArc(i, j, false, 1);
    StringTextPane pane;
    CountingHost host;
    for (auto _ : state) {
        const SearchResult result = FindPathTarry(doc, 1, n + 1, pane, host);
        benchmark::DoNotOptimize(result.count);
    }
    state.counters["pumps_per_run"] = double(host.pumps) / double(state.iterations());
}

BENCHMARK(BM_TarryCompleteGraphUnreachableFinish)->DenseRange(6, 10, 1)->Unit(benchmark::kMillisecond);

} // namespace
