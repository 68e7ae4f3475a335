// The automatic Petri-net simulation window: batches and their controls, the bars, closing and
// pausing inside a batch, saving the chosen chart and printing it.

#include "editor/metafile_writer.h"
#include "editor/petri_simulation_window.h"
#include "model/petri_net.h"
#include "network_window_fixture.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QValueAxis>
#include <QtEndian>

namespace zelt::test {
namespace {

// The delay, the step and the save chooser are shared by the whole program, and these tests change
// them. The fixture sets the two numbers before each test and puts all three back afterwards, so
// the order of the tests does not matter.
class SimulationWindowTest : public EditingWindowTest {
protected:
    void SetUp() override
    {
        EditingWindowTest::SetUp();
        Settings().simulationDelayMs = 500;
        Settings().simulationStep = 10;
    }
    void TearDown() override
    {
        // The saving test installs a chooser that captures its fixture, so it must be replaced
        // before that fixture is destroyed.
        TShowSimulForm::saveChooser() = savedChooser;
        Settings().simulationDelayMs = 500;
        Settings().simulationStep = 10;
        EditingWindowTest::TearDown();
    }

    // Place 1 (`tokens`) -> transition 2 -> place 3; transition 4 -> place 3 from place 5 (empty).
    TMDIChild *petriWindow(int tokens)
    {
        // Set before the window is built, so that the points get the names the charts later show
        // as P1 to P5.
        namePoints = true;
        TMDIChild *w = window(5, {{1, 2}, {2, 3}, {5, 4}, {4, 3}}, true);
        GrafWithPtr &g = w->currentNetwork();
        for (const int t : {2, 4})
            g.points[size_t(t)].shape = kShapeTransV;
        // Place 5 stays empty, so transition 4 cannot fire, and transition 2 fires at most
        // `tokens` times. That makes the results of each batch predictable.
        g.points[1].tokens = quint16(tokens);
        g.points[3].tokens = 0;
        g.points[5].tokens = 0;
        return w;
    }
    TShowSimulForm *simulate(TMDIChild *w)
    {
        w->AutoOrdinaryPetriNet1Click();
        // The newest child window is last in the list, so a second call returns the second
        // simulation.
        auto *sim = dynamic_cast<TShowSimulForm *>(frame.childWindows().last());
        EXPECT_NE(sim, nullptr);
        // A fixed draw takes chance out of the runs, so the counts are the same each time.
        if (sim)
            sim->setDraw([](int) { return 0; });
        return sim;
    }
    // Values come in the order of the chart's categories, so {0, 3, 0} on the tokens chart stands
    // for P1, P3 and P5.
    static std::vector<double> bars(const QBarSet *set)
    {
        std::vector<double> out;
        for (int i = 0; i < set->count(); ++i)
            out.push_back(set->at(i));
        return out;
    }
    // The texts under the value axis's ticks, as the chart writes them.
    static QStringList tickTexts(QChart *chart)
    {
        const auto *axis = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).first());
        QStringList texts;
        // Without dynamic ticks or with an interval of zero or less there is nothing to step
        // through, and the loop below would not end. The empty list then fails the caller's
        // comparison.
        if (axis->tickType() != QValueAxis::TicksDynamic || axis->tickInterval() <= 0)
            return texts;
        // The small tolerance keeps the last tick when repeated adding lands just past the
        // maximum. From anchor 0 with interval 1 and maximum 3 the texts are 0, 1, 2, 3; a tick at
        // 0.5 would give "0 (fraction)" and so fail the comparison.
        for (double v = axis->tickAnchor(); v <= axis->max() + 1e-9; v += axis->tickInterval())
            if (v >= axis->min() - 1e-9)
                texts << QString::asprintf(axis->labelFormat().toLatin1().constData(), int(v))
                             + (v == double(int(v)) ? QString() : QStringLiteral(" (fraction)"));
        return texts;
    }
    static QStringList categories(QChart *chart)
    {
        return qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Vertical).first())->categories();
    }

    // Taken when the fixture is constructed, before a test can install its own chooser.
    TShowSimulForm::SaveChooser savedChooser = TShowSimulForm::saveChooser();
};

