// The network window: its controls, opening a file, activation, closing, the numbered commands and
// the frame hook-up.

#include "editor/network_window.h"

#include "editor/help.h"
#include "editor/messages.h"
#include "editor/network_window_seams.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "model/binary_network_file.h"
#include "model/decomposition_ops.h"
#include "model/edit_commands.h"
#include "model/excel_exchange.h"
#include "model/krackplot_file.h"
#include "model/new_network.h"
#include "model/procedure_guard.h"
#include "model/xml_network_file.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace zelt {

namespace {

// Set only by FormActivate. A QPointer turns null when its widget is destroyed, so a stale address
// is never handed out.
QPointer<TMDIChild> activeNetWindow;

// Pixels the drawing moves for one single step of either scroll bar.
constexpr int kScrollIncrement = 20;

} // namespace

// Gives null until a network window has been activated, and again once the active one has closed,
// so callers must check.
TMDIChild *ActiveNetWindow() { return activeNetWindow.data(); }

// The network is created and initialised before the controls, and the controls before the
// selection is reset and the Macro tab is hidden, since the later steps use what the earlier ones
// made. The window is usable as an empty network even if Open is not called.
TMDIChild::TMDIChild(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MDIChild"));
    root_ = std::make_unique<GrafWithPtr>();
    InitGraph(*root_);
    // root_ owns the tree of levels; net_ is a plain pointer to the level being shown and must
    // never outlive that tree.
    net_ = root_.get();

    graphFont_ = QFont(QStringLiteral("Courier New"));
    // A size in pixels, not points, keeps the labels the same size against the drawing whatever
    // the screen resolution.
    graphFont_.setPixelSize(11);
    tableFont_ = font();
    descriptionFont_ = font();
    macroFont_ = font();

    createControls();
    createMenus();
    createPopupMenu();

    // FormCreate
    currentTab_ = leftTab_ = NetTab::Network;
    ResetSelection();
    net_->showFlags = GlobalOptions().defaultShowFlags;
    tableCursorColumn_ = tableCursorRow_ = 0;
    // The tab is hidden, not removed, so the macro memo stays alive and the positions of the other
    // tabs do not shift.
    PageControl->setTabVisible(indexOfTab(NetTab::Macro), false);
}

TMDIChild::~TMDIChild()
{
    // The QPointer is cleared only in the base class destructor; resetting it here keeps
    // ActiveNetWindow from returning a half-destroyed window in between.
    if (activeNetWindow == this)
        activeNetWindow = nullptr;
}

