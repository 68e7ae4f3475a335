/*
 * Times the critical-path ordering on a dense precedence graph and list scheduling on a graph
 * without arcs. Both graphs fill the scheduling capacity and are built once, outside the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include "topics/scheduling/scheduling_model.h"

using namespace kest;

namespace {

// n tasks of the given duration; with dense, an arc i -> j for every i < j.
GraphModel TaskGraph(int n, int duration, bool dense)
{
    GraphModel g(SchedulingCapacity);
    for (int v = 0; v < n; ++v) {
        g.AddVertex(v, {0, 0});
        // Labels cycle through duration, duration + 1 and duration + 2, so a caller passing
        // MaxDuration - 2 stays within MaxDuration.
        InitVertexLabel(g.weightLabels[v], v, duration + v % 3);
    }
    for (int i = 0; dense && i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // Arcs run only from a lower to a higher index, so the graph has no cycle.
            g.SetEdge(i, j, 0);
            g.SetDirection(i, j, 1);
        }
    g.options.digraph = true;
    return g;
}

void BM_CriticalPathListDense(benchmark::State &state)
{
    GraphModel g = TaskGraph(SchedulingCapacity, 5, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(CriticalPathList(g));
}
BENCHMARK(BM_CriticalPathListDense);

void BM_ScheduleLongDurations(benchmark::State &state)
{
    const GraphModel g = TaskGraph(SchedulingCapacity, MaxDuration - 2, false);
    const std::vector<int> list = g.ListPresentVertices();
    TaskSchedule s;
    for (auto _ : state)
        benchmark::DoNotOptimize(Schedule(g, list, 2, true, s));
}
BENCHMARK(BM_ScheduleLongDurations);

}  // namespace
