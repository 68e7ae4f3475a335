// The network window's menus: the menu tree with shortcuts and help contexts, the drawing's pop-up
// menu, the command dispatch, the enabling, and the view commands (label toggles, Refresh Net).

#include "editor/network_window.h"

#include "editor/alignment_palette.h"
#include "editor/help.h"
#include "editor/messages.h"
#include "editor/network_drawing.h"
#include "editor/new_element_palette.h"
#include "editor/procedure_commands.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "model/edit_commands.h"
#include "model/network_ops.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace zelt {

namespace {

// Name of the dynamic property that carries an action's help context number. addItem,
// addHiddenItem and addSubmenu write it and eventFilter reads it back on F1. An action that never
// got the property reads as 0, the same as one that was given 0.
const char *const kHelpContextProperty = "helpContext";

// Help contexts of the menu items.
enum HelpContextNumber : int {
    // These numbers go to HelpContext unchanged. A new entry must be greater than 0, since
    // eventFilter takes 0 as "no page of its own" and opens the help contents instead.
    kHelpFile = 1, kHelpAdd = 2, kHelpDelete = 3, kHelpMove = 4, kHelpSize = 5, kHelpRetype = 6,
    kHelpGraph = 7, kHelpNetwork = 8, kHelpView = 9, kHelpOptions = 10,
};

// Accepts a modifier and key joined with | as well as a bare key such as Qt::Key_F4, which
// converts to a combination without modifiers. Items without a shortcut pass {} instead, an empty
// key sequence.
QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

// The label toggles: main item, pop-up twin, show flag, and whether the flag belongs to point labels.
struct ShowToggle {
    // The View menu's action. ToggleShowFlag is called with this one even when the twin was
    // clicked.
    MenuItem item;
    // The same command in the drawing's pop-up menu; its check mark has to follow the main item's.
    MenuItem twin;
    // Index into the network's showFlags array, where 0 means hidden and any other value shown.
    int flag;
    bool pointLabel;
};
// The one list of label toggles. It decides which items are checkable, which clicks onMenuItem
// sends to ToggleShowFlag and which check marks applyEnableState sets. A toggle missing here would
// fall through to the switch in onMenuItem. Both items of a row must have been created before the
// enabling runs, because their actions are used there without a null test.
constexpr ShowToggle kShowToggles[] = {
    {MenuItem::ShowEdgeName, MenuItem::PopShowEdgeName, kShowEdgeName, false},
    {MenuItem::ShowEdgeWeight, MenuItem::PopShowEdgeWeight, kShowEdgeWeight, false},
    {MenuItem::ShowEdgeFlow, MenuItem::PopShowEdgeFlow, kShowEdgeFlow, false},
    {MenuItem::ShowPointName, MenuItem::PopShowPointName, kShowPointName, true},
    {MenuItem::ShowPointWeight, MenuItem::PopShowPointWeight, kShowPointWeight, true},
    {MenuItem::ShowTokens, MenuItem::PopShowTokens, kShowPointTokens, true},
    {MenuItem::ShowEdgeLabels, MenuItem::PopShowEdgeLabels, kShowEdgeMarks, false},
};

// Matches either side of a row, so ShowTokens and PopShowTokens give the same entry. Null means
// the item is no label toggle; callers use that as their test. The pointer leads into the static
// table and stays valid.
const ShowToggle *findToggle(MenuItem item)
{
    for (const ShowToggle &toggle : kShowToggles)
        if (toggle.item == item || toggle.twin == item)
            return &toggle;
    return nullptr;
}

} // namespace

// Creates a visible menu item, wires its click to onMenuItem and records it in items_. The menu
// owns the action. Use each MenuItem for one action: a second call with the same value would
// replace the recorded pointer, and enabling would no longer reach the first action.
QAction *TMDIChild::addItem(QMenu *menu, MenuItem item, const QString &caption, const QKeySequence &shortcut,
                            int helpContext)
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setProperty(kHelpContextProperty, helpContext);
    // The item is captured by value, so one handler serves every action; passing this as context
    // ends the connection when the window is destroyed.
    connect(action, &QAction::triggered, this, [this, item] { onMenuItem(item); });
    items_[size_t(Index(item))] = action;
    return action;
}

