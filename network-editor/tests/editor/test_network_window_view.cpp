// The network window's view commands, fonts, numbered commands and printing.

#include "network_window_fixture.h"

#include "editor/help.h"
#include "editor/network_pictures.h"
#include "editor/new_element_palette.h"

#include <QMenu>
#include <QPrinter>
#include <QToolBar>

namespace zelt::test {
namespace {

// Drives a network window's view commands through menu actions, toolbar buttons, numbered commands
// and key presses, then checks the show flags, check marks, redraw count, pixels or output files
// that result. Many tests open the same three-point network with openThree and compare redrawCount
// around one command, so both a missing and a doubled repaint fail. Reports, the printer choice
// and help go through replaceable seams, which the tests fill with small recorders. Print scaling
// is checked as plain arithmetic, and a printed PDF by counting its pages.
class ViewTest : public NetworkWindowTest {
protected:
    TMDIChild *openThree()
    {
        TMDIChild *window = open(writeNet(QStringLiteral("view.net"), 3, {{1, 2}, {2, 3}}));
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning a pointer can't do. After a failed open the caller therefore still gets the
        // null pointer.
        EXPECT_NE(window, nullptr);
        return window;
    }
};

TEST_F(ViewTest, EachToggleFlipsItsFlagChecksBothTwinsAndRedraws)
{
    TMDIChild *window = openThree();
    struct Case {
        MenuItem item;
        MenuItem twin;
        int flag;
    };
    // The edge labels items set the flag called kShowEdgeMarks; the names differ but they belong
    // together.
    const Case cases[] = {
        {MenuItem::ShowEdgeName, MenuItem::PopShowEdgeName, kShowEdgeName},
        {MenuItem::ShowEdgeWeight, MenuItem::PopShowEdgeWeight, kShowEdgeWeight},
        {MenuItem::ShowEdgeFlow, MenuItem::PopShowEdgeFlow, kShowEdgeFlow},
        {MenuItem::ShowPointName, MenuItem::PopShowPointName, kShowPointName},
        {MenuItem::ShowPointWeight, MenuItem::PopShowPointWeight, kShowPointWeight},
        {MenuItem::ShowEdgeLabels, MenuItem::PopShowEdgeLabels, kShowEdgeMarks},
    };
    for (const Case &c : cases) {
        // Triggering the item and then its twin flips the flag twice, so each row leaves its flag
        // as it found it. The last row needs this: the anchors redraw only while no edge text is
        // shown, so an edge flag left on would break its redraw count.
        for (const MenuItem trigger : {c.item, c.twin}) {
            const quint8 before = window->currentNetwork().showFlags[size_t(c.flag)];
            const int redraws = window->redrawCount();
            window->action(trigger)->trigger();
            const bool on = window->currentNetwork().showFlags[size_t(c.flag)] != 0;
            // Compared with the value read just before, so the test doesn't depend on which flags
            // a new window starts with.
            EXPECT_NE(on, before != 0) << Index(trigger);
            EXPECT_EQ(window->action(c.item)->isChecked(), on) << Index(trigger);
            EXPECT_EQ(window->action(c.twin)->isChecked(), on) << Index(trigger);
            EXPECT_EQ(window->redrawCount(), redraws + 1) << Index(trigger);
        }
    }
    // Tokens belong to directed networks only.
    EXPECT_FALSE(window->action(MenuItem::ShowTokens)->isEnabled());
}

TEST_F(ViewTest, TokensToggleInADirectedNetwork)
{
    // The last argument makes the network directed, which is what enables the token items.
    TMDIChild *window = open(writeNet(QStringLiteral("petri.net"), 3, {{1, 2}}, true));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->action(MenuItem::ShowTokens)->isEnabled());
    // Triggered from the pop-up twin and checked on the main menu item, so the two have to be kept
    // in step.
    window->action(MenuItem::PopShowTokens)->trigger();
    EXPECT_TRUE(window->currentNetwork().showFlags[kShowPointTokens]);
    EXPECT_TRUE(window->action(MenuItem::ShowTokens)->isChecked());
    EXPECT_TRUE(window->action(MenuItem::HideAll)->isEnabled());
}

TEST_F(ViewTest, AnchorsRedrawOnlyWhileNoEdgeTextIsShown)
{
    TMDIChild *window = openThree();
    window->action(MenuItem::ShowEdgeWeight)->trigger();
    const int redraws = window->redrawCount();
    // The edge weight is already shown here, so the anchors' flag and check mark change while the
    // redraw count stays the same.
    window->action(MenuItem::PopShowEdgeLabels)->trigger();
    EXPECT_TRUE(window->currentNetwork().showFlags[kShowEdgeMarks]);
    EXPECT_TRUE(window->action(MenuItem::ShowEdgeLabels)->isChecked());
    EXPECT_EQ(window->redrawCount(), redraws);
}

TEST_F(ViewTest, HideAllClearsSixFlagsButNotTheAnchors)
{
    TMDIChild *window = openThree();
    window->currentNetwork().showFlags.fill(1);
    // The line above writes the flags directly, past the actions, so the enabled states have to be
    // worked out again by hand. Otherwise Hide All could still be disabled, and Qt ignores
    // trigger() on a disabled action.
    window->DefEnableItem();
    EXPECT_TRUE(window->action(MenuItem::HideAll)->isEnabled());
    const int redraws = window->redrawCount();
    window->action(MenuItem::PopHideAll)->trigger();
    const ShowFlags &f = window->currentNetwork().showFlags;
    // The anchors' flag keeps the 1 that fill gave it, while the six flags below go to 0.
    EXPECT_EQ(f[kShowEdgeMarks], 1);
    for (const int flag : {kShowEdgeWeight, kShowEdgeFlow, kShowPointName, kShowEdgeName, kShowPointTokens,
                           kShowPointWeight})
        EXPECT_EQ(f[size_t(flag)], 0) << flag;
    // Hide All is disabled although the anchors' flag is still 1: that flag alone doesn't count as
    // something to hide.
    EXPECT_FALSE(window->action(MenuItem::HideAll)->isEnabled());
    EXPECT_FALSE(window->action(MenuItem::ShowPointName)->isChecked());
    // Six flags are cleared with a single repaint.
    EXPECT_EQ(window->redrawCount(), redraws + 1);
}

TEST_F(ViewTest, RefreshNetStoresTheCurrentColourOnEveryElement)
{
    TMDIChild *window = openThree();
    // The low byte is red: 0x0000FF is the value that shows up as qRgb(255, 0, 0) in the picture
    // below.
    GlobalOptions().currentColour = 0x0000FF;
    window->action(MenuItem::RefreshNet)->trigger();
    const GrafWithPtr &g = window->currentNetwork();
    // Points are numbered from 1, so the loop runs up to and including count().
    for (int i = 1; i <= g.count(); ++i)
        EXPECT_EQ(g.points[i].colour, 0x0000FFu) << i;
    EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 1, 2, g), 0x0000FF);
    // The edge was written as 2 to 3 and is read here as 3 to 2: in an undirected network the
    // colour must be found from either end.
    EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 3, 2, g), 0x0000FF);
    // Red reached the picture too.
    EXPECT_EQ(window->paintBox()->image().pixel(g.points[1].x, g.points[1].y - g.pointRadius(1)),
              qRgb(255, 0, 0));
}

