// The Layout menu's commands and the alignment codes of the network window, with the alignment
// palette that sends them.

#include "editor/alignment_palette.h"
#include "editor/new_element_palette.h"
#include "model/layouts.h"
#include "model/procedure_guard.h"
#include "network_window_fixture.h"

#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace zelt::test {
namespace {

// Drives the layout and alignment commands through menu actions, command codes and palette
// buttons, and compares the point positions before and after. A test takes a snapshot with
// positions(), marks points with select() where the command needs a selection, runs the command
// and then checks coordinates, modified flag, selection and undo. The procedure guard and the
// shared palette outlive a single test, so a test that takes the guard or shows that palette gives
// it back itself.
class LayoutAlignmentTest : public EditingWindowTest {
protected:
    // Point numbers start at 1 while the vector starts at 0, so point 1 is found at before[0].
    static std::vector<QPoint> positions(TMDIChild *w)
    {
        std::vector<QPoint> out;
        for (int i = 1; i <= w->currentNetwork().count(); ++i)
            out.push_back(at(w, i));
        return out;
    }
    // Writes the marks straight into the model and clears none, so points marked earlier stay
    // selected until a command drops them.
    static void select(TMDIChild *w, std::initializer_list<int> points)
    {
        GrafWithPtr &g = w->currentNetwork();
        for (const int p : points)
            g.points[size_t(p)].selected = 1;
        g.selectionActive = 1;
    }
    static QString busyText() { return kProcedureBusyText; }
};

TEST_F(LayoutAlignmentTest, CircularUsesAThirdOfTheScrollBoxAndUndoes)
{
    TMDIChild *w = window(4, {{1, 2}});
    const std::vector<QPoint> before = positions(w);
    w->scrollBox()->resize(750, 450);
    w->action(MenuItem::Circular)->trigger();
    // The ellipse has half-axes 750/3 = 250 and 450/3 = 150 around (285, 170). Point 1 goes to the
    // top, at y 170 - 150 = 20, and the others follow clockwise a quarter turn apart.
    EXPECT_EQ(positions(w), (std::vector<QPoint>{{285, 20}, {535, 170}, {285, 320}, {35, 170}}));
    EXPECT_TRUE(w->isModified());
    w->action(MenuItem::Undo)->trigger();
    EXPECT_EQ(positions(w), before);

    // Refused while a procedure runs.
    ASSERT_TRUE(ProcedureGuard::instance().begin());
    w->CircularLayoutClick();
    // Released before the checks, as the guard is one instance shared with the tests that follow.
    ProcedureGuard::instance().end();
    EXPECT_EQ(positions(w), before);
    EXPECT_TRUE(messages.texts().contains(busyText()));
}

TEST_F(LayoutAlignmentTest, ForceDirectedRefusesEditsAndCloseAndStopsOnReset)
{
    TMDIChild *w = window(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}});
    w->scrollBox()->resize(600, 400);
    const std::vector<QPoint> before = positions(w);
    // The three starting values are the failing ones, so a timer that did not fire during the
    // layout shows up in the checks below.
    bool closed = true;
    bool resetEnabled = false;
    int pointsDuring = 0;
    // Queued here, the lambda runs from the event loop while ForceDirectedLayoutClick() is still
    // working, and so acts like a user in the middle of the layout.
    QTimer::singleShot(0, w, [&] {
        resetEnabled = w->resetButton()->isEnabled();
        w->ExecuteCommand(5); // Delete All: refused
        pointsDuring = w->currentNetwork().count();
        closed = closeWindow(w);
        w->resetButton()->click(); // the stop
    });
    w->ForceDirectedLayoutClick();
    EXPECT_TRUE(resetEnabled);
    EXPECT_FALSE(closed);
    EXPECT_EQ(pointsDuring, 5);
    EXPECT_TRUE(messages.texts().contains(busyText()));
    EXPECT_FALSE(ProcedureRunning());
    EXPECT_FALSE(w->layoutRunning());
    EXPECT_FALSE(w->resetButton()->isEnabled());
    EXPECT_TRUE(w->isModified());
    // The points have to end up inside the scroll box, set to 600 by 400 above.
    for (const QPoint &p : positions(w)) {
        EXPECT_GE(p.x(), 0);
        EXPECT_LE(p.x(), 600);
        EXPECT_GE(p.y(), 0);
        EXPECT_LE(p.y(), 400);
    }
    w->Undo1Click();
    EXPECT_EQ(positions(w), before);
}

