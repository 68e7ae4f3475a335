// TGraWin: the "&Новый" generators and "&Редактор" edits through the window's dialogs, the labels
// dialog (736) and the tool palette (840).

#include "graph/windows/gra_win.h"

#include "graph/generator_commands.h"
#include "graph/windows/graph_dialogs.h"

namespace kest {

namespace {

constexpr int GeneratorIds[] = {797, 796, 709, 799, 710, 798, 711, 781, 845, 849, 712, 784, 785, 782, 787,
                                789, 862, 788, 911, 910, 860, 861, 715, 716, 717, 713, 801, 802, 700, 701};
constexpr int LabelsCommand = 736;
constexpr int ToolPaletteCommand = 840;

} // namespace

// Called by the labels dialog after it has applied a list: the document becomes modified, and
// redrawing the foreground is enough to show the labels.
void TGraWin::PaletteHost::LabelsChanged()
{
    window_.setModified(true);
    window_.RedrawForeground();
}

void TGraWin::registerEditingCommands()
{
    for (int id : GeneratorIds)
        RegisterCommand(id, [](TGraWin &w, int command) { w.CmGenerator(command); });
    RegisterCommand(LabelsCommand, [](TGraWin &w, int) { w.CmLabels(); });
    RegisterCommand(ToolPaletteCommand, [](TGraWin &w, int) { w.ShowToolPalette(); },
                    [](TGraWin &, int) { return true; });
}

// Most of the callbacks capture the window, so the result must not outlive it. The view box is
// read when the generator asks for it, while the view centre and the vertex weight option are
// copied now.
GeneratorServices TGraWin::MakeGeneratorServices(int id)
{
    GeneratorServices s;
    s.askText = [this](const TextQuestion &q) -> std::optional<QString> {
        QString text = q.defaultText;
        // The dialog takes a buffer size, one more than the number of characters: a limit of 29
        // gives 30. A limit of 0 or less means none was set, and 256 is used.
        TInpDlg dialog(this, q.caption, q.prompt, &text, q.maxChars > 0 ? q.maxChars + 1 : 256);
        if (dialog.execute() != IdOk)
            return std::nullopt;
        return text;
    };
    s.askTwo = [this](const TwoTextQuestion &q) -> std::optional<std::pair<QString, QString>> {
        QString first = q.firstText;
        QString second = q.secondText;
        int result = IdCancel;
        // The two dialogs count differently: TInp2Dlg gets the limit plus one, TGenDlg the limit
        // itself. Both write into the local strings, which are returned only after OK.
        if (q.templateName == QStringLiteral("TWOINPUT")) {
            TInp2Dlg dialog(this, q.caption, q.templateName, q.firstPrompt, q.secondPrompt, &first, &second,
                            q.maxChars + 1);
            result = dialog.execute();
        } else {
            TGenDlg dialog(this, GenDlgLayout{q.templateName, q.caption, {q.firstPrompt, q.secondPrompt}},
                           q.maxChars, {&first, &second});
            result = dialog.execute();
        }
        if (result != IdOk)
            return std::nullopt;
        return std::pair{first, second};
    };
    s.mayDiscard = [this] { return QuerySaveChanges(); };
    s.setTool = [this](int t) { SetTool(int16_t(t)); };
    // Runs when the generator asks for it, not when the services are made, so a cancelled question
    // can still leave the document alone.
    s.clearDocument = [this, id] {
        ClearDocument();
        // A built-in table replaces whatever catalogue graph was shown.
        if (BuiltInGraphOf(id)) {
            catalogueRecords = 0;
            catalogueCode = -1;
        }
    };
    s.viewBox = [this] { return view.worldWindow; };
    s.viewCentre = view.viewCentre;
    s.vertexWeights = IsSchedulingWindow();
    return s;
}

void TGraWin::CmGenerator(int id)
{
    // Checked for all generators, since those on the silent host never call BeginRun and would
    // otherwise change the graph under a run.
    if (running())
        return;
    GeneratorServices services = MakeGeneratorServices(id);
    GeneratorOutcome out;
    if (id == CmdSalesmanInstance) {
        std::unique_ptr<GraphRunHost> host = BeginRun();
        if (!host)
            return;
        out = RunGeneratorCommand(id, graph, *host, services);
        host.reset();
    } else {
        SilentRunHost quiet;
        out = RunGeneratorCommand(id, graph, quiet, services);
    }
    // On an error none of the other requests in the outcome are carried out.
    if (out.code != 0) {
        ShowError(out.code);
        return;
    }
    if (out.untitled)
        MakeUntitledName();
    // Fitting the view is part of making the graph: the flag is set after it.
    if (out.fit)
        FitToWindow();
    // The value is optional: when it is not set the flag stays as it is, and when set it may also
    // clear the flag.
    if (out.modified)
        setModified(*out.modified);
    if (out.menuChecks)
        UpdateMenuChecks(false);
    // A fitted view moves everything, so it forces a whole redraw even if the outcome asks only
    // for the foreground.
    if (out.redraw == GraphRedraw::Whole || out.fit)
        RedrawWhole();
    else if (out.redraw == GraphRedraw::Foreground)
        RedrawForeground();
}

void TGraWin::CmLabels()
{
    TLabDlg dialog(this, paletteHost_);
    dialog.execute();
}

void TGraWin::ShowToolPalette()
{
    // The palette is made at its first showing and reused afterwards. The current tool may have
    // changed while it was hidden, so it is synchronised before each showing.
    if (!toolPalette_) {
        toolPalette_ = new TToolDlg(this, paletteHost_, IsSchedulingWindow());
        toolPalette_->setWindowFlags(Qt::Tool);
    }
    toolPalette_->SyncTool();
    toolPalette_->show();
    toolPalette_->raise();
    paletteShown = true;
    UpdateMenuChecks(false);
}

void TGraWin::ShowPaletteAtStart()
{
    if (settingsRead) {
        GraphWindowSettings window;
        // Only the palette flag is wanted here. The settings are applied to a copy of the view, so
        // the window's own mapping does not change.
        ViewMapping scratch = view;
        ApplyGraphSettings(settings, scratch, window);
        paletteShown = window.paletteShown;
    }
    if (paletteShown)
        ShowToolPalette();
}

void TGraWin::syncPalette()
{
    // Before the palette exists the menu check is cleared but paletteShown keeps its value, so a
    // wish read from the settings is not lost.
    const bool shown = toolPalette_ && toolPalette_->isVisible();
    if (toolPalette_)
        paletteShown = shown;
    SetMenuCheck(ToolPaletteCommand, shown);
    if (shown)
        toolPalette_->SyncTool();
}

} // namespace kest
