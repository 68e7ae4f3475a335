// The algorithm items of the main menu and PopupMenu1, running an algorithm through the dispatcher
// with the results pane and the report page, and the busy guard of long searches.
#include "ui/main_window.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/report_display.h"
#include "model/translation.h"
#include "ui/report_browser.h"
#include "ui/text_pane_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBrowser>

#include <array>

namespace tavmap {

namespace {

// The path searches with their items in Algorithms > Path search and in PopupMenu1, in menu order.
struct PathSearchItem {
    AlgorithmId id;
    const char *key;
    // Pointers to members of TForm1 instead of actions, so the table can be constant and exist
    // before any form; the methods below resolve them with this->*.
    QAction *TForm1::*menuItem;
    QAction *TForm1::*popupItem;
};

const std::array<PathSearchItem, 5> kPathSearches{{
    {AlgorithmId::FindTraceAlgTerry, "AlgoritmTerry", &TForm1::N51, &TForm1::N12},
    {AlgorithmId::FindTraceWaveFront, "AlgoritmVawe", &TForm1::N52, &TForm1::N13},
    {AlgorithmId::FindTraceFordBellama, "AlgoritmFordBelman", &TForm1::N53, &TForm1::N14},
    {AlgorithmId::FindTraceDekctri, "AlgoritmDejkstri", &TForm1::N54, &TForm1::N15},
    {AlgorithmId::FindTraceFloid, "AlgoritmFloid", &TForm1::N55, &TForm1::N16},
}};

// The other items of Algorithms and Special algorithms, in menu order within each menu.
struct AnalysisItem {
    AlgorithmId id;
    const char *key;
    QAction *TForm1::*item;
    QMenu *TForm1::*menu;
    const char *shortcut; // portable text; empty: none
};

// FindLoop and FindTrace label two items each, and the titles of the submenus N30 and N29 tell
// them apart. The item member is filled by CreateAlgorithmItems, while the menu member must
// already point to a menu when its row is reached.
const std::array<AnalysisItem, 18> kAnalyses{{
    {AlgorithmId::FindElersLoop, "FindLoop", &TForm1::N19, &TForm1::N30, "Ctrl+E"},
    {AlgorithmId::FindElersCep, "FindTrace", &TForm1::N20, &TForm1::N30, "Ctrl+Alt+E"},
    {AlgorithmId::FindGameltosLoop, "FindLoop", &TForm1::N17, &TForm1::N29, "Ctrl+G"},
    {AlgorithmId::FindGameltosCep, "FindTrace", &TForm1::N18, &TForm1::N29, "Ctrl+Alt+G"},
    {AlgorithmId::FindColors, "DeterminHromNumber", &TForm1::N21, &TForm1::N10, "Ctrl+Alt+C"},
    {AlgorithmId::FindMinBasic, "FindMinimalTree", &TForm1::N22, &TForm1::N10, "Ctrl+Alt+M"},
    {AlgorithmId::FindStreamMax, "FindMaxStream", &TForm1::N23, &TForm1::N10, "Ctrl+M"},
    {AlgorithmId::MonolitIs, "ConnectionDetermin", &TForm1::N41, &TForm1::N10, ""},
    {AlgorithmId::FindExcentrisetet, "ExtrensGraf", &TForm1::N42, &TForm1::N10, ""},
    {AlgorithmId::FindRadiusAndDiametr, "DeterminRadiusDiametr", &TForm1::N43, &TForm1::N10, ""},
    {AlgorithmId::IsThree, "IsGrafTree", &TForm1::N73, &TForm1::N10, ""},
    {AlgorithmId::FindCriticalPath, "FindCriticalTrace", &TForm1::N98, &TForm1::N10, ""},
    {AlgorithmId::FindMaxClickBronKerbosch, "MaxClick", &TForm1::N25, &TForm1::N10, ""},
    {AlgorithmId::FindStreamMaxSuper, "MaxStream", &TForm1::N64, &TForm1::N63, ""},
    {AlgorithmId::IsGrafAloop, "DeterminALoop", &TForm1::N97, &TForm1::N63, ""},
    {AlgorithmId::FindColorsAlternativ, "FindHromNumberAlternativ", &TForm1::N9, &TForm1::N63, ""},
    {AlgorithmId::IsPlanar, "DeterminPlanar", &TForm1::N67, &TForm1::N63, ""},
    {AlgorithmId::FindMaxTraceDekctri, "VeryLongTrace", &TForm1::VeryLongTrace, &TForm1::N63, ""},
}};

// The algorithm buttons of ToolBar1, left to right.
constexpr std::array<QAction *TForm1::*, 7> kAlgorithmButtons{&TForm1::N21, &TForm1::N22, &TForm1::N64, &TForm1::N43,
                                                              &TForm1::N73, &TForm1::N98, &TForm1::N97};

} // namespace

// What the dispatcher asks of the main window while it runs an algorithm.
class WindowAlgorithmHost final : public AlgorithmHost {
public:
    // Keeps a reference, so the form must outlive the host. RunAlgorithm makes one on its stack
    // for the length of a single run.
    explicit WindowAlgorithmHost(TForm1 &form) : form_(form) {}

