// The window layer shows what the routines below it return: statuses in order and by kind, the busy
// warning where a command is refused, and the questions of closing a text window.

#include "editor/busy_warning.h"
#include "editor/messages.h"
#include "editor/program_settings.h"
#include "editor/text_window.h"
#include "model/edit_commands.h"
#include "model/network_ops.h"
#include "model/procedure_guard.h"
#include "support/widget_harness.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

using test::ScriptedMessages;

// Scripted message boxes record what the window layer shows, so the tests can check kind, caption,
// text and number of boxes. The first test passes statuses through ShowStatus(), the second
// provokes the busy warning through its various callers, and the third follows the closing
// questions. Answers are queued before the calls that ask for them and are used in that order.
TEST(WindowMessages, AStatusIsShownInOrderWithTheBoxOfEachKind)
{
    ScriptedMessages boxes;
    const Status read{false,
                      {{MessageKind::Error, QStringLiteral("Graph Header description Error")},
                       {MessageKind::Warning, QStringLiteral("Неизвестный формат файла")}}};
    // ShowStatus() shows the messages and then hands back the outcome it was given, so a caller
    // can display and test a status in one expression.
    EXPECT_FALSE(ShowStatus(read));
    EXPECT_EQ(ShowStatus(SaveStatus{SaveResult::Cancelled, {{MessageKind::Information, QStringLiteral("i")}}}),
              SaveResult::Cancelled);
    // A status without messages shows no box, which leaves the count below at 2 + 1 = 3.
    EXPECT_TRUE(ShowStatus(Status{}));
    ASSERT_EQ(boxes.messages().size(), 3u);
    EXPECT_EQ(boxes.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes.messages()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes.messages()[1].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.messages()[1].caption, QStringLiteral("Warning"));
    EXPECT_EQ(boxes.messages()[2].caption, QStringLiteral("Information"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Graph Header description Error"),
                                          QStringLiteral("Неизвестный формат файла"), QStringLiteral("i")}));
}

TEST(WindowMessages, TheBusyWarningIsShownOncePerRefusal)
{
    ScriptedMessages boxes;
    GrafWithPtr g;
    InitGraph(g);
    // With nothing running the checks answer false and stay silent, and WarnIfBusy() passes other
    // outcomes through unchanged.
    EXPECT_FALSE(RefuseWhileProcedureRuns());
    EXPECT_FALSE(RefuseEditWhileBusy(g));
    EXPECT_EQ(WarnIfBusy(EditOutcome::Unchanged), EditOutcome::Unchanged);
    EXPECT_TRUE(boxes.messages().empty());
    {
        ProcedureRun run;
        ASSERT_TRUE(run.ok());
        EXPECT_TRUE(RefuseWhileProcedureRuns());
        EXPECT_TRUE(RefuseEditWhileBusy(g));
        // The model refuses without a word; the window says it once.
        EXPECT_EQ(WarnIfBusy(AddEdgeCommand(g, 1, 2, GlobalOptions())), EditOutcome::Busy);
        // The window is unmodified, yet it may not close while a procedure runs. The refusal comes
        // before any saving, so an empty save function is enough.
        EXPECT_FALSE(ResultWindowMayClose(false, QStringLiteral("net"), {}));
    }
    // The flag belongs to this one network: it blocks edits of g, but neither the check for a
    // running procedure nor the closing of a result window.
    g.busy = 1;
    EXPECT_FALSE(RefuseWhileProcedureRuns());
    EXPECT_TRUE(RefuseEditWhileBusy(g));
    EXPECT_TRUE(ResultWindowMayClose(false, QStringLiteral("net"), {}));
    // Four refusals during the run and one for the flagged network make 5 boxes, one for each
    // refusal.
    ASSERT_EQ(boxes.messages().size(), 5u);
    for (const test::RecordedMessage &box : boxes.messages()) {
        EXPECT_EQ(box.kind, MessageKind::Warning);
        EXPECT_EQ(box.caption, QStringLiteral("Warning"));
        EXPECT_EQ(box.text, QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!"));
    }
}

TEST(TextWindowClosing, AModifiedWindowClosesOnlyWhenItsSaveWorked)
{
    ScriptedMessages boxes;
    int saves = 0;
    const auto failingSave = [&] {
        ++saves;
        return false;
    };
    const auto goodSave = [&] {
        ++saves;
        return true;
    };

    // Result window: Yes and a cancelled or failed Save As keeps it; No closes without saving.
    for (const int answer : {kAnswerYes, kAnswerYes, kAnswerNo})
        boxes.answerNext(answer);
    EXPECT_FALSE(ResultWindowMayClose(true, QStringLiteral("Дороги"), failingSave));
    EXPECT_TRUE(ResultWindowMayClose(true, QStringLiteral("Дороги"), goodSave));
    EXPECT_TRUE(ResultWindowMayClose(true, QStringLiteral("Дороги"), failingSave));
    // Answering No closes the window without calling the save function, so two of the three calls
    // have counted.
    EXPECT_EQ(saves, 2);
    ASSERT_EQ(boxes.messages().size(), 3u);
    EXPECT_EQ(boxes.messages()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("Результаты Дороги имеет изменения.\r\nХотите Сохранить файл?"));

    // Report window: a failed save keeps the window and its edits.
    boxes.clear();
    saves = 0;
    boxes.answerNext(kAnswerYes);
    boxes.answerNext(kAnswerNo);
    EXPECT_FALSE(ReportWindowMayClose(true, QStringLiteral("/r/ROAD.TXT"), failingSave));
    EXPECT_TRUE(ReportWindowMayClose(true, QStringLiteral("/r/ROAD.TXT"), failingSave));
    // An unmodified report closes without a question. That is why two queued answers serve three
    // calls and two boxes are recorded.
    EXPECT_TRUE(ReportWindowMayClose(false, QStringLiteral("/r/ROAD.TXT"), failingSave));
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("Отчет\r\n/r/ROAD.TXT имеет изменения.\r\nХотите Сохранить файл?"));
}

} // namespace
} // namespace zelt
