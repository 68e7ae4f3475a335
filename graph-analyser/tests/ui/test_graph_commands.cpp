// The Graph and Edit commands and the adjacency-matrix windows, driven through their menu items
// with the dialogs answered.

#include "support/widget_harness.h"

#include "model/history.h"
#include "model/translation.h"
#include "ui/create_graph_dialog.h"
#include "ui/drawing_area.h"
#include "ui/matrix_window.h"
#include "ui/view_settings_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tavmap::testing {
namespace {

using GraphCommandsTest = WindowTest;

// Checks the range at its edges: 0 and 50001 lie just outside it, 50000 is the highest weight
// taken. A refused answer leaves the weight at 7. The graph is not oriented, so the accepted
// weight has to show up under both (1, 2) and (2, 1).
TEST_F(GraphCommandsTest, ArcWeightIsAnIntegerFrom1To50000SetBothWays)
{
    StartWindow(NewGraph{false, true});
    AddVertexAt(50, 50);
    AddVertexAt(150, 50);
    doc_->AddArc(1, 2, false, 7);
    // The selection is written straight into the document, which does not touch the menus.
    // UpdateMenus has to run before the trigger, because Qt ignores the trigger of a disabled
    // action.
    doc_->SelectedArcFrom = 1;
    doc_->SelectedArcTo = 2;
    form_->UpdateMenus();
    ASSERT_TRUE(form_->N96->isEnabled());
    struct Case {
        const char *typed;
        const char *messageKey; // none: accepted
    };
    // The accepted case has to stay last: the refused ones compare the weight with the original 7,
    // which 50000 overwrites. "12a" shows that a number with trailing letters is refused as a
    // whole rather than read as 12.
    const Case cases[] = {{"0", "Load_must_be"}, {"50001", "Load_must_be"}, {"12a", "Uncorrect_number"}, {"50000", nullptr}};
    for (const Case &c : cases) {
        // The errors are compared as a complete list, so a message left from the previous case
        // would make the next comparison fail.
        ui_.errors.clear();
        ui_.inputAnswers = {QString::fromLatin1(c.typed)};
        form_->N96->trigger();
        if (c.messageKey) {
            EXPECT_EQ(ui_.errors, QStringList{TranslateKey(c.messageKey)}) << c.typed;
            EXPECT_EQ(doc_->Arc(1, 2).Weight, 7) << c.typed;
        } else {
            EXPECT_TRUE(ui_.errors.isEmpty());
            EXPECT_EQ(doc_->Arc(1, 2).Weight, 50000);
            EXPECT_EQ(doc_->Arc(2, 1).Weight, 50000);
        }
    }
    EXPECT_EQ(ui_.errors.size(), 0);
    // The loop compares messages through their key only. This line pins the wording itself, whose
    // limits must agree with the range tested above.
    EXPECT_EQ(TranslateKey("Load_must_be"), QStringLiteral("Вес дуги должен быть от 1 до 50000!"));
}

// Runs the command three times on one oriented graph: weight query cancelled, weight out of range,
// weight accepted. Only the last run may leave an arc, and only in the direction chosen.
TEST_F(GraphCommandsTest, AddArcAsksTheEndsAndTheWeightAndACancelledQueryAddsNothing)
{
    StartWindow(NewGraph{true, true});
    AddVertexAt(50, 50);
    AddVertexAt(150, 50);
    // Taken after the vertices are added and compared after all three runs, so neither the failed
    // attempts nor the successful one may add to the history.
    const int snapshots = form_->History().Count();

    // The answers are queued before the trigger because the dialogs run inside it. ChooseVertex
    // counts from 0, so 0 and 1 pick the vertices 1 and 2. No input answer is queued, and the
    // weight query then counts as cancelled.
    AnswerModals({ChooseVertex(0), ChooseVertex(1)});
    form_->N81->trigger(); // the weight query is cancelled
    EXPECT_FALSE(doc_->HasArc(1, 2));

    ui_.inputAnswers = {QStringLiteral("0")};
    AnswerModals({ChooseVertex(0), ChooseVertex(1)});
    form_->N81->trigger();
    EXPECT_FALSE(doc_->HasArc(1, 2));
    EXPECT_EQ(ui_.errors, QStringList{TranslateKey("Load_must_be")});

    ui_.inputAnswers = {QStringLiteral("40")};
    // The first choice is the tail and the second the head: indices 1 and 0 give the arc 2 -> 1.
    // This run goes through N36, which asks for the same ends and weight as N81.
    AnswerModals({ChooseVertex(1), ChooseVertex(0)});
    form_->N36->trigger();
    EXPECT_TRUE(doc_->HasArc(2, 1));
    EXPECT_FALSE(doc_->HasArc(1, 2));
    EXPECT_EQ(doc_->Arc(2, 1).Weight, 40);
    EXPECT_EQ(form_->History().Count(), snapshots) << "adding an arc takes no snapshot";
}

// The length of the recorded question list is the measure here: it grows when a command really
// changes the kind of graph and stands still when the graph is already of that kind.
TEST_F(GraphCommandsTest, ConversionsOfferSavingOnlyWhenTheKindChanges)
{
    StartWindow(NewGraph{false, true});
    AddVertexAt(50, 50);
    AddVertexAt(150, 50);
    doc_->AddArc(1, 2, false, 9);
    // No answer is queued, yet the conversion goes ahead, so saving is an offer and not a
    // condition. Dropping the weights also resets the arc from 9 to 1.
    form_->N89->trigger();
    EXPECT_EQ(ui_.questions.size(), 1);
    EXPECT_EQ(doc_->Weighted, 0);
    EXPECT_EQ(doc_->Arc(1, 2).Weight, 1);
    // The graph is unweighted by now, so the same command has nothing to convert and the count
    // stays at 1.
    form_->N89->trigger();
    EXPECT_EQ(ui_.questions.size(), 1);
    form_->N87->trigger();
    EXPECT_EQ(ui_.questions.size(), 2);
    EXPECT_EQ(doc_->Orient, kOriented);
    form_->N87->trigger();
    EXPECT_EQ(ui_.questions.size(), 2);
    // Yes saves first, through the save dialog.
    ui_.yesNoAnswers = {true};
    // The answer carries no extension, while the file is looked for as before.grafa: the save has
    // to append it.
    ui_.saveFileAnswers = {dir_.filePath(QStringLiteral("before"))};
    form_->N45->trigger();
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("before.grafa"))));
    EXPECT_EQ(doc_->Orient, kNonOriented);
}

