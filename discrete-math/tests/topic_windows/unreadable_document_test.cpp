// A document named on the command line or handed over by a second start that cannot be read: every
// topic kind shows the failure, and the window that starts instead never writes over that file.

#include "framework/text_helpers.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/tor_win.h"
#include "framework/windows/window_factories.h"
#include "graph/windows/gra_win.h"
#include "graph/windows/graph_topic.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topics/windows/apportionment_topic.h"
#include "topics/windows/binpacking_topic.h"
#include "topics/windows/elections_topic.h"
#include "topics/windows/scheduling_topic.h"
#include "topics/windows/voting_topic.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <random>

#include "support/window_test_helpers.h"

namespace kest {
namespace {

enum class Damage { Garbage, Empty, Truncated, NewerVersion };
enum class Route { CommandLine, HandOff };

const char *DamageName(Damage d)
{
    switch (d) {
    case Damage::Garbage: return "garbage";
    case Damage::Empty: return "empty";
    case Damage::Truncated: return "truncated";
    case Damage::NewerVersion: return "newer version";
    }
    return "";
}

class UnreadableDocumentTest : public OwnConfigTest {
protected:
    UnreadableDocumentTest() : OwnConfigTest(11) {}
    void SetUp() override
    {
        OwnConfigTest::SetUp();
        WindowSlotTable().fill(SlotFree);
        RegisterVotingTopic();
        RegisterApportionmentTopic();
        RegisterBinPackingTopic();
        RegisterGraphTopic();
        RegisterElectionsTopic();
        RegisterSchedulingTopic();
    }
    void TearDown() override
    {
        for (const TopicKindInfo &k : TopicKinds())
            UnregisterTopicFactory(k.kind);
        WindowSlotTable().fill(SlotFree);
        OwnConfigTest::TearDown();
    }

    // Closes every topic window of the frame without questions.
    static void closeAll(TKestFrame &frame)
    {
        for (int i = 0; i < WindowSlotCount; ++i)
            if (TTORWin *w = frame.window(i)) {
                w->setModified(false);
                w->close();
            }
        Pump();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A document of the kind as a new window saves it.
    QByteArray validDocument(TopicKind kind)
    {
        const QString path = dir.filePath(QStringLiteral("valid") + TopicKindOf(kind).extension);
        {
            TKestFrame frame;
            TTORWin *w = frame.OpenTopicWindow(kind, QString());
            EXPECT_NE(w, nullptr);
            if (!w)
                return {};
            seam.answerSave(path);
            EXPECT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
            closeAll(frame);
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    static QByteArray damaged(const QByteArray &valid, Damage damage)
    {
        switch (damage) {
        case Damage::Garbage: {
            std::mt19937 random(7);
            QByteArray bytes;
            for (int i = 0; i < 600; ++i)
                bytes.append(char(random() & 0xFF));
            return bytes;
        }
        case Damage::Empty:
            return {};
        case Damage::Truncated:
            return valid.left(valid.size() / 2);
        case Damage::NewerVersion: {
            // The version word follows the kind word.
            QByteArray bytes = valid;
            bytes[4] = char(DocumentVersion + 1);
            bytes[5] = bytes[6] = bytes[7] = 0;
            return bytes;
        }
        }
        return {};
    }

    test::ScriptedInteraction seam;
};

TEST_F(UnreadableDocumentTest, IsReportedAndNeverOverwrittenFromTheWindowThatStartsInstead)
{
    const QString title = QStringLiteral("broken");
    for (const TopicKindInfo &info : TopicKinds()) {
        const QByteArray valid = validDocument(info.kind);
        ASSERT_GT(valid.size(), 80) << info.extension.toStdString();
        for (Damage damage : {Damage::Garbage, Damage::Empty, Damage::Truncated, Damage::NewerVersion})
            for (Route route : {Route::CommandLine, Route::HandOff}) {
                const std::string what = info.extension.toStdString() + ", " + DamageName(damage) +
                                         (route == Route::CommandLine ? ", command line" : ", hand-off");
                const QString path = dir.filePath(title + info.extension);
                const QByteArray bytes = damaged(valid, damage);
                {
                    QFile f(path);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(f.write(bytes), bytes.size());
                }
                const size_t failuresBefore = seam.failureTexts().size();
                TKestFrame frame;
                if (route == Route::CommandLine)
                    frame.SetCommandLineFile(path);
                frame.show();
                Pump();
                if (route == Route::HandOff)
                    frame.EvOpenRequest(path);
                Pump();
                EXPECT_EQ(seam.failureTexts().size(), failuresBefore + 1) << what;
                TTORWin *w = frame.window(0);
                ASSERT_NE(w, nullptr) << what;
                EXPECT_FALSE(w->isNamed()) << what;
                EXPECT_NE(QFileInfo(w->currentPath()).fileName(), QFileInfo(path).fileName()) << what;
                EXPECT_FALSE(w->windowTitle().contains(title)) << what;
                // A graph or schedule that could not be read leaves the window's graph empty.
                if (info.kind == TopicKind::Graphs || info.kind == TopicKind::Scheduling) {
                    const auto *graphWindow = dynamic_cast<const TGra0Win *>(w);
                    ASSERT_NE(graphWindow, nullptr) << what;
                    EXPECT_EQ(graphWindow->graph.vertexCount, 0) << what;
                }

                // Ctrl+S, accepting the file name the save dialog proposes (in the test's folder), and yes to
                // any question.
                seam.answerSave(dir.filePath(QFileInfo(w->fileData().fileName).fileName()));
                seam.answerBox(IdYes);
                test::FireCommand(*w, Cmd::Save);
                // A change, then closing with yes to saving it.
                w->setModified(true);
                seam.answerBox(IdYes);
                w->close();
                Pump();
                closeAll(frame);

                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << what;
                EXPECT_EQ(f.readAll(), bytes) << what;
            }
    }
}

}  // namespace
}  // namespace kest
