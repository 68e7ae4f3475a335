#pragma once
// The main window: one graph document drawn into an off-screen picture, its commands, the results
// pane, and the window side of the document's seams (drawing area, messages, mouse editing).
// Split by concern: main_window.cpp (layout, captions, seams), main_window_commands.cpp (graph
// creation, deletion, undo, modes, menus), main_window_mouse.cpp (picture copies, scrolling, mouse),
// main_window_algorithms.cpp (algorithm items, running them, the report, the busy guard),
// main_window_files.cpp (graph files, recent files, picture, background), main_window_graph_commands.cpp
// (Graph, Edit and View commands, pop-ups), main_window_matrix.cpp (the matrix windows),
// main_window_help.cpp (Help menu, web service, languages).

#include "algorithms/algorithm_host.h"
#include "algorithms/dispatcher.h"
#include "model/document_host.h"
#include "model/graph_document.h"
#include "model/history.h"
#include "model/mouse_editing.h"
#include "model/older_graph_file.h"
#include "model/settings.h"
#include "model/ui_services.h"
#include "net/web_service.h"
#include "ui/graph_painter.h"
#include "ui/paint_clock.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QScrollBar;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextBrowser;
class QToolBar;

namespace tavmap {

class DrawingArea;
class TCreateForm2;
class TForm2;
class TForm5;
class TFormTextMatrix;
class TMatrixForm;
class TViewSettings;
class TAboutFrm;
class TmindProgram;


class TForm1 : public QMainWindow, public DocumentHost, public UiServices, public MouseHost {
    Q_OBJECT
public:
    // Unforced picture copies and processed mouse moves are at least this far apart.
    static constexpr int kRepaintIntervalMs = 25;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- start-up and the document
    // Runs Graph > Create until a document exists (the dialog without Cancel). Called once, after
    // the window is first shown.
    void FormShow();
    TAllGraf *Document() { return doc_.get(); }
    CHistoryManager &History() { return history_; }
    void Translate();

    // ---- commands
    void N2Click();  // Graph > Create
    void N32Click(); // Graph > Delete object (Del)
    void N28Click(); // File > Exit
    void Undo();     // Edit > Undo (Ctrl+Z)
    void Redo();     // Edit > Redo (Ctrl+Y)
    void N78Click() { ChooseMapMode(true); }  // Map mode on
    void N79Click() { ChooseMapMode(false); } // Map mode off
    void N101Click(); // map scale dialog
    void N38Click(); // constructor mouse mode
    void N39Click(); // path-search mouse mode
    // Recomputes enabling of the items that depend on the document and the history.
    void UpdateMenus();
    // Asks the start and the finish vertex (1-based); true when both were chosen and differ.
    bool SelectStartFinish(int &start, int &finish);

    // ---- algorithms (main_window_algorithms.cpp)
    // The five path searches of Algorithms > Path search: ask the start and the finish, then run.
    void RunPathSearchFromMenu(AlgorithmId id);
    // The same searches from PopupMenu1: from SelectedVertex to FinishVertex.
    void RunPathSearchFromPopup(AlgorithmId id);
    // An item of Algorithms or Special algorithms other than the path searches: asks the vertices
    // the algorithm needs (the longest path its start and finish; the eccentricity takes
    // SelectedVertex), then runs it.
    void RunAnalysisFromMenu(AlgorithmId id);
    // Draws an algorithm's own picture (colours, flows) into the picture and copies it (not forced).
    void ShowOwnPicture(const OwnPicture &picture);
    // Runs one algorithm through the dispatcher with the results pane, the report browser and the
    // busy guard; Busy (nothing touched) while another one runs.
    DispatchResult RunAlgorithm(AlgorithmId id, int start, int finish);
    // Writes reportTemp.html (a failed write is a warning) and shows the report from memory.
    void ShowReport(const TAllGraf &doc);
    // Asks the running search to stop (the Stop button and Esc).
    void RequestStop() { stopRequested_ = true; }
    // True while an algorithm runs. Graph commands, mouse edits, a second algorithm and closing the
    // window are refused then: they check it first and do nothing.
    bool IsBusy() const;

    // ---- graph files and the background (main_window_files.cpp)
    void N4Click();  // File > Load graph
    void N5Click();  // File > Save graph
    void N24Click(); // File > Save image
    void OpenRecentFile(int index); // File > Recent files, entries 0..4
    void N27Click(); // View > Load background
    void N31Click(); // View > Clear background
    // The recent-files items from the document's list; the submenu hides while it is empty.
    void UpdateRecentMenu();
    // The picture the window shows (colourings and flows included), at the canvas size.
    QImage HeldPicture();

