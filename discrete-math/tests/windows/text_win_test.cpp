// Text, notes and help windows: Windows-1251 files with their NUL, the 64000-character limit, search,
// the minus sign and printing a text.

#include "framework/string_table.h"
#include "framework/windows/print_device.h"
#include "framework/windows/text_win.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topic_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kest {
namespace {

using test::ReadAll;
using test::WriteAll;

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Loads the file the way a window does at start, through initialFileName and
    // OpenInitialDocument, so no file dialog has to be answered. A load code other than 0 fails
    // the test, but the window is still returned.
    std::unique_ptr<TPreTextWin> openText(const QString &path)
    {
        auto w = std::make_unique<TPreTextWin>(nullptr, QStringLiteral("текст"), QStringLiteral("x.txt"), QString(), 4);
        w->initialFileName = path;
        EXPECT_EQ(w->OpenInitialDocument(), 0);
        return w;
    }
    // Hands the text to the constructor, so no file is read and the window's contents do not
    // depend on the disk.
    std::unique_ptr<TPreTextWin> withText(const QString &text)
    {
        auto w = std::make_unique<TPreTextWin>(nullptr, QStringLiteral("текст"), QStringLiteral("x.txt"), text, 4);
        return w;
    }
    void find(TPreTextWin &w, const QString &answer)
    {
        // The answer has to be queued first, because the Find command asks for it while
        // FireCommand is still running.
        seam.answerDialog({{FirstEditId, answer}}, IdOk);
        test::FireCommand(w, Cmd::Find);
    }

    QTemporaryDir dir;
    test::ScriptedInteraction seam;
};

// The file holds one byte per character, so 70000 bytes are 6000 characters over the limit. The
// tail is dropped from both the stored text and the editor, and this cut must not mark the
// document as modified.
TEST_F(TextWindowTest, LongFileShowsItsFirst64000Characters)
{
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    WriteAll(path, QByteArray(70000, 'a'));
    auto w = openText(path);
    EXPECT_EQ(w->text().size(), MaxTextChars);
    EXPECT_EQ(w->editor()->toPlainText().size(), MaxTextChars);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("long"));
    EXPECT_FALSE(w->isModified());
}

TEST_F(TextWindowTest, SavedTextEndsWithNulAndCyrillicRoundTripsByteForByte)
{
    const QString source = QStringLiteral("Привет, мир\r\nвторая строка – тире\r\nёЁ");
    const QByteArray bytes = EncodeCp1251(source);
    // Shows that each character of the sample exists in Windows-1251. Without this, a character
    // lost in encoding would make the later byte comparison pass or fail for the wrong reason.
    ASSERT_EQ(DecodeCp1251(bytes), source);
    const QString path = dir.filePath(QStringLiteral("ru.txt"));
    WriteAll(path, bytes);
    auto w = openText(path);
    EXPECT_EQ(w->text(), source);
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    seam.answerSave(copy);
    test::FireCommand(*w, Cmd::SaveAs);
    // The saved file is the source bytes plus exactly one NUL, so line ends, the dash and both
    // forms of ё must come through unchanged.
    EXPECT_EQ(ReadAll(copy), bytes + QByteArray(1, '\0'));

    // Reading stops at the NUL: the saved file reads back as the same text.
    auto again = openText(copy);
    EXPECT_EQ(again->text(), source);
}

// Goes through the Open command instead of openText, since the failure has to reach the user as a
// single message box with the text for code 11.
TEST_F(TextWindowTest, UnreadableFileGives11)
{
    auto w = withText({});
    seam.answerOpen(dir.filePath(QStringLiteral("missing.txt")));
    test::FireCommand(*w, Cmd::Open);
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], FailureText(11));
}