// Hidden items are actions of the window itself: an invisible menu item would lose its shortcut.
QAction *TMDIChild::addHiddenItem(MenuItem item, const QString &caption, const QKeySequence &shortcut,
                                  int helpContext)
{
    // The window is the parent here, so the action lives as long as the window and not as long as
    // some menu.
    auto *action = new QAction(caption, this);
    action->setShortcut(shortcut);
    // The shortcut fires only while the focus is in this window or a widget inside it. With
    // several network windows open, the same keys then act on the focused one instead of being
    // ambiguous.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setProperty(kHelpContextProperty, helpContext);
    connect(action, &QAction::triggered, this, [this, item] { onMenuItem(item); });
    // Being the parent is not enough: Qt activates a shortcut only for an action that has been
    // added to a widget.
    addAction(action);
    items_[size_t(Index(item))] = action;
    return action;
}

// Adds a nested menu and records its menuAction, so that disabling the item greys the whole
// submenu. Unlike addItem it connects no click, as opening the submenu is all the entry does.
QMenu *TMDIChild::addSubmenu(QMenu *menu, MenuItem item, const QString &caption, int helpContext)
{
    QMenu *submenu = menu->addMenu(caption);
    submenu->menuAction()->setProperty(kHelpContextProperty, helpContext);
    // An open submenu gets the key presses itself, so F1 on one of its items would go unnoticed if
    // only the parent menu were watched.
    submenu->installEventFilter(this);
    items_[size_t(Index(item))] = submenu->menuAction();
    return submenu;
}