TEST_F(ViewTest, NumberedCommandsSaveRepaintAndReachTheReportItems)
{
    TMDIChild *window = openThree();
    int shown = 0;
    int cleared = 0;
    // Comparing the addresses counts a request only if it carries this very window; one for
    // another window adds 0.
    WindowSeams().showReport = [&](TMDIChild &w) { shown += &w == window ? 1 : 0; };
    WindowSeams().clearReport = [&](TMDIChild &w) { cleared += &w == window ? 1 : 0; };
    window->ExecuteCommand(17);
    frame.toolButton(ToolButton::ClearReport)->trigger();
    window->action(MenuItem::ShowReport)->trigger();
    // One request comes from command 17 and one from the menu item; the toolbar button accounts
    // for the single clear.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(cleared, 1);

    const int redraws = window->redrawCount();
    // Command 16 must not repaint, whereas command 20 below repaints exactly once.
    window->ExecuteCommand(16);
    EXPECT_EQ(window->redrawCount(), redraws);
    window->ExecuteCommand(20);
    EXPECT_EQ(window->redrawCount(), redraws + 1);

    // Marked as modified by hand, so that the save done by command 19 has a mark to clear.
    window->setModified(true);
    window->ExecuteCommand(19);
    EXPECT_FALSE(window->isModified());
}

