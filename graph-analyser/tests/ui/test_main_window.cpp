// The main window driven as a user would: start-up, Graph > Create, picture copies, mouse routing,
// double clicks and the Delete key.

#include "support/widget_harness.h"

#include "model/graph_limits.h"
#include "model/history.h"
#include "model/translation.h"
#include "ui/create_graph_dialog.h"
#include "ui/drawing_area.h"
#include "ui/opinion_form.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace tavmap::testing {
namespace {

using MainWindowTest = WindowTest;

// The area's point as the window sees it.
QPoint windowPoint(TForm1 &form, QPoint area)
{
    // GetDrawArea() is in window coordinates. The Route calls and FormDblClick take this sum,
    // while QTest events sent to DrawingWidget() take the bare area point.
    return form.GetDrawArea().topLeft() + area;
}

// True when some pixel of the rectangle is not white.
bool HasInk(const QImage &picture, const QRect &rect)
{
    // Both bounds are inclusive, as QRect defines right() and bottom(): QRect(50, 60, 21, 21)
    // covers x 50 to 70 and y 60 to 80. Points outside the picture are skipped, so an empty
    // picture has no ink.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (picture.valid(x, y) && picture.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST_F(MainWindowTest, StartUpDialogHasNoCancelAndCannotBeLeftBeforeCreate)
{
    // The window is built but not yet shown, so that the answer below is in place before show()
    // brings up the start-up dialog.
    form_ = std::make_unique<TForm1>();
    // Both flags start at the value that fails the test, so a handler that never ran cannot pass
    // for a good result.
    bool cancelShown = true;
    bool stayedOpen = false;
    AnswerModal([&](QWidget *dialog) {
        auto *create = qobject_cast<TCreateForm2 *>(dialog);
        ASSERT_NE(create, nullptr);
        cancelShown = create->BitBtn1->isVisible();
        // Three ways out are tried in turn: reject, close and Escape. The events are then
        // processed so that a delayed closing would show in isVisible().
        create->reject();
        create->close();
        QTest::keyClick(create, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stayedOpen = create->isVisible();
        // The dialog is modal, so it must be answered in the end for the start-up to go on.
        AnswerCreateGraph(dialog, NewGraph{true, true});
    });
    form_->show();
    QCoreApplication::processEvents();

    EXPECT_FALSE(cancelShown);
    EXPECT_TRUE(stayedOpen);
    ASSERT_NE(form_->Document(), nullptr);
    EXPECT_EQ(form_->Document()->Orient, kOriented);
    EXPECT_EQ(form_->Document()->Weighted, 1);
    // The dialog is closed by now, so isVisible() would be false for its button in any case.
    // isHidden() tells only whether the button itself was hidden.
    EXPECT_FALSE(form_->CreateForm2->BitBtn1->isHidden()) << "Cancel is back for later uses";
    EXPECT_TRUE(form_->N10->isEnabled()) << "the algorithms menu opens with the first graph";
}

TEST_F(MainWindowTest, FirstGraphCanBeUndoneToTheEmptyStateAndRedone)
{
    // Oriented and weighted both differ from the empty state, so undo and redo each change
    // something the checks can see.
    StartWindow(NewGraph{true, true});
    EXPECT_TRUE(form_->N100->isEnabled());
    EXPECT_FALSE(form_->N102->isEnabled());

    form_->N100->trigger();
    EXPECT_EQ(doc_->Orient, kNonOriented);
    EXPECT_EQ(doc_->Weighted, 0);
    EXPECT_EQ(doc_->VertexCount, 0);
    EXPECT_TRUE(form_->N102->isEnabled());

    form_->N102->trigger();
    EXPECT_EQ(doc_->Orient, kOriented);
    EXPECT_EQ(doc_->Weighted, 1);
}

TEST_F(MainWindowTest, CreateAnsweredNoChangesNothing)
{
    StartWindow();
    const int snapshots = form_->History().Count();
    // No dialog answer is prepared here: the No has to end the command before the creation dialog
    // opens.
    ui_.yesNoAnswers = {false};
    form_->N2->trigger();
    // Comparing the whole list also checks that the question was asked once. The break inside the
    // text is a lone carriage return.
    EXPECT_EQ(ui_.questions, QStringList{QStringLiteral("При создании нового графа вы потеряете старый!!!\rПродолжить?")});
    // This compares pointers: the document object itself must be the one from before the command.
    EXPECT_EQ(form_->Document(), doc_);
    EXPECT_EQ(form_->History().Count(), snapshots);
}

TEST_F(MainWindowTest, CreateConfirmedThenCancelledKeepsTheGraphAndOneMoreSnapshot)
{
    StartWindow(NewGraph{true, false});
    // One vertex tells the old graph from a newly created one, which would have none.
    AddVertexAt(50, 50);
    const int snapshots = form_->History().Count();
    ui_.yesNoAnswers = {true};
    bool cancelShown = false;
    AnswerModal([&](QWidget *dialog) {
        auto *create = qobject_cast<TCreateForm2 *>(dialog);
        ASSERT_NE(create, nullptr);
        cancelShown = create->BitBtn1->isVisible();
        create->BitBtn1->click();
    });
    form_->N2->trigger();
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(form_->Document(), doc_);
    EXPECT_EQ(doc_->VertexCount, 1);
    // The confirmed command costs one snapshot even though the dialog was then cancelled and the
    // graph stayed as it was.
    EXPECT_EQ(form_->History().Count(), snapshots + 1);
}

TEST_F(MainWindowTest, OpinionFormOnTheFourthRunOnly)
{
    Settings settings;
    // The start itself steps the counter, so a stored 3 makes this the fourth run.
    settings.countRun = 3;
    WriteSettings(settings);
    form_ = std::make_unique<TForm1>();
    int opinions = 0;
    // Counts and closes the opinion form whenever it shows, inside any modal loop.
    QTimer watch;
    // A zero interval fires on each pass of the running event loop. The form is rejected as soon
    // as it is seen, so one showing counts once.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (form_->mindProgram->isVisible()) {
            ++opinions;
            form_->mindProgram->reject();
        }
    });
    // The timer must run before show(), because the form may appear while the start-up is still
    // inside show() or its modal dialog.
    watch.start();
    AnswerModal([](QWidget *dialog) { AnswerCreateGraph(dialog, {}); });
    form_->show();
    QCoreApplication::processEvents();
    ASSERT_NE(form_->Document(), nullptr);
    EXPECT_EQ(opinions, 1);
    EXPECT_EQ(form_->Document()->CountRun, 4);
    // The file already holds 4 while the program is still running, so the count does not wait for
    // a normal exit.
    EXPECT_EQ(LoadSettingsFile(SettingsFile(), {}).countRun, 4);

