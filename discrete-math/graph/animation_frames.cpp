/*
 * Splits a stored result into frames that reveal its entries one after another. PlanAnimationFrame
 * decides what frame i of count shows, and RunAnimationFrames calls writeFrame for one index at a
 * time. For a colouring, the vertex colours in the graph are changed before each frame and set to
 * the full colouring at the end.
 */
#include "graph/animation_frames.h"

#include <algorithm>

namespace kest {

namespace {

bool isEuler(int kind)
{
    return kind == ResultEulerCycle || kind == ResultEulerPath;
}

}  // namespace

AnimationFrame PlanAnimationFrame(const GraphModel &graph, int count, int i)
{
    AnimationFrame f;
    const int kind = graph.resultKind;
    const bool colouring = kind == ResultColouring;
    const bool last = i == count - 1;
    if (count < 2 || (colouring && last)) {
        f.complete = true;
        f.resultText = true;
        return f;
    }
    f.dottedPlainEdges = !last;
    f.plainWeightsHidden = !last && isEuler(kind);
    f.allVertices = !colouring;
    const bool secondList = isEuler(kind) || colouring;
    const EdgePairList &list = secondList ? graph.resultList2 : graph.resultList1;
    f.allWeights = kind >= 0 && kind <= ResultBestTour && !last;
    if (list) {
        f.list = secondList ? 2 : 1;
        // Frame i shows the first i entries, so a list of 5 needs 6 frames to be seen whole: frame
        // 0 has none, frame 5 has five. Further frames repeat the full list.
        f.entries = std::clamp(i, 0, static_cast<int>(list->size()));
        f.colourEntries = colouring;
        f.entryWeights = !colouring && (!isEuler(kind) || last);
    }
    f.resultText = last;
    return f;
}

void ApplyColouringEntries(GraphModel &graph, int entries)
{
    for (int v = 0; v <= graph.highestIndex; ++v)
        graph.colour[static_cast<size_t>(v)] = 0;
    if (!graph.resultList2)
        return;
    const auto &list = *graph.resultList2;
    // A negative count means the whole list.
    const size_t n = entries < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(entries));
    for (size_t k = 0; k < n; ++k)
        if (graph.IsSlot(list[k].a))
            graph.colour[static_cast<size_t>(list[k].a)] = list[k].b;
}

bool RunAnimationFrames(GraphModel &graph, int count, const std::function<bool(int)> &writeFrame,
                        const std::function<bool()> &stopRequested, int &written)
{
    written = 0;
    const bool colouring = count > 1 && graph.resultKind == ResultColouring;
    if (colouring)
        ApplyColouringEntries(graph, 0);
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        if (colouring) {
            const AnimationFrame frame = PlanAnimationFrame(graph, count, i);
            ApplyColouringEntries(graph, frame.complete ? -1 : frame.entries);
        }
        ok = writeFrame(i);
        if (ok)
            ++written;
        if (ok && stopRequested && stopRequested())
            ok = false;
    }
    // Reached after a failed write or a stop as well, so the graph gets its full colouring back.
    if (colouring)
        ApplyColouringEntries(graph, -1);
    return ok;
}

}  // namespace kest