// The third NewGraph value selects how vertices are named. With 0 the rename item stays disabled
// even for a selected vertex; with 2, where names are typed, it becomes available.
TEST_F(GraphCommandsTest, RenameNeedsASelectedVertexAndTypedNames)
{
    StartWindow(NewGraph{false, false, 0});
    AddVertexAt(50, 50);
    doc_->SelectedVertex = 1;
    form_->UpdateMenus();
    EXPECT_FALSE(form_->N94->isEnabled());

    // A second start gives an empty document, so the selection made above is gone and has to be
    // set again after the new vertex exists.
    StartWindow(NewGraph{false, false, 2});
    ui_.inputAnswers = {QStringLiteral("Тула")};
    // With typed names, adding a vertex asks for its name and takes the queued answer.
    form_->N26->trigger();
    ASSERT_EQ(doc_->VertexCount, 1);
    doc_->SelectedVertex = 1;
    form_->UpdateMenus();
    ASSERT_TRUE(form_->N94->isEnabled());
    ui_.inputAnswers = {QStringLiteral("Орёл")};
    form_->N94->trigger();
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("Орёл"));
    // The rename prompt quotes the name being replaced, so it has to be built before the new one
    // is stored.
    EXPECT_TRUE(ui_.prompts.last().contains(QStringLiteral("Тула:")));
}

