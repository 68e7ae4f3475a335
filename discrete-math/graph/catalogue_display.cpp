/*
 * Loads graph catalogues and shows their records or named graphs in the graph of the given
 * context. A text is decoded first, then laid out as a tree or around a traced face, then the old
 * results are cleared and the title is written. The faces found stay in the context for
 * ShowNextFace, so they always have to match the graph shown. A text that is refused is replaced
 * by a random start graph.
 */
#include "graph/catalogue_display.h"

#include "framework/string_table.h"
#include "graph/graph_builders.h"
#include "graph/graph_codes.h"

namespace kest {

namespace {

inline constexpr int NamedFacePrefixChars = 21;

TRealPoint halfSizesOf(const TRealBox &view)
{
    return TRealPoint{(view.b - view.a) / 2, (view.d - view.c) / 2};
}

bool namesItsFace(int stringId)
{
    return stringId == 1009 || stringId == 1010;
}

// Faces traced and the graph laid out around the current one; false (faces freed) when tracing fails.
bool layOutByFaces(CatalogueContext &context)
{
    if (TraceFaces(context.graph, context.faces, context.host, context.joins) != 0) {
        context.faces.Clear();
        return false;
    }
    // The face list is read after a successful trace, when current is the index of the face to put
    // outside.
    SchlegelLayout(context.graph, context.faces.faces[static_cast<size_t>(context.faces.current)]);
    return true;
}

// Decodes text; a refusal (anything but 0 and 115) leaves the random start graph.
int readOrRandomStart(CatalogueContext &context, const QByteArray &text)
{
    const int code = ReadGraphCode(context.graph, std::string_view(text.constData(), static_cast<size_t>(text.size())),
                                   halfSizesOf(context.view));
    if (code != 0 && code != CodeLoopDropped)
        MakeRandomStart(context.graph, context.view);
    return code;
}

}  // namespace

int OpenCatalogue(GraphCatalogue &catalogue, int code, const std::array<QString, GraphDataFileCount> &paths)
{
    int tries = 1;
    if (code < 0) {
        // Stepping needs a loaded catalogue whose code is known, as the next code is derived from
        // it.
        if (!catalogue.Loaded() || catalogue.Code() < 0)
            return CatalogueNoNext;
        code = NextCatalogueCode(catalogue.Code());
        tries = 9;   // the longest family
    }
    for (; tries > 0; --tries, code = NextCatalogueCode(code)) {
        const CatalogueSource source = CatalogueSourceOf(code);
        // A path of one character or less counts as a file that was not found.
        if (source.dataSlot >= 0 && paths[static_cast<size_t>(source.dataSlot)].size() <= 1) {
            if (tries > 1)
                continue;   // F6 goes on past a missing data file
            return CatalogueNotFound;
        }
        const int result = source.dataSlot >= 0 ? catalogue.LoadFile(paths[static_cast<size_t>(source.dataSlot)])
                                                : catalogue.LoadResource(source.resource);
        // A load error ends the search at once, also when stepping; code, record index and
        // polyhedral flag change after a successful load.
        if (result != 0)
            return result;
        catalogue.SetCode(code);
        catalogue.Record(0);
        catalogue.SetPolyhedral(code < 200);
        return 0;
    }
    return CatalogueNotFound;
}

int ShowCatalogueRecord(GraphCatalogue &catalogue, int index, CatalogueContext &context)
{
    if (!catalogue.Loaded())
        return CatalogueNotFound;
    const int code = readOrRandomStart(context, catalogue.Record(index));
    // The old faces belong to the previous graph. Without this, F7 on a tree or on a random start
    // graph would lay it out by faces it does not have.
    context.faces.Clear();
    if (code == 0 || code == CodeLoopDropped) {
        if (context.graph.IsTree()) {
            if (context.joins.arrangeTreeOnCircle)
                context.joins.arrangeTreeOnCircle(context.graph);
        } else if (catalogue.Polyhedral()) {
            // The result is ignored on purpose of the flow: when tracing fails the record is still
            // shown, with an empty face list.
            layOutByFaces(context);
        }
    }
    context.graph.ClearResults(false);
    // The title is stored in resultText, so it follows the clearing of the results.
    UpdateCatalogueTitle(catalogue, context);
    return code;
}

int LoadStringGraph(int stringId, const GraphCatalogue &catalogue, CatalogueContext &context)
{
    const QByteArray entry = LoadString(stringId, 2000).toLatin1();
    const bool namedFace = namesItsFace(stringId) && entry.size() > NamedFacePrefixChars;
    // The first 21 characters name the outer face and the graph code starts behind them; a shorter
    // entry is read as a code from its first character.
    const int code = readOrRandomStart(context, namedFace ? entry.mid(NamedFacePrefixChars) : entry);
    context.faces.Clear();
    if (code == 0 || code == CodeLoopDropped) {
        layOutByFaces(context);
        // This second layout replaces the one around the traced face, while the face list stays
        // filled for stepping.
        if (namedFace)
            SchlegelFromText(context.graph, QString::fromLatin1(entry.left(NamedFacePrefixChars)));
    }
    context.graph.ClearResults(false);
    UpdateCatalogueTitle(catalogue, context);
    return code;
}

bool ShowNextFace(const GraphCatalogue &catalogue, CatalogueContext &context)
{
    if (context.faces.Empty())
        return false;
    SchlegelLayout(context.graph, context.faces.Advance());
    UpdateCatalogueTitle(catalogue, context);
    return true;
}

void UpdateCatalogueTitle(const GraphCatalogue &catalogue, CatalogueContext &context)
{
    const int count = catalogue.Loaded() ? catalogue.Count() : 0;
    // The face position is shown counting from 1, so index 0 appears as 1.
    const QString title = CatalogueTitle(context.graph.vertexCount, catalogue.Index(), count, context.faces.current + 1,
                                         static_cast<int>(context.faces.faces.size()));
    // An empty title leaves the existing result text in place.
    if (!title.isEmpty())
        context.graph.resultText = title;
}

}  // namespace kest
