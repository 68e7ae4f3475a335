/*
 * Builds ready-made graphs and computes views that fit them. The builders check the requested
 * size, clear the graph, add vertices slot by slot, then set edges and refresh the degrees.
 * MakeRandomStart reaches both builders through their non-positive sizes, which ask for random
 * ones. The fitting functions leave the graph alone and return a centre with half sizes.
 */
#include "graph/graph_builders.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry.h"
#include "framework/text_helpers.h"

namespace kest {

int MakeCircle(GraphModel &graph, TRealPoint halfSizes, int count, int kind, std::span<const int> jumps)
{
    if (count > graph.Capacity())
        return BuildCodeOutOfRange;
    graph.ClearGraph();
    const long double r = 0.8L * std::min(halfSizes.x, halfSizes.y);
    if (count <= 0)
        count = 5 + 2 * RandomMod(3);
    // Needed for the random choice of 5, 7 or 9, which the check at the top has not seen.
    count = std::min(count, graph.Capacity());
    for (int i = 0; i < count; ++i) {
        TRealPoint p;
        PolarToPoint(r, 2 * GeoPi * i / count, p);
        graph.AddVertex(i, p);
    }
    graph.generatorSize = static_cast<int16_t>(count);
    // Dropping equal ends avoids loops: a cycle of one vertex, or a jump that is a multiple of
    // count, would join a vertex to itself.
    const auto join = [&](int a, int b) {
        if (a != b)
            graph.SetEdge(a, b, 0);
    };
    switch (kind) {
    case CircleCycle:
        for (int i = 0; i < count; ++i)
            join(i, (i + 1) % count);
        break;
    case CircleComplete:
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < i; ++j)
                join(i, j);
        break;
    case CircleCirculant:
        for (int k = 0; k < count; ++k)
            for (int s : jumps)
                if (s > 0)
                    join(k, (k + s) % count);
        break;
    default:
        return 0;
    }
    graph.UpdateDegrees();
    return 0;
}

int MakeGrid(GraphModel &graph, const TRealBox &view, int rows, int columns, bool connect)
{
    if (rows <= 0) {
        rows = 3 + RandomMod(3);
        columns = 4 + RandomMod(4);
    }
    // The product is formed in long long so that large sizes cannot overflow int and slip under
    // the capacity.
    if (columns <= 0 || static_cast<long long>(rows) * columns > graph.Capacity())
        return BuildCodeOutOfRange;
    graph.ClearGraph();
    graph.gridRows = static_cast<int16_t>(rows);
    graph.gridColumns = static_cast<int16_t>(columns);
    const long double width = view.b - view.a;
    const long double height = view.d - view.c;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int v = j + i * columns;
            // Dividing by columns + 1 keeps vertices off the border: a width of 10 with 4 columns
            // puts them 2, 4, 6 and 8 from the left.
            graph.AddVertex(v, {view.a + (j + 1) * width / (columns + 1), view.d - (i + 1) * height / (rows + 1)});
            if (!connect)
                continue;
            // The upper and left neighbours have lower slots, so they have already been added.
            if (i > 0)
                graph.SetEdge(v, v - columns, 0);
            if (j > 0)
                graph.SetEdge(v, v - 1, 0);
        }
    }
    if (connect)
        graph.UpdateDegrees();
    return 0;
}

void MakeRandomStart(GraphModel &graph, const TRealBox &view)
{
    if (RandomDraw() % 2 == 1)
        MakeGrid(graph, view, 0, 0, true);
    else
        MakeCircle(graph, {(view.b - view.a) / 2, (view.d - view.c) / 2}, 0, CircleCycle);
    graph.ClearResults(true);
}

namespace {

TFitBox boxAround(TRealPoint min, TRealPoint max)
{
    TRealPoint centre;
    MidPoint(centre, min, max);
    // These four points keep the box from collapsing: a single vertex gets a box 0.2 wide and half
    // sizes of 0.13.
    for (const TRealPoint d : {TRealPoint{0.1L, 0}, TRealPoint{-0.1L, 0}, TRealPoint{0, 0.1L}, TRealPoint{0, -0.1L}})
        ExtendBoundingBox(min, {centre.x + d.x, centre.y + d.y}, max);
    MidPoint(centre, min, max);
    return {centre, {0.65L * (max.x - min.x), 0.65L * (max.y - min.y)}};
}

}  // namespace

TFitBox FitGraphBox(const GraphModel &graph)
{
    const long double e = std::exp(42.0);   // the program's INF, whatever start-up has set
    // The box starts inverted so that the first present vertex sets both corners.
    TRealPoint min{e, e};
    TRealPoint max{-e, -e};
    for (int i = 0; i <= graph.highestIndex; ++i)
        if (graph.present[i])
            ExtendBoundingBox(min, graph.coordinates[i], max);
    return boxAround(min, max);
}

TFitBox FitSquaredRectangleBox(long double width, long double height)
{
    return {{width / 2, height / 2}, {0.55L * width, 0.55L * height}};
}

}  // namespace kest
