#pragma once
// TMDIChild: the document window of one network (a file or an untitled network). It owns the root
// network of its file and shows one level of it (the root, or the sub-network of a decomposed edge) on
// its tabs: the drawing, the adjacency table, the hidden macro text and the description. It reads and
// writes every network format by extension, exports pictures, prints, keeps its menus and the
// frame's document buttons enabled by its state and asks before a modified network is lost.
//
// The window is split by concern: network_window.cpp (controls, opening, closing, commands),
// network_window_menus.cpp (menu tree, enabling, view toggles), network_window_paint.cpp (the paint
// box), network_window_files.cpp (saving), network_window_table.cpp (tabs, table, description),
// network_window_print.cpp (printing and fonts), network_window_procedures.cpp (the Property menu's
// procedure commands and their answers on the drawing), network_window_mouse.cpp and
// network_window_picks.cpp (mouse events, keys and pick commands handed to the editing machine),
// network_window_editing.cpp (carrying out the machine's answers: drawing, questions, dialogs,
// decomposition levels), network_window_edit.cpp (editing codes, Edit menu, undo and clipboard),
// network_window_layout.cpp (the Layout menu and the manual Petri-net simulation) and
// petri_simulation_window.cpp (the simulation window the automatic Petri-net simulation opens).

#include "editing/editing_machine.h"
#include "editor/enable_items.h"
#include "editor/frame_child.h"
#include "model/network.h"
#include "model/network_ops.h"
#include "model/point_sets.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPainter;
class QPrinter;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace zelt {

class TCanvas;
struct ProcedureCommand;

inline constexpr int kPaintBoxSize = 2000;
inline const QString kNetCaptionPrefix = QStringLiteral("Сеть ");
inline const QString kCannotOpenFileText = QStringLiteral("Не могу открыть файл \r\n");
inline const QString kSavingText = QStringLiteral("Сохранение графа");
inline const QString kBadTableNumberText =
    QStringLiteral("Неверный формат числа. \r\nЧисло должно быть в диапазоне от 0 до 1.0E38");

// The drawing surface: a fixed 2000 x 2000 widget whose renderer paints the whole picture on every
// paint event.
class NetworkPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit NetworkPaintBox(QWidget *parent = nullptr);
    void setRenderer(std::function<void(QPainter &)> render) { render_ = std::move(render); }
    // The whole picture as the next paint event shows it.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Mouse events go to the window's editing (network_window_mouse.cpp).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    std::function<void(QPainter &)> render_;
};

// Size of the printed picture (device pixels) for a window of w x h on a page; the three scale rules
// in order, r = w / h in single precision, truncated at the end. nullopt (nothing printed) for an
// empty window.
std::optional<QSize> PrintScale(int w, int h, int pageWidth, int pageHeight);