// Builds the status line and the four tabs and connects their signals. Widgets made without a
// parent get one when they are added to the tab control or scroll area, so Qt deletes them with
// the window. Signals that also fire on changes made by code need care here, as noted at each of
// them.
void TMDIChild::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *statusLine = new QWidget(this);
    statusLine->setObjectName(QStringLiteral("ChildStatusLine"));
    auto *statusLayout = new QHBoxLayout(statusLine);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    LabelCoord = new QLabel(kReadyText, statusLine);
    LabelCoord->setObjectName(QStringLiteral("LabelCoord"));
    LabelCoord->setMinimumWidth(90);
    LabelType = new QLabel(kUndirectedKindName, statusLine);
    LabelType->setObjectName(QStringLiteral("LabelType"));
    LabelType->setMinimumWidth(60);
    ResetBtn = new QToolButton(statusLine);
    ResetBtn->setObjectName(QStringLiteral("ResetBtn"));
    ResetBtn->setText(QStringLiteral("X"));
    ResetBtn->setStatusTip(QStringLiteral("Reset Command"));
    ResetBtn->setEnabled(false);
    connect(ResetBtn, &QToolButton::clicked, this, &TMDIChild::ResetCommand);
    LabelStatus = new QLabel(statusLine);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    // A long prompt breaks onto a second line rather than losing its end.
    LabelStatus->setWordWrap(true);
    SBtnUpLevel = new QToolButton(statusLine);
    SBtnUpLevel->setObjectName(QStringLiteral("SBtnUpLevel"));
    SBtnUpLevel->setText(QStringLiteral("^"));
    SBtnUpLevel->setStatusTip(QStringLiteral("Up One Level"));
    SBtnUpLevel->setEnabled(false);
    SBtnRunMacro = new QToolButton(statusLine);
    SBtnRunMacro->setObjectName(QStringLiteral("SBtnRunMacro"));
    SBtnRunMacro->setText(QStringLiteral(">"));
    SBtnRunMacro->setStatusTip(QStringLiteral("Run macro"));
    SBtnRunMacro->setEnabled(false);
    statusLayout->addWidget(LabelCoord);
    statusLayout->addWidget(LabelType);
    statusLayout->addWidget(ResetBtn);
    // Only the status text has a stretch factor, so it takes the spare width and the other
    // controls keep their own size.
    statusLayout->addWidget(LabelStatus, 1);
    statusLayout->addWidget(SBtnUpLevel);
    statusLayout->addWidget(SBtnRunMacro);
    layout->addWidget(statusLine);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    // Network tab: the fixed-size drawing in a white scroll box.
    TShNet = new QWidget;
    TShNet->setObjectName(QStringLiteral("TShNet"));
    auto *netLayout = new QVBoxLayout(TShNet);
    netLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(TShNet);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setBackgroundRole(QPalette::Base);
    QPalette white = ScrollBox->palette();
    // Both palette roles are made white so that the area around a drawing smaller than the window
    // matches it under a dark or coloured system theme too.
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox->setPalette(white);
    GraphPaintBox = new NetworkPaintBox;
    // The paint box gets its picture through this callback, which leaves the network and the
    // drawing settings in the window.
    GraphPaintBox->setRenderer([this](QPainter &painter) { renderDrawing(painter); });
    GraphPaintBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // ShowLabelsPop is read when the click arrives, not now: the constructor calls createPopupMenu
    // only after the controls are built. The position comes in paint box coordinates and must be
    // mapped to the screen for the popup.
    connect(GraphPaintBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ShowLabelsPop->popup(GraphPaintBox->mapToGlobal(pos)); });
    ScrollBox->setWidget(GraphPaintBox);
    ScrollBox->horizontalScrollBar()->setSingleStep(kScrollIncrement);
    ScrollBox->verticalScrollBar()->setSingleStep(kScrollIncrement);
    netLayout->addWidget(ScrollBox);
    PageControl->addTab(TShNet, QStringLiteral("Network"));

    // Table tab.
    TShTable = new QWidget;
    TShTable->setObjectName(QStringLiteral("TShTable"));
    auto *tableLayout = new QVBoxLayout(TShTable);
    NetGrid = new QTableWidget(TShTable);
    NetGrid->setObjectName(QStringLiteral("NetGrid"));
    NetGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    NetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows and columns can both be dragged to a new place. sectionMoved also fires when code moves
    // a section, so the slot runs for those moves as well.
    for (QHeaderView *header : {NetGrid->horizontalHeader(), NetGrid->verticalHeader()}) {
        header->setSectionsMovable(true);
        header->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: silver; }"));
        connect(header, &QHeaderView::sectionMoved, this, &TMDIChild::NetGridHeaderMoved);
    }
    connect(NetGrid, &QTableWidget::currentCellChanged, this, &TMDIChild::NetGridSelectCell);
    // itemChanged fires for every change of an item, including those made while code fills the
    // table, so the slot has to tell the user's edits from a refill.
    connect(NetGrid, &QTableWidget::itemChanged, this, &TMDIChild::NetGridSetEditText);
    tableLayout->addWidget(NetGrid, 1);
    auto *panel = new QWidget(TShTable);
    auto *panelLayout = new QHBoxLayout(panel);
    LblObjType = new QLabel(panel);
    LblObjType->setObjectName(QStringLiteral("LblObjType"));
    LblObjType->setMinimumWidth(120);
    // Radio buttons exclude each other within one parent. The two group boxes therefore keep the
    // Weight or Name choice for editing independent of the Name or Number choice for the headers.
    auto *editBox = new QGroupBox(QStringLiteral("Edit"), panel);
    auto *editLayout = new QHBoxLayout(editBox);
    RBtnEditWeight = new QRadioButton(QStringLiteral("Weight"), editBox);
    RBtnEditName = new QRadioButton(QStringLiteral("Name"), editBox);
    RBtnEditWeight->setChecked(true);
    editLayout->addWidget(RBtnEditWeight);
    editLayout->addWidget(RBtnEditName);
    auto *headerBox = new QGroupBox(QStringLiteral("Header"), panel);
    auto *headerLayout = new QHBoxLayout(headerBox);
    RBtnShowNames = new QRadioButton(QStringLiteral("Name"), headerBox);
    RBtnShowNum = new QRadioButton(QStringLiteral("Number"), headerBox);
    RBtnShowNum->setChecked(true);
    headerLayout->addWidget(RBtnShowNames);
    headerLayout->addWidget(RBtnShowNum);
    // clicked comes from the user's clicks and not from setChecked, so the defaults set above do
    // not call the slot.
    for (QRadioButton *button : {RBtnEditWeight, RBtnEditName, RBtnShowNames, RBtnShowNum})
        connect(button, &QRadioButton::clicked, this, &TMDIChild::RBtnClick);
    panelLayout->addWidget(LblObjType);
    panelLayout->addWidget(editBox);
    panelLayout->addWidget(headerBox);
    panelLayout->addStretch(1);
    tableLayout->addWidget(panel);
    PageControl->addTab(TShTable, QStringLiteral("Table"));

    // Macro and Description tabs.
    TShMacro = new QWidget;
    TShMacro->setObjectName(QStringLiteral("TShMacro"));
    MemoMacro = new QPlainTextEdit(TShMacro);
    MemoMacro->setObjectName(QStringLiteral("MemoMacro"));
    (new QVBoxLayout(TShMacro))->addWidget(MemoMacro);
    PageControl->addTab(TShMacro, QStringLiteral("Macro"));
    TShDescription = new QWidget;
    TShDescription->setObjectName(QStringLiteral("TShDescription"));
    MemoDescription = new QPlainTextEdit(TShDescription);
    MemoDescription->setObjectName(QStringLiteral("MemoDescription"));
    (new QVBoxLayout(TShDescription))->addWidget(MemoDescription);
    PageControl->addTab(TShDescription, QStringLiteral("Description"));
    for (QPlainTextEdit *memo : {MemoMacro, MemoDescription}) {
        // Setting the text from code raises textChanged too. Code that fills a memo must hold
        // filling_ set meanwhile, or the network counts as changed although the user typed
        // nothing.
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!filling_)
                NoteChangeWithoutUndo(*net_);
        });
        connect(memo, &QPlainTextEdit::selectionChanged, this, &TMDIChild::DefEnableItem);
    }
    // Connected after the tabs are added: the first addTab already emits currentChanged, and the
    // slot would then run in a half-built window.
    connect(PageControl, &QTabWidget::currentChanged, this, &TMDIChild::PageControlChange);
}

