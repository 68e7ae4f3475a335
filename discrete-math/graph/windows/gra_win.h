#pragma once
// The graph windows. TGra0Win holds one graph and draws it in the drawing base's two layers, on the
// printer, into metafiles and into every export format; it keeps the graph's settings file, reads and
// writes ".gra" documents and lends itself to the graph algorithms as their run host. TGraWin adds the
// "GRFMENU" menu and keys and the command table through which every menu line reaches a handler.
//
// Extending: a derived window (elections, scheduling) passes its own GraphClassNames and capacity and
// overrides the topic-file hooks; any package adds menu handlers with RegisterCommand (a handler and an
// optional enabler per id). A "GRFMENU" line without a handler answers failure 30 "пока не доступно".

#include "framework/windows/bas_win.h"
#include "graph/animation_frames.h"
#include "graph/graph_catalogue.h"
#include "graph/graph_commands.h"
#include "graph/graph_faces.h"
#include "graph/graph_data_files.h"
#include "graph/background_flash.h"
#include "graph/graph_mouse.h"
#include "graph/graph_model.h"
#include "graph/graph_run_host.h"
#include "graph/squared_rectangles.h"
#include "graph/windows/graph_dialogs.h"
#include "graph/windows/graph_drawing.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace kest {

class TGra0Win;
class TGraWin;
class TBouwkampDlg;
struct GeneratorServices;

namespace GraCmd {
inline constexpr int AutoLayout = 703;      // Ctrl+F fit
inline constexpr int IconSize = 702;
inline constexpr int Refresh = 730;
inline constexpr int PrintThickness = 735;
inline constexpr int WeightRange = 718;
inline constexpr int SinglePoint = 714;
inline constexpr int LabelsOnPoint = 719;
inline constexpr int LabelsBesidePoint = 720;
inline constexpr int ValuesOnPoint = 766;
inline constexpr int ValuesBesidePoint = 767;
inline constexpr int FirstIconStyle = 630;  // 630..634: icon kinds 0..4
inline constexpr int LastIconStyle = 634;
inline constexpr int FirstTextStyle = 635;  // 635..638: text kinds 0..3
inline constexpr int LastTextStyle = 638;
inline constexpr int Nothing = 889;         // bound, does nothing
inline constexpr int UnboundKey = 399;      // F12: a key without a handler
} // namespace GraCmd

// The run host over the window's key poll. While it lives the window is busy: keys go to the poll, the
// mouse, menus and closing reach nothing, and a second run is refused. WaitStep blocks on events.
class TGraphWindowRunHost : public GraphRunHost {
public:
    explicit TGraphWindowRunHost(TGra0Win &window);
    ~TGraphWindowRunHost() override;
    TGraphWindowRunHost(const TGraphWindowRunHost &) = delete;
    TGraphWindowRunHost &operator=(const TGraphWindowRunHost &) = delete;

    void ShowDottedPicture() override;
    void DrawStepEdge(int a, int b) override;
    void DrawStepWeight(int a, int b) override;
    void DrawStepVertex(int v, int paletteIndex) override;
    StepKey WaitStep() override;
    bool PollStop() override;
    void ShowPrompt(int type, int number, int count) override;
    void RestoreCaption() override;
    void SetStepPen(int paletteIndex) override { stepPen_ = paletteIndex; }
    void ShowResultText() override;

private:
    TGra0Win &window_;
    BusyGuard busy_;
    int stepPen_ = -1;
    bool promptShown_ = false;
};

class TGra0Win : public TBasWin {
    Q_OBJECT
public:
    TGra0Win(QWidget *owner, const QString &caption, GraphClassNames names = {});
    ~TGra0Win() override;

    // --- the graph ---
    GraphModel graph;
    GraphClassNames names;
    int16_t iconSize = 3;
    int16_t extraPrintThickness = 0;
    // Squared-rectangle display (the squared-rectangle package draws it through DrawSquaredRectangle).
    bool squaredRectangleMode = false;
    // Option toggles of the window beside the graph's (tool, Welsh-Powell, squared-rectangle display).
    GraphToggleState toggles;
    std::array<QString, GraphDataFileCount> dataFiles;
    // The tool palette was showing (settings word A[18]): it shows again when the window opens.
    bool paletteShown = false;

