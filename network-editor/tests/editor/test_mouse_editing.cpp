// The wiring of the network window's mouse editing: starters and Esc, coordinates, a click that
// adds, a group drag redrawn, label drags in the drawing font, the point and edge dialogs and edge
// decompositions, driven with real mouse events offscreen (the editing rules themselves are tested
// on the editing machine).

#include "network_window_fixture.h"

#include "editor/dialog_runner.h"
#include "editor/edge_attributes_dialog.h"
#include "editing/editing_machine.h"
#include "editor/krackplot_dialog.h"
#include "editor/point_attributes_dialog.h"
#include "model/edit_commands.h"
#include "model/krackplot_file.h"
#include "model/edit_test_support.h"
#include "model/network_undo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

namespace zelt::test {
namespace {

// Sends clicks, drags, double-clicks and keys to the paint box and checks what reaches the
// network, the status line, the dialogs and the saved files. Command codes or menu items arm a
// pick, clicks on the paint box carry it out, and Esc or ResetCommand() disarms it. Questions,
// file names and dialog results are prepared before the action that asks for them, because the
// action does not return until it has its answer. The later tests go down into edge
// decompositions, where currentNetwork() changes with the level while rootNetwork() stays at the
// top.
class MouseEditingTest : public EditingWindowTest {
protected:
    static void click(TMDIChild *w, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ClickAt(w->paintBox(), pos, Qt::LeftButton, modifiers);
    }
    // Clicks at the present position of the point in the current level, so it also works after
    // points have moved.
    static void clickPoint(TMDIChild *w, int p) { click(w, at(w, p)); }
    static QString status(TMDIChild *w) { return w->statusLabel()->text(); }
};

TEST_F(MouseEditingTest, StartersShowTheirPromptAndArmOneFlag)
{
    // One command with the way to start it, the flag it arms and the exact prompt it shows.
    struct Case {
        const char *name;
        std::function<void(TMDIChild *)> start;
        int flag;
        QString prompt;
    };
    // Both helpers return a function that holds its code or item by value, since the argument is
    // gone by the time the case is run.
    const auto code = [](int c) { return [c](TMDIChild *w) { w->ExecuteCommand(c); }; };
    const auto item = [](MenuItem i) { return [i](TMDIChild *w) { w->action(i)->trigger(); }; };
    const std::vector<Case> cases = {
        {"add point", code(0), kPickAddPoint,
         QStringLiteral("Добавление вершины: Выберите место новой вершины щелчком левой кнопки мыши")},
        {"add edge", code(1), kPickAddEdge, QStringLiteral("Добавление ребра: Отметьте первую вершину ребра")},
        {"delete point", code(2), kPickDeletePoint, QStringLiteral("Удаление вершины: Отметьте вершину  для удаления")},
        {"delete edge", code(3), kPickDeleteEdge, QStringLiteral("Удаление ребра: Отметьте первую вершину ребра")},
        {"delete component", code(4), kPickDeleteComponent,
         QStringLiteral("Удаление компоненты: Отметьте любую вершину в компоненте")},
        {"move point", code(6), kPickMovePoint, QStringLiteral("Перемещение вершины: Отметьте вершину ")},
        {"move component", code(7), kPickMoveComponent, QStringLiteral("Перемещение компоненты: Отметьте вершину ")},
        {"select component", item(MenuItem::SelectComponent), kPickSelectComponent,
         QStringLiteral("Выбор компоненты: Отметьте любую вершину в компоненте")},
        {"merge", item(MenuItem::MergePoints), kPickMerge,
         QStringLiteral("Объединение двух вершин: Отметьте первую вершину (будет объединена со второй).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps a flag left over from one command from being counted in
        // the next.
        TMDIChild *w = window(3, {{1, 2}});
        c.start(w);
        EXPECT_EQ(status(w), c.prompt);
        EXPECT_TRUE(w->resetButton()->isEnabled());
        EXPECT_TRUE(w->commandFlag(c.flag));
        // Together with the check above, a count of one means that the expected flag is armed and
        // no other.
        EXPECT_EQ(activeFlags(w), 1);
        EXPECT_TRUE(w->IsCommandActive());
        PressKey(w->paintBox(), Qt::Key_Escape);
        EXPECT_EQ(activeFlags(w), 0);
        EXPECT_FALSE(w->resetButton()->isEnabled());
        EXPECT_TRUE(status(w).isEmpty());
    }
    // None of the starters puts up a message on a network of three points.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MouseEditingTest, TrivialNetworkAndEmptyCodes)
{
    TMDIChild *w = window(1);
    // Triggering a disabled action does nothing, so in that case the starter is called directly
    // below. Either way exactly one message is expected.
    w->action(MenuItem::SelectComponent)->trigger();
    if (!w->action(MenuItem::SelectComponent)->isEnabled())
        w->StartPickCommand(kPickSelectComponent); // the starter's own check, whatever the enabling
    EXPECT_EQ(messages.texts(), QStringList{kTrivialNetworkText});
    EXPECT_EQ(activeFlags(w), 0);

    TMDIChild *v = window(3, {{1, 2}});
    // The dump covers the network as text, so one comparison catches a change the test does not
    // name.
    const QString before = DumpNetwork(v->currentNetwork());
    v->ExecuteCommand(16);
    v->ExecuteCommand(27);
    EXPECT_EQ(DumpNetwork(v->currentNetwork()), before);
    EXPECT_FALSE(v->isModified());
}

TEST_F(MouseEditingTest, ArmedCommandShowsTheMouseCoordinates)
{
    TMDIChild *w = window(2);
    w->ExecuteCommand(0);
    QEnterEvent enter(QPointF(35, 120), QPointF(35, 120), QPointF(35, 120));
    QApplication::sendEvent(w->paintBox(), &enter); // the mouse comes in, then moves without a button
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 120), QPointF(35, 120), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w->paintBox(), &move);
    // Both numbers are padded to four characters: 35 becomes two spaces and 35, and 120 gets one
    // space.
    EXPECT_EQ(w->coordLabel()->text(), QStringLiteral("(  35, 120)"));
}

TEST_F(MouseEditingTest, AddPointBeepsNearAPointAndEndsAtTheLimit)
{
    TMDIChild *w = window(2);
    w->ExecuteCommand(0);
    // (110, 91) is too close to point 1 at (100, 100): a beep, no new point, and the command stays
    // armed for the next click.
    click(w, at(w, 1) + QPoint(10, -9));
    EXPECT_EQ(messages.beeps(), 1);
    EXPECT_EQ(w->currentNetwork().count(), 2);
    click(w, QPoint(500, 500));
    EXPECT_EQ(w->currentNetwork().count(), 3);
    EXPECT_EQ(w->currentNetwork().points[3].x, 500);
    EXPECT_TRUE(w->isModified());
    EXPECT_TRUE(w->commandFlag(kPickAddPoint));
    // Fills up to the limit on a grid of 40 columns, 25 pixels apart: i = 4 lands on (130, 300)
    // and i = 40 starts the next row at (30, 325). Each click has to be accepted, or the count
    // below falls short.
    for (int i = 4; i <= kMaxPoints; ++i)
        click(w, QPoint(30 + 25 * (i % 40), 300 + 25 * (i / 40)));
    EXPECT_EQ(w->currentNetwork().count(), kMaxPoints);
    // Reaching the limit disarms the command without Esc.
    EXPECT_FALSE(w->commandFlag(kPickAddPoint));
    EXPECT_FALSE(w->resetButton()->isEnabled());
}

TEST_F(MouseEditingTest, GroupDragMovesTheSelectionByOneOffset)
{
    TMDIChild *w = window(4, {{1, 2}});
    // The drag starts on empty ground and spans x 90 to 170 and y 70 to 110, which takes in point
    // 1 at (100, 100) and point 2 at (160, 80) but not point 3 at x 220.
    DragFromTo(w->paintBox(), QPoint(90, 70), QPoint(170, 110));
    ASSERT_EQ(SelectedCount(w->currentNetwork()), 2);
    // Grabbing one selected point moves both: point 2 goes from (160, 80) by (30, 200) to (190,
    // 280), and the unselected point 3 stays.
    DragFromTo(w->paintBox(), at(w, 1), at(w, 1) + QPoint(30, 200));
    EXPECT_EQ(at(w, 1), QPoint(130, 300));
    EXPECT_EQ(at(w, 2), QPoint(190, 280));
    EXPECT_EQ(at(w, 3), QPoint(220, 100));
    EXPECT_TRUE(w->isModified());
    // The image is what a full redraw gives.
    const QImage dragged = w->paintBox()->image();
    // A full redraw must not change a pixel, so the drag left neither traces nor gaps behind.
    w->ExecuteCommand(20);
    EXPECT_EQ(w->paintBox()->image(), dragged);
}

TEST_F(MouseEditingTest, LabelDragSnapsToTheNearestAnchor)
{
    TMDIChild *w = window(2);
    GrafWithPtr &g = w->currentNetwork();
    g.showFlags[kShowPointName] = 1;
    g.points[1].name = QStringLiteral("Label");
    g.points[1].labelPosition = 6; // east
    // The label was set in the model behind the window's back and has to be drawn before it can be
    // looked for.
    w->ExecuteCommand(20);
    int grabX = 0, grabY = 0;
    bool found = false;
    // Looks for a pixel that hits the label of point 1 but no point, as a press on the point would
    // not drag the label. Searching keeps the test free of the font's measures.
    for (int dx = -40; dx <= 80 && !found; ++dx)
        for (int dy = -30; dy <= 30 && !found; ++dy)
            if (w->FindPointLabelAt(100 + dx, 100 + dy) == 1 && FindPointAt(g, 100 + dx, 100 + dy) == 0) {
                grabX = 100 + dx;
                grabY = 100 + dy;
                found = true;
            }
    ASSERT_TRUE(found);
    // Gives the network something to undo, so that the check below shows that moving a label
    // discards it.
    SavePositionsForUndo(g);
    DragFromTo(w->paintBox(), QPoint(grabX, grabY), QPoint(60, 100)); // west of point 1
    // Dropped at (60, 100), straight left of the point at (100, 100), the label takes position 2,
    // the west one.
    EXPECT_EQ(g.points[1].labelPosition, 2);
    EXPECT_TRUE(w->isModified());
    EXPECT_FALSE(HasUndo(g));
    EXPECT_EQ(g.points[1].x, 100); // the point stays
}

TEST_F(MouseEditingTest, PointDialogOkStoresAndCancelKeeps)
{
    TMDIChild *w = window(3, {{1, 2}});
    {
        // While the runner is in scope, its function handles the dialog in place of a user, and
        // the value it returns is taken as the dialog's result.
        ScopedDialogRunner runner([](QDialog &d) {
            // The cast is unchecked: it holds as long as the double-click below opens the point
            // dialog and no other.
            auto &dialog = static_cast<TPointFormDlg &>(d);
            dialog.nameEdit()->setText(QStringLiteral("Москва"));
            dialog.shapeButton(kShapeSquare)->click();
            // A line break and a comma go into the description to exercise more than plain text.
            dialog.descriptionMemo()->setPlainText(QStringLiteral("line one\nline, two"));
            dialog.okButton()->click();
            return d.result();
        });
        DoubleClickAt(w->paintBox(), at(w, 2));
    }
    const tPointRecAttr &p = w->currentNetwork().points[2];
    EXPECT_EQ(p.name, QStringLiteral("Москва"));
    EXPECT_EQ(p.shape, kShapeSquare);
    EXPECT_FALSE(p.description.isEmpty());
    EXPECT_TRUE(w->isModified());

    // Cleared so that the Cancel half can show that it leaves the flag alone.
    w->setModified(false);
    const QString before = DumpNetwork(w->currentNetwork());
    {
        ScopedDialogRunner runner([](QDialog &d) {
            static_cast<TPointFormDlg &>(d).nameEdit()->setText(QStringLiteral("ignored"));
            // The dialog is filled in but turned down, so the new name has to be dropped with it.
            return int(QDialog::Rejected);
        });
        DoubleClickAt(w->paintBox(), at(w, 2));
    }
    EXPECT_EQ(DumpNetwork(w->currentNetwork()), before);
    EXPECT_FALSE(w->isModified());
}

TEST_F(MouseEditingTest, EdgeHandleOpensTheDialogOnlyWithLabelsOrAnchors)
{
    TMDIChild *w = window(2, {{1, 2}});
    int dialogs = 0;
    ScopedDialogRunner runner([&](QDialog &d) {
        ++dialogs;
        auto &dialog = static_cast<TEdgeFormDlg &>(d);
        dialog.nameEdit()->setText(QStringLiteral("road"));
        dialog.okButton()->click();
        return d.result();
    });
    GrafWithPtr &g = w->currentNetwork();
    // The handle's place is read from the edge itself, so the double-click hits it wherever it was
    // computed.
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, g), GetEdgeIntAttr(kEdgeHandleY, 1, 2, g));
    // With no label and no mark shown, the handle is not visible and the double-click on it opens
    // nothing.
    DoubleClickAt(w->paintBox(), handle);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(w->isModified());
    g.showFlags[kShowEdgeMarks] = 1;
    DoubleClickAt(w->paintBox(), handle);
    EXPECT_EQ(dialogs, 1);
    // Read back with the ends swapped: in an undirected network both orders name the same edge.
    EXPECT_EQ(GetEdgeName(2, 1, g), QStringLiteral("road"));
    EXPECT_TRUE(w->isModified());
}

TEST_F(MouseEditingTest, AltDoubleClickDecomposesAnEdge)
{
    TMDIChild *w = window(3, {{1, 2}, {2, 3}});
    // Stays bound to the top network, while currentNetwork() will refer to another object once the
    // level is entered.
    GrafWithPtr &root = w->rootNetwork();
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, root), GetEdgeIntAttr(kEdgeHandleY, 1, 2, root));
    // Set beforehand, since the question comes up inside the double-click.
    messages.answerNext(kAnswerYes);
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    // value(0) gives an empty string when no message came, so the check fails instead of reading
    // past the list.
    ASSERT_EQ(messages.texts().value(0), QStringLiteral("Хотите произвести декомпозицию ребра?"));
    GrafWithPtr &level = w->currentNetwork();
    ASSERT_NE(&level, &root);
    // A new level starts with the two ends of the edge as its points 1 and 2.
    EXPECT_EQ(level.count(), 2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("NoName->Ребро(1,2)"));
    EXPECT_TRUE(w->upLevelButton()->isEnabled());
    EXPECT_TRUE(w->isModified());

    // The ends of the decomposed edge stay.
    w->ExecuteCommand(2);
    clickPoint(w, 1);
    clickPoint(w, 2);
    // One beep for each protected end, and both points are still there.
    EXPECT_EQ(messages.beeps(), 2);
    EXPECT_EQ(level.count(), 2);
    w->ExecuteCommand(0);
    click(w, QPoint(400, 400));
    EXPECT_EQ(level.count(), 3);
    messages.answerNext(kAnswerYes);
    w->ExecuteCommand(5);
    // Delete All keeps the two ends as well and removes just the point added at (400, 400).
    EXPECT_EQ(level.count(), 2);
    w->ExecuteCommand(0);
    click(w, QPoint(450, 450));

    w->upLevelButton()->click();
    EXPECT_EQ(&w->currentNetwork(), &root);
    EXPECT_FALSE(w->upLevelButton()->isEnabled());
    // The two ends and the point added at (450, 450) have been kept in the edge of the top
    // network.
    EXPECT_EQ(GetEdgeSubGraph(1, 2, root)->count(), 3);

    // Entering again shows the same level.
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(&w->currentNetwork(), GetEdgeSubGraph(1, 2, root).get());
    // The two texts are the decomposition question and the one Delete All asked.
    EXPECT_EQ(messages.texts().size(), 2); // no second question
}