    // A second graph in the same run must not bring the form back, although the counter still
    // reads 4. The timer is still watching.
    ui_.yesNoAnswers = {true};
    AnswerModal([](QWidget *dialog) { AnswerCreateGraph(dialog, {}); });
    form_->N2->trigger();
    EXPECT_EQ(opinions, 1);
}

TEST_F(MainWindowTest, MovesWithin25MsAreDroppedAndTheDeferredCopyShowsTheLastPicture)
{
    StartWindow();
    AddVertexAt(100, 100);
    form_->PaintBitmap(form_->Picture(), true);

    // Times count from the copy above: press at 100 ms, move at 110 (dropped, 10 ms after the
    // press's copy), move at 130 (taken, 30 ms after it), release at 135, flush at 160. The clock
    // is stepped by hand, so real time plays no part.
    clock_.now += 100;
    form_->RouteMouseDown(windowPoint(*form_, {100, 100}), Qt::LeftButton);
    ASSERT_EQ(doc_->SelectedVertex, 1);

    clock_.now += 10;
    form_->RouteMouseMove(windowPoint(*form_, {150, 100}));
    EXPECT_EQ(doc_->Vertices[1].X, 100) << "a move 10 ms after a copy is not processed";

    clock_.now += 20;
    form_->RouteMouseMove(windowPoint(*form_, {150, 120}));
    EXPECT_EQ(doc_->Vertices[1].X, 150);
    EXPECT_EQ(doc_->Vertices[1].Y, 120);

    // The release lands 5 ms after the move's copy: its picture waits for the deferred copy.
    clock_.now += 5;
    // Counted after the moves and just before the release, so the extra snapshot can only come
    // from the release.
    const int snapshots = form_->History().Count();
    form_->RouteMouseUp(windowPoint(*form_, {150, 120}), Qt::LeftButton);
    EXPECT_EQ(form_->History().Count(), snapshots + 1) << "a release after movement takes one snapshot";
    EXPECT_TRUE(form_->HasDeferredCopy());

    clock_.now += 25;
    // The flush is called directly instead of waiting for a timer. By now 30 ms have passed since
    // the move's copy.
    form_->FlushDeferredCopy();
    EXPECT_FALSE(form_->HasDeferredCopy());
    EXPECT_EQ(form_->DrawingWidget()->ShownPicture(), form_->Picture());
}

