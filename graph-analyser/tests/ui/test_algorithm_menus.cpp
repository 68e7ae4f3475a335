// The algorithm items of the main window driven as a user would: their enabling by graph kind,
// Algorithms > Path search with the select-vertex dialog, PopupMenu1 in path-search mode, and the
// busy guard of a long search with its Stop button.

#include "support/widget_harness.h"

#include "model/graph_limits.h"
#include "model/history.h"
#include "model/translation.h"
#include "ui/drawing_area.h"
#include "ui/matrix_window.h"
#include "ui/select_vertex_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <array>
#include <set>
#include <tuple>
#include <utility>

namespace tavmap::testing {
namespace {

// Tarry, wave front, Ford-Bellman, Dijkstra, Floyd-Warshall: menu order.
constexpr std::array<AlgorithmId, 5> kSearches{AlgorithmId::FindTraceAlgTerry, AlgorithmId::FindTraceWaveFront,
                                                AlgorithmId::FindTraceFordBellama, AlgorithmId::FindTraceDekctri,
                                                AlgorithmId::FindTraceFloid};

// Same order as kSearches and PopupItems, since the tests use one index for all three.
std::array<QAction *, 5> MenuItems(TForm1 &f)
{
    return {f.N51, f.N52, f.N53, f.N54, f.N55};
}

std::array<QAction *, 5> PopupItems(TForm1 &f)
{
    return {f.N12, f.N13, f.N14, f.N15, f.N16};
}

// Leaves a vertex dialog through its own button and rejects any other dialog, so the modal loop
// ends in either case. Unlike ChooseVertex it records no failure for an unexpected kind.
std::function<void(QWidget *)> CancelDialog()
{
    return [](QWidget *dialog) {
        if (auto *form = qobject_cast<TForm2 *>(dialog))
            form->BitBtn2->click();
        else if (auto *other = qobject_cast<QDialog *>(dialog))
            other->done(QDialog::Rejected);
    };
}

// Runs `action` from inside the next algorithm run, at its first pump; dropped with the window.
void WhileRunning(TForm1 &form, std::function<void()> action, int turns = 0)
{
    // The search blocks its caller, so the action can only get in through a timer fired when the
    // search pumps events. Until then each turn queues the next one; `mutable` is needed because
    // the action is moved onward. With the form as context, Qt drops a waiting shot when the
    // window is destroyed.
    QTimer::singleShot(0, &form, [&form, action = std::move(action), turns]() mutable {
        if (IsAlgorithmRunning()) {
            action();
            return;
        }
        // Without a limit the timer would go on queueing itself when no search ever pumps.
        if (turns > 20000) {
            ADD_FAILURE() << "no algorithm ran long enough to pump";
            return;
        }
        WhileRunning(form, std::move(action), turns + 1);
    });
}

// Should a stop request get lost, the search still ends at its next pump (and the test fails
// instead of walking every path of K12).
void StopAtTheNextPump(TForm1 &form, bool &needed)
{
    // Queued from within a running action, so it fires at a later pump. If the search is still
    // running by then, the earlier stop request had no effect, which `needed` reports. The
    // caller's flag must outlive the shot.
    QTimer::singleShot(0, &form, [&form, &needed] {
        if (IsAlgorithmRunning()) {
            needed = true;
            form.RequestStop();
        }
    });
}

class AlgorithmMenuTest : public WindowTest {
protected:
    // Turns a point of the drawing into the window coordinates that FormDblClick is given.
    QPoint At(QPoint area) const { return form_->GetDrawArea().topLeft() + area; }

    // A double click on the drawing adds a vertex there.
    void DoubleClick(QPoint area)
    {
        // The manual clock stands still unless stepped; without these steps successive mouse
        // events would all carry the same time.
        clock_.now += 100;
        QTest::mouseDClick(form_->DrawingWidget(), Qt::LeftButton, {}, area);
        clock_.now += 100;
    }
    void Click(QPoint area, Qt::MouseButton button)
    {
        clock_.now += 100;
        QTest::mouseClick(form_->DrawingWidget(), button, {}, area);
    }
    // Constructor mode: a left click on the tail, a right click on the head, the weight typed.
    void DrawArc(QPoint tail, QPoint head, int weight)
    {
        form_->N38->trigger();
        // The answer is queued before the clicks, since the weight is asked for while they are
        // being handled.
        ui_.inputAnswers.push_back(QString::number(weight));
        Click(tail, Qt::LeftButton);
        Click(head, Qt::RightButton);
    }