std::vector<ChildMenu> TMDIChild::menus() const
{
    // The Layout menu is hidden: its commands are reached by their shortcuts only.
    return {{fileMenu_, MenuGroup::File},
            {editMenu_, MenuGroup::File},
            {viewMenu_, MenuGroup::View},
            {propertyMenu_, MenuGroup::Property}};
}

// Every level shown in the window lies in the root's tree: a change at any of them is a change of the file.
bool TMDIChild::isModified() const { return AnyLevelModified(*root_); }

// Marking and clearing are not symmetric. A change marks just the level shown, which is enough for
// isModified because it looks through the whole tree; clearing starts at the root, so a mark on a
// level not shown does not survive a save.
void TMDIChild::setModified(bool modified)
{
    if (modified)
        net_->header.modified = 1;
    else
        ClearModifiedLevels(*root_);
}

void TMDIChild::setCaption(const QString &caption) { setWindowTitle(caption); }

// Reads the file named by fileName_ into the root network, choosing the reader by extension. The
// comparisons are exact, so the extension must have its dot and be in upper case. An extension not
// listed here goes to the reader of the program's own network format. False means that nothing
// usable was read, and Open then discards what is in the root.
bool TMDIChild::loadByExtension(const QString &extension)
{
    GrafWithPtr &g = *root_;
    if (extension == QLatin1String(".KP"))
        return ShowStatus(LoadKrackPlotFile(g, fileName_, GlobalOptions()));
    if (extension == QLatin1String(".NEXT") || extension == QLatin1String(".NXT")) {
        // The defaults go in before the read, so a flag the reader sets is not overwritten by them
        // afterwards.
        g.showFlags = GlobalOptions().defaultShowFlags;
        if (!ShowStatus(LoadXMLFile(g, fileName_, GlobalOptions())))
            return false;
        // Reached only after a successful read; a refused file leaves the window's fonts as they
        // were.
        takeFontsFrom(g);
        return true;
    }
    // The import is a hook that may be unset. The result is then false without a call, which Open
    // handles like a cancelled import.
    if (IsWorkbookExtension(extension))
        return WindowSeams().importExcel && WindowSeams().importExcel(g, fileName_);
    return ShowStatus(LoadNetFile(g, fileName_, GlobalOptions()));
}