TEST_F(MainWindowTest, DoubleClickRightAfterAPressShowsTheNewVertexByTheDeferredCopy)
{
    StartWindow();
    clock_.now += 100;
    const QPoint at = windowPoint(*form_, {60, 70});
    form_->RouteMouseDown(at, Qt::LeftButton);
    // Only 3 ms after the press, within the 25 ms interval, so the double click's picture has to
    // wait.
    clock_.now += 3;
    form_->FormDblClick(at);
    ASSERT_EQ(doc_->VertexCount, 1);
    ASSERT_TRUE(form_->HasDeferredCopy());
    // A square of 21 pixels centred on the new vertex: x 60 and y 70, with 10 pixels to each side.
    const QRect vertex(50, 60, 21, 21);
    // The vertex is in the document but not yet on screen. Without this check, the ink found later
    // could have been there before the flush.
    EXPECT_FALSE(HasInk(form_->DrawingWidget()->ShownPicture(), vertex));
    clock_.now += 30;
    form_->FlushDeferredCopy();
    EXPECT_TRUE(HasInk(form_->DrawingWidget()->ShownPicture(), vertex)) << "the new vertex is on screen";
}

TEST_F(MainWindowTest, PaintEventsShowTheLastPictureAndResizingRendersANewOne)
{
    StartWindow();
    // A picture only an algorithm draws survives every paint event.
    QImage marked(form_->GetDrawWidth(), form_->GetDrawHeight(), QImage::Format_RGB32);
    marked.fill(Qt::red);
    form_->PaintBitmap(marked, true);
    // repaint() runs the paint event at once. ShownPicture() then shows that the stored picture
    // was kept, and grab() that the widget really painted it.
    form_->DrawingWidget()->repaint();
    EXPECT_EQ(form_->DrawingWidget()->ShownPicture(), marked);
    EXPECT_EQ(form_->DrawingWidget()->grab().toImage().pixelColor(5, 5), QColor(Qt::red));

    AddVertexAt(60, 60);
    // Moves past the copy interval, so the resize is not held back by an earlier copy. The flush
    // below covers a picture that was deferred all the same.
    clock_.now += 100;
    form_->resize(form_->width() + 40, form_->height());
    QCoreApplication::processEvents();
    form_->FlushDeferredCopy();
    const QImage &shown = form_->DrawingWidget()->ShownPicture();
    EXPECT_EQ(shown.width(), form_->GetDrawWidth());
    // White at a point that was red proves that the marked picture was replaced and not just
    // stretched to the new width.
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_TRUE(HasInk(shown, QRect(50, 50, 21, 21)));
}

TEST_F(MainWindowTest, MiddleButtonSendsNothingButRecomputesTheMenus)
{
    StartWindow();
    AddVertexAt(100, 100);
    // The selection is held twice, as the document's index and as the vertex's own flag, so a
    // selection made by hand sets both.
    doc_->SelectedVertex = 1;
    doc_->Vertices[1].Selected = 1;
    // Undo is switched off by hand although there are steps to undo. Only a recomputation of the
    // menus can turn it on again.
    form_->N100->setEnabled(false);
    clock_.now += 100;
    QTest::mousePress(form_->DrawingWidget(), Qt::MiddleButton, {}, QPoint(300, 200));
    EXPECT_EQ(doc_->SelectedVertex, 1) << "a left press would have cleared the selection";
    EXPECT_EQ(doc_->ButtonDown, 0);
    EXPECT_TRUE(form_->N100->isEnabled());
    QTest::mouseRelease(form_->DrawingWidget(), Qt::MiddleButton, {}, QPoint(300, 200));
}

TEST_F(MainWindowTest, PressOutsideTheCanvasOnlyStoresTheClickPoint)
{
    StartWindow();
    AddVertexAt(100, 100);
    doc_->SelectedVertex = 1;
    // The point lies left of and above the widget, yet the event is delivered to it. The stored
    // click point keeps the negative offset, and the selection shows that the document did not get
    // the press.
    QTest::mousePress(form_->DrawingWidget(), Qt::LeftButton, {}, QPoint(-5, -7));
    EXPECT_EQ(form_->LastClickPoint(), windowPoint(*form_, {-5, -7}));
    EXPECT_EQ(doc_->SelectedVertex, 1);
    EXPECT_EQ(doc_->ButtonDown, 0);
    QTest::mouseRelease(form_->DrawingWidget(), Qt::LeftButton, {}, QPoint(-5, -7));
}

