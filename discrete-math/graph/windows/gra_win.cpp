// TGraWin: the command table of "GRFMENU", the enabling rules, the option toggles, the window's inputs
// and the one-frame picture exports.

#include "graph/windows/gra_win.h"

#include "framework/string_table.h"
#include "graph/animation_frames.h"
#include "framework/windows/clipboard_text.h"

namespace kest {

namespace {

// Both ids go to AskString for the icon size: this one as the caption, the next as the prompt.
constexpr int IconSizeCaptionId = 804;
constexpr int IconSizePromptId = 803;
// The buffer sizes count one place more than the characters that can be typed, so 10 admits 9.
constexpr int IconSizeBuffer = 10;        // 9 characters
constexpr int ThicknessPromptId = 875;
constexpr int ThicknessBuffer = 30;       // 29 characters
constexpr int WeightRangeLength = 9;

// Check marks of the option lines: the graph's option bytes and the window's own.
constexpr std::pair<int, bool GraphOptions::*> GraphOptionChecks[] = {
    {704, &GraphOptions::digraph},          {705, &GraphOptions::showEdgeWeights},
    {765, &GraphOptions::showVertexValues}, {706, &GraphOptions::minimumTree},
    {707, &GraphOptions::stepByStep},       {708, &GraphOptions::numbersForColourings},
    {763, &GraphOptions::numberFromZero},   {764, &GraphOptions::solutionOnly},
    {780, &GraphOptions::connectedFromDegrees}, {650, &GraphOptions::eraseMode}};
constexpr std::pair<int, bool GraphToggleState::*> WindowOptionChecks[] = {
    {842, &GraphToggleState::welshPowell},  {834, &GraphToggleState::hideGraph},
    {835, &GraphToggleState::hideSquares},  {837, &GraphToggleState::squareNumbers},
    {838, &GraphToggleState::verticalSegments}};

// The toggles this window flips itself.
constexpr int ToggleIds[] = {704, 705, 765, 706, 707, 708, 763, 764, 780, 650, 842, 834, 835, 837};

// Searches the graph's table first, then the window's. An empty result means the id carries no
// check mark, which differs from a mark that is off; commandState relies on that to leave the base
// class's value alone.
std::optional<bool> CheckOf(int id, const GraphOptions &options, const GraphToggleState &toggles)
{
    for (const auto &[checkId, flag] : GraphOptionChecks)
        if (checkId == id)
            return options.*flag;
    for (const auto &[checkId, flag] : WindowOptionChecks)
        if (checkId == id)
            return toggles.*flag;
    return std::nullopt;
}

} // namespace

// The order of the register calls matters where ids overlap: RegisterCommand replaces an entry, so
// a later package wins over an earlier one.
TGraWin::TGraWin(const QString &caption, QWidget *owner, GraphClassNames classNames)
    : TGra0Win(owner, caption, std::move(classNames))
{
    toggles.welshPowell = true;
    registerOwnCommands();
    registerAlgorithmCommands();
    registerSquaredRectangleCommands();
    registerCodeCommands();
    registerCatalogueCommands();
    registerEditingCommands();
}

TGraWin::~TGraWin() = default;

const PlotMenuResource &TGraWin::WindowMenu() const
{
    return GraphMenu();
}

void TGraWin::RegisterCommand(int id, Handler handler, Enabler enabler)
{
    // Handler and enabler are replaced together. Registering an id again without an enabler
    // therefore drops the old enabler and puts the command back under the graph's own rules.
    commands_[id] = Entry{std::move(handler), std::move(enabler)};
}

void TGraWin::registerOwnCommands()
{
    // Each id gets its own copy of the handler, which receives the id when run, so one handler can
    // serve several menu lines and tell them apart.
    const auto on = [this](std::initializer_list<int> ids, Handler handler) {
        for (int id : ids)
            RegisterCommand(id, handler);
    };
    on({GraCmd::AutoLayout}, [](TGraWin &w, int) { w.FitToWindow(); });
    on({GraCmd::SinglePoint}, [](TGraWin &w, int) { w.NewSinglePoint(); });
    on({GraCmd::Refresh}, [](TGraWin &w, int) {
        w.graph.ClearResults(false);
        w.RedrawWhole();
    });
    on({GraCmd::IconSize}, [](TGraWin &w, int) { w.CmIconSize(); });
    on({GraCmd::PrintThickness}, [](TGraWin &w, int) { w.CmPrintThickness(); });
    on({GraCmd::WeightRange}, [](TGraWin &w, int) { w.CmWeightRange(); });
    on({GraCmd::LabelsOnPoint, GraCmd::LabelsBesidePoint, GraCmd::ValuesOnPoint, GraCmd::ValuesBesidePoint},
       [](TGraWin &w, int id) { w.CmLabelOffsets(id); });
    on({630, 631, 632, 633, 634, 635, 636, 637, 638}, [](TGraWin &w, int id) { w.CmLabelStyle(id); });
    for (int id : ToggleIds)
        RegisterCommand(id, [](TGraWin &w, int toggle) { w.CmToggle(toggle); });
    // The empty handler makes executeCommand count the id as done; without an entry it would go on
    // to the base class and the failure message.
    on({GraCmd::Nothing}, [](TGraWin &, int) {});
}

void TGraWin::SetupWindow()
{
    // WindowMenu is virtual and is asked here rather than in the constructor, where a derived
    // window's override would not yet be reached.
    SetPlotMenu(WindowMenu());
    TGra0Win::SetupWindow();
    ShowPaletteAtStart();
}

void TGraWin::Destroy()
{
    // A second call must not save the settings or run the base class's teardown again.
    if (isDestroyed())
        return;
    // A flash still going puts the background back first.
    if (flash_)
        flash_->Finish();
    SaveSettings();
    TGra0Win::Destroy();
}

// ---------------------------------------------------------------- dispatch

bool TGraWin::executeCommand(int id)
{
    // The table comes before the base class, so a registered handler overrides the base's
    // treatment of the same id. Enablers are not asked here; they only feed commandState.
    if (const auto it = commands_.find(id); it != commands_.end()) {
        it->second.handler(*this, id);
        return true;
    }
    if (TGra0Win::executeCommand(id))
        return true;
    // A menu line whose package is not in this program.
    if (IsMenuCommand(id)) {
        // The line counts as handled once the message is shown; false is left for ids that belong
        // neither to the table, the base class nor the menu.
        ShowError(FailureNotAvailable);
        return true;
    }
    return false;
}

GraphEnableState TGraWin::EnableState()
{
    // Starts from what the graph alone determines, then fills in the fields that only the window
    // knows.
    GraphEnableState state = EnableStateOf(graph);
    state.clipboardHasText = ClipboardHasText();
    // The index runs over the state's array and is used on dataFiles too, so dataFiles must be at
    // least as long and keep the same order.
    for (std::size_t i = 0; i < state.catalogueFiles.size(); ++i)
        state.catalogueFiles[i] = !dataFiles[i].isEmpty();
    state.squaredRectangleMode = squaredRectangleMode;
    state.catalogueRecords = catalogueRecords;
    state.catalogueCode = catalogueCode;
    state.faceCount = faceCount;
    return state;
}

CommandState TGraWin::commandState(int id)
{
    CommandState state = TGra0Win::commandState(id);
    // The condition tests whether a mark exists, not whether it is set, so an option that is off
    // still clears the mark. This comes before the enabler's early return so that such commands
    // get their mark as well.
    if (const std::optional<bool> checked = CheckOf(id, graph.options, toggles))
        state.checked = *checked;
    // An enabler of its own has the last word: the graph's rules are not consulted after it.
    if (const auto it = commands_.find(id); it != commands_.end() && it->second.enabler) {
        state.enabled = it->second.enabler(*this, id);
        return state;
    }
    // An id the rules have no answer for keeps the enabled flag from the base class.
    if (const std::optional<bool> enabled = GraphCommandEnabled(id, EnableState()))
        state.enabled = *enabled;
    return state;
}

void TGraWin::UpdateExtraMenuChecks()
{
    for (const auto &[id, flag] : GraphOptionChecks)
        SetMenuCheck(id, graph.options.*flag);
    for (const auto &[id, flag] : WindowOptionChecks)
        SetMenuCheck(id, toggles.*flag);
    syncPalette();
    TGra0Win::UpdateExtraMenuChecks();
}

// ---------------------------------------------------------------- handlers

void TGraWin::CmToggle(int id)
{
    // ToggleGraphOption sees only the toggles, while the window keeps the tool and the mode in
    // members of its own. They are copied in first so that it works on current values, and the
    // tool is read back afterwards.
    toggles.tool = tool;
    toggles.squaredRectangleMode = squaredRectangleMode;
    const GraphRedraw redraw = ToggleGraphOption(id, graph, toggles);
    tool = int16_t(toggles.tool);
    if (redraw != GraphRedraw::None)
        RedrawWhole();
    // Checks and enabling are refreshed even when nothing is redrawn, since the option itself may
    // have changed.
    UpdateMenuChecks(false);
    refreshCommandStates();
}

void TGraWin::CmLabelStyle(int id)
{
    // Ids 630 to 634 choose an icon kind and 635 to 638 a text kind, each counted from its first
    // id: 632 gives icon kind 2, 636 gives text kind 1. The other argument is passed as -1.
    if (id <= GraCmd::LastIconStyle)
        graph.SetLabelStyle(id - GraCmd::FirstIconStyle, -1);
    else
        graph.SetLabelStyle(-1, id - GraCmd::FirstTextStyle);
    RedrawForeground();
}

void TGraWin::CmLabelOffsets(int id)
{
    const bool names = id == GraCmd::LabelsOnPoint || id == GraCmd::LabelsBesidePoint;
    // 720 gives 10 and 767 gives -10; the two on-point commands, 719 and 766, give 0.
    const int16_t value = id == GraCmd::LabelsBesidePoint ? 10 : id == GraCmd::ValuesBesidePoint ? -10 : 0;
    graph.SetLabelOffsets(names ? graph.nameLabels : graph.weightLabels, value);
    setModified(true);
    RedrawForeground();
}

void TGraWin::CmIconSize()
{
    QString text = QString::number(iconSize);
    if (AskString(IconSizeCaptionId, IconSizePromptId, text, IconSizeBuffer) != IdOk)
        return;
    // Parsed into a local, so a rejected input leaves iconSize, the modified flag and the picture
    // as they were.
    int16_t size = iconSize;
    if (const int code = ParseIconSize(text, size)) {
        ShowError(code);
        return;
    }
    iconSize = size;
    setModified(true);
    RedrawForeground();
}

void TGraWin::CmPrintThickness()
{
    QString text = QString::number(extraPrintThickness);
    if (AskString(InputCaptionId, ThicknessPromptId, text, ThicknessBuffer) != IdOk)
        return;
    // The parser writes straight to the member; a nonzero result is the failure code to show.
    // Nothing on the screen is repainted.
    if (const int code = ParsePrintThickness(text, extraPrintThickness))
        ShowError(code);
}

void TGraWin::CmWeightRange()
{
    // Declining here abandons the command before the dialog opens.
    if (!QuerySaveChanges())
        return;
    QString low = QString::number(graph.randomWeightLow);
    QString high = QString::number(graph.randomWeightHigh);
    const GenDlgLayout layout{QStringLiteral("RNDRANGE"), QStringLiteral("случайные веса"),
                              {QStringLiteral("min"), QStringLiteral("max")}};
    // The dialog edits the two strings through pointers, so they must outlive it; the numbers in
    // the graph are touched only after OK.
    TGenDlg dialog(this, layout, WeightRangeLength, {&low, &high});
    if (dialog.execute() != IdOk)
        return;
    if (const int code = ParseWeightRange(low, high, graph.randomWeightLow, graph.randomWeightHigh))
        ShowError(code);
}

// ---------------------------------------------------------------- exports

void TGraWin::BeforeExportDialog(QString &)
{
    exportSettings.animationKind = graph.exportAnimationMode;
    // A pointer, not a copy: a frame count written through it lands in the graph.
    exportSettings.animationCount = &graph.frameCount;
}

bool TGraWin::runExportFrames(int count, const std::function<bool(int)> &writeFrame)
{
    // The host is held until the function returns, which keeps the window busy for the whole
    // export. BeginRun gives nothing while another run is going on; the stop test then polls the
    // keys itself.
    const std::unique_ptr<GraphRunHost> host = BeginRun();
    const std::function<bool()> stop = [this, &host] { return host ? host->PollStop() : PollKey() == KeyQuit; };
    int written = 0;
    // A count below 1 is raised to 1, so a picture is always asked for. The number of frames
    // written is required by the call but not used here.
    return RunAnimationFrames(graph, std::max(count, 1), writeFrame, stop, written);
}

// Takes the frame writer as a member pointer so that TeX, EPS and SVG share one loop. The image is
// at least 1 by 1 because a QPainter cannot open on an empty one, and it is declared before the
// painter so that it outlives it.
bool TGraWin::runDrawingFrames(TExportSettings::Format f, bool (TTORWing::*writeFrame)(QPainter &, int))
{
    // The frame writers measure texts on a memory picture like the window.
    QImage memory(std::max(clientWidth, 1), std::max(clientHeight, 1), QImage::Format_RGB32);
    QPainter dc(&memory);
    return runExportFrames(frameCountOf(f), [&](int i) { return (this->*writeFrame)(dc, i); });
}

bool TGraWin::ExportTeX()
{
    return runDrawingFrames(TExportSettings::TeX, &TGraWin::ExportTeXFrame);
}

bool TGraWin::ExportEPS()
{
    return runDrawingFrames(TExportSettings::EPS, &TGraWin::ExportEPSFrame);
}

bool TGraWin::ExportSVG()
{
    return runDrawingFrames(TExportSettings::SVG, &TGraWin::ExportSVGFrame);
}

bool TGraWin::ExportBMP()
{
    const bool written =
        runExportFrames(frameCountOf(TExportSettings::BMP), [this](int i) { return ExportBMPFrame(i); });
    // The frame took the front layer's place: the screen's picture is painted again.
    RedrawForeground();
    // The result is kept across the repaint, which happens after a stopped or failed export too.
    return written;
}

bool TGraWin::ExportEMF()
{
    // The metafile path passes no frame number down, so the count and the current index travel in
    // these two members to PaintWhole. After the loop they return to frame 0 of 1, the whole
    // picture.
    metafileFrames_ = std::max(emfFrameCount, 1);
    const bool written = runExportFrames(emfFrameCount, [this](int i) {
        metafileFrameCounter_ = i;
        return ExportEMFFrame(i);
    });
    metafileFrameCounter_ = 0;
    metafileFrames_ = 1;
    return written;
}

void TGraWin::setExportFrameScale()
{
    // Frames of several pictures share the reference box: the view is scaled to its half-width.
    if (view.halfSize.x > 0)
        exportSettings.frameScale = exportSettings.animationHalf.x / view.halfSize.x;
}

bool TGraWin::WriteTeXBody(QPainter &dc, int frame)
{
    setExportFrameScale();
    DrawAnimationFrame(dc, frameCountOf(TExportSettings::TeX), frame);
    return true;
}

bool TGraWin::WriteSVGBody(QPainter &dc, int frame)
{
    // Unlike the TeX and EPS bodies this one leaves frameScale alone; unlike TeX it draws the
    // background.
    ExportBackground();
    DrawAnimationFrame(dc, frameCountOf(TExportSettings::SVG), frame);
    return true;
}

bool TGraWin::WriteEPSBody(QPainter &dc, int frame)
{
    setExportFrameScale();
    ExportBackground();
    DrawAnimationFrame(dc, frameCountOf(TExportSettings::EPS), frame);
    return true;
}

bool TGraWin::RenderBMPFrame(int frame)
{
    QImage &image = backBuffers[FrontLayer];
    const QSize size(std::max(clientWidth, 1), std::max(clientHeight, 1));
    // The layer is reallocated only when the client size has changed; otherwise the old pixels
    // remain and PaintBackground has to cover them before the frame is drawn.
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the layer is marked valid.
        QPainter painter(&image);
        PaintBackground(painter);
        DrawAnimationFrame(painter, frameCountOf(TExportSettings::BMP), frame);
    }
    backBufferValid[FrontLayer] = true;
    return true;
}

