// Catalogue browsing in the graph window: the built-in solids, cubic polyhedra and snarks and their
// optional data files, catalogue files, the record steps (F4, F5), the next family (F6), the next
// face (F7), the polyhedral test and the named graphs of the string table.

#include "framework/windows/interaction.h"
#include "graph/builder_joins.h"
#include "graph/catalogue_display.h"
#include "graph/windows/gra_win.h"

namespace kest {

namespace {

// String table ids: the filter text of the file dialog and the prompt of the face cycle question.
constexpr int CatalogueFilterId = 324;
constexpr int FaceCyclePromptId = 877;
constexpr int FaceCycleBuffer = 30;   // 29 characters

// Menu ids of the catalogues and their codes.
struct CatalogueItem {
    // The menu ids run from firstId to lastId inclusive, and firstCode belongs to firstId. The ids
    // of one entry must stay consecutive, because the code is found by counting from the first.
    int firstId, lastId, firstCode;
};
// Item 812 is the third of its range and so opens code 100 + 812 - 810 = 102; item 870 opens 200 +
// 870 - 864 = 206.
constexpr CatalogueItem CatalogueItems[] = {{846, 848, 0}, {810, 818, 100}, {864, 870, 200}};
// Catalogues read from data files show why they could not be opened.
constexpr int DataFileItems[] = {817, 818, 869, 870};

// Record steps: F5 +1, Ctrl+F5 +10, Ctrl+Shift+F5 +100 and the F4 forms backwards.
constexpr std::pair<int, int> RecordSteps[] = {{820, 1}, {821, 10}, {822, 100}, {825, -1}, {826, -10}, {827, -100}};

// Named graphs: menu id and string id.
constexpr std::pair<int, int> NamedGraphs[] = {{786, 1008}, {790, 1013}, {881, 1017}, {882, 1014}, {883, 1009},
                                               {884, 1015}, {885, 1010}, {886, 1012}, {887, 1016}, {888, 1011}};

} // namespace

void TGraWin::registerCatalogueCommands()
{
    // The code is worked out here and captured by value, so the handler needs the menu id only to
    // decide whether a failure is shown.
    for (const CatalogueItem &item : CatalogueItems)
        for (int id = item.firstId; id <= item.lastId; ++id)
            RegisterCommand(id, [code = item.firstCode + id - item.firstId](TGraWin &w, int command) {
                const int failure = w.OpenCatalogueCommand(code);
                if (failure && std::find(std::begin(DataFileItems), std::end(DataFileItems), command) !=
                                   std::end(DataFileItems))
                    w.ShowError(failure);
            });
    // The step is added to the index at the time of the command. The sum is not limited here: F4
    // on record 0 passes -1 on to ShowCatalogueRecord.
    for (const auto &[id, step] : RecordSteps)
        RegisterCommand(id, [step](TGraWin &w, int) {
            if (const int failure = w.ShowCatalogueGraph(w.catalogue.Index() + step))
                w.ShowError(failure);
        });
    // -1 stands in place of a catalogue code and is handed to OpenCatalogue as it is. Here a
    // failure is shown whichever catalogue is concerned.
    RegisterCommand(823, [](TGraWin &w, int) {
        if (const int failure = w.OpenCatalogueCommand(-1))
            w.ShowError(failure);
    });
    for (const auto &[id, stringId] : NamedGraphs)
        RegisterCommand(id, [stringId](TGraWin &w, int) { w.CmNamedGraph(stringId); });
    RegisterCommand(830, [](TGraWin &w, int) { w.CmCatalogueFile(); });
    RegisterCommand(824, [](TGraWin &w, int) { w.CmNextFace(); });
    RegisterCommand(831, [](TGraWin &w, int) { w.CmPolyhedralTest(); });
    RegisterCommand(791, [](TGraWin &w, int) { w.CmSchlegel(); });
}

// The window keeps its own copies of the catalogue's size and code and of the number of faces.
// They go stale when the catalogue or the faces change, so the methods here call this afterwards.
// With nothing loaded the copies are 0 records and code -1.
void TGraWin::SyncCatalogueState()
{
    catalogueRecords = catalogue.Loaded() ? catalogue.Count() : 0;
    catalogueCode = catalogue.Loaded() ? catalogue.Code() : -1;
    faceCount = int(faces.faces.size());
}

// Common last step of the commands that put a new drawing in the window; call it once the graph is
// complete and the run host is released. The modified flag is cleared after the fitting, so that a
// change of view does not leave the new graph marked as changed.
void TGraWin::showLaidOutGraph()
{
    toggles.squaredRectangleMode = false;
    SyncSquaredRectangleMode();
    SyncCatalogueState();
    graph.UpdateDegrees();
    FitToWindow();
    setModified(false);
    UpdateMenuChecks(false);
    refreshCommandStates();
    RedrawWhole();
}

// A failure to open returns before any record is shown; otherwise the new catalogue starts at its
// first record, index 0.
int TGraWin::OpenCatalogueCommand(int code)
{
    if (const int failure = OpenCatalogue(catalogue, code, dataFiles))
        return failure;
    return ShowCatalogueGraph(0);
}

// Returns 0 when another run is going on, so the callers show no error for it. Otherwise the
// window is refreshed whatever the code is, since a nonzero code can still come with a graph to
// show.
int TGraWin::ShowCatalogueGraph(int index)
{
    std::unique_ptr<GraphRunHost> host = BeginRun();
    if (!host)
        return 0;
    CatalogueContext context{graph, faces, view.worldWindow, *host, ProgramBuilderJoins()};
    const int code = ShowCatalogueRecord(catalogue, index, context);
    host.reset();
    showLaidOutGraph();
    return code;   // 115: the graph without its loop is shown
}

void TGraWin::CmNamedGraph(int stringId)
{
    // The question comes first and the run host second, both before the document is cleared: a
    // refusal or a run in progress leaves the old graph untouched.
    if (!QuerySaveChanges())
        return;
    std::unique_ptr<GraphRunHost> host = BeginRun();
    if (!host)
        return;
    ClearDocument();
    catalogue.Reset();
    CatalogueContext context{graph, faces, view.worldWindow, *host, ProgramBuilderJoins()};
    LoadStringGraph(stringId, catalogue, context);
    host.reset();
    setNamed(false);
    showLaidOutGraph();
}

// The old faces are dropped even if the file cannot be read, and the window's copies are brought
// up to date in both cases. A file has no built-in code, hence -1.
int TGraWin::LoadCatalogueFile(const QString &path)
{
    faces.Clear();
    const int code = catalogue.LoadFile(path);
    if (code == 0) {
        catalogue.SetPolyhedral(false);
        catalogue.SetCode(-1);
    }
    SyncCatalogueState();
    return code;
}

void TGraWin::CmCatalogueFile()
{
    FileDialogData data{LoadString(CatalogueFilterId), QStringLiteral("g6"), {}};
    const std::optional<QString> chosen = CurrentInteraction().openFileName(this, data);
    if (!chosen)
        return;
    // One code serves both stages: the first record is tried only after a successful load, and at
    // most one error is shown.
    int code = LoadCatalogueFile(*chosen);
    if (code == 0)
        code = ShowCatalogueGraph(0);
    if (code)
        ShowError(code);
    setNamed(false);
    UpdateCaption(false);
}

void TGraWin::CmNextFace()
{
    if (!QuerySaveChanges())
        return;
    std::unique_ptr<GraphRunHost> host = BeginRun();
    if (!host)
        return;
    CatalogueContext context{graph, faces, view.worldWindow, *host, ProgramBuilderJoins()};
    ShowNextFace(catalogue, context);
    host.reset();
    showLaidOutGraph();
}

// The faces of the graph on screen are traced first, and the layout is made only if that succeeds,
// around the current face. The host is held until the title is written, because the context refers
// to it. After a failure the faces are cleared, which brings faceCount to 0 and updates the
// commands before the error appears.
void TGraWin::CmPolyhedralTest()
{
    std::unique_ptr<GraphRunHost> host = BeginRun();
    if (!host)
        return;
    const int code = TraceFaces(graph, faces, *host, ProgramBuilderJoins());
    if (code == 0) {
        SchlegelLayout(graph, faces.faces[std::size_t(faces.current)]);
        CatalogueContext context{graph, faces, view.worldWindow, *host, ProgramBuilderJoins()};
        UpdateCatalogueTitle(catalogue, context);
    }
    host.reset();
    if (code) {
        faces.Clear();
        SyncCatalogueState();
        refreshCommandStates();
        ShowError(code);
        return;
    }
    showLaidOutGraph();
}

// The question starts with a sample answer; cancelling it leaves the graph and the view as they
// were.
void TGraWin::CmSchlegel()
{
    QString face = QStringLiteral("ABCDE");
    if (AskString(InputCaptionId, FaceCyclePromptId, face, FaceCycleBuffer) != IdOk)
        return;
    if (const int code = SchlegelFromText(graph, face))
        ShowError(code);
    toggles.squaredRectangleMode = false;
    SyncSquaredRectangleMode();
    graph.ClearResults(true);
    FitToWindow();
    RedrawWhole();
}

} // namespace kest