TEST_F(MainWindowTest, PanningByDraggingEmptySpaceScrollsTwiceTheDistance)
{
    StartWindow();
    // The extent is set by hand to 500 pixels more than the view, so UpdateScrollBars() must
    // follow to give the bar its range.
    doc_->ExtentX = form_->GetDrawWidth() + 500;
    form_->UpdateScrollBars();
    ASSERT_TRUE(form_->ScrollBar1->isEnabled());
    clock_.now += 100;
    form_->RouteMouseDown(windowPoint(*form_, {200, 100}), Qt::LeftButton);
    clock_.now += 100;
    // The drag goes 10 pixels left, so the view scrolls 20 to the right. The bar and the document
    // must agree on the value.
    form_->RouteMouseMove(windowPoint(*form_, {190, 100}));
    EXPECT_EQ(form_->ScrollBar1->value(), 20);
    EXPECT_EQ(doc_->ScrollX, 20);
}

TEST_F(MainWindowTest, DoubleClickOnAScrolledViewPutsTheVertexUnderTheCursor)
{
    StartWindow();
    doc_->ExtentX = form_->GetDrawWidth() + 400;
    doc_->ExtentY = form_->GetDrawHeight() + 300;
    form_->UpdateScrollBars();
    form_->SetScrollX(120);
    form_->SetScrollY(45);
    ASSERT_EQ(doc_->ScrollX, 120);
    // The cursor is at (30, 40) in the view, and the scroll offset (120, 45) is added to it, which
    // gives the vertex at (150, 85).
    QTest::mouseDClick(form_->DrawingWidget(), Qt::LeftButton, {}, QPoint(30, 40));
    ASSERT_EQ(doc_->VertexCount, 1);
    EXPECT_EQ(doc_->Vertices[1].X, 150);
    EXPECT_EQ(doc_->Vertices[1].Y, 85);
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("1"));
    EXPECT_EQ(form_->MatrixCaption(), QStringLiteral("Матрица смежности:"));
}

TEST_F(MainWindowTest, TypedNamingWithTheNameBoxCancelledNamesTheVertexA)
{
    // The third field set to 2 turns on typed names. No answer is queued for the name box, which
    // stands for cancelling it.
    StartWindow(NewGraph{false, false, 2});
    form_->FormDblClick(windowPoint(*form_, {40, 40}));
    ASSERT_EQ(doc_->VertexCount, 1);
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("A"));
    EXPECT_EQ(ui_.prompts, QStringList{QStringLiteral("Введите название вершины:")});
}

TEST_F(MainWindowTest, The256thVertexIsRefused)
{
    StartWindow();
    // The vertices go straight into the document, one pixel apart, so filling it needs no mouse
    // events.
    for (int k = 0; k < kMaxVertices; ++k)
        ASSERT_TRUE(doc_->AddVertex(20 + k, 20, QString(), doc_->FindFreeTitleSlot(), 10));
    // Taken after the filling, so it shows that the refused vertex leaves no snapshot behind.
    const int snapshots = form_->History().Count();
    form_->FormDblClick(windowPoint(*form_, {40, 40}));
    EXPECT_EQ(doc_->VertexCount, kMaxVertices);
    EXPECT_EQ(ui_.errors,
              QStringList{QStringLiteral("Данная версия программы не поддерживает большее количество вершин")});
    EXPECT_EQ(form_->History().Count(), snapshots);
}

TEST_F(MainWindowTest, DeleteKeyDeletesTheSelectedVertexAndUndoBringsItBack)
{
    StartWindow();
    form_->FormDblClick(windowPoint(*form_, {50, 60}));
    form_->FormDblClick(windowPoint(*form_, {150, 60}));
    clock_.now += 100;
    QTest::mouseClick(form_->DrawingWidget(), Qt::LeftButton, {}, QPoint(50, 60));
    ASSERT_EQ(doc_->SelectedVertex, 1);

    // Qt matches window shortcuts only in the active window, so the form is made active before the
    // keys are sent.
    QApplication::setActiveWindow(form_.get());
    QTest::keyClick(form_.get(), Qt::Key_Delete);
    ASSERT_EQ(doc_->VertexCount, 1);
    // The vertices are numbered from 1 without gaps: once the first is gone, the one at x 150
    // moves down to number 1.
    EXPECT_EQ(doc_->Vertices[1].X, 150);

    QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(doc_->VertexCount, 2);
    // Undo restores the old numbering too: the vertex is number 1 again and is not added at the
    // end.
    EXPECT_EQ(doc_->Vertices[1].X, 50);
}