// Builds the four main menus and the window's hidden shortcut actions, filling items_ on the way.
// It must run before anything looks up an action, and so before the first DefEnableItem. The order
// of the calls is the order of the entries on screen, except for the hidden ones, which appear in
// no menu.
void TMDIChild::createMenus()
{
    using M = MenuItem;
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    addItem(fileMenu_, M::New, QStringLiteral("&New"), keys(Qt::CTRL | Qt::Key_N), kHelpFile);
    addItem(fileMenu_, M::Open, QStringLiteral("&Open"), keys(Qt::CTRL | Qt::Key_O), kHelpFile);
    addItem(fileMenu_, M::Save, QStringLiteral("&Save"), keys(Qt::CTRL | Qt::Key_S), kHelpFile);
    addItem(fileMenu_, M::SaveAs, QStringLiteral("Save &As..."), {}, kHelpFile);
    fileMenu_->addSeparator();
    addItem(fileMenu_, M::Print, QStringLiteral("&Print"), keys(Qt::CTRL | Qt::Key_P), kHelpFile);
    addItem(fileMenu_, M::PrintSetup, QStringLiteral("Prin&t Setup..."), {}, kHelpFile);
    fileMenu_->addSeparator();
    addItem(fileMenu_, M::Options, QStringLiteral("Options..."), {}, kHelpOptions);
    fileMenu_->addSeparator();
    addItem(fileMenu_, M::Exit, QStringLiteral("E&xit"), keys(Qt::ALT | Qt::Key_F4), kHelpFile);

    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    addHiddenItem(M::Undo, QStringLiteral("&Undo"), keys(Qt::CTRL | Qt::Key_Z), 0);
    QMenu *clip = addSubmenu(editMenu_, M::ClipboardMenu, QStringLiteral("&Zelt Clipboard"));
    addItem(clip, M::ClipCut, QStringLiteral("Cu&t"), keys(Qt::CTRL | Qt::Key_X));
    addItem(clip, M::ClipCopy, QStringLiteral("&Copy"), keys(Qt::CTRL | Qt::Key_C));
    addItem(clip, M::ClipPaste, QStringLiteral("&Paste"), keys(Qt::CTRL | Qt::Key_V));
    addItem(clip, M::ClipDelete, QStringLiteral("&Delete"), keys(Qt::CTRL | Qt::Key_Delete));
    addItem(clip, M::SelectAll, QStringLiteral("&Select All"), keys(Qt::CTRL | Qt::Key_A));
    addItem(clip, M::SelectComponent, QStringLiteral("Select Connected Co&mponent"));
    addHiddenItem(M::AlignLeft, QStringLiteral("Align edges to Left"), keys(Qt::CTRL | Qt::ALT | Qt::Key_L), 0);
    addHiddenItem(M::AlignRight, QStringLiteral("Align edges to Right"), keys(Qt::CTRL | Qt::ALT | Qt::Key_R), 0);
    addHiddenItem(M::AlignTop, QStringLiteral("Align edges to Top"), keys(Qt::CTRL | Qt::ALT | Qt::Key_T), 0);
    addHiddenItem(M::AlignBottom, QStringLiteral("Align edges to Bottom"), keys(Qt::CTRL | Qt::ALT | Qt::Key_B), 0);
    addHiddenItem(M::SpaceHorizontally, QStringLiteral("Space equally, horizontally"),
                  keys(Qt::CTRL | Qt::ALT | Qt::Key_H), 0);
    addHiddenItem(M::SpaceVertically, QStringLiteral("Space equally, vertically"),
                  keys(Qt::CTRL | Qt::ALT | Qt::Key_V), 0);
    addHiddenItem(M::FitToEllipse, QStringLiteral("Fit To Ellips"), keys(Qt::CTRL | Qt::ALT | Qt::Key_E), 0);
    QMenu *add = addSubmenu(editMenu_, M::AddMenu, QStringLiteral("&Add "), kHelpAdd);
    addItem(add, M::AddPoint, QStringLiteral("Add &Point"), {}, kHelpAdd);
    addItem(add, M::AddEdge, QStringLiteral("Add &Edge"), {}, kHelpAdd);
    QMenu *del = addSubmenu(editMenu_, M::DeleteMenu, QStringLiteral("&Delete"), kHelpDelete);
    addItem(del, M::DeletePoint, QStringLiteral("Delete &Point"), {}, kHelpDelete);
    addItem(del, M::DeleteEdge, QStringLiteral("Delete &Edge"), {}, kHelpDelete);
    addItem(del, M::DeleteComponent, QStringLiteral("Delete &Component"), {}, kHelpDelete);
    addItem(del, M::DeleteAll, QStringLiteral("Delete &All"), {}, kHelpDelete);
    QMenu *move = addSubmenu(editMenu_, M::MoveMenu, QStringLiteral("&Move"), kHelpMove);
    addItem(move, M::MovePoint, QStringLiteral("Move &Point"), {}, kHelpMove);
    addItem(move, M::MoveComponent, QStringLiteral("Move &Component"), {}, kHelpMove);
    struct HiddenMove {
        MenuItem item;
        const char *caption;
        Qt::Key key;
        // True for the variant that takes Shift as well as Ctrl; it lets one arrow key serve two
        // commands.
        bool fine;
    };
    static constexpr HiddenMove kMoves[] = {
        {M::MoveLeft, "Move Graph To &Left", Qt::Key_Left, false},
        {M::MoveRight, "Move Graph To &Right", Qt::Key_Right, false},
        {M::MoveUp, "Move Graph To &Up", Qt::Key_Up, false},
        {M::MoveDown, "Move Graph To &Down", Qt::Key_Down, false},
        {M::MoveLeft1, "Move Graph To &Left(1)", Qt::Key_Left, true},
        {M::MoveRight1, "Move Graph To &Right(1)", Qt::Key_Right, true},
        {M::MoveUp1, "Move Graph To &Up(1)", Qt::Key_Up, true},
        {M::MoveDown1, "Move Graph To &Down(1)", Qt::Key_Down, true},
    };
    // Each arrow yields two actions: Key_Left gives Ctrl+Left for MoveLeft and Ctrl+Shift+Left for
    // MoveLeft1. The table must keep the pair of key and fine unique, or two actions would claim
    // the same shortcut and Qt would trigger neither.
    for (const HiddenMove &m : kMoves)
        addHiddenItem(m.item, QString::fromLatin1(m.caption),
                      keys(m.fine ? (Qt::CTRL | Qt::SHIFT | m.key) : (Qt::CTRL | m.key)), kHelpMove);
    QMenu *size = addSubmenu(editMenu_, M::SizeMenu, QStringLiteral("&Change Size"), kHelpSize);
    addItem(size, M::IncXY, QStringLiteral("&Increment X and Y"), keys(Qt::CTRL | Qt::Key_I), kHelpSize);
    addItem(size, M::IncX, QStringLiteral("Increment &X"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_I), kHelpSize);
    addItem(size, M::IncY, QStringLiteral("Increment &Y"), keys(Qt::CTRL | Qt::ALT | Qt::Key_I), kHelpSize);
    addItem(size, M::DecXY, QStringLiteral("&Decrement X and Y"), keys(Qt::CTRL | Qt::Key_D), kHelpSize);
    addItem(size, M::DecX, QStringLiteral("D&ecrement X"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_D), kHelpSize);
    addItem(size, M::DecY, QStringLiteral("De&crement Y"), keys(Qt::CTRL | Qt::ALT | Qt::Key_D), kHelpSize);
    addItem(size, M::FitToWindow, QStringLiteral("&Fit Net to Window"), keys(Qt::CTRL | Qt::Key_F), kHelpSize);
    addItem(editMenu_, M::Retype, QStringLiteral("&Retype"), keys(Qt::CTRL | Qt::Key_T), kHelpRetype);
    addItem(editMenu_, M::Complement, QStringLiteral("Complement"));
    addItem(editMenu_, M::MergePoints, QStringLiteral("Merge two Points"));
    addItem(editMenu_, M::ClearCustomOptions, QStringLiteral("Clear custom Point &options"));

    viewMenu_ = new QMenu(QStringLiteral("&View"), this);
    QAction *toolbar = addItem(viewMenu_, M::Toolbar, QStringLiteral("&Toolbar"));
    toolbar->setCheckable(true);
    // Starts checked, so the first click unchecks it and onMenuItem hides the bar.
    toolbar->setChecked(true);
    // The palette items start unchecked; the aboutToShow handler below brings them in line with
    // the palettes each time the menu opens.
    addItem(viewMenu_, M::OptionsPalette, QStringLiteral("New Element &Options Palette"))->setCheckable(true);
    addItem(viewMenu_, M::AlignPalette, QStringLiteral("&Alignment Palette"))->setCheckable(true);
    QMenu *fonts = addSubmenu(viewMenu_, M::FontsMenu, QStringLiteral("Fonts"));
    addItem(fonts, M::GraphFont, QStringLiteral("&Graph Font..."));
    addItem(fonts, M::TableFont, QStringLiteral("&Table Font..."));
    addItem(fonts, M::DescriptionFont, QStringLiteral("&Description Font..."));
    addItem(fonts, M::MacroFont, QStringLiteral("&Macro Font..."));
    viewMenu_->addSeparator();
    addItem(viewMenu_, M::RefreshNet, QStringLiteral("&Refresh Net"), keys(Qt::CTRL | Qt::Key_R), kHelpView);
    // Ctrl+A belongs to Select All, which comes first in the merged menu bar.
    addItem(viewMenu_, M::HideAll, QStringLiteral("&Hide All Attributes"), {}, kHelpView);
    addItem(viewMenu_, M::ShowEdgeName, QStringLiteral("Show Edge &Name"), keys(Qt::CTRL | Qt::Key_E), kHelpView);
    addItem(viewMenu_, M::ShowEdgeWeight, QStringLiteral("Show Edge &Weight"), keys(Qt::CTRL | Qt::Key_W), kHelpView);
    addItem(viewMenu_, M::ShowEdgeFlow, QStringLiteral("Show  Edge &Flow (Reserve)"), keys(Qt::CTRL | Qt::Key_L),
            kHelpView);
    addItem(viewMenu_, M::ShowPointName, QStringLiteral("Show &Point Name"), keys(Qt::CTRL | Qt::Key_M), kHelpView);
    addItem(viewMenu_, M::ShowPointWeight, QStringLiteral("Show Point Weight"), {}, kHelpView);
    addItem(viewMenu_, M::ShowTokens, QStringLiteral("&Show Tokens"), keys(Qt::CTRL | Qt::Key_K), kHelpView);
    addItem(viewMenu_, M::ShowEdgeLabels, QStringLiteral("Show  &Edge labels"), {}, kHelpView);
    // Done after the items exist, since action() looks them up. The pop-up twins get the same
    // treatment in createPopupMenu.
    for (const ShowToggle &toggle : kShowToggles)
        action(toggle.item)->setCheckable(true);

    // The Layout menu is hidden; its commands keep their shortcuts as window actions.
    addHiddenItem(M::Circular, QStringLiteral("&Circular"), keys(Qt::CTRL | Qt::ALT | Qt::Key_C), 0);
    addHiddenItem(M::ForceDirected, QStringLiteral("&Force Directed"), keys(Qt::CTRL | Qt::ALT | Qt::Key_F), 0);

    propertyMenu_ = new QMenu(QStringLiteral("&Property"), this);
    QMenu *net = addSubmenu(propertyMenu_, M::NetworkMenu, QStringLiteral("&NetWork"), kHelpNetwork);
    addItem(net, M::MinSpanningTree, QStringLiteral("&Min. Spanning Tree "), {}, kHelpNetwork);
    addItem(net, M::ShortestPath, QStringLiteral("&Shortest Path"), {}, kHelpNetwork);
    addItem(net, M::MaxCapacityPath, QStringLiteral("Max &Capacity Path"), {}, kHelpNetwork);
    addItem(net, M::KShortestPaths, QStringLiteral("&k Shortest Paths"), {}, kHelpNetwork);
    addItem(net, M::AllShortestPaths, QStringLiteral("&All Shortest Path"), {}, kHelpNetwork);
    addHiddenItem(M::DistanceMatrix, QStringLiteral("Matri&x of distances"), keys(Qt::CTRL | Qt::ALT | Qt::Key_M),
                  kHelpNetwork);
    addItem(net, M::Salesman, QStringLiteral("Salesman &Problem"), {}, kHelpNetwork);
    addItem(net, M::MultiSalesmen, QStringLiteral("Multi Salesmen Problem"), {}, kHelpNetwork);
    addItem(net, M::MaximalFlow, QStringLiteral("Maximal &Flow"), {}, kHelpNetwork);
    addItem(net, M::CriticalPath, QStringLiteral("C&ritical Path"), {}, kHelpNetwork);
    QMenu *graph = addSubmenu(propertyMenu_, M::GraphMenu, QStringLiteral("&Graph"), kHelpGraph);
    struct Caption {
        MenuItem item;
        const char *caption;
    };
    static constexpr Caption kGraphItems[] = {
        {M::QuickMetrics, "&Quick Metrics"}, {M::Density, "&Density"}, {M::Undensity, "&Undensity"},
        {M::PointCover, "&Point Cover"}, {M::PointColoring, "Point &Coloring (Min)"},
        {M::QuickColor1, "Quick Color &1"}, {M::QuickColor2, "Quick Color &2"}, {M::CheckColoring, "Check Coloring"},
        {M::EulerianPath, "&Eulerian Path"}, {M::EulerianCycle, "Eu&lerian Cycle"},
        {M::HamiltonianPath, "&Hamiltonian Path"}, {M::HamiltonianCycle, "Ha&miltonian Cycle"},
        {M::CutPoints, "Cu&t Points"}, {M::Bridges, "&Bridges"}, {M::SortAutomorphism, "&Sort Automorphism"},
        {M::UnsortAutomorphism, "Unsort &Automorphism"},
    };
    for (const Caption &entry : kGraphItems)
        addItem(graph, entry.item, QString::fromLatin1(entry.caption), {}, kHelpGraph);
    QMenu *simulation = addSubmenu(propertyMenu_, M::SimulationMenu, QStringLiteral("&Simulation"));
    addItem(simulation, M::ManualSimulation, QStringLiteral("Ordinary Petri Net Simulation (&Manual mode)"));
    addItem(simulation, M::AutoSimulation, QStringLiteral("Ordinary Petri Net Simulation (&Auto mode)"));
    addHiddenItem(M::ColouredPetriNet, QStringLiteral("Coloured Petri Net"), {}, 0);
    QMenu *sna = addSubmenu(propertyMenu_, M::SnaMenu, QStringLiteral("SNA &Procedures"));
    // F4 without a modifier is a different sequence from the Alt+F4 of Exit, so the two do not
    // collide.
    addItem(sna, M::Freeman, QStringLiteral("&Freeman (BBS)"), keys(Qt::Key_F4));
    addItem(sna, M::SmallWorld, QStringLiteral("&Small - World Properties"), keys(Qt::Key_F5));
    addItem(propertyMenu_, M::GetInfo, QStringLiteral("&Get Info"), keys(Qt::CTRL | Qt::Key_G), kHelpView);
    QMenu *report = addSubmenu(propertyMenu_, M::ReportMenu, QStringLiteral("&Report"), kHelpView);
    addItem(report, M::ShowReport, QStringLiteral("&Show Report"), {}, kHelpView);
    addItem(report, M::ClearReport, QStringLiteral("&Clear Report"), {}, kHelpView);

    // Only the top-level menus are left to watch here; addSubmenu has already installed the filter
    // on the nested ones.
    for (QMenu *menu : {fileMenu_, editMenu_, viewMenu_, propertyMenu_})
        menu->installEventFilter(this);
    // View1Click: the palette item shows whether the palette is up (it may have been closed).
    connect(viewMenu_, &QMenu::aboutToShow, this, [this] {
        // setChecked emits toggled but not triggered, so bringing the mark up to date does not run
        // onMenuItem and does not show or hide a palette.
        action(MenuItem::OptionsPalette)->setChecked(IsNewElementPaletteVisible());
        action(MenuItem::AlignPalette)->setChecked(IsAlignPaletteVisible());
        // Recomputed at the moment of opening, so the items reflect the present selection,
        // clipboard and tab.
        DefEnableItem();
    });
}

