// The manual Petri-net simulation of the network window: its refusals, the blinking of the enabled
// transitions and firing by a click.

#include "model/petri_net.h"
#include "model/procedure_guard.h"
#include "network_window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace zelt::test {
namespace {

// Runs the manual simulation on a three-point net and judges it by the token counts and by the
// pixels of the paint box image. The tests call OnGeneralTimer() themselves, so the blink phase
// follows from the number of calls and not from the clock. A first tick hides the enabled
// transition and the next one shows it again. Firing moves tokens in the same network the window
// edits, so it also sets the modified flag.
class ManualPetriTest : public EditingWindowTest {
protected:
    // Place 1 (one token) -> transition 2 -> place 3 (no token).
    TMDIChild *petriWindow()
    {
        TMDIChild *w = window(3, {{1, 2}, {2, 3}}, true);
        GrafWithPtr &g = w->currentNetwork();
        g.points[2].shape = kShapeTransV;
        g.points[1].tokens = 1;
        g.points[3].tokens = 0;
        // Shape and tokens were written straight into the model, so a full redraw has to bring the
        // image up to date before pixels are read.
        w->ExecuteCommand(20);
        // Starts unmodified, so that a modified flag seen later comes from firing a transition.
        w->setModified(false);
        return w;
    }
    // Reads the pixel at the middle of the point: white means hidden. This needs a shown point to
    // have a coloured middle, which the tick test asserts for the transition before it starts.
    static bool covered(TMDIChild *w, int p)
    {
        return w->paintBox()->image().pixel(at(w, p)) == QColor(Qt::white).rgb();
    }
    // sendEvent() delivers the key at once, so the window has handled it when this returns.
    static void press(TMDIChild *w, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
};

TEST_F(ManualPetriTest, RefusesWhatIsNoPetriNetOrNotLiveOrBusy)
{
    TMDIChild *undirected = window(2, {{1, 2}});
    undirected->currentNetwork().points[2].shape = kShapeTransV;
    undirected->OrdinaryNet1Click();
    // Arc 1-2 leads from a place to a transition and is allowed; arc 1-3 joins two places and
    // makes the net fail.
    TMDIChild *placeToPlace = window(3, {{1, 2}, {1, 3}}, true);
    placeToPlace->currentNetwork().points[2].shape = kShapeTransV;
    placeToPlace->OrdinaryNet1Click();
    EXPECT_EQ(messages.texts(), (QStringList{kNotBipartiteText, kNotBipartiteText}));

    TMDIChild *w = petriWindow();
    // Without the token in place 1 the only transition cannot fire, so the start is refused as not
    // live.
    w->currentNetwork().points[1].tokens = 0;
    w->OrdinaryNet1Click();
    EXPECT_EQ(messages.texts().last(), kPetriNetNotLiveText);
    EXPECT_FALSE(w->ManualSimulationRunning());

    // The token is put back so that the busy guard is the one remaining reason to refuse.
    w->currentNetwork().points[1].tokens = 1;
    ASSERT_TRUE(ProcedureGuard::instance().begin());
    w->OrdinaryNet1Click();
    ProcedureGuard::instance().end();
    EXPECT_EQ(messages.texts().last(), kProcedureBusyText);
    EXPECT_FALSE(w->ManualSimulationRunning());
}

TEST_F(ManualPetriTest, AClickFiresAnEnabledTransitionAndOnlyThat)
{
    TMDIChild *w = petriWindow();
    w->action(MenuItem::ManualSimulation)->trigger();
    ASSERT_TRUE(w->ManualSimulationRunning());
    EXPECT_EQ(w->statusLabel()->text(),
              QStringLiteral("Ординальная сеть Петри (Ручной режим): Щелкните по переходу для его срабатывания"));
    EXPECT_TRUE(w->resetButton()->isEnabled());

    w->OnGeneralTimer(); // hidden
    ASSERT_TRUE(covered(w, 2));
    // The click falls in the hidden phase: a transition can be fired while it is not visible.
    ClickAt(w->paintBox(), at(w, 2));
    const GrafWithPtr &g = w->currentNetwork();
    EXPECT_EQ(g.points[1].tokens, 0);
    EXPECT_EQ(g.points[3].tokens, 1);
    EXPECT_TRUE(w->isModified());
    // No longer enabled: it shows whatever the phase, and stops blinking.
    EXPECT_FALSE(covered(w, 2));
    w->OnGeneralTimer();
    EXPECT_FALSE(covered(w, 2));
    // A click on the disabled transition does nothing.
    ClickAt(w->paintBox(), at(w, 2));
    EXPECT_EQ(g.points[3].tokens, 1);
    // The simulation goes on even though no transition can fire any more.
    EXPECT_TRUE(w->ManualSimulationRunning());
}

TEST_F(ManualPetriTest, TicksAlternateTheTransitionExceptWhileDraggingAndEscLeavesTheFullPicture)
{
    TMDIChild *w = petriWindow();
    // Kept as the full picture that Esc has to bring back at the end.
    const QImage before = w->paintBox()->image();
    ASSERT_FALSE(covered(w, 2));
    w->OrdinaryNet1Click();
    w->OnGeneralTimer();
    EXPECT_TRUE(covered(w, 2));
    EXPECT_FALSE(covered(w, 1)); // places never blink
    w->OnGeneralTimer();
    EXPECT_FALSE(covered(w, 2));

    // A selected point grabbed for dragging: no toggle until it is let go.
    GrafWithPtr &g = w->currentNetwork();
    g.points[3].selected = 1;
    g.selectionActive = 1;
    w->GraphPaintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, at(w, 3).x(), at(w, 3).y());
    w->OnGeneralTimer();
    EXPECT_FALSE(covered(w, 2));
    w->GraphPaintBoxMouseUp(Qt::LeftButton, Qt::NoModifier, at(w, 3).x(), at(w, 3).y());
    w->ResetSelection();
    // The tick hides the transition, so the one during the drag did not advance the phase unseen;
    // otherwise this one would have shown it.
    w->OnGeneralTimer();
    EXPECT_TRUE(covered(w, 2));

    // Esc comes in the hidden phase, so leaving the simulation has to paint the transition back
    // for the images to match.
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w->ManualSimulationRunning());
    EXPECT_EQ(w->paintBox()->image(), before);
}

} // namespace
} // namespace zelt::test