TEST_F(ViewTest, GraphFontGoesToTheDrawingOnOkOnly)
{
    TMDIChild *window = openThree();
    const QFont before = window->graphFont();
    int redraws = window->redrawCount();
    // No font has been set in nextFont yet, so this request ends like a cancelled font dialog:
    // neither the font nor the picture changes.
    window->action(MenuItem::GraphFont)->trigger();
    EXPECT_EQ(window->graphFont(), before);
    EXPECT_EQ(window->redrawCount(), redraws);

    nextFont = QFont(QStringLiteral("DejaVu Serif"), 14);
    window->action(MenuItem::GraphFont)->trigger();
    EXPECT_EQ(window->graphFont().pointSize(), 14);
    EXPECT_EQ(window->redrawCount(), redraws + 1);
    // The size has to reach the network's own font record as well as the window's font.
    EXPECT_EQ(window->currentNetwork().graphFont.size, 14);
}

TEST_F(ViewTest, ToolbarItemShowsAndHidesTheFrameToolbar)
{
    TMDIChild *window = openThree();
    auto *toolBar = frame.findChild<QToolBar *>(QStringLiteral("ToolBar"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(window->action(MenuItem::Toolbar)->isChecked());
    window->action(MenuItem::Toolbar)->trigger();
    // isHidden() reports an explicit hide of the toolbar itself. isVisible() would also be false
    // whenever the frame around it isn't shown.
    EXPECT_TRUE(toolBar->isHidden());
    window->action(MenuItem::Toolbar)->trigger();
    EXPECT_FALSE(toolBar->isHidden());
}

TEST_F(ViewTest, PaletteItemShowsAndHidesTheNewElementPalette)
{
    TMDIChild *window = openThree();
    QAction *item = window->action(MenuItem::OptionsPalette);
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("View > New Element Options Palette")));
    EXPECT_TRUE(IsNewElementPaletteVisible());
    ShowNewElementPalette(false); // closed by its own button
    // Closing the palette by its own button doesn't go through the menu item. Its check mark is
    // brought up to date when the View menu is about to open, so the signal is sent by hand here.
    emit FindMenuAction(&frame, QStringLiteral("View"))->menu()->aboutToShow();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(IsNewElementPaletteVisible());
    item->trigger();
    EXPECT_FALSE(IsNewElementPaletteVisible());
}

// Records the help requests instead of opening the help window.
class HelpRecorder final : public HelpSeam {
public:
    // SetHelpSeam hands back the seam it replaces, and the destructor puts that one back. Without
    // this the program would keep a pointer to a recorder that has left its scope.
    HelpRecorder() : previous_(SetHelpSeam(this)) {}
    ~HelpRecorder() override { SetHelpSeam(previous_); }
    // Recorded as 0, so an F1 that opened the contents page by mistake would show up in the
    // compared list.
    void showContents() override { contexts.push_back(0); }
    void searchKeyword(const QString &) override {}
    void showTopic(const QString &) override {}
    void showContext(int context) override { contexts.push_back(context); }
    std::vector<int> contexts;

private:
    HelpSeam *previous_;
};

TEST_F(ViewTest, F1OnAMenuItemAsksForItsHelpContext)
{
    openThree();
    HelpRecorder help;
    QAction *refresh = FindMenuAction(&frame, QStringLiteral("View > Refresh Net"));
    ASSERT_NE(refresh, nullptr);
    QMenu *view = FindMenuAction(&frame, QStringLiteral("View"))->menu();
    // F1 asks about the highlighted item, so the item has to be made active before the key is sent
    // to its menu.
    view->setActiveAction(refresh);
    PressKey(view, Qt::Key_F1);
    QMenu *size = FindMenuAction(&frame, QStringLiteral("Edit > Change Size"))->menu();
    size->setActiveAction(FindMenuAction(&frame, QStringLiteral("Edit > Change Size > Decrement X")));
    PressKey(size, Qt::Key_F1);
    // In the order of the key presses: 9 for Refresh Net, then 5 for Decrement X in the submenu.
    EXPECT_EQ(help.contexts, (std::vector<int>{9, 5}));
}