// Builds the drawing's pop-up menu. Its actions go through addItem like the others and so reach
// onMenuItem and items_. It has to run before the first DefEnableItem, because applyEnableState
// sets the check mark of every twin.
void TMDIChild::createPopupMenu()
{
    using M = MenuItem;
    ShowLabelsPop = new QMenu(this);
    ShowLabelsPop->setObjectName(QStringLiteral("ShowLabelsPop"));
    ShowLabelsPop->installEventFilter(this);
    // The twins show their shortcuts but leave them to the main menu, so no key is claimed twice.
    struct Twin {
        MenuItem item;
        const char *caption;
        // Text for display only; it is never turned into a key sequence.
        const char *shortcut;
    };
    static constexpr Twin kTwins[] = {
        {M::PopResetCommand, "Reset Command", ""},
        {M::PopRefreshNet, "Refresh Net", "Ctrl+R"},
        {M::PopHideAll, "Hide All Attributes", "Ctrl+A"},
        {M::PopShowEdgeName, "Show Edge Name", "Ctrl+E"},
        {M::PopShowEdgeWeight, "Show Edge Weight", "Ctrl+W"},
        {M::PopShowEdgeFlow, "Show  Edge Flow (Reserve)", "Ctrl+L"},
        {M::PopShowPointName, "Show Po&int Name", "Ctrl+M"},
        {M::PopShowPointWeight, "Show Point Weight", ""},
        {M::PopShowTokens, "Show Token", "Ctrl+K"},
        {M::PopShowEdgeLabels, "Show  Edge labels", ""},
    };
    for (const Twin &twin : kTwins) {
        QString caption = QString::fromLatin1(twin.caption);
        // Qt draws the part of a caption after a tab in the shortcut column, so "Refresh Net", a
        // tab and "Ctrl+R" looks like a real shortcut without registering one. Entries with no
        // text get no tab.
        if (*twin.shortcut)
            caption += QLatin1Char('\t') + QString::fromLatin1(twin.shortcut);
        // Reset Command carries context 0, so F1 on it opens the help contents; the others lead to
        // the View page.
        QAction *item = addItem(ShowLabelsPop, twin.item, caption, {}, twin.item == M::PopResetCommand ? 0 : kHelpView);
        // Reset Command, Refresh Net and Hide All Attributes are not in the toggle table and stay
        // plain commands without a check mark.
        if (findToggle(twin.item))
            item->setCheckable(true);
    }
}

