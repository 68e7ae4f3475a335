/*
 * Applies the label dialog's vertex list to the graph and decides which tool buttons a scheduling
 * window offers.
 */
#include "graph/graph_dialog_rules.h"

#include <vector>

#include "framework/vertex_names.h"
#include "graph/graph_commands.h"

namespace kest {

QString DefaultLabelList(const GraphModel &graph)
{
    return QStringLiteral("A-") + FormatVertexName(graph.highestIndex);
}

bool ApplyLabelList(GraphModel &graph, const QString &list, int icon, int text)
{
    const int highest = graph.CapacityIndex();
    std::vector<int> listed;
    const int last = ParseVertexList(list.left(256), listed, highest + 5, highest);
    // Packs both choices into one number: text 2 and icon 3 give 19.
    const auto style = static_cast<int16_t>(8 * text + icon);
    bool vertexListed = false;
    // last is an index, not a count, so it is included.
    for (int k = 0; k <= last; ++k) {
        const int s = listed[static_cast<size_t>(k)];
        if (!graph.IsSlot(s))
            continue;
        graph.nameLabels[s].style = style;
        // Empty slots take the style too, but only a present vertex makes the result true.
        vertexListed = vertexListed || graph.IsPresent(s);
    }
    return vertexListed;
}

bool ToolButtonEnabled(int tool, bool schedulingWindow)
{
    return !(schedulingWindow && (tool == ToolRotate || tool == ToolCoordinates));
}

}  // namespace kest