TEST_F(SimulationWindowTest, OpensOnACopyWithItsBarsAndLeavesTheNetworkAlone)
{
    TMDIChild *w = petriWindow(3);
    // Kept from before the window opens and compared at the end, to show that a batch and a
    // restore leave the network's points as they were.
    const tPointAttr pointsBefore = w->currentNetwork().points;
    TShowSimulForm *sim = simulate(w);
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->windowTitle().startsWith(kSimulationCaption));
    EXPECT_TRUE(sim->tokensChart()->title().contains(kTokensChartTitle));
    // The chart title is HTML, so the constant is escaped before it is looked for.
    EXPECT_TRUE(sim->firingChart()->title().contains(kFiringChartTitle.toHtmlEscaped()));
    EXPECT_EQ(categories(sim->tokensChart()), (QStringList{"P1", "P3", "P5"}));
    EXPECT_EQ(categories(sim->firingChart()), (QStringList{"P2", "P4"}));
    EXPECT_EQ(sim->initialTokensBars()->color(), QColor(0, 128, 255));
    EXPECT_EQ(sim->finalTokensBars()->color(), QColor(Qt::red));
    EXPECT_EQ(sim->delayEdit()->value(), 500);
    EXPECT_EQ(sim->stepEdit()->value(), 10);
    // No run is under way yet, so there is nothing to pause or stop.
    EXPECT_FALSE(sim->pauseButton()->isEnabled());
    EXPECT_FALSE(sim->stopButton()->isEnabled());
    sim->threeDBox()->setChecked(true);
    EXPECT_TRUE(sim->tokensChart()->isDropShadowEnabled());
    EXPECT_EQ(sim->firingBars()->borderColor(), QColor(Qt::red).darker(160));
    sim->gradientBox()->setChecked(true);
    EXPECT_EQ(sim->finalTokensBars()->brush().style(), Qt::LinearGradientPattern);
    sim->threeDBox()->setChecked(false);
    sim->gradientBox()->setChecked(false);
    EXPECT_FALSE(sim->firingChart()->isDropShadowEnabled());
    EXPECT_EQ(sim->finalTokensBars()->brush().style(), Qt::SolidPattern);

    // The batch ends early: three firings empty place 1.
    sim->stepButton()->click();
    // Three tokens with a step of 10 allow three firings: P1 goes from 3 to 0, P3 from 0 to 3, and
    // the bars of P2 and P4 read 3 and 0. The initial bars keep the starting values.
    EXPECT_EQ(bars(sim->initialTokensBars()), (std::vector<double>{3, 0, 0}));
    EXPECT_EQ(bars(sim->finalTokensBars()), (std::vector<double>{0, 3, 0}));
    EXPECT_EQ(bars(sim->firingBars()), (std::vector<double>{3, 0}));
    EXPECT_TRUE(sim->closeButton()->isEnabled());

    // The value axes step in whole counts.
    EXPECT_EQ(tickTexts(sim->tokensChart()), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(tickTexts(sim->firingChart()), (QStringList{"0", "1", "2", "3"}));

    sim->restoreButton()->click();
    // With the firings back at zero the axis still spans 0 to 1 rather than collapsing to nothing.
    EXPECT_EQ(tickTexts(sim->firingChart()), (QStringList{"0", "1"}));
    EXPECT_EQ(bars(sim->finalTokensBars()), (std::vector<double>{3, 0, 0}));
    EXPECT_EQ(bars(sim->firingBars()), (std::vector<double>{0, 0}));
    EXPECT_EQ(w->currentNetwork().points, pointsBefore);
    EXPECT_FALSE(w->isModified());
}