// The single entry point for every menu item, pop-up twin and hidden shortcut. Label toggles are
// sorted out first through the table, then the switch takes the window's own commands, and
// whatever is left goes to the editing and procedure handlers.
void TMDIChild::onMenuItem(MenuItem item)
{
    using M = MenuItem;
    // May be null when no main frame exists; the commands that need the frame then do nothing.
    TZeltForm *frame = TZeltForm::instance();
    if (const ShowToggle *toggle = findToggle(item)) {
        // Passes the main item even for a click on the twin, so both take the same path from here.
        ToggleShowFlag(toggle->item);
        return;
    }
    switch (item) {
    case M::New:
        if (frame)
            frame->FileNewItemClick();
        break;
    case M::Open:
        if (frame)
            frame->FileOpenItemClick();
        break;
    case M::Save: SaveNet(); break;
    case M::SaveAs: SaveNetAs(); break;
    case M::Print: Print1Click(); break;
    case M::PrintSetup: PrintSetup1Click(); break;
    case M::Options:
        // Copies this network's visual settings into the global options first, so the options
        // command finds the values of the window it was called from.
        GlobalOptions().currentVisual = net_->visual;
        if (frame)
            frame->Options1Click();
        break;
    case M::Exit:
        if (frame)
            frame->Exit1Click();
        break;
    case M::Toolbar:
        // Qt flips a checkable action before it emits triggered, so isChecked() already holds the
        // wanted new state and is not inverted here. The palette items below rely on the same
        // order.
        if (frame)
            if (auto *bar = frame->findChild<QToolBar *>(QStringLiteral("ToolBar")))
                bar->setVisible(action(M::Toolbar)->isChecked());
        break;
    case M::OptionsPalette: ShowNewElementPalette(action(M::OptionsPalette)->isChecked()); break;
    case M::AlignPalette: ShowAlignPalette(action(M::AlignPalette)->isChecked()); break;
    case M::Circular: CircularLayoutClick(); break;
    case M::ForceDirected: ForceDirectedLayoutClick(); break;
    case M::ManualSimulation: OrdinaryNet1Click(); break;
    case M::AutoSimulation: AutoOrdinaryPetriNet1Click(); break;
    case M::GraphFont: GraphFontClick(); break;
    case M::TableFont: TableFontClick(); break;
    case M::DescriptionFont: DescriptionFontClick(); break;
    case M::MacroFont: MacroFontClick(); break;
    case M::RefreshNet:
    case M::PopRefreshNet: RefreshNet(); break;
    case M::HideAll:
    case M::PopHideAll: HideAllAttributes(); break;
    case M::PopResetCommand: ResetCommand(); break;
    case M::ShowReport: ShowReport1Click(); break;
    case M::ClearReport: ClearReport1Click(); break;
    // EditMenuItem is asked first and returns false for an item it does not handle; only then does
    // ProcedureMenuItem get it. A new command with no case above must be handled by one of the
    // two.
    default:
        // The editing and procedure items.
        if (!EditMenuItem(item))
            ProcedureMenuItem(item);
        break;
    }
}

