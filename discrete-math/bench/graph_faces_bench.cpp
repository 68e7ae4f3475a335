// Face tracing of large polyhedral graphs: the peripheral cycle search (each try a spanning tree, a
// chord search, a component count and a Schlegel layout; the stop key is polled once per try) and the
// face walks, on the 94-vertex named graph and the 120-vertex truncated icosidodecahedron.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "graph/builder_joins.h"
#include "graph/graph_catalogue.h"
#include "graph/graph_codes.h"
#include "graph/graph_faces.h"
#include "graph/graph_run_host.h"

namespace {

void traceFaces(benchmark::State &state, const std::string &code)
{
    kest::GraphModel graph;
    kest::ReadGraphCode(graph, code, kest::TRealPoint{10, 10});
    kest::SeedRandom(1);
    for (auto _ : state) {
        kest::ScriptedRunHost host;
        kest::FaceList faces;
        benchmark::DoNotOptimize(kest::TraceFaces(graph, faces, host, kest::ProgramBuilderJoins()));
    }
}

void BM_TraceFacesNamedGraph94(benchmark::State &state)
{
    traceFaces(state, kest::LoadString(1011, 2000).toStdString());
}
BENCHMARK(BM_TraceFacesNamedGraph94)->Unit(benchmark::kMillisecond);

void BM_TraceFacesArchimedean120(benchmark::State &state)
{
    kest::GraphCatalogue catalogue;
    catalogue.LoadResource(kest::CatalogueSourceOf(1).resource);
    traceFaces(state, catalogue.Record(-1).toStdString());
}
BENCHMARK(BM_TraceFacesArchimedean120)->Unit(benchmark::kMillisecond);

}  // namespace
