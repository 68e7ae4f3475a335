// Failure boxes, questions, the input dialogs and the dialog base, answered through the scripted seam.

#include "framework/string_table.h"
#include "framework/windows/file_msg_win.h"
#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

#include <climits>

namespace kest {
namespace {

// Checks the message boxes, the input dialogs and the dialog base without a user. Calls through a
// window are modal, so a test queues its answer in the seam first, makes the call, and then looks
// at the returned code, the variable passed in and the boxes recorded. The dialog classes
// themselves are tested directly, by setting controls and pressing buttons. CaptionId and PromptId
// are string table numbers handed to the input calls.
constexpr int CaptionId = 62;
constexpr int PromptId = 22; // "число файлов"

// The seam is declared before the window, so it is constructed first and destroyed last, and is in
// place for the window's whole life.
class MessagesTest : public ::testing::Test {
protected:
    test::ScriptedInteraction seam;
    TFileMsgWin window{nullptr, QStringLiteral("a.gra")};
};

TEST_F(MessagesTest, AskIntegerKeepsItsContract)
{
    struct Case {
        const char *what;
        std::optional<QString> typed; // nothing: Cancel
        int code;
        int value;
    };
    // The result and the value are separate: typing 13 for the range 1 to 12 gives code 17 and
    // still leaves 13 in the variable. Only Cancel keeps the old value. Numbers beyond int are
    // clamped to INT_MAX, not wrapped.
    const Case cases[] = {
        {"in range", QStringLiteral("7"), 0, 7},
        {"leading blanks, trailing text", QStringLiteral("  12abc"), 0, 12},
        {"above: the value holds what was typed", QStringLiteral("13"), 17, 13},
        {"no digits read as 0", QStringLiteral("abc"), 17, 0},
        {"below", QStringLiteral("-4"), 17, -4},
        {"beyond int", QStringLiteral("99999999999"), 17, INT_MAX},
        {"cancel keeps the value", std::nullopt, -12, 5},
    };
    for (const Case &c : cases) {
        // Starts each case at 5, a value that none of the typed texts gives. The cancelled case
        // types a valid 9, so a dialog that stored its text in spite of Cancel would be noticed.
        int value = 5;
        if (c.typed)
            seam.answerDialog({{FirstEditId, *c.typed}}, IdOk);
        else
            seam.answerDialog({{FirstEditId, QStringLiteral("9")}}, IdCancel);
        EXPECT_EQ(window.AskInteger(CaptionId, PromptId, 1, 12, value, true), c.code) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }
    EXPECT_EQ(seam.unanswered, 0);
}

TEST_F(MessagesTest, AskIntegerShowsRangeAndCurrentValue)
{
    int value = 3;
    QString prompt;
    QString initial;
    // This form of answer gets the open dialog itself, so the texts can be read before OK closes
    // it.
    seam.answerDialog([&](TDlg &dialog) {
        prompt = dialog.controlText(FirstStaticId);
        initial = dialog.controlText(FirstEditId);
        dialog.press(IdOk);
    });
    window.AskInteger(CaptionId, PromptId, 1, 12, value, true);
    EXPECT_EQ(prompt, QStringLiteral("1 .. число файлов .. 12"));
    EXPECT_EQ(initial, QStringLiteral("3"));
    EXPECT_EQ(seam.dialogTemplates.back(), QStringLiteral("ONEINPUT"));
}

TEST_F(MessagesTest, ShowErrorUsesTheStringTable)
{
    window.ShowError(27);
    window.ShowError(12, QStringLiteral("свой"));
    ASSERT_EQ(seam.boxes.size(), 2u);
    EXPECT_EQ(seam.boxes[0].caption, QStringLiteral("хмм ..."));
    EXPECT_FALSE(seam.boxes[0].text.isEmpty()) << "code 27 needs a text of our own";
    // The text for code 27 is string 400 + 27 = 427 of the table. Without a caption of its own the
    // box gets the standard one, as the first check shows.
    EXPECT_EQ(seam.boxes[0].text, LoadString(427));
    EXPECT_EQ(seam.boxes[1].caption, QStringLiteral("свой"));
    EXPECT_EQ(seam.boxes[1].text, QStringLiteral("нельзя сохранить файл"));
}

TEST_F(MessagesTest, AskStringEditsTheBufferInPlace)
{
    QString text = QStringLiteral("старое");
    seam.answerDialog({{FirstEditId, QStringLiteral("новое имя, длиннее предела")}}, IdOk);
    // The size counts a terminator, so 11 leaves room for 10 characters: five letters, a blank,
    // three letters and the comma.
    EXPECT_EQ(window.AskString(CaptionId, PromptId, text, 11), IdOk);
    EXPECT_EQ(text, QStringLiteral("новое имя,")) << "edit limited to buffer size - 1";
    seam.answerDialog({{FirstEditId, QStringLiteral("x")}}, IdCancel);
    EXPECT_EQ(window.AskString(CaptionId, PromptId, text, 11), IdCancel);
    EXPECT_EQ(text, QStringLiteral("новое имя,"));
}

TEST(MessageDialogTest, ButtonsGiveTheirResults)
{
    struct Case {
        const char *templ;
        int button; // 0: Esc
        int result;
    };
    const Case cases[] = {
        {"OKMBOX", IdOk, IdOk}, {"YNMBOX", YesButtonId, IdYes}, {"YNMBOX", NoButtonId, IdNo},
        {"YNMBOX", 0, IdCancel}, {"YNCMBOX", IdCancel, IdCancel},
    };
    for (const Case &c : cases) {
        TMsgDlg dialog(nullptr, QString::fromLatin1(c.templ), QStringLiteral("осторожно!"), QStringLiteral("текст"));
        EXPECT_EQ(dialog.controlText(FirstStaticId), QStringLiteral("текст"));
        // Esc reaches a Qt dialog as reject(). It has to give IdCancel even for the yes/no box, so
        // callers must expect a third result there.
        if (c.button == 0)
            dialog.reject();
        else
            EXPECT_TRUE(dialog.press(c.button));
        EXPECT_EQ(dialog.result(), c.result) << c.templ << " " << c.button;
    }
    TMsgDlg ok(nullptr, QStringLiteral("OKMBOX"), {}, {});
    EXPECT_EQ(ok.control(YesButtonId), nullptr);
}

TEST(DialogPlacementTest, RandomFirstThenWhereTheUserLeftIt)
{
    DialogPosition position;
    {
        TDlg placed(nullptr, QStringLiteral("ONEINPUT"), &position);
        // Without a remembered position the dialog is placed at random in a square of 50 by 50
        // pixels that starts at (480, 300).
        placed.SetupWindow();
        EXPECT_GE(placed.x(), 480);
        EXPECT_LE(placed.x(), 529);
        EXPECT_GE(placed.y(), 300);
        EXPECT_LE(placed.y(), 349);
        // A position unlike any random one, so the second dialog can only have it from the shared
        // DialogPosition.
        placed.move(10, 20);
        placed.press(IdCancel);
    }
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 20);
    TDlg again(nullptr, QStringLiteral("ONEINPUT"), &position);
    again.SetupWindow();
    EXPECT_EQ(again.pos(), QPoint(10, 20));
}

TEST(DialogHideTest, CloseCommandHidesAndRemembers)
{
    TDlg dialog(nullptr, QStringLiteral("NOTES"));
    dialog.show();
    // Closing by this command only hides the dialog, so the same object can be shown again;
    // showing it clears the hidden mark.
    EXPECT_TRUE(dialog.press(CloseCommandId));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.wasHidden());
    dialog.show();
    EXPECT_FALSE(dialog.wasHidden());
}