TEST_F(SimulationWindowTest, SettingsFeedTheTimerAndTheBatchAndAreTheProgramsOwn)
{
    TShowSimulForm *sim = simulate(petriWindow(100));
    // 25 is well below the 100 tokens, so the batch ends because of the step and not for want of
    // tokens.
    sim->stepEdit()->setValue(25);
    EXPECT_EQ(sim->timer()->interval(), 500);
    sim->stepButton()->click();
    EXPECT_EQ(sim->simulation().firings(2), 25u);
    sim->delayEdit()->setValue(50);
    // A new delay reaches the timer at once and is stored in the settings, where the next window
    // reads it.
    EXPECT_EQ(sim->timer()->interval(), 50);
    EXPECT_EQ(Settings().simulationDelayMs, 50);
    EXPECT_EQ(Settings().simulationStep, 25);
    // The next window starts from them.
    TShowSimulForm *next = simulate(petriWindow(1));
    EXPECT_EQ(next->delayEdit()->value(), 50);
    EXPECT_EQ(next->stepEdit()->value(), 25);
}

TEST_F(SimulationWindowTest, AnEmptiedDelayStopsFastForwardWithTheFocusThere)
{
    TShowSimulForm *sim = simulate(petriWindow(3));
    // A spin box cannot be emptied through setValue(), so its inner line edit is cleared directly.
    sim->delayEdit()->findChild<QLineEdit *>()->clear();
    sim->fastForwardButton()->click();
    EXPECT_FALSE(sim->running());
    EXPECT_FALSE(sim->timer()->isActive());
    // The window's own focusWidget() remembers which child was given the focus even when the
    // window is not the active one.
    EXPECT_EQ(sim->focusWidget(), sim->delayEdit());
}

TEST_F(SimulationWindowTest, TimedRunTicksPausesAndStops)
{
    TShowSimulForm *sim = simulate(petriWindow(30));
    sim->fastForwardButton()->click();
    ASSERT_TRUE(sim->running());
    EXPECT_TRUE(sim->timer()->isActive());
    EXPECT_FALSE(sim->delayEdit()->isEnabled());
    // Called directly instead of waiting for the 500 ms interval. Each tick fires 10 of the 30
    // tokens, so 10 are still left after the two ticks here and the run can go on after the pause.
    sim->TimerTick();
    EXPECT_EQ(sim->simulation().firings(2), 10u);
    EXPECT_TRUE(sim->timer()->isActive());

    // Pause pressed inside a batch stays paused after it.
    QTimer::singleShot(0, sim, [sim] { sim->pauseButton()->click(); });
    // The zero timer set above fires when the batch processes events, which puts the click in the
    // middle of it. Restarting the timer regardless at the end of the batch would undo the pause.
    sim->TimerTick();
    EXPECT_TRUE(sim->pauseButton()->isChecked());
    EXPECT_FALSE(sim->timer()->isActive());
    sim->pauseButton()->click();
    EXPECT_TRUE(sim->timer()->isActive());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the window, so the test does not depend on where the keyboard focus is.
    QApplication::sendEvent(sim, &escape);
    EXPECT_FALSE(sim->running());
    EXPECT_FALSE(sim->timer()->isActive());
    EXPECT_TRUE(sim->delayEdit()->isEnabled());
    EXPECT_FALSE(sim->stopButton()->isEnabled());

    // Nothing can fire: the timed run stops at the next tick.
    TShowSimulForm *idle = simulate(petriWindow(0));
    idle->fastForwardButton()->click();
    idle->TimerTick();
    EXPECT_FALSE(idle->running());
}