TEST_F(GraphCommandsTest, GraphPropertiesShowTheGraphAndAnUntouchedDialogChangesNothing)
{
    StartWindow(NewGraph{true, true, 2});
    // Each of the two additions consumes one answer in order, so vertex 1 becomes Тула and vertex
    // 2 becomes Орёл.
    ui_.inputAnswers = {QStringLiteral("Тула"), QStringLiteral("Орёл")};
    form_->N26->trigger();
    form_->N26->trigger();
    // Starts as false and is set only inside the callback, so the check below also fails if the
    // dialog never opens.
    bool shownOriented = false;
    AnswerModal([&](QWidget *dialog) {
        auto *form = ExpectDialog<TCreateForm2>(dialog, "create-graph dialog");
        shownOriented = form->CheckBox1->isChecked() && form->CheckBox2->isChecked()
                     && form->TypeGrafTitle->currentIndex() == 2;
        // BitBtn2 accepts the dialog. Accepting the values it was filled with must neither rename
        // the vertices nor raise the question about saving.
        form->BitBtn2->click();
    });
    form_->N93->trigger();
    EXPECT_TRUE(shownOriented);
    EXPECT_EQ(doc_->Orient, kOriented);
    EXPECT_EQ(doc_->Weighted, 1);
    EXPECT_EQ(doc_->VertexName(2), QStringLiteral("Орёл"));
    EXPECT_TRUE(ui_.questions.isEmpty());
}

TEST_F(GraphCommandsTest, GraphPropertiesChangeIsOneUndoStepAndCancelLeavesOneSnapshot)
{
    StartWindow(NewGraph{false, false, 0, QStringLiteral("5")});
    AddVertexAt(50, 50);
    AddVertexAt(150, 50);
    doc_->AddArc(1, 2, false, 1);
    // Also the index of the next snapshot, as positions start at 0: with a count of n before the
    // command, the new entry is At(n).
    const int count = form_->History().Count();
    AnswerModal([](QWidget *dialog) { ExpectDialog<TCreateForm2>(dialog, "create-graph dialog")->BitBtn1->click(); });
    form_->N93->trigger();
    EXPECT_EQ(doc_->Orient, kNonOriented);
    ASSERT_EQ(form_->History().Count(), count + 1) << "Cancel leaves its snapshot";
    // After Cancel the document is unchanged, so the snapshot left behind must equal the present
    // state.
    EXPECT_TRUE(form_->History().At(count)->Equals(*CaptureState(*doc_)));

    AnswerModal([](QWidget *dialog) { AnswerCreateGraph(dialog, NewGraph{true, true, 1, QStringLiteral("C")}); });
    form_->N93->trigger();
    EXPECT_EQ(doc_->Orient, kOriented);
    EXPECT_EQ(doc_->Weighted, 1);
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("C"));
    // Direction, weights and names changed together in one accepted dialog, so a single undo has
    // to bring back all three.
    form_->N100->trigger();
    EXPECT_EQ(doc_->Orient, kNonOriented);
    EXPECT_EQ(doc_->Weighted, 0);
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("5"));

}

TEST_F(GraphCommandsTest, AddVertexPlacesOneEvenWhereTheAreaIsNarrowerThanTwoRadii)
{
    StartWindow();
    // With the radius as large as the whole width, the span from radius to width minus radius has
    // its ends reversed. A vertex must still be placed.
    doc_->SizeGraf = form_->GetDrawWidth();
    form_->N26->trigger();
    ASSERT_EQ(doc_->VertexCount, 1);
    doc_->SizeGraf = 10;
    for (int k = 0; k < 20; ++k)
        form_->N26->trigger();
    // Starts at 2 because vertex 1 was placed under the huge radius. The 20 later ones were added
    // with radius 10 and must keep 10 pixels from both sides.
    for (int v = 2; v <= doc_->VertexCount; ++v) {
        EXPECT_GE(doc_->Vertices[v].X, 10);
        EXPECT_LE(doc_->Vertices[v].X, form_->GetDrawWidth() - 10);
    }
}

TEST_F(GraphCommandsTest, LabelTextAndAddTextMode)
{
    StartWindow();
    form_->N82->trigger();
    EXPECT_TRUE(form_->IsAddingText());
    // Leaves the text mode before the label is added directly, so that the rest of the test runs
    // in the normal state.
    form_->EndAddText();
    doc_->AddLabel(QStringLiteral("old"), 10, 10);
    doc_->SelectedLabel = 1;
    form_->UpdateMenus();
    ASSERT_TRUE(form_->N6->isEnabled());
    ui_.inputAnswers = {QStringLiteral("новый")};
    form_->N6->trigger();
    EXPECT_EQ(doc_->Labels[1].Text.text(), QStringLiteral("новый"));
    // Undo restores the old text, so changing a label has to take its snapshot before the new text
    // is stored.
    form_->N100->trigger();
    EXPECT_EQ(doc_->Labels[1].Text.text(), QStringLiteral("old"));
}

