// The window registry and the routing of file names: the extension table (file-name component only),
// the openers behind it, kinds without a factory, and the graph6 opener's success and failure.

#include "launcher_fixture.h"

#include "framework/string_table.h"

#include <QDir>

namespace kest::test {
namespace {

// The slot table outlives a single call, so the test fills it with SlotFree before the first check
// and again at the end; otherwise slots marked here would still count as taken for whatever runs
// next in the process.
TEST(RegistryTest, FindCountAndFree)
{
    WindowSlotTable().fill(SlotFree);
    EXPECT_EQ(FindFreeWindowSlot(), 0);
    EXPECT_EQ(CountFreeWindowSlots(), WindowSlotCount);
    WindowSlotTable()[0] = SlotOpen;
    WindowSlotTable()[2] = SlotOpen;
    WindowSlotTable()[3] = -5;   // below 1 is free
    // Slots 0, 2 and 3 were written, but 3 holds -5 and counts as free. The lowest free slot is
    // therefore 1, and just two slots are taken.
    EXPECT_EQ(FindFreeWindowSlot(), 1);
    EXPECT_EQ(CountFreeWindowSlots(), WindowSlotCount - 2);
    WindowSlotTable().fill(SlotOpen);
    EXPECT_EQ(FindFreeWindowSlot(), -1);
    EXPECT_EQ(CountFreeWindowSlots(), 0);
    // Freeing 27 is the one call that changes the full table. The indices -1 and WindowSlotCount
    // lie just outside it and must be ignored, which the count of 1 afterwards confirms.
    FreeWindowSlot(27);
    FreeWindowSlot(-1);
    FreeWindowSlot(WindowSlotCount);
    EXPECT_EQ(FindFreeWindowSlot(), 27);
    EXPECT_EQ(CountFreeWindowSlots(), 1);
    WindowSlotTable().fill(SlotFree);
}

// One file name with its expected route; an empty route means that no window may open for the
// name.
struct RouteCase {
    QString path;
    std::optional<FileRoute> route;
};

// Both .gra and .g6 names lead to the Graphs kind, so the kind alone cannot tell the two openers
// apart; the leading flag does.
const FileRoute ToGraph6{true, TopicKind::Graphs};
FileRoute To(TopicKind kind) { return FileRoute{false, kind}; }

// Two tests share this table: one asks for the route alone, the other opens the same names through
// the frame. A new row is therefore checked at both levels.
std::vector<RouteCase> RouteCases()
{
    return {
        {QStringLiteral("a.gra"), To(TopicKind::Graphs)},
        {QStringLiteral("A.GRA"), To(TopicKind::Graphs)},
        {QStringLiteral("a.hor"), To(TopicKind::Apportionment)},
        {QStringLiteral("a.bnz"), To(TopicKind::VotingPower)},
        {QStringLiteral("a.vot"), To(TopicKind::Elections)},
        {QStringLiteral("a.grs"), To(TopicKind::Scheduling)},
        {QStringLiteral("a.bpa"), To(TopicKind::BinPacking)},
        {QStringLiteral("a.g6"), ToGraph6},
        {QStringLiteral("a.DG6"), ToGraph6},
        {QStringLiteral("a.s6"), ToGraph6},
        {QStringLiteral("a.txt"), std::nullopt},
        {QStringLiteral("noext"), std::nullopt},
        {QStringLiteral("a."), std::nullopt},
        // The text after the first "." of the name is compared whole.
        {QStringLiteral("a.b.gra"), std::nullopt},
        {QStringLiteral("a.gra.bak"), std::nullopt},
        // Folders are never looked at.
        {QStringLiteral("/tmp/my.dir/a.gra"), To(TopicKind::Graphs)},
        {QStringLiteral("/home/u/.local/share/x.hor"), To(TopicKind::Apportionment)},
        {QStringLiteral("/tmp/my.docs/noext"), std::nullopt},
    };
}

TEST(RouteTest, ExtensionTable)
{
    for (const RouteCase &c : RouteCases())
        EXPECT_EQ(RouteByExtension(c.path), c.route) << c.path.toStdString();
}

TEST_F(LauncherTest, PathsOpenTheirKindsWindow)
{
    registerAll();
    TKestFrame frame;
    // A topic window that cannot read its file says so; nothing else is shown.
    std::vector<QString> unreadable;
    for (const RouteCase &c : RouteCases()) {
        const std::size_t before = log.made.size();
        // The failure list is built as the loop goes, because the relative names depend on the
        // working folder. Graph6 names are left out: their read result comes from the log's codes,
        // not from the disk.
        if (c.route && !c.route->graph6 && !QFile::exists(c.path))
            unreadable.push_back(FailureText(FailureCannotOpen));
        frame.OpenFileByExtension(c.path);
        if (!c.route) {
            EXPECT_EQ(log.made.size(), before) << c.path.toStdString();
            continue;
        }
        // The size must grow by exactly one before back() is read; otherwise the checks below
        // would look at the window of an earlier row.
        ASSERT_EQ(log.made.size(), before + 1) << c.path.toStdString();
        const FactoryLog::Made &made = log.made.back();
        EXPECT_EQ(made.kind, c.route->kind) << c.path.toStdString();
        ASSERT_TRUE(made.window);
        EXPECT_EQ(made.window->isVisible(), true) << c.path.toStdString();
        EXPECT_EQ(made.window->setupCount, 1) << c.path.toStdString();
        if (c.route->graph6) {
            // A graph6 file is imported, not opened as the document: the window gets an untitled
            // .gra name, and the source path is kept apart in graph6DialogName.
            EXPECT_EQ(made.window->currentPath(), QStringLiteral("Безымянный.gra"));
            EXPECT_EQ(made.window->untitledName, QStringLiteral("Безымянный.gra"));
            EXPECT_EQ(made.window->graph6DialogName, c.path);
            EXPECT_EQ(made.window->catalogueCode, -1);
            EXPECT_EQ(made.window->shownCatalogueEntry, 0);
            EXPECT_FALSE(made.window->reopenLastFile);
        } else {
            EXPECT_EQ(made.window->constructedCaption, c.path);
            EXPECT_EQ(made.window->initialFileName, c.path);
        }
        EXPECT_EQ(made.window->versionWord, 6);
        EXPECT_EQ(made.window->highestVertexIndex, c.route->kind == TopicKind::Graphs ? 285 : 0);
        // The index stored in the window must lead back to that same window through the frame's
        // registry.
        EXPECT_EQ(frame.window(made.window->registryIndex), made.window.data());
    }
    EXPECT_EQ(seam.failureTexts(), unreadable);
    EXPECT_EQ(frame.untitledCounter(), 0) << "named files do not count";
}

// Just Apportionment is registered, so the menu command and the three file names that need other
// kinds must fail before a window is made, a slot is taken or an untitled name is counted.
TEST_F(LauncherTest, KindWithoutFactoryIsNotAvailableYet)
{
    registerKind(TopicKind::Apportionment);
    TKestFrame frame;
    const QString notAvailable = QStringLiteral("пока не доступно");
    ASSERT_EQ(FailureText(FailureNotAvailable), notAvailable);

    // The command counts as handled even though its kind cannot open; the refusal shows up in the
    // message and not in the return value.
    EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::Graphs).command));
    frame.OpenFileByExtension(QStringLiteral("/tmp/x.gra"));
    frame.OpenFileByExtension(QStringLiteral("/tmp/x.g6"));
    frame.OpenFileByExtension(QStringLiteral("/tmp/x.bnz"));
    EXPECT_TRUE(log.made.empty());
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>(4, notAvailable));
    EXPECT_EQ(CountFreeWindowSlots(), WindowSlotCount);
    EXPECT_EQ(frame.untitledCounter(), 0) << "a kind that cannot open counts no untitled name";

    // After four refusals the frame must still open the kind that is registered.
    frame.OpenFileByExtension(QStringLiteral("/tmp/x.hor"));
    EXPECT_EQ(log.kinds(), std::vector<TopicKind>{TopicKind::Apportionment});
}