TEST(PrintScaleTest, ThreeRulesInOrder)
{
    struct Case {
        int w, h, pageWidth, pageHeight;
        int width, height;
    };
    // An 800x400 window fills the page width of 4800 and gets 4800 * 400 / 800 = 2400 in height.
    // For 400x800 the full width would need a height of 9600, over the 6800 available, so the
    // height is filled and the width becomes 3400. Fractions are cut off: 4800 * 1000 / 999 =
    // 4804.8 gives 4804, and 6800 * 3000 / 9000 gives 2266.
    const Case cases[] = {
        {800, 400, 4800, 6800, 4800, 2400},
        {400, 800, 4800, 6800, 3400, 6800},
        {9000, 3000, 4800, 6800, 4800, 1600},
        {1000, 999, 6800, 4800, 4804, 4800},
        {3000, 9000, 4800, 6800, 2266, 6800},
    };
    for (const Case &c : cases) {
        const std::optional<QSize> size = PrintScale(c.w, c.h, c.pageWidth, c.pageHeight);
        // ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(size.has_value()) << c.w << "x" << c.h;
        EXPECT_EQ(*size, QSize(c.width, c.height)) << c.w << "x" << c.h;
    }
    // An empty window prints nothing (its proportion has no meaning).
    EXPECT_FALSE(PrintScale(0, 400, 4800, 6800).has_value());
    EXPECT_FALSE(PrintScale(800, 0, 4800, 6800).has_value());
}

// Counts page objects by searching the raw bytes. The search text is 11 characters long, so taking
// 12 includes the character after it and leaves out "/Type /Pages", the node of the page tree.
int pdfPages(const QByteArray &pdf)
{
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at, 12) != "/Type /Pages" ? 1 : 0;
    return pages;
}

TEST_F(ViewTest, PrintingGivesOnePage)
{
    TMDIChild *window = openThree();
    const QString pdf = path(QStringLiteral("print.pdf"));
    int dialogs = 0;
    // Takes the place of the printer dialog: it sends the output to a PDF file, and returning true
    // stands for OK.
    WindowSeams().choosePrinter = [&](QWidget *, QPrinter &printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    window->resize(600, 400);
    window->action(MenuItem::Print)->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pdfPages(ReadFileBytes(pdf)), 1);

    // An empty window has no proportion: nothing is printed.
    QFile::remove(pdf);
    window->resize(0, 0);
    // Makes sure that the window really took the zero width; with a minimum size in force the
    // check below would test the wrong case.
    ASSERT_EQ(window->width(), 0);
    window->Print1Click();
    EXPECT_FALSE(QFile::exists(pdf));

    // Cancelled: nothing printed.
    window->resize(600, 400);
    // Removed once more, so that a file found afterwards can only come from the cancelled print.
    QFile::remove(pdf);
    WindowSeams().choosePrinter = [](QWidget *, QPrinter &) { return false; };
    window->Print1Click();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ViewTest, PaintingPrintingAndPicturesLeaveTheNetworkByteIdentical)
{
    TMDIChild *window = openThree();
    GrafWithPtr &g = window->currentNetwork();
    // Names and anchors are switched on before the first save, so the paints below have more to
    // draw while the flags stay equal in both files.
    for (const MenuItem item : {MenuItem::ShowEdgeName, MenuItem::ShowPointName, MenuItem::ShowEdgeLabels})
        window->action(item)->trigger();
    DragFromTo(window->paintBox(), QPoint(90, 70), QPoint(170, 110)); // a selection to mark
    // Writes the live network under the given name and returns the file's bytes. Comparing bytes
    // catches a change in any stored field without listing the fields.
    const auto saved = [&](const QString &name) {
        const QString file = path(name);
        EXPECT_EQ(SaveNetFile(g, file).result, SaveResult::Written);
        return ReadFileBytes(file);
    };
    const QByteArray before = saved(QStringLiteral("before.net"));
    // From here to the second save come the window's paint, its image, both picture files and a
    // print; none of them may alter the network.
    window->paintBox()->grab();
    window->paintBox()->image();
    EXPECT_TRUE(SaveGraphAsBitmap(g, path(QStringLiteral("net.bmp"))));
    EXPECT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("net.emf"))));
    WindowSeams().choosePrinter = [&](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("print.pdf")));
        return true;
    };
    window->resize(600, 400);
    window->action(MenuItem::Print)->trigger();
    // Printing ends the command and clears the selection; that is not drawing.
    DragFromTo(window->paintBox(), QPoint(90, 70), QPoint(170, 110));
    EXPECT_EQ(saved(QStringLiteral("after.net")), before);
}

} // namespace
} // namespace zelt::test