TEST_F(GraphCommandsTest, FreeSpacePopupAddsAVertexWhereItOpenedAndThePathPopupDrawsAnArc)
{
    StartWindow(NewGraph{false, false});
    form_->N39->trigger(); // both pop-ups belong to path-search mode
    const QPoint area(200, 150);
    QTest::mouseClick(form_->DrawingWidget(), Qt::RightButton, {}, area);
    ASSERT_EQ(form_->LastPopup(), form_->PopupFreeSpace);
    form_->PopupFreeSpace->close();
    // The trigger carries no position, so the vertex must land where the right click opened the
    // pop-up, shifted by 4 pixels each way: (200, 150) gives (196, 146).
    form_->N35->trigger();
    ASSERT_EQ(doc_->VertexCount, 1);
    EXPECT_EQ(QPoint(doc_->Vertices[1].X, doc_->Vertices[1].Y), area - QPoint(4, 4));

    // Path-search mode: vertex 1 selected, a right click on vertex 2 opens the path pop-up, whose
    // first item draws the arc 1 -> 2 through the add-arc event at that click.
    AddVertexAt(400, 150);
    // The harness clock moves only when told to, so it is advanced by 100 before each click to
    // keep the clicks apart in time.
    clock_.now += 100;
    QTest::mouseClick(form_->DrawingWidget(), Qt::LeftButton, {}, area - QPoint(4, 4));
    clock_.now += 100;
    QTest::mouseClick(form_->DrawingWidget(), Qt::RightButton, {}, QPoint(400, 150));
    ASSERT_EQ(form_->LastPopup(), form_->PopupMenu1);
    form_->PopupMenu1->close();
    EXPECT_EQ(form_->PopupMenu1->actions().value(0), form_->N59);
    form_->N59->trigger();
    // The graph is not oriented, so finding the arc under either order of its ends is enough.
    EXPECT_TRUE(doc_->HasArc(1, 2) || doc_->HasArc(2, 1));
}

// ---- the matrix windows

TEST_F(GraphCommandsTest, MatrixCellEditsNormaliseMirrorAndApplyWithOneSnapshotPerKeystroke)
{
    StartWindow(NewGraph{false, false});
    for (int k = 0; k < 3; ++k)
        AddVertexAt(50 + 100 * k, 50);
    form_->SetMatrixVisible(true);
    form_->RefreshMatrix();
    QTableView *view = form_->MatrixForm->currentMatrixGrid;
    ASSERT_EQ(view->model()->rowCount(), 3);
    // A diagonal cell would be an arc from a vertex to itself, so it cannot be selected for
    // editing.
    EXPECT_FALSE(view->model()->flags(view->model()->index(1, 1)) & Qt::ItemIsSelectable);

    // View column 1 is the tail 2, row 0 the head 1.
    const QModelIndex cell = view->model()->index(0, 1);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Selecting the present text lets the first accepted key replace it instead of being added to
    // it.
    editor->selectAll();
    // A snapshot raises both the count and the index by one, which is why the single accepted
    // keystroke is expected as before + 2.
    const int before = form_->History().Count() + form_->History().Index();
    // The letter is refused and takes no snapshot. The 7 is accepted but becomes 1, since an
    // unweighted graph has only 0 and 1 in its cells.
    QTest::keyClicks(editor, QStringLiteral("a7"));
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    EXPECT_TRUE(doc_->HasArc(2, 1));
    EXPECT_TRUE(doc_->HasArc(1, 2));
    EXPECT_EQ(view->model()->index(1, 0).data().toString(), QStringLiteral("1")) << "the mirror follows";
    EXPECT_EQ(form_->History().Count() + form_->History().Index(), before + 2) << "one snapshot for the one keystroke taken";

    // Calls the handler directly, past the view that blocks the diagonal. Its indices start at 1,
    // and the cell has to fall back to 0.
    form_->MatrixCellEdited(3, 3, QStringLiteral("5"));
    EXPECT_EQ(form_->MatrixForm->Grid().cell(3, 3), QStringLiteral("0"));
}

