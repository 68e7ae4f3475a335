// Graphs from the clipboard (coordinates, adjacency lists, weights, degrees, LCF and graph codes), the
// graph codes and the numeric description written into the notes, and the network data box.

#include "framework/string_table.h"
#include "framework/windows/clipboard_text.h"
#include "framework/windows/text_win.h"
#include "graph/builder_joins.h"
#include "graph/graph_codes.h"
#include "graph/graph_generators.h"
#include "graph/graph_paste.h"
#include "graph/graph_reports.h"
#include "graph/windows/gra_win.h"

namespace kest {

namespace {

constexpr int NetworkDataCaptionId = 811;

// One clipboard command: whether it asks to save first, whether the graph (not only its edges) is
// replaced, whether a refusal left the graph as it was, and the reader.
struct PasteCommand {
    int id;
    bool asksToSave;
    bool replacesGraph;
    bool unchangedOnFailure;
    int (*read)(TGraWin &w, const QString &text);
};

TRealPoint HalfSizes(const TGraWin &w)
{
    return w.view.halfSize;
}

const PasteCommand PasteCommands[] = {
    {751, true, true, true,
     [](TGraWin &w, const QString &text) { return PasteGraph(w.graph, text, HalfSizes(w)); }},
    {762, true, false, false, [](TGraWin &w, const QString &text) { return PasteAdjacencyLists(w.graph, text); }},
    {750, false, false, true, [](TGraWin &w, const QString &text) { return PasteEdgeWeights(w.graph, text); }},
    {752, true, true, false,
     [](TGraWin &w, const QString &text) { return PasteDegrees(w.graph, text, HalfSizes(w), ProgramBuilderJoins()); }},
    {863, true, true, false,
     [](TGraWin &w, const QString &text) { return PasteLCF(w.graph, text, HalfSizes(w), ProgramBuilderJoins()); }},
    {793, true, true, true,
     [](TGraWin &w, const QString &text) {
         const int code = ReadGraphCode(w.graph, text.toStdString(), HalfSizes(w));
         if (code == 0 || code == CodeLoopDropped)
             ArrangeTreeOnCircle(w.graph);
         // The dropped loop keeps the decoded graph.
         return code == CodeLoopDropped ? -code : code;
     }},
};

} // namespace

void TGraWin::registerCodeCommands()
{
    for (const PasteCommand &command : PasteCommands)
        RegisterCommand(command.id, [](TGraWin &w, int id) { w.CmPaste(id); });
    RegisterCommand(794, [](TGraWin &w, int) { w.CmCodeToNotes(false); });
    RegisterCommand(795, [](TGraWin &w, int) { w.CmCodeToNotes(true); });
    RegisterCommand(732, [](TGraWin &w, int) { w.CmNetworkData(); });
    RegisterCommand(747, [](TGraWin &w, int) { w.CmTextDescription(); });
}

void TGraWin::CmPaste(int id)
{
    const PasteCommand *command = nullptr;
    for (const PasteCommand &c : PasteCommands)
        if (c.id == id)
            command = &c;
    if (!command || (command->asksToSave && !QuerySaveChanges()))
        return;
    QString text;
    if (const int code = GetClipboardText(text)) {
        ShowError(code);
        return;
    }
    int code = command->read(*this, text);
    // A negative code is shown, but the graph it came with is kept.
    const bool kept = code < 0;
    code = std::abs(code);
    if (code)
        ShowError(code);
    if (code && !kept && command->unchangedOnFailure)
        return;
    if (command->replacesGraph) {
        toggles.squaredRectangleMode = false;
        SyncSquaredRectangleMode();
        graph.UpdateDegrees();
        FitToWindow();
        graph.ClearResults(id != 752);
    }
    if (id == 793) {
        // The document takes the name the graph file dialog proposes.
        setModified(false);
        UpdateCaption(false);
    } else {
        setModified(true);
    }
    UpdateMenuChecks(false);
    refreshCommandStates();
    RedrawWhole();
}

void TGraWin::ShowNotes(const QString &text)
{
    TNoteWin *notes = notesWindow();
    if (!notes)
        return;
    notes->setText(text);
    notes->show();
    notes->raise();
}

void TGraWin::CmCodeToNotes(bool sparse)
{
    QString notes = notesText();
    if (const int code = WriteCodeToNotes(graph, notes, sparse)) {
        ShowError(code);
        return;
    }
    ShowNotes(notes);
}

void TGraWin::CmNetworkData()
{
    MessageDialog(LoadString(NetworkDataCaptionId), NetworkDataText(graph), 0);
}

void TGraWin::CmTextDescription()
{
    TCoordinateFormat format;
    format.worldPerPixel = view.worldPerPixel;
    format.formatNumber = [this](long double v) { return FormatNumber(v, true).trimmed(); };
    bool tooManyEdges = false;
    const QString description = GraphDescriptionText(graph, format, tooManyEdges);
    QString notes = notesText();
    AppendDescriptionToNotes(notes, description, tooManyEdges);
    ShowNotes(notes);
}

} // namespace kest