// Opening a graph6 file has two stages that fail differently. A failed read returns null and
// undoes the window, while a failed show returns the window and leaves it open.
TEST_F(LauncherTest, Graph6ReadFailureFreesTheWindowAndItsEntry)
{
    registerKind(TopicKind::Graphs);
    log.catalogueReadCode = 11;
    TKestFrame frame;
    EXPECT_EQ(frame.OpenGraph6File(QStringLiteral("/tmp/missing.g6")), nullptr);
    // The log's record outlives the window it describes, so the test can see that a window was
    // made first and then freed.
    ASSERT_EQ(log.made.size(), 1u);
    EXPECT_FALSE(log.made[0].window) << "the window object is freed";
    EXPECT_EQ(CountFreeWindowSlots(), WindowSlotCount) << "and its entry is free again";
    EXPECT_EQ(log.catalogueFiles, std::vector<QString>{QStringLiteral("/tmp/missing.g6")});
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{FailureText(11)});

    // A graph that cannot be shown: the window stays, shown, and says why.
    log.catalogueReadCode = 0;
    log.catalogueShowCode = 6;
    TTORWin *w = frame.OpenGraph6File(QStringLiteral("/tmp/bad.s6"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // After a failed show the source path is not kept, unlike in the successful rows of the route
    // test.
    EXPECT_TRUE(static_cast<LauncherTestWindow *>(w)->graph6DialogName.isEmpty());
    EXPECT_EQ(seam.failureTexts().back(), FailureText(6));
    EXPECT_EQ(CountFreeWindowSlots(), WindowSlotCount - 1);
}

} // namespace
} // namespace kest::test