TEST(GenericDialogsTest, TextsGoBackToTheirBuffersOnlyOnOk)
{
    QString a = QStringLiteral("1"), b = QStringLiteral("2"), c = QStringLiteral("3");
    TGenDlg gen(nullptr, {QStringLiteral("RNDRANGE"), QStringLiteral("диапазон"), {QStringLiteral("от"), QStringLiteral("до")}}, 4,
                {&a, &b});
    EXPECT_EQ(gen.controlText(FirstEditId + 1), QStringLiteral("2"));
    EXPECT_EQ(gen.controlText(FirstStaticId), QStringLiteral("от"));
    gen.setControlText(FirstEditId, QStringLiteral("123456"));
    gen.press(IdCancel);
    EXPECT_EQ(a, QStringLiteral("1"));
    // Cancel left the typed text in the control, so OK on the same dialog now stores it, cut to 4
    // characters. Here the limit is the number of characters itself, not a buffer size with one
    // place for a terminator as in AskString.
    gen.press(IdOk);
    EXPECT_EQ(a, QStringLiteral("1234"));

    TInp2Dlg two(nullptr, QStringLiteral("два"), {}, QStringLiteral("x"), QStringLiteral("y"), &a, &b, 10,
                 QStringLiteral("z"), &c);
    // The template stays TWOINPUT although a third text and buffer are given; the extra field is
    // simply the next edit control after the first two.
    EXPECT_EQ(two.templateName(), QStringLiteral("TWOINPUT"));
    EXPECT_EQ(two.controlText(IdOk), LoadString(42));
    EXPECT_EQ(two.controlText(IdCancel), LoadString(43));
    two.setControlText(FirstEditId + 2, QStringLiteral("третий"));
    two.press(IdOk);
    EXPECT_EQ(c, QStringLiteral("третий"));

    QString cell = QStringLiteral("A");
    TEditDlg edit(nullptr, &cell, 3, nullptr, nullptr, QStringLiteral("EDIT60X12"));
    edit.setControlText(FirstEditId, QStringLiteral("ABCDEF"));
    edit.press(IdOk);
    // The limit 3 is again a plain character count, so three letters remain.
    EXPECT_EQ(cell, QStringLiteral("ABC"));
}

TEST(FileFilterTest, WindowsFiltersMatchBothCases)
{
    // The pattern in the label is replaced by the lower and upper case forms, since file names may
    // be case sensitive where Qt runs. A pattern without letters, such as *.*, stays as it is, and
    // a label without brackets gets them added.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text файлы (*.TXT)|*.txt|")), QStringLiteral("Text файлы (*.txt *.TXT)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Графы (*.GRA)|*.gra|Все файлы (*.*)|*.*|")),
              QStringLiteral("Графы (*.gra *.GRA);;Все файлы (*.*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("graph6|*.g6;*.s6|")), QStringLiteral("graph6 (*.g6 *.G6 *.s6 *.S6)"));
}

} // namespace
} // namespace kest