    void ResizePicture() override { form_.ResizePicture(); }
    void ShowReport(const TAllGraf &doc) override { form_.ShowReport(doc); }
    void RepaintAfterRun() override
    {
        form_.RenderPicture();
        form_.PaintBitmap(form_.Picture(), false);
    }
    bool PumpAndCheckStop() override { return form_.PumpAndCheckStop(); }
    // The document argument is ignored because ShowOwnPicture draws from doc_, the same document
    // that RunAlgorithm handed to the dispatcher.
    void ShowPicture(const TAllGraf &, const OwnPicture &picture) override { form_.ShowOwnPicture(picture); }

private:
    TForm1 &form_;
};

// Runs once, after N10, PopupMenu1 and ToolBar1 exist. Every menu and action is made with an empty
// text and gets its wording from TranslateAlgorithmItems, so that must follow.
void TForm1::CreateAlgorithmItems()
{
    N50 = N10->addMenu(QString());
    for (const PathSearchItem &item : kPathSearches) {
        // Copied for the lambdas to capture by value, since they run long after the loop variable
        // is gone.
        const AlgorithmId id = item.id;
        this->*item.menuItem = N50->addAction(QString(), this, [this, id] { RunPathSearchFromMenu(id); });
        this->*item.popupItem = PopupMenu1->addAction(QString(), this, [this, id] { RunPathSearchFromPopup(id); });
    }
    // These menus must exist before the loop over kAnalyses, which adds actions through their
    // pointers. Being added first, N50, N30 and N29 also stand above the items that the loop puts
    // directly into N10.
    N30 = N10->addMenu(QString());
    N29 = N10->addMenu(QString());
    N63 = menuBar()->addMenu(QString());
    // Stays disabled until UpdateAlgorithmItems first runs with a document.
    N63->setEnabled(false);
    for (const AnalysisItem &item : kAnalyses) {
        const AlgorithmId id = item.id;
        QAction *action = (this->*item.menu)->addAction(QString(), this, [this, id] { RunAnalysisFromMenu(id); });
        // An empty shortcut starts with the terminating zero, so the test fails and the action
        // gets no key.
        if (*item.shortcut)
            action->setShortcut(QKeySequence::fromString(QLatin1String(item.shortcut), QKeySequence::PortableText));
        this->*item.item = action;
    }
    // Assigned by the last row of kAnalyses, so the name can be set only after the loop.
    VeryLongTrace->setObjectName(QStringLiteral("VeryLongTrace"));
    ToolBar1->addSeparator();
    // The toolbar shares the menu's actions, so enabling or renaming an item changes its button
    // too. The actions have to exist by now, hence the place after the loop.
    for (QAction *TForm1::*button : kAlgorithmButtons)
        ToolBar1->addAction(this->*button);
    for (QMenu *menu : {N10, N63})
        connect(menu, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);

    StopButton = new QPushButton(this);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    statusBar()->addPermanentWidget(StopButton);
    StopButton->hide();
    connect(StopButton, &QPushButton::clicked, this, &TForm1::RequestStop);
    // Escape is bound but disabled until SetBusyShown turns it on, so outside a long search the
    // key stays free for other uses in the window.
    stopShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopShortcut_->setEnabled(false);
    connect(stopShortcut_, &QShortcut::activated, this, &TForm1::RequestStop);
}

// Needs the actions from CreateAlgorithmItems. It only sets texts, so it can be repeated after a
// change of language. Hints are copied from the item texts and must therefore be set after them.
void TForm1::TranslateAlgorithmItems()
{
    N50->setTitle(TranslateKey("FindTrace"));
    for (const PathSearchItem &item : kPathSearches) {
        (this->*item.menuItem)->setText(TranslateKey(item.key));
        (this->*item.popupItem)->setText(TranslateKey(item.key));
    }
    N30->setTitle(TranslateKey("ElerTrace"));
    N29->setTitle(TranslateKey("GameltonTrace"));
    N63->setTitle(TranslateKey("AdvanceAlgoritm"));
    for (const AnalysisItem &item : kAnalyses)
        (this->*item.item)->setText(TranslateKey(item.key));
    // The buttons take their item's text as the hint.
    for (QAction *TForm1::*button : kAlgorithmButtons)
        (this->*button)->setToolTip((this->*button)->text());
    StopButton->setText(TranslateKey("Cancel"));
    StopButton->setToolTip(stopShortcut_->key().toString(QKeySequence::NativeText));
}

// An item is enabled when no algorithm runs and the algorithm suits the graph's kind. Both
// conditions change over time, so this is repeated through UpdateMenus, also each time N10 or N63
// is about to open.
void TForm1::UpdateAlgorithmItems()
{
    if (!doc_)
        return;
    const GraphKind kind = KindOf(*doc_);
    const bool idle = !IsBusy();
    for (const PathSearchItem &item : kPathSearches) {
        const bool enabled = idle && IsAlgorithmApplicable(item.id, kind);
        (this->*item.menuItem)->setEnabled(enabled);
        (this->*item.popupItem)->setEnabled(enabled);
    }
    // The menu itself stays open to the user even during a run; its items carry the restriction.
    N63->setEnabled(true);
    for (const AnalysisItem &item : kAnalyses)
        (this->*item.item)->setEnabled(idle && IsAlgorithmApplicable(item.id, kind));
}

bool TForm1::IsBusy() const
{
    return IsAlgorithmRunning();
}

void TForm1::RunPathSearchFromMenu(AlgorithmId id)
{
    // The busy check matters although the items are disabled during a run: a long search pumps
    // events, so a command can arrive while the search is still on the stack.
    if (!doc_ || IsBusy())
        return;
    int start = 0;
    int finish = 0;
    if (SelectStartFinish(start, finish))
        RunAlgorithm(id, start, finish);
}

void TForm1::RunPathSearchFromPopup(AlgorithmId id)
{
    if (!doc_ || IsBusy())
        return;
    // Read now: the dispatcher clears the marks, and with them the selection, before it searches.
    const int start = doc_->SelectedVertex;
    const int finish = doc_->FinishVertex;
    RunAlgorithm(id, start, finish);
}

// Only two analyses take vertices: FindMaxTraceDekctri asks for both ends and gives up if the
// dialog does, and FindExcentrisetet takes the selected vertex as start with finish left at 0. The
// others get 0 and 0.
void TForm1::RunAnalysisFromMenu(AlgorithmId id)
{
    if (!doc_ || IsBusy())
        return;
    int start = 0;
    int finish = 0;
    if (id == AlgorithmId::FindMaxTraceDekctri) {
        if (!SelectStartFinish(start, finish))
            return;
    } else if (id == AlgorithmId::FindExcentrisetet) {
        start = doc_->SelectedVertex;
    }
    RunAlgorithm(id, start, finish);
}

void TForm1::ShowOwnPicture(const OwnPicture &own)
{
    if (!doc_)
        return;
    // The size comes first because DescribeOwnPicture lays the drawing out for the width and
    // height that picture_ has at that moment.
    ResizePicture();
    canvas_.Draw(DescribeOwnPicture(*doc_, own, picture_.width(), picture_.height()), background_, picture_);
    EndSlowDrawing();
    PaintBitmap(picture_, false);
}

// Common end of the three Run...From... methods. It refuses a second run with Busy, returns a
// default result when there is no document, and otherwise runs the dispatcher to its end before
// returning, with events handled only in PumpAndCheckStop.
DispatchResult TForm1::RunAlgorithm(AlgorithmId id, int start, int finish)
{
    DispatchResult result;
    if (IsBusy()) {
        result.outcome = DispatchOutcome::Busy;
        return result;
    }
    if (!doc_)
        return result;
    // A stop left from an earlier run would otherwise end this one at its first pump.
    stopRequested_ = false;
    TextPaneWidget pane(*outp);
    WindowAlgorithmHost host(*this);
    // The namespace is spelled out because the member of the same name hides the free function.
    result = tavmap::RunAlgorithm(*doc_, id, start, finish, pane, host);
    stopRequested_ = false;
    SetBusyShown(false);
    // Needed besides SetBusyShown, which returns early when the busy state was not shown. After a
    // short search that never pumped, this call alone refreshes the menus.
    UpdateMenus();
    return result;
}

void TForm1::ShowReport(const TAllGraf &doc)
{
    // The file is only a copy for the user: the fragment declares no charset, so the page is shown
    // from memory, and a file that could not be written costs a warning, not the report.
    WriteReportFile(doc);
    // The cast is unchecked, so WebBrowser1 must have been created as a ReportBrowser.
    static_cast<ReportBrowser *>(WebBrowser1)->ShowReport(doc.Report.Text);
}

bool TForm1::PumpAndCheckStop()
{
    // A short search never pumps; a long one shows its busy state at the first pump.
    if (!busyShown_)
        SetBusyShown(true);
    // Clicks on StopButton and the Escape key are delivered here, so the flag is read afterwards
    // and a stop takes effect in the same call. Other handlers can run here too, which is why
    // commands test IsBusy.
    QCoreApplication::processEvents();
    return stopRequested_;
}

void TForm1::SetBusyShown(bool shown)
{
    // Makes repeated calls free, and lets RunAlgorithm call with false without knowing whether the
    // search ever pumped.
    if (busyShown_ == shown)
        return;
    busyShown_ = shown;
    StopButton->setVisible(shown);
    stopShortcut_->setEnabled(shown);
    // The commands without an enabling rule of their own; the others follow UpdateMenus.
    for (QAction *item : {N2, N32, N78, N79, N101})
        item->setEnabled(!shown);
    UpdateMenus();
}

} // namespace tavmap