TEST_F(GraphCommandsTest, APastedWeightOutOfRangeMarksTheMatrixIncorrect)
{
    StartWindow(NewGraph{true, true});
    AddVertexAt(50, 50);
    AddVertexAt(150, 50);
    form_->RefreshMatrix();
    // Tail 2 and head 1 are given directly, without a cell editor checking single keys. 60000
    // exceeds the limit of 50000, so only the caption changes and no arc appears; the valid 600
    // then restores the caption and creates the arc in that one direction.
    form_->MatrixCellEdited(2, 1, QStringLiteral("60000"));
    EXPECT_EQ(form_->MatrixCaption(), QStringLiteral("Матрица смежности: некорректный формат"));
    EXPECT_FALSE(doc_->HasArc(2, 1));
    form_->MatrixCellEdited(2, 1, QStringLiteral("600"));
    EXPECT_EQ(form_->MatrixCaption(), QStringLiteral("Матрица смежности:"));
    EXPECT_EQ(doc_->Arc(2, 1).Weight, 600);
    EXPECT_FALSE(doc_->HasArc(1, 2));
}

TEST_F(GraphCommandsTest, TheViewItemFollowsTheMatrixWindow)
{
    StartWindow();
    // Fixes the starting state, as the item toggles the window and would hide one that is already
    // open.
    form_->SetMatrixVisible(false);
    form_->N68->trigger();
    EXPECT_TRUE(form_->MatrixForm->isVisible());
    EXPECT_EQ(form_->N68->text(), TranslateKey("Hide_matrix"));
    // Closes the window itself rather than using the menu item, whose text and state must follow
    // all the same.
    form_->MatrixForm->close();
    EXPECT_EQ(form_->N68->text(), TranslateKey("Show_matrix"));
    EXPECT_FALSE(form_->IsMatrixVisible());
}

// How a box or dialog was when it ran: its owner and whether it stays on top.
struct Opened {
    QString kind;
    QWidget *owner = nullptr;
    bool onTop = false;
};