class TMDIChild : public QWidget, public FrameChild {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget *parent = nullptr);
    ~TMDIChild() override;

    // FrameChild
    ChildKind kind() const override { return ChildKind::Network; }
    std::vector<ChildMenu> menus() const override;
    bool Open(const QString &fileName) override;
    void FormActivate() override;
    GrafWithPtr *network() override { return net_; }
    void ExecuteCommand(int code) override;
    void SaveFromToolbar() override { ExecuteCommand(kSaveCommand); }
    bool ManualSimulationRunning() const override { return editing_.manualSimulation(); }
    // The frame's 300 ms tick: the enabled transitions of the manual simulation blink.
    void OnGeneralTimer() override;

    // The level shown and the file's top-level network.
    GrafWithPtr &currentNetwork() { return *net_; }
    GrafWithPtr &rootNetwork() { return *root_; }
    QString fileName() const { return fileName_; }
    bool isUntitled() const { return untitled_; }
    bool isModified() const;
    void setModified(bool modified);

    // Saving: each returns true when the network was written to a network file it now belongs to.
    virtual bool SaveNet();
    virtual bool SaveNetAs();
    virtual bool SaveNetToFile();

    // Drawing on the paint box: a real colour is stored on the elements (the own-colour marker and the
    // background store nothing), the edge handles follow the network, and the whole picture is painted
    // again.
    virtual bool IsCommandActive() const;
    virtual void DrawEdge(int from, int to, Colour colour);
    virtual void DrawPoint(int n, Colour colour);
    virtual void RedrawNet(Colour colour);
    virtual void ClearPicture();
    void DrawSelectionMarks();
    void ClearSelection();
    void ResetSelection();

    void ResetCommand();
    void ClearCommand();
    void SetStatusText(const QString &text);
    void DefEnableItem();
    // The inputs DefEnableItem works from, read from the window.
    EnableInputs enableInputs() const;

    // Tabs.
    NetTab currentTab() const { return currentTab_; }
    void selectTab(NetTab tab);
    bool isTabVisible(NetTab tab) const;
    void FillTable();
    void ReadTable();

    // View commands.
    void ToggleShowFlag(MenuItem item);
    void HideAllAttributes();
    void RefreshNet();
    void GraphFontClick();
    void TableFontClick();
    void DescriptionFontClick();
    void MacroFontClick();

    // Printing: the dialog, then one page. The window keeps its printer and its set-up.
    void Print1Click();
    void PrintSetup1Click();
    // Draws the network onto one page of an open printer; false when there is nothing to print.
    bool PrintNet(QPrinter &printer);

    void ShowReport1Click();
    void ClearReport1Click();

    QAction *action(MenuItem item) const { return items_[size_t(Index(item))]; }
    QMenu *popupMenu() const { return ShowLabelsPop; }
    NetworkPaintBox *paintBox() const { return GraphPaintBox; }
    QTableWidget *table() const { return NetGrid; }
    QPlainTextEdit *descriptionMemo() const { return MemoDescription; }
    QTabWidget *pageControl() const { return PageControl; }
    QLabel *statusLabel() const { return LabelStatus; }
    QLabel *objectTypeLabel() const { return LblObjType; }
    QRadioButton *editWeightButton() const { return RBtnEditWeight; }
    QRadioButton *editNameButton() const { return RBtnEditName; }
    QRadioButton *showNamesButton() const { return RBtnShowNames; }
    QRadioButton *showNumbersButton() const { return RBtnShowNum; }
    QFont graphFont() const { return graphFont_; }
    QFont tableFont() const { return tableFont_; }
    QFont descriptionFont() const { return descriptionFont_; }
    // How many times the whole network was redrawn (RedrawNet), for tests of the view commands.
    int redrawCount() const { return redrawCount_; }

    QSize sizeHint() const override { return {720, 520}; }

    // Mouse editing and pick commands (network_window_mouse.cpp, network_window_picks.cpp) and the
    // editing commands, undo and clipboard (network_window_edit.cpp). Positions are in drawing pixels.
    void GraphPaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void GraphPaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void GraphPaintBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void GraphPaintBoxDblClick();
    // Editing codes 0-15 and 21-32 of ExecuteCommand.
    void ExecuteEditCommand(int code);
    // The editing items of the menus; false for any other item.
    bool EditMenuItem(MenuItem item);
    // Arms pick command `flag` (PickFlag) as its menu item or tool button does.
    void StartPickCommand(int flag);
    // Arms a procedure pick (flags 10-17) with its prompt; its clicks pick the points of `flow` and
    // run the procedure of the flag's command.
    void ArmProcedurePick(int flag, const QString &prompt, PickFlow flow = PickFlow::SourceAndSink,
                          const QString &sourcePrompt = QString());
    void Undo1Click();
    void Copy1Click();
    void Cut1Click();
    void Paste1Click();
    void Delete1Click();
    void SelectAll1Click();
    void ComplementClick();
    void ClearCustomOptionsClick();
    void MoveNetwork(int direction, bool fine);
    void SBtnUpLevelClick();
    // The lowest point whose label contains (x, y) while point labels are shown; 0 for none.
    int FindPointLabelAt(int x, int y);
    void SelectPointsInFrame(bool shift);
    bool commandFlag(int flag) const { return editing_.commandFlag(flag); }
    int firstPick() const { return editing_.firstPick(); }
    int secondPick() const { return editing_.secondPick(); }
    void setPicks(int first, int second) { editing_.setPicks(first, second); }
    bool shiftHeld() const { return shiftHeld_; }
    void clearShiftHeld() { shiftHeld_ = false; }
    bool altClick() const { return editing_.altClick(); }
    // Carries out the editing machine's answer, resuming it with each answer it waits on.
    void carryOut(EditingAnswer answer);
    QToolButton *resetButton() const { return ResetBtn; }
    QToolButton *upLevelButton() const { return SBtnUpLevel; }
    QLabel *coordLabel() const { return LabelCoord; }
    QScrollArea *scrollBox() const { return ScrollBox; }

    // The Layout menu (network_window_layout.cpp): points on an ellipse of a third of the scroll
    // box, or moved by the force-directed simulation (stoppable by Esc and the reset button) and
    // fitted to the window. One positions undo snapshot each.
    void CircularLayoutClick();
    void ForceDirectedLayoutClick();
    bool layoutRunning() const { return layoutRunning_; }
    // Petri-net simulation: by hand in this window, or automatic in a simulation window of its own.
    void OrdinaryNet1Click();
    void AutoOrdinaryPetriNet1Click();

    // Procedure commands of the Property menu (network_window_procedures.cpp): an item's command
    // (false when the item has none), and drawing the answers.
    bool ProcedureMenuItem(MenuItem item);
    void RepaintInCurrentColour();
    // The marks' edge list up to its first source 0, at most `limit` entries.
    void DrawEdgeList(const TResultMarks &marks, int limit, Colour colour);
    // Every point in its colour from the marks (colour 0 too when `withZero`).
    void DrawPointColours(const TResultMarks &marks, bool withZero);
    // Every edge in the colour of its load; edges without one keep theirs.
    void DrawFlowColours();
    // The points marked in the marks red, with `withEdges` every edge between two of them red too.
    void drawMarkedSet(const TResultMarks &marks, bool withEdges);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Construction.
    void createControls();
    void createMenus();
    void createPopupMenu();
    QAction *addItem(QMenu *menu, MenuItem item, const QString &caption, const QKeySequence &shortcut = {},
                     int helpContext = 0);
    QAction *addHiddenItem(MenuItem item, const QString &caption, const QKeySequence &shortcut, int helpContext);
    QMenu *addSubmenu(QMenu *menu, MenuItem item, const QString &caption, int helpContext = 0);
    void onMenuItem(MenuItem item);
    void applyEnableState(const EnableState &state);

    // Opening and saving.
    void setCaption(const QString &caption);
    void resetWindowState();
    bool loadByExtension(const QString &extension);
    void storeOpenTab();
    void storeFontsInto(GrafWithPtr &g) const;
    void takeFontsFrom(const GrafWithPtr &g);
    bool writeNetworkFile(const QString &path, const QString &extension);
    QPrinter &printer();

    // Procedure runs.
    void runProcedure(const ProcedureCommand &command);

    // Painting.
    // The whole picture of the level shown, with what the mouse is doing over it.
    void renderDrawing(QPainter &painter) const;

    // Tabs and table.
    void PageControlChange(int index);
    void leaveTab(NetTab tab);
    void enterTab(NetTab tab);
    NetTab tabOfIndex(int index) const;
    int indexOfTab(NetTab tab) const;
    void NetGridSelectCell(int row, int column, int previousRow, int previousColumn);
    void NetGridSetEditText(QTableWidgetItem *item);
    void NetGridHeaderMoved(int logical, int oldVisual, int newVisual);
    void RBtnClick();
    bool tableCellHasObject(int row, int column) const;

    // Editing helpers (network_window_editing.cpp, network_window_edit.cpp).
    bool refuseEdit();
    void repaintNetwork();
    // Moves the drawing so that its points and their labels lie inside `view` (by default the visible
    // area), shrinking it first with `shrink` (KeepPointLabelsInView).
    void keepPointLabelsInView(bool shrink, QSize view = {});
    // Hands the machine the level shown, the options and the drawing font's text sizes.
    void prepareEditing();
    void runPointDialog(int p);
    void runEdgeDialog(int from, int to);
    void showLevel(GrafWithPtr *level);
    void colourSelection(int code);

    EditingMachine editing_;
    bool shiftHeld_ = false;

    // State.
    QString fileName_;
    bool untitled_ = true;
    std::unique_ptr<GrafWithPtr> root_;
    GrafWithPtr *net_ = nullptr;
    std::unique_ptr<TMySet> enabledTransitions_;
    bool layoutRunning_ = false; // the force-directed layout is moving the points
    NetTab currentTab_ = NetTab::Network;
    NetTab leftTab_ = NetTab::Network;
    int tableCursorColumn_ = 0; // points of the last accepted cell (0 = none)
    int tableCursorRow_ = 0;
    bool tableWeightMode_ = true;
    bool filling_ = false;
    int redrawCount_ = 0;
    QFont graphFont_;
    QFont tableFont_;
    QFont descriptionFont_;
    QFont macroFont_;
    std::array<Colour, 4> fontColours_{}; // graph, table, macro, description: kept for the XML file
    std::unique_ptr<QPrinter> printer_;    // made on first use

    // Controls (named as the window's controls are known).
    QLabel *LabelCoord = nullptr;
    QLabel *LabelType = nullptr;
    QToolButton *ResetBtn = nullptr;
    QLabel *LabelStatus = nullptr;
    QToolButton *SBtnUpLevel = nullptr;
    QToolButton *SBtnRunMacro = nullptr;
    QTabWidget *PageControl = nullptr;
    QWidget *TShNet = nullptr;
    QWidget *TShTable = nullptr;
    QWidget *TShMacro = nullptr;
    QWidget *TShDescription = nullptr;
    QScrollArea *ScrollBox = nullptr;
    NetworkPaintBox *GraphPaintBox = nullptr;
    QTableWidget *NetGrid = nullptr;
    QLabel *LblObjType = nullptr;
    QRadioButton *RBtnEditWeight = nullptr;
    QRadioButton *RBtnEditName = nullptr;
    QRadioButton *RBtnShowNames = nullptr;
    QRadioButton *RBtnShowNum = nullptr;
    QPlainTextEdit *MemoMacro = nullptr;
    QPlainTextEdit *MemoDescription = nullptr;
    QMenu *ShowLabelsPop = nullptr;

    QMenu *fileMenu_ = nullptr;
    QMenu *editMenu_ = nullptr;
    QMenu *viewMenu_ = nullptr;
    QMenu *layoutMenu_ = nullptr;
    QMenu *propertyMenu_ = nullptr;
    std::array<QAction *, kMenuItemCount> items_{};
};

// The network window activated last (nullptr when none is open).
TMDIChild *ActiveNetWindow();

// Registers the network window with the frame (New and the network extensions) and adds the help
// pages of its menu items.
class TZeltForm;
void RegisterNetworkWindow(TZeltForm &frame);

} // namespace zelt