TEST_F(SimulationWindowTest, ClosingInsideABatchClosesAfterIt)
{
    TShowSimulForm *sim = simulate(petriWindow(50));
    // The window is deleted during the test, so a guarded pointer that turns null is used to see
    // it go.
    QPointer<TShowSimulForm> alive(sim);
    // Starts as true so that the check below also fails if the close is never tried inside the
    // batch.
    bool closedAtOnce = true;
    QTimer::singleShot(0, sim, [&] { closedAtOnce = sim->parentWidget()->close(); });
    sim->stepButton()->click();
    // A close during the batch is refused, because the batch is still working in the window; the
    // window goes once the batch has returned.
    EXPECT_FALSE(closedAtOnce);
    // Deferred deletions wait for the event loop, which a test body does not return to, so they
    // are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(SimulationWindowTest, RepeatedNamesGetTheirOccurrence)
{
    // The count is kept per name and the first one stays bare: the "b" in between does not restart
    // it, so the third "a" becomes "a (3)".
    EXPECT_EQ(UniqueBarNames({"a", "b", "a", "a"}), (QStringList{"a", "b", "a (2)", "a (3)"}));
}

TEST_F(SimulationWindowTest, SavesTheChosenChartByExtension)
{
    TShowSimulForm *sim = simulate(petriWindow(3));
    frame.show();
    // The saved picture takes the size of the chart view on screen, so the window is shown,
    // enlarged and laid out before anything is saved.
    sim->parentWidget()->resize(1400, 700);
    QCoreApplication::processEvents();
    sim->stepButton()->click();

    ASSERT_TRUE(sim->SaveChart(path("tokens.bmp")));
    const QImage picture(path("tokens.bmp"));
    EXPECT_EQ(picture.size(), sim->chosenChartView()->size());
    bool red = false;
    // Pure red is the colour of the final tokens bars, and after the step P3 has one of height 3.
    // Finding it shows that the bars were painted and not just an empty chart.
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(red);

    ASSERT_TRUE(sim->SaveChart(path("tokens.emf")));
    QFile emf(path("tokens.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray emfBytes = emf.readAll();
    // The metafile holds its text as UTF-16, two bytes for each unit, hence the doubled size.
    // Finding the title's bytes shows that it was written as text and not as part of a picture.
    const QByteArray title(reinterpret_cast<const char *>(kTokensChartTitle.utf16()), kTokensChartTitle.size() * 2);
    EXPECT_TRUE(emfBytes.contains(title));

    // A bare name takes the chosen filter's suffix.
    TShowSimulForm::saveChooser() = [this](QWidget *, int &filter) {
        // The chooser hands back the filter through the reference; with filter 1 and a name
        // without a suffix the file is expected as firings.wmf.
        filter = 1;
        return path("firings");
    };
    sim->transitionsChoice()->setChecked(true);
    ASSERT_TRUE(sim->SaveChartAs());
    QFile wmf(path("firings.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    const QByteArray wmfBytes = wmf.readAll();
    EXPECT_EQ(qFromLittleEndian<quint32>(wmfBytes.constData()), kWmfPlaceableKey);
    // The length of 6 is given because the bytes contain zeros; without it the array would end
    // after the first byte.
    EXPECT_TRUE(wmfBytes.endsWith(QByteArray("\x03\x00\x00\x00\x00\x00", 6)));

    // An unknown extension is refused before a file is created, and the message shows the
    // extension in capitals with its dot, so "chart.png" gives ".PNG".
    EXPECT_FALSE(sim->SaveChart(path("chart.png")));
    EXPECT_FALSE(QFile::exists(path("chart.png")));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Неизвестное расширение файла\r\nFile extension: .PNG"));
}

TEST_F(SimulationWindowTest, PrintsTheChosenChartOnOnePage)
{
    TShowSimulForm *sim = simulate(petriWindow(3));
    const QString pdf = path("chart.pdf");
    // Answers as a user who accepts the dialog, after turning the output to a PDF file that the
    // test can read back.
    WindowSeams().choosePrinter = [&pdf](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    sim->PrintChart();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character after "/Page" is part of each pattern so that the "/Type /Pages" entry of the
    // page tree is not counted. The three sums allow for different line ends and together must
    // give one page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

} // namespace
} // namespace zelt::test