// The text starts two characters below the limit, so a paste of four keeps its first two: "abcd"
// becomes "ab" and the text ends with "xab". A paste is cut to fit, not refused as a whole.
TEST_F(TextWindowTest, EditsStopAt64000Characters)
{
    auto w = withText(QString(MaxTextChars - 2, QChar(u'x')));
    // Paste inserts at the caret, so the caret must be at the end for the "xab" check to hold.
    w->editor()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("abcd"));
    test::FireCommand(*w, Cmd::Paste);
    EXPECT_EQ(w->editor()->toPlainText().size(), MaxTextChars);
    EXPECT_TRUE(w->editor()->toPlainText().endsWith(QStringLiteral("xab")));
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(w->editor()->room(), 0);
    // With no room left, typed keys must be dropped too; the limit covers typing as well as the
    // clipboard.
    QTest::keyClicks(w->editor(), QStringLiteral("zz"));
    EXPECT_EQ(w->editor()->toPlainText().size(), MaxTextChars);
}

TEST_F(TextWindowTest, SearchTable)
{
    struct Case {
        const char *name;
        QString text;
        int caret;          // -1: after "Вернуться к началу"
        QString search;
        int found;          // selection start, or -1 (code 2)
    };
    // The positions count from 0. In "Привет аБВ" the six letters and the space take 0 to 6, so
    // the match starts at 7. The first three rows guard the edges: a match that ends with the
    // text, one that starts at 0, and one that does both.
    const Case cases[] = {
        {"match ending at the end, from the caret", QStringLiteral("xx abc"), 3, QStringLiteral("abc"), 3},
        {"at 0 after going to the top", QStringLiteral("abc def abc"), -1, QStringLiteral("abc"), 0},
        {"text equal to the search text", QStringLiteral("abc"), -1, QStringLiteral("abc"), 0},
        {"case folded Cyrillic", QStringLiteral("Привет аБВ"), -1, QStringLiteral("Абв"), 7},
        {"absent", QStringLiteral("abc"), -1, QStringLiteral("zzz"), -1},
        {"longer than the text", QStringLiteral("ab"), -1, QStringLiteral("abc"), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes pile up across rows, so they are cleared here to let each row count
        // its own messages.
        seam.boxes.clear();
        auto w = withText(c.text);
        // Each row starts from the top; a row with a caret of 0 or more then moves on from there.
        test::FireCommand(*w, Cmd::GoTop);
        if (c.caret >= 0) {
            QTextCursor cursor = w->editor()->textCursor();
            cursor.setPosition(c.caret);
            w->editor()->setTextCursor(cursor);
        }
        find(*w, c.search);
        const QTextCursor cursor = w->editor()->textCursor();
        if (c.found >= 0) {
            EXPECT_TRUE(seam.failureTexts().empty());
            EXPECT_EQ(cursor.selectionStart(), c.found);
            EXPECT_EQ(cursor.selectionEnd(), c.found + c.search.size());
        } else {
            ASSERT_EQ(seam.failureTexts().size(), 1u);
            EXPECT_EQ(seam.failureTexts()[0], FailureText(2));
            // The rows without a match searched from the top, so the caret must still be at 0 and
            // the next search is set to start over.
            EXPECT_EQ(cursor.position(), 0);
            EXPECT_TRUE(w->searchRestart);
        }
        EXPECT_EQ(w->searchText, c.search);
    }

    seam.boxes.clear();
    // An empty search text is refused with its own code, 9. Nothing is remembered, so Find Next
    // has no text to repeat and stays disabled.
    auto w = withText(QStringLiteral("abc"));
    find(*w, QString());
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], FailureText(9));
    EXPECT_TRUE(w->searchText.isEmpty());
    EXPECT_FALSE(w->commandState(Cmd::FindNext).enabled);
}