    // ---- Graph and Edit commands (main_window_graph_commands.cpp)
    enum class Conversion { ToNonOriented, ToOriented, ToWeighted, ToUnweighted };
    void N26Click(); // Graph > Add vertex (F3), at a random visible place
    void N35Click(); // PopupFreeSpace: add a vertex where the pop-up opened
    void N81Click(); // Graph > Add arc (F4), also PopupFreeSpace
    void N82Click(); // Graph > Add text (F5), also PopupFreeSpace
    void N59Click(); // PopupMenu1: draw an arc at the last click
    void Convert(Conversion conversion); // Graph > Convert
    void N61Click(); // Graph > Edit adjacency matrix (the text dialog)
    void N93Click(); // Graph > Graph properties
    void N94Click(); // Edit > Rename vertex (Ctrl+R)
    void N96Click(); // Edit > Arc weight (Ctrl+W)
    void N6Click();  // Edit > Label text (Ctrl+T)
    void N103Click(); // View > Settings
    // Asks whether to save the graph first; Yes runs File > Save graph.
    void OfferSave();

    // ---- adjacency-matrix windows (main_window_matrix.cpp)
    void N68Click(); // View > Show / hide the matrix window
    // One keystroke in a cell of the matrix window (grid column and row, 1-based).
    void MatrixCellEdited(int column, int row, const QString &text);
    // Apply of the text dialog.
    void ApplyTextMatrixLines(const QStringList &lines);

    // ---- Help menu and languages (main_window_help.cpp)
    void N46Click(); // Help > Help (PDF)
    void N91Click(); // Help > Check for update
    // The opinion form, modal (Help > Your opinion, the about box, the fourth run).
    void ShowOpinion();
    // One blocking request to the web service under a wait cursor; the first reply line.
    QByteArray WebExchange(const QByteArray &pathAndQuery);
    void SetWebTimeouts(WebTimeouts timeouts) { webTimeouts_ = timeouts; }

    // ---- undo
    void RestoreState(const CStateDump &state);

    // ---- add-text mode
    void BeginAddText();
    bool IsAddingText() const override { return addingText_; }
    void EndAddText() override;

    // ---- drawing area and picture copies
    QRect GetDrawArea() const;
    // Keeps `picture` as the newest and shows it now when forced or when the last copy is more
    // than 25 ms old; otherwise one deferred copy shows the newest picture when the 25 ms are up.
    void PaintBitmap(const QImage &picture, bool forced);
    bool IsRepaintDue() const;
    void MarkPainted();
    // Renders the document into its picture, sized to the canvas, and copies it (not forced).
    void Repaint();
    // The document's own picture, sized to the canvas; rendered in place.
    QImage &Picture() { return picture_; }
    // What drew the picture last.
    const GraphCanvas &Canvas() const { return canvas_; }
    void ResizePicture();
    void RenderPicture();
    // The wait cursor a long drawing of the canvas put up comes down, and the window is repainted.
    void EndSlowDrawing();
    // The clock of the 25 ms throttle (not owned; null restores the system clock).
    void SetClock(PaintClock *clock);
    bool HasDeferredCopy() const { return deferredCopy_.isActive(); }
    // What the deferred copy's timer runs.
    void FlushDeferredCopy();
    DrawingArea *DrawingWidget() const { return drawing_; }

    // ---- mouse routing (positions in window coordinates)
    void RouteMouseDown(QPoint window, Qt::MouseButton button);
    void RouteMouseMove(QPoint window);
    void RouteMouseUp(QPoint window, Qt::MouseButton button);
    void FormDblClick(QPoint window);
    QPoint LastClickPoint() const { return lastClickPoint_; }
    // The pop-up the last mouse press opened (null when none).
    QMenu *LastPopup() const { return lastPopup_; }
    void UpdateScrollBars() override;

    // ---- DocumentHost
    int GetDrawLeft() const override;
    int GetDrawTop() const override;
    int GetDrawWidth() const override;
    int GetDrawHeight() const override;
    void SetMapMode(bool on) override;
    void RefreshMatrix() override;
    bool IsMatrixVisible() const override;
    void SetMatrixVisible(bool visible) override;
    bool LoadBackgroundPicture(const QString &file) override;
    void ClearBackgroundPicture() override;
    void ClearDrawing() override;
    void RepaintDocument() override { Repaint(); }

    // ---- UiServices (real dialogs; the inputs apply EnteredText while the user types)
    void ShowError(const QString &text) override;
    void ShowWarning(const QString &text) override;
    void ShowInformation(const QString &text) override;
    bool AskYesNo(const QString &text) override;
    QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString GetOpenFileName(const QString &filter) override;
    QString GetSaveFileName(const QString &filter) override;
    std::optional<int> PickColor(int bgr) override;
    std::optional<TTitle> PickFont(const TTitle &font) override;