// Gathers what the enabling rules depend on into one plain value and changes nothing, so the rules
// themselves need no access to the window.
EnableInputs TMDIChild::enableInputs() const
{
    EnableInputs in;
    in.tab = currentTab_;
    in.kindCode = net_->header.kindCode;
    in.points = net_->count();
    in.edges = CountEdges(*net_);
    in.topLevel = net_->parent == nullptr;
    // Points are numbered from 1, so the loop runs from 1 up to and including count().
    for (int i = 1; i <= net_->count(); ++i)
        in.selectedPoints += net_->points[i].selected ? 1 : 0;
    // Only the Macro tab uses the macro memo; on any other tab the description memo is asked,
    // whether or not it is showing. The tab passed in the same structure tells the rules which
    // case applies.
    const QPlainTextEdit *memo = currentTab_ == NetTab::Macro ? MemoMacro : MemoDescription;
    in.memoHasSelection = memo->textCursor().hasSelection();
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        in.systemClipboardHasText = !clipboard->text().isEmpty();
    const GrafWithPtr &clip = ClipboardGraph();
    // The internal clipboard counts as fitting only if it holds at least one point and its kind
    // name equals this network's. An empty clipboard fails even when the kinds agree.
    in.internalClipboardFits = clip.count() > 0 && clip.header.kindName == net_->header.kindName;
    in.busy = NetworkBusy(*net_);
    in.showFlags = net_->showFlags;
    return in;
}

