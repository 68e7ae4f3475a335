// TGra0Win: the graph, its layers, outputs, documents and settings, and the run host over the key poll.

#include "graph/windows/gra_win.h"

#include "framework/binary_io.h"
#include "framework/string_table.h"
#include "framework/text_items.h"
#include "framework/vertex_names.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "graph/gra_file.h"
#include "graph/graph_builders.h"
#include "graph/windows/graph_export_output.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QListWidget>

#include <tuple>

namespace kest {

namespace {

constexpr int GraphFilterId = 321;
constexpr int FontCaptionBase = 850;
constexpr int SpaceKey = 32;
constexpr int StepPenWidth = 2;
constexpr long double ClearedHalfWidth = 5;

// Colour items of a graph window: item, default palette index, caption string.
constexpr std::tuple<int, int16_t, int> ColourItemTable[] = {
    {ColourIcons, 0, 862},       {ColourAxes, 0, 849},          {ColourLabels, 4, 850},
    {ColourWeights, 6, 160},     {ColourEdges, 0, 808},         {ColourResultText, 0, 857},
    {ColourCoordinates, 0, 858}, {ColourResultEdges, 0, 882},   {ColourHighlight, 11, 809},
    {ColourSquares, 5, 848},     {ColourSquareNumbers, 0, 859}};

// Runs a ByteWriter callback against memory instead of a file, so a block can be compared with its
// earlier encoding before it is saved.
template <typename Write>
QByteArray Encoded(Write write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ByteWriter out(buffer);
    write(out);
    return bytes;
}

// Runs a ByteReader callback over a block held in memory and returns whatever the callback
// returns; the readers passed here yield an empty optional for a block they refuse. The copy is
// there because QBuffer wants a non-const array.
template <typename Read>
auto Decoded(const QByteArray &bytes, Read read) -> decltype(read(std::declval<ByteReader &>()))
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ByteReader in(buffer);
    return read(in);
}

} // namespace

// ---------------------------------------------------------------- run host

TGraphWindowRunHost::TGraphWindowRunHost(TGra0Win &window) : window_(window), busy_(window)
{
    // Stays set for the lifetime of the host; BeginRun hands out no second host until the
    // destructor clears it.
    window_.running_ = true;
}

TGraphWindowRunHost::~TGraphWindowRunHost()
{
    // However the run ended, the document's caption comes back.
    if (promptShown_)
        window_.UpdateCaption(false);
    window_.running_ = false;
}

void TGraphWindowRunHost::ShowDottedPicture()
{
    window_.RedrawWhole();
    // repaint() paints before it returns, so the picture is on screen before the run takes its
    // next step; update() would wait for the event loop.
    window_.plotClient()->repaint();
}

void TGraphWindowRunHost::DrawStepEdge(int a, int b)
{
    // A negative stepPen_ means no colour of its own, and the edge takes the colour of the result
    // edges.
    const int colour = stepPen_ >= 0 ? stepPen_ : window_.colorItems[ColourResultEdges].index;
    window_.PaintStep([&](GraphDrawing &d) {
        TPenSpec pen;
        InitPenSpec(pen, int16_t(colour), StepPenWidth, 0);
        d.DrawEdge(a, b, pen);
    });
}

void TGraphWindowRunHost::DrawStepWeight(int a, int b)
{
    window_.PaintStep([&](GraphDrawing &d) { d.DrawWeights(a, b); });
}

void TGraphWindowRunHost::DrawStepVertex(int v, int paletteIndex)
{
    // A negative value names a colour item instead of a palette colour: -3 takes the index stored
    // in item 3, and numbers past the table are clamped to its last item. Zero is a palette index,
    // so item 0 cannot be named this way.
    if (paletteIndex < 0)
        paletteIndex = window_.colorItems[std::size_t(std::min(-paletteIndex, ColorItemCount - 1))].index;
    window_.PaintStep([&](GraphDrawing &d) { d.DrawVertices(v, paletteIndex); });
}