TEST_F(LayoutAlignmentTest, AlignmentCodesNeedTheirSelectionAndUndo)
{
    TMDIChild *w = window(3);
    GrafWithPtr &g = w->currentNetwork();
    const std::vector<QPoint> before = positions(w);
    // One selected point: align left does nothing; two: spacing needs three.
    select(w, {2});
    w->ExecuteCommand(21);
    select(w, {1, 2});
    w->ExecuteCommand(25);
    w->ExecuteCommand(27);
    EXPECT_EQ(positions(w), before);
    EXPECT_FALSE(w->isModified());

    // Points 1..3 sit at y 100, 80, 100: aligning tops checks X (60 apart) and goes ahead.
    select(w, {1, 2, 3});
    w->action(MenuItem::AlignTop)->trigger();
    EXPECT_EQ(g.points[1].y, 80);
    EXPECT_EQ(g.points[3].y, 80);
    EXPECT_EQ(g.points[1].x, before[0].x());
    // A finished alignment uses up the selection, so the next one has to mark its points again.
    EXPECT_FALSE(g.selectionActive);
    EXPECT_TRUE(w->isModified());
    w->Undo1Click();
    EXPECT_EQ(positions(w), before);

    // Aligning left checks Y: points 1 and 3 share theirs, so it beeps and forgets the selection.
    const int beeps = messages.beeps();
    select(w, {1, 2, 3});
    w->ExecuteCommand(21);
    EXPECT_EQ(messages.beeps(), beeps + 1);
    EXPECT_EQ(positions(w), before);
    EXPECT_FALSE(g.selectionActive);
    EXPECT_EQ(g.points[1].selected, 0);
}

TEST_F(LayoutAlignmentTest, PaletteButtonsCarryTheCodesAndReachOnlyTheActiveNetworkWindow)
{
    TAlignForm &palette = AlignPalette();
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("Align"));
    EXPECT_TRUE(palette.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(palette.button(21)->toolTip(), QStringLiteral("Align Left Edges (Ctrl+Alt+L)"));
    EXPECT_EQ(palette.button(28)->toolTip(), QStringLiteral("Fill to Ellipse"));
    EXPECT_FALSE(palette.button(27)->isEnabled());
    for (const int code : kAlignCodes)
        EXPECT_EQ(palette.button(code)->property("tag").toInt(), code);

    TMDIChild *w = window(3);
    // With x at 100, 160 and 400 the middle point is off centre, so spacing has to move it from
    // 160 to 250.
    w->currentNetwork().points[3].x = 400;
    select(w, {1, 2, 3});
    palette.button(25)->click();
    EXPECT_EQ(w->currentNetwork().points[2].x, (100 + 400) / 2);

    // In front of a simulation window nothing happens.
    TMDIChild *petri = window(2, {{1, 2}}, true);
    petri->currentNetwork().points[2].shape = kShapeTransV;
    petri->AutoOrdinaryPetriNet1Click();
    // If the simulation window were not in front, the unchanged positions below would prove
    // nothing.
    ASSERT_NE(frame.activeChild(), ActiveNetWindow());
    const std::vector<QPoint> before = positions(petri);
    select(petri, {1, 2});
    palette.button(24)->click();
    EXPECT_EQ(positions(petri), before);

    w->action(MenuItem::AlignPalette)->trigger();
    EXPECT_TRUE(IsAlignPaletteVisible());
    ShowAlignPalette(false);
    EXPECT_FALSE(IsAlignPaletteVisible());
}

TEST_F(LayoutAlignmentTest, PaletteFirstTopSitsAboveTheBottomOfTheAvailableScreen)
{
    // A form of its own, since the corrected position belongs to the first showing and the shared
    // palette may have been shown before.
    TAlignForm palette;
    palette.move(100, 100);
    palette.show();
    const int available = palette.screen()->availableGeometry().height();
    EXPECT_EQ(palette.y(), available - palette.height() - kPaletteBottomGap);
    palette.hide();
    palette.move(100, 100);
    palette.show();
    // The second showing keeps the place the form was moved to.
    EXPECT_EQ(palette.y(), 100);
}

} // namespace
} // namespace zelt::test