// Carries a computed state over to the menus, the check marks, the Table tab and the toolbar. It
// decides nothing itself, so a change of the rules belongs where the state is computed.
void TMDIChild::applyEnableState(const EnableState &state)
{
    // Slots for which no action was created are null and are skipped.
    for (int i = 0; i < kMenuItemCount; ++i)
        if (QAction *item = items_[size_t(i)])
            item->setEnabled(state.enabled[size_t(i)]);
    // Main item and twin are set from the same value, which keeps both menus in step whichever one
    // was clicked. setChecked does not emit triggered, so this cannot start another toggle.
    for (const ShowToggle &toggle : kShowToggles) {
        action(toggle.item)->setChecked(state.isChecked(toggle.item));
        action(toggle.twin)->setChecked(state.isChecked(toggle.twin));
    }
    PageControl->setTabVisible(indexOfTab(NetTab::Table), state.tableTabVisible);
    TZeltForm *frame = TZeltForm::instance();
    // The toolbar belongs to the frame and is shared by the network windows. Only the active one
    // may set its buttons; otherwise a background window that refreshes itself would overwrite the
    // state of the window in front.
    if (frame && frame->activeChild() == this)
        for (const ToolButtonSpec &button : kToolButtons)
            frame->setToolButtonEnabled(button.id, state.isEnabled(button.id));
}