    // ---- MouseHost
    int GetScrollX() const override;
    int GetScrollY() const override;
    void SetScrollX(int x) override;
    void SetScrollY(int y) override;
    void SaveUndoState() override;
    void SetMatrixCaption(const QString &text) override;
    QString MatrixCaption() const;

    // ---- dialogs and controls, by their names in the form
    TCreateForm2 *CreateForm2 = nullptr;
    TForm2 *Form2 = nullptr;
    TForm5 *Form5 = nullptr;
    TMatrixForm *MatrixForm = nullptr;
    TFormTextMatrix *FormTextMatrix = nullptr;
    TViewSettings *ViewSettings = nullptr;
    TAboutFrm *AboutFrm = nullptr;
    TmindProgram *mindProgram = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr; // horizontal
    QScrollBar *ScrollBar2 = nullptr; // vertical
    QSplitter *Splitter2 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;
    QPlainTextEdit *outp = nullptr;
    QPlainTextEdit *DetailMemo = nullptr;
    QLabel *StatusNotice = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupFreeSpace = nullptr;
    QPushButton *StopButton = nullptr; // in the status bar while a long search runs

    QMenu *N56 = nullptr;  // File
    QMenu *N1 = nullptr;   // Graph
    QMenu *N99 = nullptr;  // Edit
    QMenu *N76 = nullptr;  // Modes
    QMenu *N77 = nullptr;  // Map mode
    QMenu *N37 = nullptr;  // Mouse mode
    QMenu *N10 = nullptr;  // Algorithms
    QMenu *N50 = nullptr;  // Algorithms > Path search
    QAction *N2 = nullptr;
    QAction *N4 = nullptr;   // Load graph
    QAction *N5 = nullptr;   // Save graph
    QMenu *N110 = nullptr;   // Recent files
    QAction *N24 = nullptr;  // Save image
    QAction *N26 = nullptr;  // Add vertex
    QAction *N81 = nullptr;  // Add arc
    QAction *N82 = nullptr;  // Add text
    QMenu *N86 = nullptr;    // Convert
    QAction *N45 = nullptr;  // ... to non-oriented
    QAction *N87 = nullptr;  // ... to oriented
    QAction *N88 = nullptr;  // ... to weighted
    QAction *N89 = nullptr;  // ... to unweighted
    QAction *N61 = nullptr;  // Edit adjacency matrix
    QAction *N93 = nullptr;  // Graph properties
    QAction *N94 = nullptr;  // Rename vertex
    QAction *N96 = nullptr;  // Arc weight
    QAction *N6 = nullptr;   // Label text
    QAction *N59 = nullptr;  // PopupMenu1: draw an arc
    QAction *N35 = nullptr;  // PopupFreeSpace: add vertex
    QAction *N36 = nullptr;  // PopupFreeSpace: add arc
    QAction *N83 = nullptr;  // PopupFreeSpace: add text
    QMenu *N7 = nullptr;     // View
    QAction *N68 = nullptr;  // Show / hide the matrix window
    QAction *N103 = nullptr; // View settings
    QMenu *N11 = nullptr;    // Help
    QAction *N46 = nullptr;  // Help (PDF)
    QAction *On1 = nullptr;  // Internet help
    QAction *N90 = nullptr;  // Product site
    QAction *N66 = nullptr;  // Your opinion
    QAction *N91 = nullptr;  // Check for update
    QAction *N48 = nullptr;  // Feedback
    QAction *N49 = nullptr;  // About
    QAction *Rus1 = nullptr; // built-in Russian texts
    QAction *En1 = nullptr;  // English texts
    QAction *N27 = nullptr;  // Load background
    QAction *N31 = nullptr;  // Clear background
    QAction *N32 = nullptr;
    QAction *N28 = nullptr;
    QAction *N100 = nullptr;
    QAction *N102 = nullptr;
    QAction *N78 = nullptr;
    QAction *N79 = nullptr;
    QAction *N101 = nullptr;
    QAction *N38 = nullptr;
    QAction *N39 = nullptr;
    QAction *N51 = nullptr; // Tarry
    QAction *N52 = nullptr; // wave front
    QAction *N53 = nullptr; // Ford-Bellman
    QAction *N54 = nullptr; // Dijkstra
    QAction *N55 = nullptr; // Floyd-Warshall
    QAction *N12 = nullptr; // PopupMenu1: Tarry
    QAction *N13 = nullptr; // PopupMenu1: wave front
    QAction *N14 = nullptr; // PopupMenu1: Ford-Bellman
    QAction *N15 = nullptr; // PopupMenu1: Dijkstra
    QAction *N16 = nullptr; // PopupMenu1: Floyd-Warshall
    QMenu *N30 = nullptr;   // Algorithms > Euler walks
    QMenu *N29 = nullptr;   // Algorithms > Hamilton walks
    QMenu *N63 = nullptr;   // Special algorithms
    QAction *N19 = nullptr; // Euler cycle (Ctrl+E)
    QAction *N20 = nullptr; // Euler chain (Ctrl+Alt+E)
    QAction *N17 = nullptr; // Hamilton cycle (Ctrl+G)
    QAction *N18 = nullptr; // Hamilton chain (Ctrl+Alt+G)
    QAction *N21 = nullptr; // chromatic number (Ctrl+Alt+C)
    QAction *N22 = nullptr; // minimum spanning tree (Ctrl+Alt+M)
    QAction *N23 = nullptr; // maximum flow (Ctrl+M)
    QAction *N41 = nullptr; // connectivity
    QAction *N42 = nullptr; // eccentricity of the selected vertex
    QAction *N43 = nullptr; // radius and diameter
    QAction *N73 = nullptr; // tree test
    QAction *N98 = nullptr; // critical path
    QAction *N25 = nullptr; // maximum clique
    QAction *N64 = nullptr; // maximum flow with several sources and sinks
    QAction *N97 = nullptr; // acyclicity
    QAction *N9 = nullptr;  // chromatic number, degree order
    QAction *N67 = nullptr; // planarity
    QAction *VeryLongTrace = nullptr; // longest simple path

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class DrawingArea;