// Resets the window, fills the root from a file or as a new network, then redraws. False comes
// back only for a workbook that was not imported. A refused file of another kind still gives true,
// with an empty untitled network in the window, so the result does not tell whether the file was
// read.
bool TMDIChild::Open(const QString &fileName)
{
    fileName_ = fileName;
    setCaption(kNetCaptionPrefix + QFileInfo(fileName).fileName());
    editing_.ClearCommandFlags();
    enabledTransitions_ = std::make_unique<TMySet>(kMaxPoints);
    // The window may have been showing a lower level of the previous network, so net_ goes back to
    // the root together with the reset.
    InitGraph(*root_);
    net_ = root_.get();
    net_->showFlags[kShowEdgeMarks] = GlobalOptions().showEdgeLabels;

    // This name is reserved for a new network: no file is looked for, even if one with that name
    // exists.
    if (fileName == kNewNetworkName) {
        untitled_ = true;
        net_->header.name = kNewNetworkName;
        setCaption(kNetCaptionPrefix + kNewNetworkName);
    } else {
        const QString extension = FileExtension(fileName);
        bool loaded = false;
        // The readers report their own refusals; only memory running out while reading lands here.
        try {
            // fileName_ was set at the top of Open, and the readers take the path from there.
            loaded = loadByExtension(extension);
        } catch (const std::bad_alloc &) {
            ShowError(kCannotOpenFileText + fileName);
            loaded = false;
        }
        if (IsWorkbookExtension(extension) && !loaded)
            return false; // the import was cancelled: the frame frees the window
        if (loaded) {
            root_->parent = nullptr;
            // A workbook is not a network file: Save goes through Save As.
            untitled_ = IsWorkbookExtension(extension);
            // The imported circle starts at the drawing's edges: its labels move inside.
            if (untitled_)
                keepPointLabelsInView(false, QSize(kPaintBoxSize, kPaintBoxSize));
            setCaption(QFileInfo(fileName).fileName());
            MemoDescription->setPlainText(QString());
        } else {
            // The reader has shown its message; nothing half-read is kept.
            InitGraph(*root_);
            untitled_ = true;
            // The whole path is kept as the name here, while a successful load puts only the file
            // name in the caption.
            root_->header.name = fileName;
            setCaption(fileName);
        }
    }
    // Must follow the loading and the clearing of the memo, because both can mark the network as
    // changed and this call removes the marks. Called earlier, it would leave a freshly opened
    // file asking to be saved on close.
    resetWindowState();
    ClearPicture();
    RedrawNet(OwnColorMarker());
    return true;
}