// Builds an answer for one modal dialog. The returned function keeps a reference to the vector,
// which therefore has to outlive it, but its own copy of the follow-up step. The dialog is
// recorded before that step runs, so an outer dialog comes ahead of those opened from it.
std::function<void(QWidget *)> Record(std::vector<Opened> &seen, const std::function<void(QWidget *)> &then = {})
{
    return [&seen, then](QWidget *dialog) {
        seen.push_back({QString::fromLatin1(dialog->metaObject()->className()), dialog->parentWidget(),
                        dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
        if (then)
            then(dialog);
        // Ends the modal loop unless the follow-up step already did; otherwise the call that
        // opened the dialog would not return.
        if (dialog->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
    };
}

TEST_F(GraphCommandsTest, BoxesAndDialogsOpenInFrontOfTheStayOnTopMatrixWindow)
{
    StartWindow();
    AddVertexAt(50, 50);
    form_->SetMatrixVisible(true);
    ASSERT_TRUE(form_->MatrixForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    std::vector<Opened> seen;
    AnswerModal(Record(seen));
    form_->ShowError(QStringLiteral("В матрице смежностей присутствуют не допустимые числа"));
    AnswerModal(Record(seen));
    form_->N61->trigger();
    // A box and the colour dialog opened from the view settings belong to that dialog.
    AnswerModal(Record(seen, [&](QWidget *) {
        // Queued from inside the outer callback, while the view settings are open, so that the box
        // and the colour dialog meet a different owner than the main window.
        AnswerModal(Record(seen));
        form_->ShowWarning(QStringLiteral("x"));
        AnswerModal(Record(seen));
        form_->PickColor(0x0000FF);
    }));
    form_->N103->trigger();
    // Three top-level dialogs and two nested ones. The assertion stops the test before the fixed
    // indices below could run past the end.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].kind, QStringLiteral("QMessageBox"));
    EXPECT_EQ(seen[0].owner, form_.get());
    EXPECT_EQ(seen[1].kind, QStringLiteral("tavmap::TFormTextMatrix"));
    EXPECT_EQ(seen[2].kind, QStringLiteral("tavmap::TViewSettings"));
    EXPECT_EQ(seen[3].kind, QStringLiteral("QMessageBox"));
    EXPECT_EQ(seen[3].owner, form_->ViewSettings);
    EXPECT_EQ(seen[4].kind, QStringLiteral("QColorDialog"));
    EXPECT_EQ(seen[4].owner, form_->ViewSettings);
    for (const Opened &o : seen)
        EXPECT_TRUE(o.onTop) << o.kind.toStdString() << " would open under the matrix window";

    // With the matrix window hidden nothing needs to stay on top.
    form_->SetMatrixVisible(false);
    // The recorders fill the same vector, so it is emptied to make indices 0 and 1 mean the two
    // dialogs that follow.
    seen.clear();
    AnswerModal(Record(seen));
    form_->ShowError(QStringLiteral("x"));
    AnswerModal(Record(seen));
    form_->N103->trigger();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].onTop);
    EXPECT_FALSE(seen[1].onTop);
}

// The plain place is the main window's right edge less half the own width, and its top plus half
// the own height. The result is then moved onto the available area, if there is one.
TEST(MatrixWindowPlace, BesideTheMainWindowAndOnTheScreen)
{
    struct Case {
        const char *what;
        QRect main;
        QSize own;
        QRect available;
        QPoint place;
    };
    const QRect screen(0, 0, 1920, 1040);
    // Maximised: 1920 - 153 = 1767 would end at 2073, so the left becomes 1920 - 306 = 1614. Low
    // window: 900 + 141 = 1041 becomes 1040 - 283 = 757. Left of the screen: -900 + 600 - 153 =
    // -453 becomes 0. For a window larger than the screen, the left and top limits win over the
    // right and bottom ones.
    const Case cases[] = {
        // left = 100 + 677 - 153, top = 50 + 141
        {"room beside", {100, 50, 677, 758}, {306, 283}, screen, {624, 191}},
        {"odd sizes round down", {100, 50, 677, 758}, {307, 285}, screen, {624, 192}},
        {"maximised: pulled back onto the screen", {0, 0, 1920, 1040}, {306, 283}, screen, {1614, 141}},
        {"right edge exactly", {0, 0, 1767, 700}, {306, 283}, screen, {1614, 141}},
        {"low main window: pulled up", {10, 900, 600, 400}, {306, 283}, screen, {457, 757}},
        {"second screen to the right", {1920, 0, 1920, 1080}, {306, 283}, {1920, 0, 1920, 1040}, {3534, 141}},
        {"main window left of the screen", {-900, 10, 600, 400}, {306, 283}, screen, {0, 151}},
        {"larger than the screen: top-left kept", {0, 0, 800, 600}, {900, 700}, {0, 0, 800, 600}, {0, 0}},
        {"no screen known: the plain formula", {0, 0, 1920, 1040}, {306, 283}, QRect(), {1767, 141}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatrixWindowPlace(c.main, c.own, c.available), c.place) << c.what;
}

TEST_F(GraphCommandsTest, TextMatrixDialogAppliesAndStaysOpenAfterOneSnapshot)
{
    StartWindow(NewGraph{true, false});
    AddVertexAt(50, 50);
    // Counted after the vertex is added, so the difference at the end belongs to the dialog alone.
    const int before = form_->History().Count();
    QString shown;
    bool openAfterApply = false;
    AnswerModal([&](QWidget *dialog) {
        auto *form = ExpectDialog<TFormTextMatrix>(dialog, "text matrix dialog");
        shown = form->MemoMatrix->toPlainText();
        // Two rows describe two vertices, so applying also has to add one. The graph is oriented,
        // and both arcs exist because both cells off the diagonal are 1. All of it together costs
        // one snapshot.
        form->MemoMatrix->setPlainText(QStringLiteral("0,1\n1,0"));
        form->Button1->click();
        openAfterApply = form->isVisible();
        form->Button2->click();
    });
    form_->N61->trigger();
    EXPECT_EQ(shown, QStringLiteral("0"));
    EXPECT_TRUE(openAfterApply);
    EXPECT_EQ(doc_->VertexCount, 2);
    EXPECT_TRUE(doc_->HasArc(1, 2));
    EXPECT_TRUE(doc_->HasArc(2, 1));
    EXPECT_EQ(form_->History().Count(), before + 1);
}

} // namespace
} // namespace tavmap::testing