    void CreateLayout();
    void CreateMenus();
    std::unique_ptr<TAllGraf> MakeDocument();
    // Map mode radio items and the scale caption as the document holds them.
    void RefreshMapModeMenu();
    // Map mode on or off from its menu: one undo level; while an algorithm runs the items only
    // go back to the document's mode.
    void ChooseMapMode(bool on);
    // True when a graph exists and no algorithm runs, leaving add-text mode first; without a graph
    // the user is told to create one.
    bool ReadyToEdit();
    void SetScaleCaption();
    void SaveProgramSettings();
    WindowPlacement Placement() const;
    bool InsideCanvas(QPoint window) const;
    // One call of the document's mouse handler at drawing-area coordinates; renders and opens the
    // pop-up it asks for; true when the picture changed.
    bool SendMouse(QPoint area, MouseEvent event);
    void DeferredCopy();
    void MatrixRefresh();
    void CreateAlgorithmItems();
    void CreateFileItems();
    void CreateGraphItems();
    void CreateMatrixWindows();
    void CreateHelpItems();
    void TranslateHelpItems();
    void TranslateGraphItems();
    // Enabling of the Edit items and of everything that changes the graph (off while busy).
    void UpdateEditItems();
    void TranslateFileItems();
    // Reads a graph file into the document; a refused file changes nothing.
    void OpenGraph(const QString &file, OlderFileNaming naming);
    void TranslateAlgorithmItems();
    void UpdateAlgorithmItems();
    // The pump of a running search: shows the busy state once, processes pending events.
    bool PumpAndCheckStop();
    void SetBusyShown(bool shown);

    std::unique_ptr<TAllGraf> doc_;
    CHistoryManager history_;
    FontLabelMeasurer measurer_;
    QImage picture_;
    GraphCanvas canvas_; // what it drew into picture_ last, for drawing only what changed
    bool slowDrawing_ = false; // the canvas put up the wait cursor
    QImage newest_;
    QPoint newestSource_;
    QImage background_;
    ElapsedPaintClock systemClock_;
    PaintClock *clock_ = &systemClock_;
    qint64 lastPaintTick_ = 0;
    bool painted_ = false;
    QTimer deferredCopy_;
    bool addingText_ = false;
    QPoint lastClickPoint_;
    QPoint popupWindowPoint_; // where the last pop-up opened, in window coordinates
    bool mainWindowReady_ = false;
    bool shownOnce_ = false;
    QMenu *lastPopup_ = nullptr;
    WebTimeouts webTimeouts_;
    std::array<QAction *, kRecentMenuItems> recentItems_{}; // N111, N210, N33, N410, N510
    DrawingArea *drawing_ = nullptr;
    int translateId_ = 0;
    bool stopRequested_ = false;
    bool busyShown_ = false;
    QShortcut *stopShortcut_ = nullptr;
    friend class WindowAlgorithmHost;
};

} // namespace tavmap