// Brings the controls and flags around the drawing back to rest: no change marks, the ready text,
// an empty prompt, no running operation and no rubber band. It works on net_, so that must already
// point at the network to show.
void TMDIChild::resetWindowState()
{
    DefEnableItem();
    setModified(false);
    LabelType->setText(net_->header.kindName);
    LabelCoord->setText(kReadyText);
    LabelStatus->clear();
    net_->busy = 0;
    editing_.EndRubberBand();
}

// Makes this the window that ActiveNetWindow returns, after its commands have been enabled or
// disabled to suit its present state.
void TMDIChild::FormActivate()
{
    DefEnableItem();
    activeNetWindow = this;
}

// The close goes through only when no edit stands in the way and the changes are saved or given
// up. Each refusal ignores the event and returns before anything is released, so the window stays
// fully usable.
void TMDIChild::closeEvent(QCloseEvent *event)
{
    if (refuseEdit()) {
        event->ignore();
        return;
    }
    // A network without points is closed without a question even when marked as changed, for
    // example after its last point was deleted.
    if (isModified() && root_->count() > 0) {
        const int answer = AskConfirmation(QString(), QStringLiteral("Хотите сохранить ") + net_->header.name +
                                                          QStringLiteral("?") + QStringLiteral("\r\n") +
                                                          QStringLiteral("Сеть была изменена!"));
        // Yes saves and closes only when the network was saved; a dismissed question keeps it open.
        if (answer == kAnswerYes) {
            if (!SaveNet()) {
                event->ignore();
                return;
            }
        } else if (answer != kAnswerNo) {
            event->ignore();
            return;
        }
    }
    // The window lives on until its deferred deletion, and until then the QPointer would still
    // return it, so it is cleared by hand.
    if (activeNetWindow == this)
        activeNetWindow = nullptr;
    enabledTransitions_.reset();
    event->accept();
    // Inside the frame the sub-window deletes itself (and this) later; alone, this window does.
    if (!qobject_cast<QMdiSubWindow *>(parentWidget()))
        deleteLater();
}

void TMDIChild::SetStatusText(const QString &text) { LabelStatus->setText(text); }

// Handles the report, save and refresh commands itself and passes all other codes on to
// ExecuteEditCommand, so an unknown code must be dealt with there. A new case here takes its code
// away from the edit commands.
void TMDIChild::ExecuteCommand(int code)
{
    switch (code) {
    case 17: ShowReport1Click(); break;
    case 18: ClearReport1Click(); break;
    case kSaveCommand: SaveNet(); break;
    case 20:
        // The old picture is cleared first, as in Open, so that nothing already removed from the
        // network stays visible under the new drawing.
        ClearPicture();
        RedrawNet(OwnColorMarker());
        break;
    default:
        ExecuteEditCommand(code);
        break;
    }
}

// The report is reached through a hook; while none is installed the command does nothing.
// ClearReport1Click follows the same rule.
void TMDIChild::ShowReport1Click()
{
    if (WindowSeams().showReport)
        WindowSeams().showReport(*this);
}

void TMDIChild::ClearReport1Click()
{
    if (WindowSeams().clearReport)
        WindowSeams().clearReport(*this);
}