TEST_F(TextWindowTest, FindNextMovesOnAndTheHitBecomesTheFourthVisibleLine)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << (i == 20 || i == 120 ? QStringLiteral("line %1 target").arg(i) : QStringLiteral("line %1").arg(i));
    auto w = withText(lines.join(QStringLiteral("\r\n")));
    // The window needs a real, small size before the search: with all 200 lines in view there
    // would be nothing to scroll.
    w->resize(400, 300);
    w->show();
    find(*w, QStringLiteral("TARGET"));
    EXPECT_EQ(w->editor()->textCursor().block().blockNumber(), 20);
    EXPECT_EQ(w->editor()->verticalScrollBar()->value(), 17);
    test::FireCommand(*w, Cmd::FindNext);
    EXPECT_EQ(w->editor()->textCursor().block().blockNumber(), 120);
    EXPECT_EQ(w->editor()->verticalScrollBar()->value(), 117);
    test::FireCommand(*w, Cmd::FindNext);
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], FailureText(2));
}

TEST_F(TextWindowTest, MinusSignReplacement)
{
    // Two numbers outside the accepted range and one answer that is no number: each must give one
    // message and leave the text alone.
    for (const char *bad : {"1", "256", "abc"}) {
        seam.boxes.clear();
        auto w = withText(QStringLiteral("a-b"));
        seam.answerDialog({{FirstEditId, QString::fromLatin1(bad)}}, IdOk);
        test::FireCommand(*w, Cmd::MinusSign);
        ASSERT_EQ(seam.failureTexts().size(), 1u) << bad;
        EXPECT_EQ(seam.failureTexts()[0], QStringLiteral("не понятно"));
        EXPECT_EQ(w->text(), QStringLiteral("a-b"));
    }
    auto w = withText(QStringLiteral("1-2 - 3"));
    // The answer is a character code in Windows-1251, where 150 is the en dash. Both hyphens are
    // replaced, the one between digits and the one between spaces.
    seam.answerDialog({{FirstEditId, QStringLiteral("150")}}, IdOk);
    test::FireCommand(*w, Cmd::MinusSign);
    EXPECT_EQ(w->text(), QStringLiteral("1–2 – 3"));
    EXPECT_EQ(seam.dialogCaptions.back(), QStringLiteral("длина дефиса"));
    // The text is shown anew: unmodified, Save disabled, closing asks nothing.
    EXPECT_FALSE(w->isModified());
    EXPECT_FALSE(w->CanSave());
    // The box count is taken before CanClose and compared after it, so a question asked on the way
    // would be noticed even if it were answered with yes.
    const std::size_t boxes = seam.boxes.size();
    EXPECT_TRUE(w->CanClose());
    EXPECT_EQ(seam.boxes.size(), boxes);
}

TEST_F(TextWindowTest, SearchHintJoinsItsFourLines)
{
    auto w = withText({});
    test::FireCommand(*w, Cmd::SearchHint);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].caption, QStringLiteral("поиск"));
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Щелкните Редактор|Найти")));
    // Four lines joined by CR LF have three separators, with none after the last line.
    EXPECT_EQ(seam.boxes[0].text.count(QStringLiteral("\r\n")), 3);
}

