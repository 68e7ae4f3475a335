/*
 * Picks the name for result texts; v indexes nameLabels directly, so it must be a valid slot.
 */
#include "graph/algorithms/algorithm_outcome.h"

#include "framework/vertex_names.h"

namespace kest {

QString ResultVertexName(const GraphModel &graph, int v)
{
    const VertexLabel &label = graph.nameLabels[static_cast<size_t>(v)];
    return label.Text() == TextOwn ? label.text : FormatVertexName(v);
}

}  // namespace kest