    // --- overrides ---
    void SetupWindow() override;
    int LoadFile() override;
    bool SaveFile(QIODevice &out) override;
    void Destroy() override;
    void FontChanged(int slot) override;
    void ColorChanged(int notify) override;
    void UpdateExtraMenuChecks() override;
    void SetTool(int16_t newTool) override;
    void FillLinkList(QListWidget &list, int32_t link) override;
    TRealPoint LinkAnchor(int32_t n) override;
    bool IsLinkVisible(int32_t n) override;
    void PaintBackgroundLayer(QPainter &painter) override;
    void PaintForegroundLayer(QPainter &painter, int16_t highlighted) override;
    void PaintWhole(QPainter &painter) override;
    bool CopyBitmapTo(QPainter &painter) override;

    // --- hooks of the derived windows ---
    virtual void DrawSquaredRectangle(GraphDrawing &) {}
    virtual int ApplyBouwkampCode() { return 0; }
    // A window that keeps a topic format of its own (elections) says so and reads and writes it here:
    // 0 or a failure code; a failed read gives the modified flag back its value from before.
    virtual int SaveTopicFile(QIODevice &) { return 0; }
    virtual int LoadTopicFile() { return 1; }
    virtual bool KeepsTopicFormat() const { return false; }
    // The .gra reader and writer on the document path (0 or a failure code).
    virtual int LoadGraDocument();
    virtual bool SaveGraDocument(QIODevice &out);

    // --- settings (ksgraph.ini or the derived window's own) ---
    void SaveSettings();
    void ApplySettings();

    // --- drawing ---
    // The context the drawing routine needs for the current output state.
    TGraphDrawContext DrawContext();
    // The graph output of the active export writer, or of the painter.
    std::unique_ptr<TGraphOutput> OutputFor(QPainter &painter);
    // Runs f with a drawing over the painter (or the active export writer).
    void Draw(QPainter &painter, const std::function<void(GraphDrawing &)> &f);
    // The picture's frame, axes, grid and axis numbers (the start of every export picture).
    void DrawFrameAxesAndNumbers(QPainter &painter);
    // One picture of the whole graph as the window shows it, after the frame, axes and axis numbers.
    void DrawCompleteFrame(QPainter &painter);
    // What a derived window draws over the edges and under the vertices of every export, bitmap and
    // metafile picture, as its background layer does on the screen.
    virtual void DrawOverEdges(QPainter &) {}
    // Background and foreground layers stale, repainted.
    void RedrawWhole();
    // Foreground layer stale, repainted.
    void RedrawForeground();
    // Draws into the front layer and shows it at once (step display of a run).
    void PaintStep(const std::function<void(GraphDrawing &)> &f);

    // --- document ---
    // The graph and the rest of the document emptied (graph cleared, texts deleted, notes emptied, view
    // half-width 5, unnamed and unmodified, squared-rectangle display off).
    void ClearDocument() override;
    // The view that shows the whole graph (command 703).
    void FitToWindow();
    void NewSinglePoint();

    // --- runs ---
    bool running() const { return running_; }
    // A run host for an algorithm; nothing while another run is going on.
    std::unique_ptr<GraphRunHost> BeginRun();

    // A document that fails to open leaves the window's document as it was.
    int OpenDocument() override;

protected:
    friend class TGraphWindowRunHost;
    bool running_ = false;

private:
    // The free-text and picture blocks as the open document stored them, and as this window would
    // write the lists it read from them: unchanged lists are written back byte for byte.
    struct StoredBlocks {
        QByteArray texts, pictures;
        QByteArray textsAsRead, picturesAsRead;
    } stored_;
};

// The graph window as the squared-rectangle commands and the library dialog see it. Clearing the
// document here keeps the display options and leaves the library dialog open.
class TGraWinSquaresHost : public SquaredRectangleHost {
public:
    explicit TGraWinSquaresHost(TGraWin &window) : window_(window) {}
    GraphModel &Graph() override;
    GraphToggleState &Toggles() override;
    BouwkampCode &Rectangle() override;
    void ClearDocument() override;
    TRealPoint ViewHalfSizes() const override;
    void SetViewBox(const TFitBox &box) override;
    void SetModified(bool modified) override;
    void ShowError(int code) override;
    bool QuerySaveChanges() override;
    int ClipboardText(QString &text) override;
    void RedrawWhole() override;

private:
    TGraWin &window_;
};

class TGraWin : public TGra0Win {
    Q_OBJECT
public:
    // The launcher's graph window (no owner, highest slot 285).
    explicit TGraWin(const QString &caption, QWidget *owner = nullptr, GraphClassNames names = {});
    ~TGraWin() override;

