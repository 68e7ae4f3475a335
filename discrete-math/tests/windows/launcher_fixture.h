#pragma once
// What the launcher tests share: a small topic window standing in for the topics, factories that record
// what they made, and a fixture with its own configuration folder and a scripted seam.

#include "framework/document_codec.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/tor_win.h"
#include "framework/windows/window_factories.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kest::test {

inline constexpr int32_t LauncherTestKind = 4711;
inline const QString LauncherTestSettings = QStringLiteral("launcher_test.ini");

// A topic window with no data: a document "loads" when its file exists.
class LauncherTestWindow : public TTORWin {
public:
    LauncherTestWindow(const QString &caption, int highestVertex)
        : TTORWin(nullptr, caption), highestVertexIndex(highestVertex), constructedCaption(caption)
    {
        kindId = LauncherTestKind;
        settingsFileName = LauncherTestSettings;
    }
    // Counts the call before anything else, so the count includes a setup whose document fails to
    // open. The base setup comes before the initial document is opened.
    void SetupWindow() override
    {
        ++setupCount;
        TTORWin::SetupWindow();
        OpenInitialDocument();
    }
    // Zero means success; any other value is a load error, so a test picks the outcome by creating
    // the file or leaving it out.
    int LoadFile() override { return QFile::exists(currentPath()) ? 0 : 11; }

    int highestVertexIndex;
    QString constructedCaption;
    int setupCount = 0;
    // Graph hooks.
    int catalogueCode = 0;
    // Starts at -1 so that showing entry 0 can be told from showing nothing.
    int shownCatalogueEntry = -1;
    QString graph6DialogName;
};

// Records every window a factory made, in order, and what the graph hooks were asked.
struct FactoryLog {
    struct Made {
        TopicKind kind;
        // Does not own the window and turns null when the window is destroyed, which is what
        // alive() counts. The entry itself stays, so kinds() still lists closed windows.
        QPointer<LauncherTestWindow> window;
    };
    std::vector<Made> made;
    std::vector<QString> catalogueFiles;
    int catalogueReadCode = 0;
    int catalogueShowCode = 0;

    std::vector<TopicKind> kinds() const
    {
        std::vector<TopicKind> k;
        for (const Made &m : made)
            k.push_back(m.kind);
        return k;
    }
    int alive() const
    {
        int n = 0;
        for (const Made &m : made)
            n += m.window ? 1 : 0;
        return n;
    }
};

inline TopicFactory MakeTestFactory(TopicKind kind, FactoryLog &log)
{
    TopicFactory f;
    f.construct = [kind, &log](const QString &caption, int highest) -> std::unique_ptr<TTORWin> {
        auto w = std::make_unique<LauncherTestWindow>(caption, highest);
        // Logged before ownership passes to the caller; the log keeps just the watching pointer.
        log.made.push_back({kind, w.get()});
        return w;
    };
    // The other kinds leave these hooks empty. The casts inside rely on the windows being made by
    // the construct function above.
    if (kind == TopicKind::Graphs) {
        f.loadCatalogueFile = [&log](TTORWin &, const QString &path) {
            log.catalogueFiles.push_back(path);
            return log.catalogueReadCode;
        };
        f.showCatalogueGraph = [&log](TTORWin &w, int index) {
            static_cast<LauncherTestWindow &>(w).shownCatalogueEntry = index;
            return log.catalogueShowCode;
        };
        f.setCatalogueCode = [](TTORWin &w, int code) { static_cast<LauncherTestWindow &>(w).catalogueCode = code; };
        f.setGraph6DialogName = [](TTORWin &w, const QString &path) {
            static_cast<LauncherTestWindow &>(w).graph6DialogName = path;
        };
    }
    return f;
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // The slot table is shared by the whole process, so slots taken in an earlier test are
        // freed here.
        WindowSlotTable().fill(SlotFree);
    }
    void TearDown() override
    {
        // The factories refer to this fixture's log, so none may stay registered once it is gone.
        for (const TopicKindInfo &k : TopicKinds())
            UnregisterTopicFactory(k.kind);
        qputenv("XDG_CONFIG_HOME", keptConfig);
    }
    void registerAll()
    {
        for (const TopicKindInfo &k : TopicKinds())
            RegisterTopicFactory(k.kind, MakeTestFactory(k.kind, log));
    }
    void registerKind(TopicKind kind) { RegisterTopicFactory(kind, MakeTestFactory(kind, log)); }
    // Carries out pending deleteLater calls at once. Without it a closed window could still count
    // as alive, because its deletion waits for the event loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir config;
    QByteArray keptConfig;
    ScriptedInteraction seam;
    FactoryLog log;
};

} // namespace kest::test