void TMDIChild::DefEnableItem()
{
    // The leading :: picks the free function; the bare name would find this method and hide it.
    EnableState state = ::zelt::DefEnableItem(enableInputs());
    // Has to come between computing and applying, so that the procedure items it turns off never
    // appear enabled.
    DisableUnwiredProcedureItems(state);
    applyEnableState(state);
}

bool TMDIChild::eventFilter(QObject *watched, QEvent *event)
{
    // F1 on a highlighted menu item opens the help page of its context.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            // Null when no entry is highlighted; the context then becomes 0 and F1 opens the
            // contents page. For a highlighted submenu entry this is its menuAction, which has a
            // context of its own.
            const QAction *item = menu->activeAction();
            const int context = item ? item->property(kHelpContextProperty).toInt() : 0;
            if (context > 0)
                HelpContext(context);
            else
                HelpContents();
            // Swallows the key so that the menu does not process F1 as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Flips one label flag, brings the check marks and enabling up to date and redraws the network.
// The flag in the network is the truth; the check marks are derived from it.
void TMDIChild::ToggleShowFlag(MenuItem item)
{
    const ShowToggle *toggle = findToggle(item);
    if (!toggle)
        return;
    ClearSelection();
    // A reference into the network's own array: the assignments below change the network directly.
    quint8 &flag = net_->showFlags[size_t(toggle->flag)];
    if (toggle->flag == kShowEdgeMarks) {
        // The anchors show only while no edge text is shown.
        const bool textShown = IsEdgeLabelShown(*net_);
        // Comes after textShown was read, so the redraw test below uses the situation before the
        // flip.
        flag = flag ? 0 : 1;
        action(toggle->twin)->setChecked(flag != 0);
        DefEnableItem();
        // With edge text on screen the anchors are not drawn, so the picture would not change and
        // the redraw is spared.
        if (!textShown)
            RedrawNet(OwnColorMarker());
        return;
    }
    // Treats any nonzero value as on: 0 becomes 1, while 1 or, say, 5 becomes 0. The result is
    // always exactly 0 or 1.
    flag = flag ? 0 : 1;
    action(toggle->item)->setChecked(flag != 0);
    action(toggle->twin)->setChecked(flag != 0);
    DefEnableItem();
    RedrawNet(OwnColorMarker());
}

// Clears the six text flags in one go and redraws once, instead of toggling them one by one. The
// edge marks flag is left out on purpose of the list's scope: anchors keep their setting and may
// show once the edge texts are gone.
void TMDIChild::HideAllAttributes()
{
    ClearSelection();
    for (const int flag : {kShowEdgeWeight, kShowEdgeFlow, kShowPointName, kShowEdgeName, kShowPointTokens,
                           kShowPointWeight})
        net_->showFlags[size_t(flag)] = 0;
    // Unchecks the main items and their twins to match the cleared flags, so no setChecked calls
    // are needed here.
    DefEnableItem();
    RedrawNet(OwnColorMarker());
}

// Ends a command in progress before drawing. The redraw takes the current colour from the global
// options, where the label toggles pass OwnColorMarker() instead.
void TMDIChild::RefreshNet()
{
    ResetCommand();
    RedrawNet(GlobalOptions().currentColour);
}

} // namespace zelt