StepKey TGraphWindowRunHost::WaitStep()
{
    for (;;) {
        // The key is polled before sleeping, so one that is already queued is answered without
        // waiting for a further event. Keys other than space and quit just continue the loop.
        const int key = window_.PollKey();
        if (key == SpaceKey)
            return StepKey::Next;
        // The window can be closed while events are processed below; the wait then has to end the
        // run, since no key would come any more.
        if (key == KeyQuit || window_.isDestroyed())
            return StepKey::Quit;
        // Sleeps until the next event (a key queued by the busy filter, a paint ...).
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool TGraphWindowRunHost::PollStop()
{
    // Returns at once, unlike WaitStep, so a long calculation can call it between steps; a key
    // other than quit lets the run go on.
    return window_.PollKey() == KeyQuit;
}

void TGraphWindowRunHost::ShowPrompt(int type, int number, int count)
{
    window_.ShowStatusCaption(type, number, count);
    // Tells the destructor that the caption was replaced, so it is restored even when the run ends
    // early.
    promptShown_ = true;
}

void TGraphWindowRunHost::RestoreCaption()
{
    // promptShown_ stays set here, so the destructor updates the caption once more.
    window_.UpdateCaption(false);
}

void TGraphWindowRunHost::ShowResultText()
{
    window_.PaintStep([](GraphDrawing &d) { d.DrawResultText(); });
}

// ---------------------------------------------------------------- construction

TGra0Win::TGra0Win(QWidget *owner, const QString &caption, GraphClassNames classNames)
    : TBasWin(owner, caption), graph(classNames.capacity), names(std::move(classNames))
{
    // From here on the values come from names, because classNames has been moved from.
    kindId = names.kindId;
    versionWord = GraFileVersion;
    keepsNotes = true;
    settingsFileName = names.settingsFile;
    fileData().filter = QtFileFilter(LoadString(GraphFilterId));
    fileData().defaultExtension = QStringLiteral("gra");
    for (std::size_t i = 0; i < names.helpNames.size(); ++i)
        helpNames[i] = names.helpNames[i];
    exportSettings.creator = QStringLiteral("TORvik Network");
    exportSettings.title = QStringLiteral("TORvik graph");
    view.style.exportMenuPosition = names.exportMenuPosition;
    emfEnabled = true;
    applicationName = names.appName;
    tool = ToolBuild;
    // Each item notifies with its own number, which ColorChanged receives when the user picks
    // another colour.
    for (const auto &[item, index, captionId] : ColourItemTable) {
        TColorItem &c = colorItems[std::size_t(item)];
        c.index = index;
        c.captionId = captionId;
        c.notify = item;
    }
    // Notification 0 is the one that makes ColorChanged update the background as well as redraw.
    colorItems[0].notify = 0;
    for (int slot = 0; slot < FontSlotCount; ++slot)
        fontCaptionIds[std::size_t(slot)] = FontCaptionBase + slot;
    // The multiplication comes before the integer division: a height of 601 gives 2404 / 3 = 801,
    // while 4 / 3 taken first would give 1. The random offsets keep new windows from lying exactly
    // on top of each other.
    const int height = DefaultWindowHeight();
    InitPlacement(placement, RandomMod(80), CaptionAndMenuHeight(*this) + RandomMod(30), height * 4 / 3, height,
                  false);
}

TGra0Win::~TGra0Win() = default;

void TGra0Win::SetupWindow()
{
    AddBmpMenuItem();
    TBasWin::SetupWindow();
    dataFiles = ProbeGraphDataFiles(GraphDataFolders());
    // The mapping is needed before a document is opened or a random graph is made, and is computed
    // again further down because either may change the view.
    UpdateMapping();
    if (OpenInitialDocument() != 0) {
        // A file that could not be read leaves the graph empty; a new window starts with a random one.
        if (!initialOpenFailed())
            MakeRandomStart(graph, view.worldWindow);
        // Stored settings apply only when no document was loaded, as a document brings its own
        // view, tool and number format.
        ApplySettings();
        // The tool comes from stored settings and may be out of range; the menu checks and drawing
        // expect one of the tool ids.
        if (tool < ToolBuild || tool > ToolArrows)
            tool = ToolBuild;
        // The random graph and the applied settings do not count as a change to the document.
        setModified(false);
    }
    UpdateMapping();
    // The buffers are made only after the final mapping, so that they are drawn with the view that
    // is shown.
    MakeBackBuffers(BackgroundLayer);
    refreshCommandStates();
    UpdateMenuChecks(false);
    raise();
}

void TGra0Win::Destroy()
{
    TBasWin::Destroy();
}

// ---------------------------------------------------------------- settings

void TGra0Win::SaveSettings()
{
    // The view goes in directly, while the fields kept in the window travel through a
    // GraphWindowSettings. A field added here needs its counterpart in ApplySettings.
    GraphWindowSettings window;
    window.tool = tool;
    window.paletteShown = paletteShown;
    window.iconSize = iconSize;
    window.decimals = numberFormat.decimals;
    SaveGraphSettings(view, window, settings);
}

void TGra0Win::ApplySettings()
{
    // Without stored settings the constructor's values stay in force.
    if (!settingsRead)
        return;
    GraphWindowSettings window;
    ApplyGraphSettings(settings, view, window);
    tool = window.tool;
    paletteShown = window.paletteShown;
    iconSize = window.iconSize;
    numberFormat.decimals = window.decimals;
    // The field width depends on the decimals, so it is reset after they change, as it is on
    // loading a document.
    ResetFieldWidth();
}

// ---------------------------------------------------------------- documents

void TGra0Win::ClearDocument()
{
    graph.ClearGraph();
    graph.ClearResults(true);
    graph.options.digraph = false;
    graph.options.showEdgeWeights = false;
    // The mode is held twice, here and in toggles, and both copies have to change together.
    squaredRectangleMode = false;
    toggles.squaredRectangleMode = false;
    toggles.hideGraph = toggles.hideSquares = toggles.squareNumbers = toggles.verticalSegments = false;
    texts.clear();
    pictures.clear();
    // Drops the raw blocks of the old document. Otherwise SaveGraDocument could find an equal
    // encoding, such as that of an empty list, and write the old bytes into the new file.
    stored_ = {};
    if (notesWindow())
        notesWindow()->Clear();
    // The centre is kept and only the extent is reset; NewSinglePoint relies on this to place its
    // vertex in the middle of the view.
    view.SetViewWindow(view.viewCentre.x, view.viewCentre.y, ClearedHalfWidth, 0, false);
    UpdateMapping();
    // Comes after the clearing steps, so none of them leaves the empty document marked as
    // modified.
    setModified(false);
    setNamed(false);
}

int TGra0Win::OpenDocument()
{
    // The open protocol clears the document before reading: a refused file gets it all back.
    const GraphModel keptGraph = graph;
    const TTextList keptTexts = texts;
    const TPictureList keptPictures = pictures;
    const StoredBlocks keptBlocks = stored_;
    const QString keptNotes = notesText();
    const ViewMapping keptView = view;
    const GraphToggleState keptToggles = toggles;
    const bool keptSquares = squaredRectangleMode;
    const int code = TBasWin::OpenDocument();
    // Only a positive code restores the copies; with zero or a negative code the state left by the
    // base class stands.
    if (code > 0) {
        graph = keptGraph;
        texts = keptTexts;
        pictures = keptPictures;
        stored_ = keptBlocks;
        view = keptView;
        toggles = keptToggles;
        squaredRectangleMode = keptSquares;
        if (notesWindow())
            notesWindow()->setText(keptNotes);
        // The mapping and the background layer were derived from the cleared view, so both are
        // renewed from the restored one.
        UpdateMapping();
        BackgroundChanged();
    }
    return code;
}

int TGra0Win::LoadFile()
{
    if (KeepsTopicFormat()) {
        // A topic file that fails to load leaves the modified mark as it was before the attempt.
        const bool wasModified = isModified();
        const int code = LoadTopicFile();
        if (code != 0)
            setModified(wasModified);
        return code;
    }
    return LoadGraDocument();
}

bool TGra0Win::SaveFile(QIODevice &out)
{
    if (KeepsTopicFormat())
        return SaveTopicFile(out) == 0;
    return SaveGraDocument(out);
}

int TGra0Win::LoadGraDocument()
{
    // Everything is read into locals first and moved into the window only after all parts have
    // been decoded, so a refused file changes no member here.
    GraphModel loaded = graph;
    GraDocument doc;
    // Starting from the current look means that whatever the reader leaves untouched comes back
    // unchanged through applyLook.
    doc.look = currentLook();
    if (LoadGraFile(currentPath(), kindId, loaded, doc) != 0)
        return GraCodeCannotOpen;
    const auto readTexts = [](ByteReader &in) { return kest::ReadTextList(in, true); };
    // An empty block is a valid empty list; only a block that is present and cannot be decoded
    // leaves the optional empty and refuses the file.
    std::optional<TTextList> readTextsList =
        doc.textBlock.isEmpty() ? std::optional<TTextList>(TTextList{}) : Decoded(doc.textBlock, readTexts);
    std::optional<TPictureList> readPictures = doc.pictureBlock.isEmpty()
                                                   ? std::optional<TPictureList>(TPictureList{})
                                                   : Decoded(doc.pictureBlock, [](ByteReader &in) {
                                                         return ReadPictureBlock(in);
                                                     });
    if (!readTextsList || !readPictures)
        return GraCodeCannotOpen;

    graph = std::move(loaded);
    texts = std::move(*readTextsList);
    pictures = std::move(*readPictures);
    // The raw blocks are kept along with a fresh encoding of what was understood from them.
    // SaveGraDocument compares against that encoding to tell whether the texts or pictures were
    // edited since loading.
    stored_.texts = doc.textBlock;
    stored_.pictures = doc.pictureBlock;
    stored_.textsAsRead = Encoded([this](ByteWriter &out) { kest::WriteTextList(out, texts); });
    stored_.picturesAsRead = Encoded([this](ByteWriter &out) { WritePictureBlock(out, pictures); });
    applyLook(doc.look);
    ApplyPlotFields(doc.plot, view);
    numberFormat.decimals = doc.plot.decimals;
    ResetFieldWidth();
    // A tool number outside the known range falls back to building instead of refusing the file.
    tool = (doc.plot.tool >= ToolBuild && doc.plot.tool <= ToolArrows) ? doc.plot.tool : int16_t(ToolBuild);
    exportSettings.texKind = doc.plot.texMode;
    if (notesWindow())
        notesWindow()->setText(doc.notes);
    ApplySquaredRectangleOptionBytes(doc.plot.squaredRectangleOptions, toggles);
    // Degrees are derived from the edges, so they are recomputed for the graph just moved in.
    graph.UpdateDegrees();
    // Must follow ApplyPlotFields, which changes the view that the mapping is computed from.
    UpdateMapping();
    BackgroundChanged();
    return 0;
}

bool TGra0Win::SaveGraDocument(QIODevice &out)
{
    GraDocument doc;
    doc.look = currentLook();
    StorePlotFields(view, doc.plot);
    doc.plot.decimals = numberFormat.decimals;
    doc.plot.tool = tool;
    doc.plot.texMode = exportSettings.texKind;
    doc.plot.squaredRectangleOptions = SquaredRectangleOptionBytes(toggles);
    const QByteArray textBytes = Encoded([this](ByteWriter &w) { kest::WriteTextList(w, texts); });
    const QByteArray pictureBytes = Encoded([this](ByteWriter &w) { WritePictureBlock(w, pictures); });
    // Unedited texts are written back as the bytes that were read. If a 120-byte block re-encodes
    // to 100 bytes, an equal 100-byte encoding now means no edit, and the 120 bytes are saved with
    // any content the reader did not keep. After an edit the new encoding is written. Pictures
    // follow the same rule.
    doc.textBlock = textBytes == stored_.textsAsRead && !stored_.texts.isEmpty() ? stored_.texts : textBytes;
    doc.pictureBlock =
        pictureBytes == stored_.picturesAsRead && !stored_.pictures.isEmpty() ? stored_.pictures : pictureBytes;
    doc.notes = notesText();
    // The document parts are gathered before this call; if the file cannot be started, nothing of
    // the body is written.
    if (!CreateDocFile(out, kindId))
        return false;
    const int code = WriteGraBody(out, graph, doc);
    // The file is closed whether or not the body was written completely; the code is examined
    // afterwards.
    CloseDocFile();
    // Only a mismatch is reported from here; other failures reach the caller as false.
    if (code == GraCodeMismatch)
        ShowError(GraCodeMismatch);
    return code == 0;
}

// ---------------------------------------------------------------- commands of the model

void TGra0Win::FitToWindow()
{
    const TFitBox box = FitGraphBox(graph);
    SetViewBox(box.centre.x, box.centre.y, box.halfSizes.x, box.halfSizes.y, false);
}

void TGra0Win::NewSinglePoint()
{
    // Clearing comes first because it resets the view, and the new vertex is placed at the view
    // centre.
    ClearDocument();
    graph.ClearResults(true);
    graph.NewSinglePoint(view.viewCentre);
    SetTool(ToolBuild);
    RedrawWhole();
}

std::unique_ptr<GraphRunHost> TGra0Win::BeginRun()
{
    // Null while another run is active, so callers have to test the result. The returned host
    // marks the run: destroying it ends the run, and it must not outlive this window, to which it
    // keeps a reference.
    if (running_)
        return nullptr;
    return std::make_unique<TGraphWindowRunHost>(*this);
}

// ---------------------------------------------------------------- framework hooks

void TGra0Win::FontChanged(int slot)
{
    if (FontChangeRedraws(slot, squaredRectangleMode, view.grid.axesOn))
        RedrawWhole();
}

void TGra0Win::ColorChanged(int notify)
{
    // Zero updates the background and then redraws, a positive number only redraws, and a negative
    // one does neither.
    if (notify == 0)
        updateBackground();
    if (notify >= 0)
        RedrawWhole();
}

void TGra0Win::UpdateExtraMenuChecks()
{
    // The tool numbers double as menu command ids and have to stay consecutive; at most one of
    // them is checked.
    for (int id = ToolBuild; id <= ToolArrows; ++id)
        SetMenuCheck(id, tool == id);
    TBasWin::UpdateExtraMenuChecks();
}

void TGra0Win::SetTool(int16_t newTool)
{
    // SetGraphTool works on this copy and may refuse the change, in which case nothing is touched.
    // The base class, tool and toggles.tool then all take the resulting value, so they agree.
    int current = tool;
    bool backgroundChanged = false;
    if (!SetGraphTool(graph, current, newTool, backgroundChanged))
        return;
    TBasWin::SetTool(int16_t(current));
    tool = int16_t(current);
    toggles.tool = current;
    if (backgroundChanged)
        RedrawWhole();
    UpdateMenuChecks(false);
}

void TGra0Win::FillLinkList(QListWidget &list, int32_t link)
{
    list.clear();
    linkTable.clear();
    // Row i of the list belongs to linkTable[i], so both grow together. If the present vertices
    // are 2, 5 and 7 and link is 5, row 1 is selected and linkTable[1] is 5; a link to an absent
    // vertex selects nothing.
    for (int v : graph.ListPresentVertices()) {
        list.addItem(FormatVertexName(v));
        linkTable.push_back(v);
        if (v == link)
            list.setCurrentRow(list.count() - 1);
    }
}

TRealPoint TGra0Win::LinkAnchor(int32_t n)
{
    // A vertex that is not in the graph has no usable coordinates, so its link falls back to the
    // base class's anchor.
    return graph.IsPresent(n) ? graph.coordinates[std::size_t(n)] : TBasWin::LinkAnchor(n);
}

bool TGra0Win::IsLinkVisible(int32_t n)
{
    return graph.IsPresent(n);
}

// ---------------------------------------------------------------- drawing

TGraphDrawContext TGra0Win::DrawContext()
{
    // Colours, fonts and flags are copied, but the view is a pointer and the callbacks capture
    // this window, so the context is valid only while the window lives. Draw makes a new one for
    // each call, which is how changed settings reach the drawing.
    TGraphDrawContext c;
    c.view = &view;
    for (std::size_t k = 0; k < c.colourItems.size(); ++k)
        c.colourItems[k] = colorItems[k].index;
    c.outputColour = [this](int index) { return PaletteColor(OutputColorIndex(index)); };
    c.contrastColour = [this](int index) { return ContrastColor(index); };
    for (std::size_t slot = 0; slot < c.fonts.size(); ++slot)
        c.fonts[slot] = slotFont(int(slot));
    c.iconSize = iconSize;
    // The scale is cut to a whole number and kept at 1 or more: 4.7 gives 4 and 0.3 gives 1.
    c.printScale = std::max(1, int(deviceScale));
    c.printWithBackground = printWithBackground;
    // The width stored with the device is preferred, then the measured screen; if neither is
    // positive, the context keeps its default.
    const int32_t screenWidth =
        deviceMetrics.screen.horzRes > 0 ? deviceMetrics.screen.horzRes : screenMeasures().horzRes;
    if (screenWidth > 0)
        c.screenWidth = screenWidth;
    c.tool = tool;
    c.squaredRectangleMode = squaredRectangleMode;
    c.graphHidden = squaredRectangleMode && toggles.hideGraph;
    c.decimals = numberFormat.decimals;
    c.formatNumber = [this](long double v) { return FormatNumber(v, true).trimmed(); };
    // Set only while a TeX writer is active; the callback holds a bare pointer, so the context
    // must not be used after that writer is gone.
    if (TPicTeXWriter *tex = TeXWriter())
        c.exportMapping = [tex](TRealPoint p) { return tex->Map(p); };
    // Taken by value, so the pens of one drawing share the same extra thickness even if the
    // setting changes later.
    const int extra = extraPrintThickness;
    c.makePen = [this, extra](const TPenSpec &pen) { return MakePen(PackedColourWidth(pen), pen.style, extra); };
    return c;
}

std::unique_ptr<TGraphOutput> TGra0Win::OutputFor(QPainter &painter)
{
    // An active export output takes precedence, and the painter is then not used for the graph.
    if (ActiveExportOutput())
        return std::make_unique<TGraphExportOutput>(*this);
    return std::make_unique<TGraphPainterOutput>(painter);
}

void TGra0Win::Draw(QPainter &painter, const std::function<void(GraphDrawing &)> &f)
{
    // The context and the output are declared before the drawing that is built on them, so they
    // are destroyed after it.
    const TGraphDrawContext context = DrawContext();
    const std::unique_ptr<TGraphOutput> out = OutputFor(painter);
    GraphDrawing drawing(graph, context, *out);
    f(drawing);
}

void TGra0Win::PaintBackgroundLayer(QPainter &painter)
{
    // Later calls paint over earlier ones: the grid lies beneath the squares, the squares beneath
    // the graph's background part, and the axis numbers come on top.
    DrawAxesAndGrid(painter);
    Draw(painter, [this](GraphDrawing &d) {
        if (squaredRectangleMode)
            DrawSquaredRectangle(d);
        d.PaintBackground();
    });
    DrawAxisNumbers(painter);
}

void TGra0Win::PaintForegroundLayer(QPainter &painter, int16_t highlighted)
{
    // The graph is drawn in two passes because the pictures go through the painter between them:
    // they cover the vertices, while the highlight, weights and result text stay above them.
    DrawTextItems(painter);
    const bool hidden = squaredRectangleMode && toggles.hideGraph;
    Draw(painter, [&](GraphDrawing &d) {
        if (!hidden)
            d.DrawVertices(-1, colorItems[ColourLabels].index);
    });
    DrawPictures(painter);
    Draw(painter, [&](GraphDrawing &d) {
        // A negative number means that no vertex is highlighted, and the graph's own option can
        // switch the highlight off as well.
        if (highlighted >= 0 && graph.options.highlightDragged)
            d.DrawVertices(highlighted, colorItems[ColourHighlight].index);
        if (d.WeightsShown())
            d.DrawWeights(-1, -1);
        d.DrawResultText();
    });
}

void TGra0Win::PaintWhole(QPainter &painter)
{
    PaintBackgroundLayer(painter);
    const bool hidden = squaredRectangleMode && toggles.hideGraph;
    Draw(painter, [&](GraphDrawing &d) {
        if (!hidden)
            d.DrawVertices(-1, colorItems[ColourLabels].index);
    });
    DrawTextItems(painter);
    // Pictures are left out while a TeX writer is active; the text items are drawn in either case.
    if (!TeXWriter())
        DrawPictures(painter);
    Draw(painter, [](GraphDrawing &d) {
        if (d.WeightsShown())
            d.DrawWeights(-1, -1);
        d.DrawResultText();
    });
}

void TGra0Win::DrawFrameAxesAndNumbers(QPainter &painter)
{
    // The frame goes to the export output when one is active, otherwise to the painter.
    if (TPlotOutput *out = ActiveExportOutput())
        DrawFrame(*out);
    else
        DrawFrame(painter);
    DrawAxesAndGrid(painter);
    DrawAxisNumbers(painter);
}

void TGra0Win::DrawCompleteFrame(QPainter &painter)
{
    DrawFrameAxesAndNumbers(painter);
    Draw(painter, [&](GraphDrawing &d) {
        if (squaredRectangleMode)
            DrawSquaredRectangle(d);
        // The drawing decides when the window's own items appear: the first callback adds what
        // belongs over the edges, the second the texts and pictures.
        d.DrawCompletePicture([&] { DrawOverEdges(painter); },
                              [&] {
                                  DrawTextItems(painter);
                                  if (!TeXWriter())
                                      DrawPictures(painter);
                              });
    });
}

bool TGra0Win::CopyBitmapTo(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    // Copies the front buffer unscaled to the top left corner, so the result shows what is in that
    // buffer, including steps painted by a run.
    painter.drawImage(0, 0, FrontBuffer());
    return true;
}

void TGra0Win::RedrawWhole()
{
    InvalidateBackBuffer(FrontLayer);
    BackgroundChanged();
}

void TGra0Win::RedrawForeground()
{
    // Only the front layer is marked stale, so the background layer is reused; RedrawWhole renews
    // both. update() lets several requests merge into one paint.
    InvalidateBackBuffer(FrontLayer);
    if (plotClient())
        plotClient()->update();
}

void TGra0Win::PaintStep(const std::function<void(GraphDrawing &)> &f)
{
    // A step is drawn onto the finished picture, so a stale or missing front buffer is rendered
    // first; otherwise the step would land on old content or on a null image. Since the buffer
    // stays valid afterwards, the steps of a run accumulate until the next redraw.
    if (!backBufferValid[FrontLayer] || backBuffers[FrontLayer].isNull())
        RenderFrontBuffer();
    {
        // The inner block ends this painter before the repaint below, which shows the same buffer.
        QPainter front(&backBuffers[FrontLayer]);
        Draw(front, f);
    }
    // Painted at once, because a run may not return to the event loop between two steps.
    if (plotClient())
        plotClient()->repaint();
}

} // namespace kest