    using Handler = std::function<void(TGraWin &, int id)>;
    using Enabler = std::function<bool(TGraWin &, int id)>;
    // Adds or replaces the handler of a command id (and its enabler; none: the graph's own rules).
    void RegisterCommand(int id, Handler handler, Enabler enabler = {});
    bool HasHandler(int id) const { return commands_.count(id) != 0; }

    // The menu the window is built with (derived windows give their own).
    virtual const PlotMenuResource &WindowMenu() const;

    void SetupWindow() override;
    void Destroy() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void UpdateExtraMenuChecks() override;

    // Exports. While a result is shown an export may hold several frames that build the result up
    // (DrawAnimationFrame); one frame is the whole picture. Every format's loop stops on Q after a
    // frame (failure, the frames written stay) and gives a colouring its colours back at the end.
    bool ExportTeX() override;
    bool ExportEPS() override;
    bool ExportSVG() override;
    bool ExportBMP() override;
    bool ExportEMF() override;
    bool WriteTeXBody(QPainter &dc, int frame) override;
    bool WriteSVGBody(QPainter &dc, int frame) override;
    bool WriteEPSBody(QPainter &dc, int frame) override;
    bool RenderBMPFrame(int frame) override;
    // A metafile frame is the export picture (frame, axes, graph, texts), not the printed page.
    bool RenderMetafile(QPainter &painter) override;
    void PaintWhole(QPainter &painter) override;
    // The frame count offered by the export dialogs: the shown result's.
    int DefaultFrameCount() override { return graph.frameCount; }
    // The export dialogs offer frames while a result is shown.
    void BeforeExportDialog(QString &parameter) override;
    // Frame i of count: the frame, axes and numbers, then what PlanAnimationFrame says (with the
    // window's own drawing over the edges).
    void DrawAnimationFrame(QPainter &painter, int count, int i);

    // The enabling state: the graph's, the clipboard, the data files and the catalogue.
    GraphEnableState EnableState();

    // The loaded catalogue (records, its built-in code or -1) and the face list's length, as the
    // catalogue commands keep them.
    int catalogueRecords = 0;
    int catalogueCode = -1;
    int faceCount = 0;

    // Handlers of this window.
    void CmIconSize();
    void CmPrintThickness();
    void CmWeightRange();
    void CmToggle(int id);
    void CmLabelStyle(int id);
    void CmLabelOffsets(int id);

    // What the failure-30 stand-in answers for.
    static bool IsMenuCommand(int id);

    // "&Алгоритмы": runs command id over the window's run host and shows its outcome.
    void CmAlgorithm(int id);
    // Appends a text to the text window (cut at the text window's limit) and shows it in front.
    void AppendToTextWindow(const QString &text);

    // --- squared rectangles ---
    // The construction shown in squared-rectangle mode and the window as its commands see it.
    BouwkampCode squaredRectangle;
    TGraWinSquaresHost squaresHost{*this};
    // The library dialog, made on first use (a child of the window).
    TBouwkampDlg *bouwkampDialog() const { return bouwkampDlg_; }
    void DrawSquaredRectangle(GraphDrawing &drawing) override;
    // The document emptied; the library dialog is hidden as squared-rectangle mode ends.
    void ClearDocument() override;
    // The mode of the toggles carried to the drawing; the library dialog hidden when it ended.
    void SyncSquaredRectangleMode();
    // The view of command 703: the rectangle while it is shown, else the graph.
    void FitSquaredRectangleView();
    void CmSquaredRectangleLibrary();
    void CmBouwkampNotes();

    // --- graph codes, pastes and reports ---
    // A clipboard command of "в&ставить" (751, 762, 750, 752, 863, 793).
    void CmPaste(int id);
    // 794 graph6 (the directed variant in digraph mode), 795 sparse6 into the notes.
    void CmCodeToNotes(bool sparse);
    void CmNetworkData();
    void CmTextDescription();
    // Appends to the notes and shows them.
    void ShowNotes(const QString &text);