bool TGraWin::RenderMetafile(QPainter &painter)
{
    // While the flag is set, PaintWhole draws the export frame instead of the base class's page;
    // it must be cleared again before ordinary painting.
    metafileFrame_ = true;
    const bool drawn = TGra0Win::RenderMetafile(painter);
    metafileFrame_ = false;
    return drawn;
}

void TGraWin::PaintWhole(QPainter &painter)
{
    if (metafileFrame_)
        DrawAnimationFrame(painter, metafileFrames_, metafileFrameCounter_);
    else
        TGra0Win::PaintWhole(painter);
}

void TGraWin::DrawAnimationFrame(QPainter &painter, int count, int i)
{
    drawPlannedFrame(painter, PlanAnimationFrame(graph, count, i));
}

void TGraWin::drawPlannedFrame(QPainter &painter, const AnimationFrame &plan)
{
    // A complete frame draws everything itself, axes included, so none of the partial steps below
    // may follow.
    if (plan.complete) {
        DrawCompleteFrame(painter);
        return;
    }
    DrawFrameAxesAndNumbers(painter);
    // The drawing order sets what covers what: plain edges, the window's own drawing, vertices,
    // weights, the result entries and last the result text.
    Draw(painter, [&](GraphDrawing &d) {
        if (plan.dottedPlainEdges) {
            GraphOptions &options = graph.options;
            // The edges are drawn by changing the live graph's options, so the three values are
            // saved and put back right after DrawEdges; otherwise the window and later steps would
            // see them changed.
            const bool solutionOnly = options.solutionOnly;
            const bool dotted = graph.plainEdgesDotted;
            const bool weights = options.showEdgeWeights;
            options.solutionOnly = false;
            graph.plainEdgesDotted = true;
            // Weights can only be switched off here; if the user has them off already, the plan
            // does not turn them on.
            if (plan.plainWeightsHidden)
                options.showEdgeWeights = false;
            d.DrawEdges();
            options.solutionOnly = solutionOnly;
            graph.plainEdgesDotted = dotted;
            options.showEdgeWeights = weights;
        }
        DrawOverEdges(painter);
        if (plan.allVertices)
            d.DrawVertices(-1, 0);
        if (plan.allWeights)
            d.DrawWeights(-1, -1);
        if (plan.list != 0) {
            // 2 picks the second list and any other nonzero value the first.
            const EdgePairList &list = plan.list == 2 ? graph.resultList2 : graph.resultList1;
            TPenSpec pen;
            InitPenSpec(pen, AnimationPenColour, AnimationPenWidth, 0);
            // Draws the first plan.entries pairs of the list, so a larger number shows more of the
            // result. The list must hold at least that many, as the index is not checked.
            for (int k = 0; k < plan.entries; ++k) {
                const auto &entry = (*list)[std::size_t(k)];
                if (plan.colourEntries) {
                    // In a colouring the pair means vertex and colour, not two ends of an edge.
                    // The slot test comes before the vertex number is used as an index.
                    if (!graph.IsSlot(entry.a))
                        continue;
                    // Stored in the graph before drawing because DrawVertices is given only the
                    // vertex: the entry (4, 2) sets vertex 4 to colour 2 and then draws it. The
                    // change outlasts this frame; the export loop gives the colours back at its
                    // end.
                    graph.colour[std::size_t(entry.a)] = entry.b;
                    d.DrawVertices(entry.a, 0);
                } else {
                    d.DrawEdge(entry.a, entry.b, pen);
                    if (plan.entryWeights)
                        d.DrawWeights(entry.a, entry.b);
                }
            }
        }
        if (plan.resultText)
            d.DrawResultText();
    });
}

} // namespace kest