TEST(TextoutPagesTest, LineAndPageBreaks)
{
    // Measures a string by its number of characters, so the widths in the table are plain
    // character counts and no font is involved. A width of 4 splits eleven characters into 4, 4
    // and 3.
    const auto count = [](const QString &s) { return int(s.size()); };
    using Pages = std::vector<std::vector<QString>>;
    struct Case {
        const char *name;
        QString text;
        int linesPerPage;
        int maxWidth;
        Pages pages;
    };
    // An empty line is kept as an empty string, since it takes up a line on the page. A page ends
    // at a form feed or when it is full: five lines at two per page give pages of 2, 2 and 1.
    const Case cases[] = {
        {"CR LF counts once", QStringLiteral("a\r\nb\r\n\r\nc"), 10, 100, {{"a", "b", "", "c"}}},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), 10, 100, {{"a", "b", "c"}}},
        {"form feed ends a page", QStringLiteral("a\r\nb\fc"), 10, 100, {{"a", "b"}, {"c"}}},
        {"text ends at NUL", QStringLiteral("a\r\nb") + QChar(u'\0') + QStringLiteral("hidden"), 10, 100, {{"a", "b"}}},
        {"full pages", QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"), 2, 100, {{"1", "2"}, {"3", "4"}, {"5"}}},
        {"long line wraps", QStringLiteral("abcdefghijk"), 10, 4, {{"abcd", "efgh", "ijk"}}},
        {"trailing form feed adds no page", QStringLiteral("a\f"), 10, 100, {{"a"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextoutPages(c.text, c.linesPerPage, c.maxWidth, count), c.pages);
    }
}

TEST(TextoutTest, PrintsPagesOnAnImageDevice)
{
    // At 100 dots per inch this is a sheet of 8.5 by 11 inches whose image begins 20 dots in from
    // the paper's corner. The one-inch margin therefore falls at 100 - 20 = 80 in image
    // coordinates.
    TImageDevice device(QSize(850, 1100), 100, 100, QPoint(20, 20));
    TLogFont font = DefaultFontSlots(96).font[0];
    ASSERT_TRUE(TTextout(device, 1.0L, 1.0L, QStringLiteral("first page\r\nline\fsecond page"), font, 12));
    ASSERT_EQ(device.pages().size(), 2u);
    // The first line starts at one inch from the paper's corner.
    const QImage &page = device.pages()[0];
    // Two flags are needed: a blank page would also have no ink in the margin, so the margin check
    // means something only once ink was found.
    bool inked = false;
    bool inkedAbove = false;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) != QColor(Qt::white)) {
                inked = true;
                inkedAbove = inkedAbove || y < 80 || x < 80;
            }
    EXPECT_TRUE(inked);
    EXPECT_FALSE(inkedAbove);
}

TEST_F(TextWindowTest, PrintCommandUsesThePrinterWithoutDialog)
{
    test::TestPrintService printService;
    TImageDevice device(QSize(850, 1100), 100, 100);
    // The print job owns and destroys the device it is given. The forwarding wrapper takes that
    // role, so the image and its pages are still there for the checks.
    printService.makeDevice = [&device] { return std::make_unique<test::ForwardingDevice>(device); };
    auto w = withText(QStringLiteral("some text"));
    w->setCurrentPath(dir.filePath(QStringLiteral("a_rather_long_report_name_for_a_job.txt")));
    test::FireCommand(*w, Cmd::PrintText);
    ASSERT_EQ(printService.titles.size(), 1u);
    EXPECT_FALSE(printService.askedUser[0]);
    // The job title is the file name without folder and extension, cut to 31 characters, so "_job"
    // is lost here.
    EXPECT_EQ(printService.titles[0], QStringLiteral("a_rather_long_report_name_for_a"));
    EXPECT_EQ(device.pages().size(), 1u);
}

// A text window owned by a topic window is hidden on close and its object lives on. The text
// window asks about edits first; the notes do not ask, because their text belongs to the owner's
// document.
TEST_F(TextWindowTest, ChildTextWindowsHideInsteadOfClosing)
{
    test::TTestTopicWin owner(QStringLiteral("o.tst"));
    owner.Create();
    TPreTextWin *text = owner.textWindow();
    text->show();
    text->editor()->insertPlainText(QStringLiteral("edited"));
    // Cancel keeps the window on screen, while No lets it go without saving.
    seam.answerBox(IdCancel);
    text->close();
    EXPECT_TRUE(text->isVisible());
    seam.answerBox(IdNo);
    text->close();
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(owner.textWindow(), text);

    TNoteWin *notes = owner.notesWindow();
    // Clears the owner's flag so that the later check can be met only by the edited note.
    owner.setModified(false);
    notes->show();
    notes->editor()->insertPlainText(QStringLiteral("note"));
    notes->close();
    EXPECT_FALSE(notes->isVisible());
    EXPECT_TRUE(owner.isModified());
    // Both boxes come from the two attempts to close the text window, so closing the notes asked
    // nothing.
    EXPECT_EQ(seam.boxes.size(), 2u);
}

} // namespace
} // namespace kest