TEST_F(MouseEditingTest, DecompositionEditsAreSavedWithTheWholeNetwork)
{
    TMDIChild *w = window(3, {{1, 2}, {2, 3}});
    GrafWithPtr &root = w->rootNetwork();
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 2, 3, root), GetEdgeIntAttr(kEdgeHandleY, 2, 3, root));
    messages.answerNext(kAnswerYes);
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    ASSERT_NE(&w->currentNetwork(), &root);
    w->ExecuteCommand(0);
    click(w, QPoint(500, 300));
    ASSERT_EQ(w->currentNetwork().count(), 3);

    // Save As from inside the level writes the whole network.
    const QString inside = path(QStringLiteral("inside.net"));
    // The name is queued first, for the Save As that follows to pick up.
    saveNames.push_back(inside);
    ASSERT_TRUE(w->SaveNetAs());
    w->upLevelButton()->click();
    const QString outside = path(QStringLiteral("outside.net"));
    saveNames.push_back(outside);
    ASSERT_TRUE(w->SaveNetAs());
    // Both files are held to the same result, so saving does not depend on the level on screen.
    for (const QString &file : {inside, outside}) {
        SCOPED_TRACE(file.toStdString());
        TMDIChild *reopened = open(file);
        ASSERT_NE(reopened, nullptr);
        const GrafWithPtr &g = reopened->rootNetwork();
        EXPECT_EQ(g.count(), 3);
        const SubGraphRef sub = GetEdgeSubGraph(2, 3, g);
        ASSERT_TRUE(sub);
        // The two ends plus the point added at (500, 300).
        EXPECT_EQ(sub->count(), 3);
    }
}