TEST_F(MainWindowTest, AboutProgramLabelShowsTheDeveloperLines)
{
    StartWindow();
    form_->BeginAddText();
    // This exact label text is what brings up the lines. It is queued as the answer to the box
    // that the press below opens.
    ui_.inputAnswers = {QStringLiteral("AboutProgramPlease")};
    clock_.now += 100;
    form_->RouteMouseDown(windowPoint(*form_, {300, 300}), Qt::LeftButton);
    EXPECT_FALSE(form_->IsAddingText());
    ASSERT_EQ(doc_->LabelCount, 1);
    // Six lines of black text at the left edge, 16 px apart, over the white picture.
    const QImage &picture = form_->Picture();
    // Band k covers y from 16k to 16k + 15, so the six bands end at y 95. Only pure black counts
    // as ink, and EXPECT lets all the missing lines be reported.
    for (int line = 0; line < 6; ++line) {
        bool ink = false;
        for (int x = 0; x < 60 && !ink; ++x)
            for (int y = line * 16; y < line * 16 + 16 && !ink; ++y)
                ink = picture.pixelColor(x, y) == QColor(Qt::black);
        EXPECT_TRUE(ink) << "line " << line;
    }
}

TEST_F(MainWindowTest, RightPressDrawsAnArcInConstructorModeAndOpensPopUpsInPathMode)
{
    StartWindow();
    form_->FormDblClick(windowPoint(*form_, {50, 60}));
    form_->FormDblClick(windowPoint(*form_, {200, 60}));
    clock_.now += 100;
    // Selects vertex 1, which becomes the start of the arc drawn by the right press.
    QTest::mouseClick(form_->DrawingWidget(), Qt::LeftButton, {}, QPoint(50, 60));

    form_->N38->trigger();
    QTest::mouseClick(form_->DrawingWidget(), Qt::RightButton, {}, QPoint(200, 60));
    EXPECT_TRUE(doc_->HasArc(1, 2));
    EXPECT_EQ(form_->LastPopup(), nullptr);

    form_->N39->trigger();
    // The same press on the same vertex now opens the vertex menu and records vertex 2 as the
    // finish, instead of drawing an arc.
    QTest::mouseClick(form_->DrawingWidget(), Qt::RightButton, {}, QPoint(200, 60));
    EXPECT_EQ(form_->LastPopup(), form_->PopupMenu1);
    EXPECT_EQ(doc_->FinishVertex, 2);
    // The menu is closed again so that an open pop-up does not take the next press.
    form_->PopupMenu1->hide();

    // Free space opens the other menu and must also clear the finish vertex, from 2 back to -1.
    QTest::mouseClick(form_->DrawingWidget(), Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_EQ(form_->LastPopup(), form_->PopupFreeSpace);
    EXPECT_EQ(doc_->FinishVertex, -1);
    form_->PopupFreeSpace->hide();
}

TEST_F(MainWindowTest, LanguageChangeRecaptionsTheWindowAndItsDialogs)
{
    StartWindow(NewGraph{false, true});
    // The translator is shared by the tests of this process. The destructor restores the language
    // even if an ASSERT added here leaves the test early.
    struct Restore {
        ~Restore() { Translator().ResetLanguage(); }
    } restore;
    Translator().LoadLanguage(QString::fromLatin1(kEnglishLanguageFile));
    EXPECT_EQ(form_->N2->text(), QStringLiteral("Create..."));
    EXPECT_EQ(form_->N100->text(), QStringLiteral("Undo"));
    // The current scale is part of the caption, so a language change has to put the value back
    // after the translated text.
    EXPECT_EQ(form_->N101->text(), QStringLiteral("Set the scale: 10"));
    EXPECT_EQ(form_->CreateForm2->windowTitle(), QStringLiteral("Create a graph"));
    Translator().ResetLanguage();
    EXPECT_EQ(form_->N100->text(), QStringLiteral("Отмена"));
}

TEST_F(MainWindowTest, ExitStepsTheRunCounterAndWritesTheSettings)
{
    StartWindow();
    form_->SetMatrixVisible(true);
    // Compared relative to this value, because the start of the window steps the counter as well.
    const int runs = doc_->CountRun;
    form_->N28->trigger();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(doc_->CountRun, runs + 1);
    EXPECT_EQ(doc_->MatrixShown, 1);
    // Read back from the file, since the document's fields alone would not show that anything was
    // written.
    const Settings written = LoadSettingsFile(SettingsFile(), {});
    EXPECT_EQ(written.countRun, runs + 1);
    EXPECT_EQ(written.showMatrixWindow, 1);
    // The settings lie in the test's own folder, so a run leaves the user's settings alone.
    EXPECT_TRUE(SettingsFile().startsWith(dir_.path()));
}

} // namespace
} // namespace tavmap::testing