    // Lists vertices in ascending number, not in path order: the path 3, 1, 2 comes back as 1, 2,
    // 3.
    std::vector<int> SelectedVertices() const
    {
        std::vector<int> out;
        for (int v = 1; v <= doc_->VertexCount; ++v)
            if (doc_->Vertices[v].Selected)
                out.push_back(v);
        return out;
    }
    // Selected arc cells with their arrow mode.
    std::set<std::tuple<int, int, int>> SelectedArcs() const
    {
        std::set<std::tuple<int, int, int>> out;
        for (int i = 1; i <= doc_->VertexCount; ++i)
            for (int j = 1; j <= doc_->VertexCount; ++j)
                if (doc_->Arc(i, j).Selected)
                    out.insert({i, j, doc_->Arc(i, j).ArrowMode});
        return out;
    }
    // The path through listed arcs, each forward cell with its arrow and the reverse without.
    static std::set<std::tuple<int, int, int>> MarkedPath(std::initializer_list<int> path)
    {
        // The path 1, 2, 4 gives (1,2,1), (2,1,0), (2,4,1) and (4,2,0). The list needs at least
        // one vertex, because the second iterator starts one past the first; a single vertex gives
        // an empty set.
        std::set<std::tuple<int, int, int>> out;
        for (auto a = path.begin(), b = std::next(a); b != path.end(); ++a, ++b) {
            out.insert({*a, *b, 1});
            out.insert({*b, *a, 0});
        }
        return out;
    }
};

TEST_F(AlgorithmMenuTest, PathSearchItemsSitInTheirMenus)
{
    StartWindow();
    EXPECT_TRUE(form_->N10->actions().contains(form_->N50->menuAction()));
    EXPECT_EQ(form_->N50->title(), QStringLiteral("Поиск пути"));
    const QStringList captions{QStringLiteral("Алгоритм Терри"), QStringLiteral("Алгоритм \"фронта волны\""),
                               QStringLiteral("Алгоритм Форда-Беллмана"), QStringLiteral("Алгоритм Дейкстры"),
                               QStringLiteral("Алгоритм Флойда-Уоршилла")};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form_->N50->actions().value(k), MenuItems(*form_)[k]);
        EXPECT_TRUE(form_->PopupMenu1->actions().contains(PopupItems(*form_)[k]));
        EXPECT_EQ(MenuItems(*form_)[k]->text(), captions[k]);
        EXPECT_EQ(PopupItems(*form_)[k]->text(), captions[k]);
    }
    EXPECT_EQ(form_->StopButton->text(), QStringLiteral("Отмена"));

    // The translator is shared by the whole process, so the language is put back by a destructor,
    // which runs however the test body is left; later tests compare Russian texts.
    struct Restore {
        ~Restore() { Translator().ResetLanguage(); }
    } restore;
    // The window already exists here, so its captions must follow the change of language without
    // being rebuilt.
    Translator().LoadLanguage(QString::fromLatin1(kEnglishLanguageFile));
    EXPECT_EQ(form_->N50->title(), QStringLiteral("Path search"));
    EXPECT_EQ(form_->N54->text(), QStringLiteral("Dijkstra's algorithm"));
    EXPECT_EQ(form_->N16->text(), QStringLiteral("Floyd-Warshall algorithm"));
}

TEST_F(AlgorithmMenuTest, EnablingFollowsTheGraphKind)
{
    struct Case {
        bool oriented;
        bool weighted;
        std::array<bool, 5> enabled; // menu order
    };
    // Orientation changes nothing: the first two searches are open for each kind, and the other
    // three need weights.
    const Case cases[] = {
        {false, false, {true, true, false, false, false}},
        {true, false, {true, true, false, false, false}},
        {false, true, {true, true, true, true, true}},
        {true, true, {true, true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "oriented " << c.oriented << " weighted " << c.weighted);
        StartWindow(NewGraph{c.oriented, c.weighted});
        const GraphKind kind{c.oriented, c.weighted};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(MenuItems(*form_)[k]->isEnabled(), c.enabled[k]) << k;
            EXPECT_EQ(PopupItems(*form_)[k]->isEnabled(), c.enabled[k]) << k;
            // The rule itself is held to the same table as the two menus, so neither can drift
            // from it unnoticed.
            EXPECT_EQ(IsAlgorithmApplicable(kSearches[k], kind), c.enabled[k]) << k;
        }
        // The next StartWindow builds its window before it replaces the old pointer, so without
        // this reset two main windows would exist side by side.
        form_.reset();
    }
}

