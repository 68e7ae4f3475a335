// Undo and redo from the Edit menu, map mode and the map-scale dialog.

#include "support/widget_harness.h"

#include "ui/map_scale_dialog.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace tavmap::testing {
namespace {

using UndoMapTest = WindowTest;

// Types `text` into the scale dialog and presses Apply.
std::function<void(QWidget *)> applyScale(const QString &text)
{
    // The text is captured by value, so the handler can run after the caller's temporary string is
    // gone. ASSERT_NE needs a function returning void, which this lambda is.
    return [text](QWidget *dialog) {
        auto *form = qobject_cast<TForm5 *>(dialog);
        ASSERT_NE(form, nullptr);
        form->Edit1->setText(text);
        form->Button2->click();
    };
}

TEST_F(UndoMapTest, ScaleChangeIsUndone)
{
    // The second flag makes the graph weighted, and map mode is refused without it.
    StartWindow(NewGraph{false, true});
    ASSERT_EQ(doc_->ZoomMap, 10);
    EXPECT_EQ(form_->N101->text(), QStringLiteral("Настроить масштаб: 10"));
    QString shown;
    // The handler is set up before the trigger because the dialog is modal: the trigger comes back
    // only once something has closed it.
    AnswerModal([&](QWidget *dialog) {
        shown = qobject_cast<TForm5 *>(dialog)->Edit1->text();
        applyScale(QStringLiteral("25"))(dialog);
    });
    form_->N101->trigger();
    EXPECT_EQ(shown, QStringLiteral("10"));
    EXPECT_EQ(doc_->ZoomMap, 25);
    EXPECT_EQ(form_->N101->text(), QStringLiteral("Настроить масштаб: 25"));

    // N101's caption carries the scale, so undo has to put back both the number and the menu text:
    // 10, then 25, then 10 again.
    form_->N100->trigger();
    EXPECT_EQ(doc_->ZoomMap, 10);
    EXPECT_EQ(form_->N101->text(), QStringLiteral("Настроить масштаб: 10"));
}

TEST_F(UndoMapTest, ScaleTextsOtherThanIntegers)
{
    struct Case {
        QString typed;
        int scale;
    };
    // Text that is no number leaves the 10 in place. Zero and negative values are taken without a
    // range check, and a leading $ marks hexadecimal, so "$10" gives 1 * 16 + 0 = 16.
    const Case cases[] = {{QStringLiteral("abc"), 10}, {QStringLiteral("0"), 0}, {QStringLiteral("-7"), -7},
                          {QStringLiteral("$10"), 16}};
    StartWindow(NewGraph{false, true});
    for (const Case &c : cases) {
        // Each case starts from 10 again, so a rejected text can't pass or fail on the scale left
        // by the case before it.
        doc_->ZoomMap = 10;
        AnswerModal(applyScale(c.typed));
        form_->N101->trigger();
        EXPECT_EQ(doc_->ZoomMap, c.scale) << c.typed.toStdString();
        EXPECT_FALSE(form_->Form5->isVisible());
    }
    // Even "abc" is dropped silently: the dialog closes and no message is shown.
    EXPECT_TRUE(ui_.errors.isEmpty());
}

TEST_F(UndoMapTest, CancelKeepsTheScale)
{
    StartWindow(NewGraph{false, true});
    AnswerModal([](QWidget *dialog) {
        auto *form = qobject_cast<TForm5 *>(dialog);
        form->Edit1->setText(QStringLiteral("99"));
        form->Button1->click();
    });
    form_->N101->trigger();
    EXPECT_EQ(doc_->ZoomMap, 10);
}

TEST_F(UndoMapTest, ThreeVerticesUndoTwiceRedoOnce)
{
    StartWindow();
    // The clicks land 40, 90 and 140 pixels right of the drawing area's corner, far enough apart
    // that each adds its own vertex. The count then goes 3, 2, 1 by two undos and back to 2 by one
    // redo.
    for (int k = 0; k < 3; ++k)
        form_->FormDblClick(form_->GetDrawArea().topLeft() + QPoint(40 + 50 * k, 40));
    ASSERT_EQ(doc_->VertexCount, 3);
    form_->N100->trigger();
    form_->N100->trigger();
    EXPECT_EQ(doc_->VertexCount, 1);
    form_->N102->trigger();
    EXPECT_EQ(doc_->VertexCount, 2);
}

TEST_F(UndoMapTest, MapModeIsRefusedOnAnUnweightedGraph)
{
    StartWindow();
    form_->N78->trigger();
    EXPECT_EQ(ui_.errors, QStringList{QStringLiteral("Только нагруженные графы поддерживают режим карты")});
    EXPECT_EQ(doc_->MapMode, 0);
    // Triggering a checkable action can tick it by itself, so a refusal must also move the tick
    // back to N79.
    EXPECT_TRUE(form_->N79->isChecked());
    EXPECT_FALSE(form_->N78->isChecked());
}

TEST_F(UndoMapTest, UndoRefreshesTheMapModeCheck)
{
    StartWindow(NewGraph{false, true});
    form_->N78->trigger();
    ASSERT_EQ(doc_->MapMode, 1);
    ASSERT_TRUE(form_->N78->isChecked());

    // Undo and redo change the mode behind the menu's back, so the ticks have to be set again from
    // the document after each.
    form_->N100->trigger();
    EXPECT_EQ(doc_->MapMode, 0);
    EXPECT_TRUE(form_->N79->isChecked());
    form_->N102->trigger();
    EXPECT_EQ(doc_->MapMode, 1);
    EXPECT_TRUE(form_->N78->isChecked());
    EXPECT_TRUE(ui_.errors.isEmpty()) << "a refresh, not the setter with its message";
}

TEST_F(UndoMapTest, MapModeAtCreateFollowsTheDocument)
{
    StartWindow(NewGraph{false, true});
    form_->N78->trigger();
    ASSERT_TRUE(form_->N78->isChecked());
    ui_.yesNoAnswers = {true};
    AnswerModal([](QWidget *dialog) { AnswerCreateGraph(dialog, NewGraph{false, false}); });
    form_->N2->trigger();
    // The document is asked from the window again, as creating a graph may have replaced the one
    // known before.
    EXPECT_EQ(form_->Document()->MapMode, 0);
    EXPECT_TRUE(form_->N79->isChecked());
}

TEST_F(UndoMapTest, MouseModeItemsSetTheDocumentsMode)
{
    StartWindow();
    // Mode 1 belongs to N39 and mode 0 to N38; the test goes from 1 to 0 and back.
    EXPECT_EQ(doc_->MouseMode, 1) << "path search is checked at start";
    form_->N38->trigger();
    EXPECT_EQ(doc_->MouseMode, 0);
    EXPECT_TRUE(form_->N38->isChecked());
    form_->N39->trigger();
    EXPECT_EQ(doc_->MouseMode, 1);
}

} // namespace
} // namespace tavmap::testing
