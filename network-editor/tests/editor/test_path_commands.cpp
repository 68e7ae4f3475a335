// The steps of the Critical Path, k Shortest Paths and Max Capacity Path commands offscreen: checks,
// the cycle question, the options dialogs (Cancel draws nothing), the Gantt window and the edges each
// command hands back for drawing.

#include "dialog_test_support.h"

#include "editor/gantt_window.h"
#include "editor/path_commands.h"
#include "editor/path_options_dialogs.h"
#include "editor/program_settings.h"
#include "editor/result_window.h"
#include "model/network_ops.h"
#include "procedures/critical_path.h"
#include "support/widget_harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zelt::test {
namespace {

// Each test builds a small weighted network, lines up the dialog action or message answer it
// needs, runs a command and compares the returned edges with a list worked out by hand. The
// scripts and answers must be in place before the call, because the commands open their dialogs
// from inside it. Result windows come from the fixture's sinks, so an empty window list proves
// that a run opened none. Gantt windows do not pass through the fixture; they are searched for
// among the application's widgets and deleted after each test.
std::unique_ptr<GrafWithPtr> network(bool directed, int n, std::initializer_list<std::tuple<int, int, double>> edges)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    g->header.name = QStringLiteral("net");
    if (directed) {
        g->header.kindName = kDirectedKindName;
        g->header.kindCode = kDirectedKindCode;
    }
    // Points get the numbers 1 to n in the order they are added, so all of them must exist before
    // an edge can name them.
    for (int i = 0; i < n; ++i)
        AddPoint(*g, 50 + 60 * i, 50, GlobalOptions());
    for (const auto &[from, to, w] : edges) {
        AddEdge(*g, from, to, GlobalOptions());
        // AddEdge takes no weight, so the weight is written once the edge is there.
        SetEdgeValue(kEdgeWeight, from, to, w, *g);
    }
    return g;
}

// The search covers hidden windows too. The pointers are not owned by the caller's vector and go
// stale once TearDown deletes the forms.
std::vector<TGanttForm *> ganttWindows()
{
    std::vector<TGanttForm *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *gantt = qobject_cast<TGanttForm *>(w))
            found.push_back(gantt);
    return found;
}

class PathCommandsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A chart left alive would be counted by the next test that calls ganttWindows. The loop
        // walks a separate vector, so deleting a form does not disturb it.
        for (TGanttForm *w : ganttWindows())
            delete w;
        windows.clear();
    }
    // Each call of the factory makes a new form, so the size of `windows` counts the sinks asked
    // for. The forms sit behind unique_ptr, which keeps the returned pointer valid when the vector
    // grows. The lambda holds `this` and must not outlive the fixture.
    ResultSinkFactory sinks()
    {
        return [this]() -> ResultSink * {
            windows.push_back(std::make_unique<TResultForm>());
            return windows.back().get();
        };
    }

    ScriptedMessages boxes;
    TResultMarks marks;
    std::vector<std::unique_ptr<TResultForm>> windows;
};

TEST_F(PathCommandsTest, CriticalPathRunsAfterTheDialogAndDrawsTheJobsWithoutReserve)
{
    // Path 1-2-4 takes 3 + 4 = 7 and path 1-3-4 takes 2 + 1 = 3, so only the edges of the first
    // have no reserve.
    auto g = network(true, 4, {{1, 2, 3}, {1, 3, 2}, {2, 4, 4}, {3, 4, 1}});
    DialogScript script([](QDialog &dialog) {
        // The cast to a reference throws if some other dialog opens, so the test cannot pass on
        // the wrong form.
        auto &f = dynamic_cast<TfmCrPathOptions &>(dialog);
        f.CBoxUnitKind->setCurrentIndex(0);
        f.ChBoxShowGanttChart->setChecked(true);
        f.OKBtn->click();
    });
    int repaints = 0;
    const EdgeList red = RunCriticalPathCommand(*g, marks, QStringLiteral("p.net"), sinks(), [&] { ++repaints; });
    EXPECT_EQ(red, (EdgeList{{1, 2}, {2, 4}}));
    EXPECT_EQ(repaints, 1);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->memo()->toPlainText().contains(QStringLiteral("имеет длину : 7")));
    const std::vector<TGanttForm *> gantt = ganttWindows();
    ASSERT_EQ(gantt.size(), 1u);
    EXPECT_EQ(gantt[0]->windowTitle(), QStringLiteral("Gantt Chart net"));
    // The chart holds one job for each of the four edges, not just the two critical ones.
    EXPECT_EQ(gantt[0]->data().jobs.size(), 4u);
    EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(PathCommandsTest, ACancelledCriticalPathDialogDrawsNothing)
{
    // A fresh network: every flow is 0, which a cancelled run used to draw red.
    auto g = network(true, 4, {{1, 2, 3}, {1, 3, 2}, {2, 4, 4}, {3, 4, 1}});
    DialogScript script([](QDialog &dialog) { dynamic_cast<TfmCrPathOptions &>(dialog).CancelBtn->click(); });
    int repaints = 0;
    EXPECT_TRUE(RunCriticalPathCommand(*g, marks, QString(), sinks(), [&] { ++repaints; }).empty());
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(ganttWindows().empty());
    // One run shows that the dialog did open, so the empty results come from Cancel and not from
    // an earlier refusal.
    EXPECT_EQ(script.runs, 1);
}