namespace {

// Adds the help pages on editing, procedures and view commands to the shared help book.
void addHelpPages()
{
    // Plain character pointers allow the table to be built at compile time; the strings are
    // converted only when the pages are added. Keywords are held in one string, separated by
    // semicolons.
    struct Page {
        const char *name;
        int context;
        const char *title;
        const char *keywords;
        const char *html;
    };
    static constexpr Page kPages[] = {
        {"EditAdd", 2, "Adding points and edges", "Add Point;Add Edge;add",
         "<h2>Adding points and edges</h2><p><b>Edit &gt; Add &gt; Add Point</b> adds a point at each click "
         "on the drawing. <b>Add Edge</b> joins the two points clicked in turn. Both stay armed until "
         "Esc or Reset Command.</p>"},
        {"EditDelete", 3, "Deleting", "Delete Point;Delete Edge;Delete Component;Delete All;delete",
         "<h2>Deleting</h2><p><b>Edit &gt; Delete</b> removes the point, the edge (two clicks) or the "
         "component clicked, or the whole network after a question. The last point takes the number of "
         "a deleted one.</p>"},
        {"EditMove", 4, "Moving", "Move Point;Move Component;move",
         "<h2>Moving</h2><p><b>Move Point</b> drags a point; <b>Move Component</b> moves a whole "
         "component to the position clicked next. Ctrl+arrow moves the whole drawing by the step of the "
         "toolbar, Ctrl+Shift+arrow by one pixel.</p>"},
        {"EditChangeSize", 5, "Changing the size", "Increment;Decrement;Fit Net to Window;size",
         "<h2>Changing the size</h2><p>The six size commands stretch or shrink the drawing along X, Y or "
         "both by the step of the toolbar; <b>Fit Net to Window</b> fits it into the window.</p>"},
        {"EditRetype", 6, "Changing the type", "Retype;directed;undirected",
         "<h2>Changing the type</h2><p><b>Edit &gt; Retype</b> turns an undirected network into a "
         "directed one and back. It is offered only while the network has no edges.</p>"},
        {"GraphProcedures", 7, "Graph procedures", "Metrics;Coloring;Eulerian;Hamiltonian;Cut Points;Bridges",
         "<h2>Graph procedures</h2><p>The commands of <b>Property &gt; Graph</b> compute on the network "
         "and show their answer in a result window and as colours on the drawing. Some of them apply to "
         "undirected networks only and are disabled otherwise.</p>"},
        {"NetworkProcedures", 8, "Network procedures", "Spanning Tree;Shortest Path;Salesman;Maximal Flow;Critical Path",
         "<h2>Network procedures</h2><p>The commands of <b>Property &gt; NetWork</b> ask for the points "
         "they need by clicks on the drawing, then show their answer in a result window and on the "
         "drawing.</p>"},
        {"ViewLabels", 9, "Labels, refreshing and reports", "Show;Hide All Attributes;Refresh Net;Get Info;Report",
         "<h2>Labels, refreshing and reports</h2><p>The <b>View &gt; Show</b> items switch the labels of "
         "points and edges on and off; <b>Hide All Attributes</b> switches them all off. <b>Refresh "
         "Net</b> redraws every element in the current drawing colour. <b>Property &gt; Report</b> shows "
         "or clears the report file kept beside the network file.</p>"},
    };
    for (const Page &page : kPages) {
        // The texts are read as Latin-1, so a character outside that set would come out wrong.
        // Splitting turns "Retype;directed;undirected" into three keywords.
        HelpBook::instance().addPage({QString::fromLatin1(page.name), page.context, QString::fromLatin1(page.title),
                                      QString::fromLatin1(page.keywords).split(QLatin1Char(';')),
                                      QString::fromLatin1(page.html)});
    }
}

} // namespace

// Connects network windows to the frame. The factory makes each window without a parent, so
// whoever calls it must place or delete the result. The help pages are added here and not in the
// constructor, which would repeat them for every window opened.
void RegisterNetworkWindow(TZeltForm &frame)
{
    frame.setFactory(WindowFactory::Network, []() -> QWidget * { return new TMDIChild; });
    addHelpPages();
}

} // namespace zelt
