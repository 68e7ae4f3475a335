#include "topics/scheduling/grs_file.h"

#include "framework/document_codec.h"
#include "topics/scheduling/scheduling_model.h"

namespace kest {

int SaveGrsFile(const QString &path, const GraphModel &graph, const GraDocument &doc)
{
    return SaveGraFile(path, KindGraph, graph, doc);
}

int LoadGrsFile(const QString &path, GraphModel &graph, GraDocument &doc)
{
    // The graph reader fills only the start of the text with a shorter stored one: the previous
    // document's list must not show through behind it.
    GraphModel loaded = graph;
    loaded.priorityText.fill('\0');
    const int code = LoadGraFile(path, KindGraph, loaded, doc);
    if (code != 0)
        return code;
    SetPriorityText(loaded, PriorityText(loaded));
    loaded.options.digraph = true;
    loaded.options.showVertexValues = true;
    loaded.UpdateDegrees();
    graph = std::move(loaded);
    return 0;
}

}  // namespace kest