TEST_F(PathCommandsTest, CriticalPathRefusalsAndTheCycleQuestion)
{
    // The script is only a guard: all the networks here must be turned away before the options
    // dialog, so its run count stays 0.
    DialogScript script([](QDialog &dialog) { dialog.reject(); });
    // Points 1 and 2 both lack incoming edges, so there is no single source.
    auto twoSources = network(true, 3, {{1, 3, 1}, {2, 3, 1}});
    EXPECT_TRUE(RunCriticalPathCommand(*twoSources, marks, QString(), sinks()).empty());
    EXPECT_EQ(boxes.texts(), QStringList({kNoUniqueSourceSinkText}));

    boxes.clear();
    // Point 1 is the only source and 4 the only sink, so that check passes, but the cycle 2-3-2
    // cannot be reached from 1.
    auto cycleApart = network(true, 4, {{1, 4, 1}, {2, 4, 1}, {2, 3, 1}, {3, 2, 1}});
    EXPECT_TRUE(RunCriticalPathCommand(*cycleApart, marks, QString(), sinks()).empty());
    EXPECT_EQ(boxes.texts(), QStringList({kCycleApartText}));
    EXPECT_EQ(script.runs, 0);

    boxes.clear();
    // Here the cycle lies on the way from 1 to 4. Yes hands back its edges for drawing, No hands
    // back nothing, and neither answer goes on to the options.
    auto cycle = network(true, 4, {{1, 2, 1}, {2, 3, 1}, {3, 2, 1}, {3, 4, 1}});
    boxes.answerNext(kAnswerYes);
    EXPECT_EQ(RunCriticalPathCommand(*cycle, marks, QString(), sinks()), (EdgeList{{2, 3}, {3, 2}}));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes.messages()[0].text, kCycleQuestionText);
    boxes.answerNext(kAnswerNo);
    EXPECT_TRUE(RunCriticalPathCommand(*cycle, marks, QString(), sinks()).empty());
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(script.runs, 0);
}

TEST_F(PathCommandsTest, KShortestPathsDrawsTheChosenWalk)
{
    auto g = network(false, 3, {{1, 2, 0}, {2, 3, 1}});
    DialogScript script([](QDialog &dialog) {
        auto &f = dynamic_cast<TGetKForm &>(dialog);
        // K goes up first because it is the upper limit of the path number; with K at 1 the number
        // 2 would not fit.
        f.SEGetKShort->setValue(2);
        if (!f.CBShowPath->isChecked())
            f.CBShowPath->click();
        f.SEShowPathN->setValue(2);
        f.OKBtn->click();
    });
    const std::optional<KPathsOptions> options = AskKShortestPathsOptions();
    ASSERT_TRUE(options);
    g->source = 1;
    g->sink = 3;
    // The walk 1-2-1-2-3 costs 1, the same as 1-2-3, because edge 1-2 weighs 0. The second walk
    // expected is the next longer one, 1-2-3-2-3, with 0 + 1 + 1 + 1 = 3.
    EXPECT_EQ(RunKShortestPathsCommand(*g, *options, QString(), sinks()), (EdgeList{{1, 2}, {2, 3}, {3, 2}, {2, 3}}));
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_TRUE(boxes.messages().empty());

    // Unticked: the run draws nothing.
    script.setWork([](QDialog &dialog) {
        auto &f = dynamic_cast<TGetKForm &>(dialog);
        // A click toggles the box, so this relies on it being ticked when the dialog opens.
        f.CBShowPath->click();
        f.OKBtn->click();
    });
    const std::optional<KPathsOptions> none = AskKShortestPathsOptions();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->pathNumber, 0);
    EXPECT_TRUE(RunKShortestPathsCommand(*g, *none, QString(), sinks()).empty());
    EXPECT_EQ(KShortestPathsRefusal(*network(true, 1, {})), QStringLiteral("Тривиальная сеть."));
}

TEST_F(PathCommandsTest, MaxCapacityDrawsItsPathAndOnePointHasNone)
{
    auto g = network(true, 4, {{1, 2, 5}, {2, 4, 3}, {1, 3, 4}, {3, 4, 4}});
    g->source = 1;
    g->sink = 4;
    // A path is as wide as its narrowest edge: 1-2-4 gives min(5, 3) = 3 and 1-3-4 gives min(4, 4)
    // = 4, so the wide first edge 1-2 does not win.
    EXPECT_EQ(RunMaxCapacityPathCommand(*g, marks, QString(), sinks()), (EdgeList{{1, 3}, {3, 4}}));
    EXPECT_EQ(MaxCapacityPathRefusal(*network(true, 1, {})), QStringLiteral("Нет пути"));
    EXPECT_FALSE(MaxCapacityPathRefusal(*g));

    // A refused run (busy network) leaves no old path to draw.
    g->busy = 1;
    EXPECT_TRUE(RunMaxCapacityPathCommand(*g, marks, QString(), sinks()).empty());
    g->busy = 0;
}

} // namespace
} // namespace zelt::test