// A file whose edge 1-2 holds a level, whose edge 1-2 holds a level, and so on `levels` deep.
QString writeNestedNet(const QString &file, int levels)
{
    GrafWithPtr root;
    BuildNetwork(root, 3, {{1, 2}, {2, 3}});
    // Points to the network that gets the next level; it moves one level down in each pass.
    GrafWithPtr *level = &root;
    for (int i = 0; i < levels; ++i) {
        auto sub = std::make_shared<GrafWithPtr>();
        BuildNetwork(*sub, 3, {{1, 2}, {2, 3}});
        SetEdgeSubGraph(1, 2, sub, *level);
        // The raw pointer outlives the local sub only because the edge holds a share of the same
        // network.
        level = sub.get();
    }
    EXPECT_EQ(ShowStatus(SaveNetFile(root, file)), SaveResult::Written);
    return file;
}

// The count of points at `depth` levels below the top, following edge 1-2.
int pointsAtLevel(const GrafWithPtr &root, int depth)
{
    // Depth 0 counts the top network itself; if a level on the way is missing, the walk stops and
    // the result is -1, which no real count can equal.
    const GrafWithPtr *level = &root;
    for (int i = 0; i < depth && level; ++i)
        level = GetEdgeSubGraph(1, 2, *level).get();
    return level ? level->count() : -1;
}