TEST_F(AlgorithmMenuTest, EnablingFollowsAKindChangedByUndoAndRedo)
{
    StartWindow(NewGraph{true, true});
    ASSERT_TRUE(form_->N54->isEnabled());
    // The graph made by the start-up dialog counts as one undo step, so a single undo takes the
    // weights away and a single redo brings them back.
    form_->N100->trigger(); // back to the empty unweighted graph of the start
    ASSERT_EQ(doc_->Weighted, 0);
    EXPECT_FALSE(form_->N54->isEnabled());
    EXPECT_FALSE(form_->N15->isEnabled());
    EXPECT_TRUE(form_->N51->isEnabled());
    form_->N102->trigger();
    EXPECT_TRUE(form_->N54->isEnabled());
    EXPECT_TRUE(form_->N16->isEnabled());
}

// The overview's road: a weighted graph made with the dialog and the mouse, then Dijkstra from
// the menu and once more from the pop-up of a right click in path-search mode.
TEST_F(AlgorithmMenuTest, DijkstraFromTheMenuAndFromThePopUp)
{
    StartWindow(NewGraph{false, true});
    const QPoint p1(60, 60), p2(260, 60), p3(60, 240), p4(260, 240);
    for (QPoint p : {p1, p2, p3, p4})
        DoubleClick(p);
    ASSERT_EQ(doc_->VertexCount, 4);
    // From 1 to 4 the road through 2 costs 7 + 3 = 10 and the one through 3 costs 2 + 20 = 22. The
    // cheaper first step leads to the dearer road, so a search that merely took the nearest vertex
    // would fail.
    DrawArc(p1, p2, 7);
    DrawArc(p2, p4, 3);
    DrawArc(p1, p3, 2);
    DrawArc(p3, p4, 20);
    // The arc was drawn from 3 to 4; in an unoriented graph it must exist the other way as well.
    ASSERT_TRUE(doc_->HasArc(4, 3));
    ASSERT_EQ(doc_->Arc(1, 2).Weight, 7);
    // A page is chosen beforehand so that a search that switched pages would be noticed.
    form_->PageControl1->setCurrentIndex(1);

    QStringList captions;
    // Indices count from 0, so 0 and 3 pick vertices 1 and 4. Both answers must be waiting
    // beforehand, because trigger() does not return until the dialogs are closed and the search is
    // done.
    AnswerModals({ChooseVertex(0, &captions), ChooseVertex(3, &captions)});
    form_->N54->trigger();

    EXPECT_EQ(captions, (QStringList{QStringLiteral("Выберите начальную вершину"), QStringLiteral("Выберите конечную вершину")}));
    EXPECT_EQ(form_->outp->toPlainText(), QStringLiteral("Алгоритм Дейкстры :\n"
                                                         "Вершины 4 достижима из вершины 1 за 10\n"
                                                         "Достижимость вершин из вершины 1\n"
                                                         "| 1 | 2 | 3 | 4 |\n"
                                                         "|  0|  7|  2| 10|\n"));
    EXPECT_EQ(form_->outp->textCursor().position(), 1);
    const QString shown = form_->WebBrowser1->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Алгоритм Дейкстры :\nВершины 4 достижима из вершины 1 за 10\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Достижимость вершин из вершины 1")));
    EXPECT_EQ(form_->PageControl1->currentIndex(), 1) << "the chosen page stays";
    EXPECT_EQ(SelectedVertices(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(SelectedArcs(), MarkedPath({1, 2, 4}));
    EXPECT_TRUE(ui_.errors.isEmpty());
    EXPECT_FALSE(form_->StopButton->isVisible()) << "a short search shows no Stop button";

    // Path-search mode: a left click picks the start, a right click on another vertex the finish.
    form_->N39->trigger();
    Click(p3, Qt::LeftButton);
    Click(p2, Qt::RightButton);
    ASSERT_EQ(form_->LastPopup(), form_->PopupMenu1);
    // The two clicks leave the ends of the search in the document, and the pop-up item takes them
    // from there instead of asking in a dialog.
    ASSERT_EQ(doc_->SelectedVertex, 3);
    ASSERT_EQ(doc_->FinishVertex, 2);
    form_->N15->trigger();
    // Triggering the action from code does not close the open menu, so it is hidden by hand.
    form_->PopupMenu1->hide();

    // From 3 to 2 the road through 1 costs 2 + 7 = 9, against 20 + 3 = 23 through 4.
    EXPECT_EQ(form_->outp->toPlainText().section(u'\n', 0, 1),
              QStringLiteral("Алгоритм Дейкстры :\nВершины 2 достижима из вершины 3 за 9"));
    EXPECT_TRUE(form_->WebBrowser1->toPlainText().contains(QStringLiteral("Вершины 2 достижима из вершины 3 за 9")));
    // Vertex 4, marked by the first search, must have lost its mark: a run replaces earlier marks
    // and does not add to them.
    EXPECT_EQ(SelectedVertices(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SelectedArcs(), MarkedPath({3, 1, 2}));
}

TEST_F(AlgorithmMenuTest, MenuSearchRunsOnlyForTwoConfirmedDifferentVertices)
{
    StartWindow(NewGraph{false, true});
    AddVertexAt(60, 60);
    AddVertexAt(200, 60);
    doc_->AddArc(1, 2, false, 4);
    // This text and the mark on vertex 2 are bait: a search that ran would replace the text and
    // reset the marks.
    form_->outp->setPlainText(QStringLiteral("earlier result"));
    doc_->Vertices[2].Selected = 1;

    struct Case {
        const char *what;
        std::vector<std::function<void(QWidget *)>> answers;
        QStringList errors;
    };
    // Each row queues as many answers as there should be dialogs. After a cancelled first dialog
    // no second may open, for nothing would be waiting to close it.
    const Case cases[] = {
        {"same vertex twice", {ChooseVertex(1), ChooseVertex(1)},
         {QStringLiteral("Начальная и конечная вершины должны быть различны")}},
        {"first cancelled", {CancelDialog()}, {}},
        {"second cancelled", {ChooseVertex(0), CancelDialog()}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui_.errors.clear();
        AnswerModals(c.answers);
        form_->N53->trigger();
        EXPECT_EQ(ui_.errors, c.errors);
        EXPECT_EQ(form_->outp->toPlainText(), QStringLiteral("earlier result"));
        EXPECT_EQ(doc_->Vertices[2].Selected, 1) << "the dispatcher never ran, so the marks stay";
    }
}

// K12 and a vertex joined to nothing: Tarry walks every simple path of K12 before it gives up.
class BusyGuardTest : public AlgorithmMenuTest {
protected:
    // Thirteen vertices are laid out five to a row, and the first twelve are joined pairwise by 66
    // arcs. Vertex 13 gets none, so the search cannot end early by success and runs long enough to
    // be interrupted.
    void BuildK12WithIsolatedFinish()
    {
        StartWindow();
        for (int v = 0; v < 13; ++v)
            AddVertexAt(40 + 50 * (v % 5), 40 + 50 * (v / 5));
        for (int i = 1; i <= 12; ++i)
            for (int j = i + 1; j <= 12; ++j)
                doc_->AddArc(i, j, false, 1);
        // The ends are set directly in the document, where a pop-up search looks for them, so no
        // dialog is involved.
        doc_->SelectedVertex = 1;
        doc_->FinishVertex = 13;
    }
};

TEST_F(BusyGuardTest, StopEndsTheSearchAndEverythingElseIsRefusedMeanwhile)
{
    BuildK12WithIsolatedFinish();
    const int snapshots = form_->History().Count();
    form_->outp->clear();

    // Results that the action must deliver start at a value the checks reject, such as `closed` as
    // true, `second` as Ran and the pane text as "unset". An action that never ran therefore
    // cannot pass.
    bool stopShown = false;
    bool itemsDisabled = false;
    bool graphEditsDisabled = false;
    DispatchOutcome second = DispatchOutcome::Ran;
    bool dialogOpened = false;
    bool stopLost = false;
    bool closed = true;
    int verticesDuring = 0;
    QString paneDuring = QStringLiteral("unset");
    // Runs inside the search started by N12 further down. Capturing locals by reference works
    // because that trigger returns only after the search has ended, with this frame still alive.
    WhileRunning(*form_, [&] {
        stopShown = form_->StopButton->isVisible();
        itemsDisabled = !form_->N51->isEnabled() && !form_->N13->isEnabled() && !form_->N2->isEnabled()
                     && !form_->N32->isEnabled();
        // Loads, graph edits and matrix edits as well.
        graphEditsDisabled = !form_->N4->isEnabled() && !form_->N110->isEnabled() && !form_->N26->isEnabled()
                          && !form_->N81->isEnabled() && !form_->N93->isEnabled() && !form_->N45->isEnabled()
                          && !form_->N61->isEnabled() && !form_->MatrixForm->currentMatrixGrid->isEnabled();
        // A second search asked for from within the first must be turned away with Busy and leave
        // the output pane alone.
        second = form_->RunAlgorithm(AlgorithmId::FindTraceWaveFront, 1, 2).outcome;
        form_->RunPathSearchFromPopup(AlgorithmId::FindTraceWaveFront);
        // A menu search asks no vertices while busy; should it open its dialog, this closes it.
        QTimer::singleShot(0, [&] {
            // Queued before the menu search is called, because a dialog opened by it would block
            // right there. If none opens, the shot finds no modal widget and does nothing.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogOpened = true;
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
        });
        form_->RunPathSearchFromMenu(AlgorithmId::FindTraceAlgTerry);
        paneDuring = form_->outp->toPlainText();
        // The window must refuse to close, as the search is still running further up the call
        // stack.
        closed = form_->close();
        // Graph edits: a double click, the delete command, undo and redo, graph creation.
        DoubleClick({300, 300});
        // The handlers are called directly, past the disabled menu items, so each must refuse by
        // itself while a search runs.
        form_->FormDblClick(At({320, 320}));
        form_->N32Click();
        form_->Undo();
        form_->Redo();
        form_->N2Click();
        // Counted before the stop, so that it shows the graph as the running search saw it.
        verticesDuring = doc_->VertexCount;
        // Comes after all the refused attempts, since they need the search to be still running.
        QTest::mouseClick(form_->StopButton, Qt::LeftButton);
        StopAtTheNextPump(*form_, stopLost);
    });
    // Blocks until the search ends; the action above runs within this call.
    form_->N12->trigger();
    EXPECT_FALSE(stopLost);

    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(itemsDisabled);
    EXPECT_TRUE(graphEditsDisabled);
    EXPECT_TRUE(form_->N4->isEnabled() && form_->MatrixForm->currentMatrixGrid->isEnabled()) << "enabled again";
    EXPECT_EQ(second, DispatchOutcome::Busy);
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(paneDuring, QString()) << "nothing else wrote the pane";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(verticesDuring, 13);
    // None of the refused edits may leave an undo step behind.
    EXPECT_EQ(form_->History().Count(), snapshots);
    EXPECT_TRUE(ui_.questions.isEmpty()) << "Graph > Create did not even ask";

    // A stopped search still writes its heading and a note that it was interrupted, but it marks
    // no vertices or arcs.
    EXPECT_EQ(form_->outp->toPlainText(), QStringLiteral("Алгоритм Терри:\nПоиск прерван"));
    EXPECT_TRUE(form_->WebBrowser1->toPlainText().contains(QStringLiteral("Поиск прерван")));
    EXPECT_TRUE(SelectedVertices().empty());
    EXPECT_TRUE(SelectedArcs().empty());
    EXPECT_FALSE(form_->StopButton->isVisible());
    EXPECT_TRUE(form_->N51->isEnabled());
    EXPECT_TRUE(form_->N2->isEnabled());

    // Edits are taken again.
    DoubleClick({300, 300});
    // The same double click that was refused during the search now adds vertex 14 and one undo
    // step.
    EXPECT_EQ(doc_->VertexCount, 14);
    EXPECT_EQ(form_->History().Count(), snapshots + 1);
    EXPECT_TRUE(form_->close());
}

TEST_F(BusyGuardTest, EscStopsTheSearch)
{
    BuildK12WithIsolatedFinish();
    QApplication::setActiveWindow(form_.get());
    int pumpsSeen = 0;
    bool stopLost = false;
    WhileRunning(*form_, [&] {
        // WhileRunning does not queue itself again after its action, so the count must end at
        // exactly 1.
        ++pumpsSeen;
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        StopAtTheNextPump(*form_, stopLost);
    });
    form_->N12->trigger();
    EXPECT_FALSE(stopLost);
    EXPECT_EQ(pumpsSeen, 1);
    EXPECT_EQ(form_->outp->toPlainText(), QStringLiteral("Алгоритм Терри:\nПоиск прерван"));
    EXPECT_TRUE(SelectedVertices().empty());

    // Esc means nothing once the search is over, and the next search runs to its end.
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    // Vertex 12 is joined directly to vertex 1, so this search can succeed. It also shows that
    // neither the earlier stop nor the idle Esc carries over: a leftover stop request would cut it
    // short again.
    doc_->SelectedVertex = 1;
    doc_->FinishVertex = 12;
    form_->N12->trigger();
    EXPECT_TRUE(form_->outp->toPlainText().startsWith(QStringLiteral("Алгоритм Терри:\nВершины 12 достижима из вершины 1.")));
    EXPECT_FALSE(SelectedVertices().empty());
}

} // namespace
} // namespace tavmap::testing