    // --- catalogues, named graphs and faces ---
    GraphCatalogue catalogue;
    FaceList faces;
    // Opens catalogue code (< 0: the next of its family) and shows its first record.
    int OpenCatalogueCommand(int code);
    // Shows record index of the open catalogue (wrapped).
    int ShowCatalogueGraph(int index);
    // 786, 790, 881..888: a named graph of the string table.
    void CmNamedGraph(int stringId);
    void CmCatalogueFile();
    void CmNextFace();
    void CmPolyhedralTest();
    // 791: the layout around the outer face the user names.
    void CmSchlegel();
    // Loads a catalogue file (nothing shown yet), as the launcher and command 830 do: 0 or the
    // failure code; a failed load keeps the previous catalogue.
    int LoadCatalogueFile(const QString &path);
    // The enabling fields from the catalogue and the faces.
    void SyncCatalogueState();


    // --- generators, edits and dialogs (gra_win_generators.cpp) ---
    // The "&Новый" generators and "&Редактор" edits through the window's dialogs and run host.
    void CmGenerator(int id);
    GeneratorServices MakeGeneratorServices(int id);
    void CmLabels();
    // 840: the tool palette (made once) shown in front of the window; it hides only by its own close.
    void ShowToolPalette();
    // At start-up: the palette shows when the settings say it was showing.
    void ShowPaletteAtStart();
    TToolDlg *toolPalette() const { return toolPalette_; }
    // The scheduling window disables the rotation and coordinates tools in the palette.
    virtual bool IsSchedulingWindow() const { return false; }

    // --- mouse (gra_win_mouse.cpp) ---
    GraphMouseTools &mouseTools() { return mouseTools_; }
    MouseContext MakeMouseContext(GraphRunHost *host);
    // Does what a tool's outcome asks (code, modified, repaint, checks, overlay, flash, delegates).
    void ApplyMouseOutcome(const MouseOutcome &outcome);
    BackgroundFlash &backgroundFlash();
    // The flash's step in milliseconds (tests set 0).
    int flashStepMilliseconds = 150;
    void PaintClient(QPainter &painter) override;
    void PaintBuffered(QPainter &painter, int16_t value) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void registerOwnCommands();
    // The handlers of each package, registered by the constructor (one file each).
    void registerAlgorithmCommands();
    void registerSquaredRectangleCommands();
    void registerCodeCommands();
    void registerCatalogueCommands();
    // The picture after a catalogue or face command: mode ended, fitted, unmodified, redrawn.
    void showLaidOutGraph();
    TBouwkampDlg *bouwkampDlg_ = nullptr;
    void registerEditingCommands();
    // 840's check and the palette's tool.
    void syncPalette();
    bool handleMouse(QEvent *event);
    GraphMouseTools mouseTools_{graph};
    int highlighted_ = -1;
    std::unique_ptr<BackgroundFlash> flash_;
    TToolDlg *toolPalette_ = nullptr;
    // The labels dialog's and the palette's view of the window.
    class PaletteHost : public GraphDialogHost {
    public:
        explicit PaletteHost(TGraWin &window) : window_(window) {}
        GraphModel &Graph() override { return window_.graph; }
        int Tool() const override { return window_.tool; }
        void SetTool(int tool) override { window_.SetTool(int16_t(tool)); }
        void UpdateMenuChecks() override { window_.UpdateMenuChecks(false); }
        void LabelsChanged() override;

    private:
        TGraWin &window_;
    };
    PaletteHost paletteHost_{*this};
    struct Entry {
        Handler handler;
        Enabler enabler;
    };
    std::unordered_map<int, Entry> commands_;
    bool metafileFrame_ = false;
    // The frame of an EMF export being rendered, and the export's frame count (1 outside the export:
    // a metafile copy is the whole picture).
    int metafileFrameCounter_ = 0;
    int metafileFrames_ = 1;
    // Runs writeFrame over count frames with the run host's stop poll.
    bool runExportFrames(int count, const std::function<bool(int)> &writeFrame);
    // The same for a format whose frame writer draws on a memory picture (TeX, EPS, SVG).
    bool runDrawingFrames(TExportSettings::Format f, bool (TTORWing::*writeFrame)(QPainter &, int));
    // The PiCTeX and EPS drawing scale: the reference length over the view's half-width.
    void setExportFrameScale();
    // The frame count of an export format.
    int frameCountOf(TExportSettings::Format f) const { return std::max(exportSettings.frameCount[f], 1); }
    // The graph's part of a frame as the plan says.
    void drawPlannedFrame(QPainter &painter, const AnimationFrame &plan);
};

// The window's menu "GRFMENU" and its keys.
const PlotMenuResource &GraphMenu();

} // namespace kest