TEST_F(MouseEditingTest, AnEditAtAnyLevelIsAskedForOnCloseAndSavedWithTheFile)
{
    struct Case {
        const char *what;
        int editLevel; // the level edited; the window closes one level further down
        int answer;
    };
    const Case cases[] = {
        {"level 1, No", 1, kAnswerNo},
        {"level 1, Yes", 1, kAnswerYes},
        {"level 2, No", 2, kAnswerNo},
        {"level 2, Yes", 2, kAnswerYes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since a Yes changes the file. Three levels are needed
        // because the deepest case edits level 2 and closes in level 3.
        const QString file = writeNestedNet(path(QStringLiteral("nested.net")), 3);
        const QByteArray before = ReadFileBytes(file);
        TMDIChild *w = open(file);
        ASSERT_NE(w, nullptr);
        // Looks up the current network on each call, so repeated calls go one level deeper each
        // time.
        const auto enterEdge12 = [&] {
            const GrafWithPtr &g = w->currentNetwork();
            const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, g), GetEdgeIntAttr(kEdgeHandleY, 1, 2, g));
            DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
        };
        for (int level = 1; level <= c.editLevel; ++level)
            enterEdge12();
        w->ExecuteCommand(0);
        click(w, QPoint(500, 300));
        // Ends adding points; otherwise the next double-click would still be taken by the armed
        // command.
        w->ResetCommand();
        ASSERT_EQ(w->currentNetwork().count(), 4);
        enterEdge12();
        ASSERT_EQ(w->currentNetwork().count(), 3);
        // The untouched lower level still reports the change made one level above it.
        ASSERT_TRUE(w->isModified());

        // Clears the list so that the count below holds nothing but the question asked on closing.
        messages.clear();
        messages.answerNext(c.answer);
        // The pointer turns null when the window is destroyed, and pumping events gives a deferred
        // deletion the chance to run.
        QPointer<TMDIChild> guard(w);
        EXPECT_TRUE(closeWindow(w));
        PumpEvents();
        EXPECT_TRUE(guard.isNull());
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages().front().kind, MessageKind::Confirmation);
        if (c.answer == kAnswerNo) {
            // After No the file is compared byte by byte with its state before opening.
            EXPECT_EQ(ReadFileBytes(file), before);
            continue;
        }
        GrafWithPtr back;
        ASSERT_TRUE(ShowStatus(LoadNetFile(back, file, GlobalOptions())));
        // The edited level has its 3 points plus the new one, and the level below it still has 3.
        EXPECT_EQ(pointsAtLevel(back, c.editLevel), 4);
        EXPECT_EQ(pointsAtLevel(back, c.editLevel + 1), 3);
    }
}

TEST_F(MouseEditingTest, SavingClearsTheMarksOfEveryLevel)
{
    TMDIChild *w = open(writeNestedNet(path(QStringLiteral("marks.net")), 2));
    ASSERT_NE(w, nullptr);
    const GrafWithPtr &root = w->rootNetwork();
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, root), GetEdgeIntAttr(kEdgeHandleY, 1, 2, root));
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    w->ExecuteCommand(0);
    click(w, QPoint(500, 300));
    // Disarms the command so that the later double-click enters the level instead of adding a
    // point.
    w->ResetCommand();
    w->upLevelButton()->click();
    ASSERT_TRUE(w->isModified());
    ASSERT_TRUE(w->SaveNet());
    // The edit was made one level down, but saving from the top clears the mark there too.
    EXPECT_FALSE(w->isModified());
    // Going down again and up again finds nothing changed.
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    w->upLevelButton()->click();
    EXPECT_FALSE(w->isModified());
}

TEST_F(MouseEditingTest, KrackPlotSaveAndSaveAsWriteTheLevelOnScreen)
{
    GrafWithPtr g;
    BuildNetwork(g, 2, {{1, 2}});
    const QString kp = path(QStringLiteral("level.kp"));
    // The options come from a callback, here the default ones, so no dialog is needed to write the
    // file.
    ASSERT_EQ(SaveKrackPlotFile(g, kp, [] { return std::optional<KrackPlotSaveOptions>(KrackPlotSaveOptions{}); }),
              SaveResult::Written);
    TMDIChild *w = open(kp);
    ASSERT_NE(w, nullptr);
    const GrafWithPtr &root = w->rootNetwork();
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, root), GetEdgeIntAttr(kEdgeHandleY, 1, 2, root));
    messages.answerNext(kAnswerYes);
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    w->ExecuteCommand(0);
    click(w, QPoint(500, 300));
    click(w, QPoint(550, 350));
    w->ResetCommand();
    // The level has its 2 ends and 2 added points while the top network has 2, so a count of 4 in
    // a file can only come from the level.
    ASSERT_EQ(w->currentNetwork().count(), 4);

    const QString copy = path(QStringLiteral("copy.kp"));
    saveNames.push_back(copy);
    w->SaveNetAs();
    messages.answerNext(kAnswerYes); // overwrite the opened file
    ASSERT_TRUE(w->SaveNet());
    // Save As wrote the first file and Save the second; both have to hold the level and not the
    // top network.
    for (const QString &file : {copy, kp}) {
        GrafWithPtr back;
        ASSERT_TRUE(ShowStatus(LoadKrackPlotFile(back, file, GlobalOptions()))) << file.toStdString();
        EXPECT_EQ(back.count(), 4) << file.toStdString();
    }
}

TEST_F(MouseEditingTest, ProcedurePickArmsOnlyProcedureFlags)
{
    TMDIChild *w = window(3, {{1, 2}});
    w->ArmProcedurePick(kPickShortestPath, QStringLiteral("prompt"));
    EXPECT_TRUE(w->commandFlag(kPickShortestPath));
    EXPECT_EQ(status(w), QStringLiteral("prompt"));
    // A flag that belongs to an editing command is refused, and the pick armed before it stays in
    // place.
    w->ArmProcedurePick(kPickAddPoint, QStringLiteral("not a procedure pick"));
    EXPECT_FALSE(w->commandFlag(kPickAddPoint));
    EXPECT_TRUE(w->commandFlag(kPickShortestPath));
}

} // namespace
} // namespace zelt::test
