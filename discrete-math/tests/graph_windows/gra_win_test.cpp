// The graph window driven through its menu, its keys and the scripted seam: the start graph, the settings
// file with its repairs, the enabling rules, the toggles and inputs, the stand-in of commands this program
// lacks, documents, the one-frame and animated exports, the run host and the launcher's factory.

#include "framework/emf_format.h"
#include "framework/string_table.h"
#include "framework/text_items.h"
#include "framework/windows/dialogs.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/window_factories.h"
#include "graph/animation_frames.h"
#include "graph/gra_file.h"
#include "graph/graph_builders.h"
#include "graph/windows/gra_win.h"
#include "graph/windows/graph_topic.h"
#include "graph_windows/graph_window_fixture.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "windows/topic_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "support/window_test_helpers.h"

namespace kest {
namespace {

class GraWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        // The variable is set before a window exists, so settings go into the temporary directory.
        // Two windows made in one test share that file, which the settings tests rely on.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // A new window starts with a random graph; the fixed seed makes each run see the same one.
        SeedRandom(7);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    // The window class is a parameter so that a test can put in a subclass, such as
    // StoppedExportWin, and still get the same setup.
    template <typename Window = TGraWin>
    std::unique_ptr<Window> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<Window>(path.isEmpty() ? U("Безымянный1.gra") : path);
        w->versionWord = DocumentVersion;
        // An empty path gives a new document. Otherwise the name must be in place before Create(),
        // which loads the file.
        w->initialFileName = path;
        w->Create();
        w->resize(800, 500);
        Pump();
        // The window was just resized, so the mapping between world and pixels is brought up to
        // date before a test converts coordinates.
        w->UpdateMapping();
        return w;
    }

    static void MakeTriangle(TGraWin &w) { test::MakeTriangle(w); }

    QString file(const QString &name) const { return dir.filePath(name); }
    // Copies the seam's texts into a QStringList, which compares and joins directly. The texts add
    // up over a test, so the tests look at the whole list or at the last entry.
    QStringList failures() const
    {
        QStringList texts;
        for (const QString &t : seam.failureTexts())
            texts << t;
        return texts;
    }

    QTemporaryDir dir;
    QByteArray keptConfig;
    test::ScriptedInteraction seam;
    // Stands in for the printer: a test sets makeDevice and so decides where the pages go.
    test::TestPrintService printService;
};

TEST_F(GraWinTest, ANewWindowShowsAConnectedGridOrAnOddCycle)
{
    bool sawGrid = false;
    bool sawCycle = false;
    // Twelve fixed seeds give a repeatable mix of start graphs; both kinds have to turn up among
    // them for the two checks after the loop.
    for (int seed = 1; seed <= 12; ++seed) {
        SeedRandom(seed);
        auto w = makeWindow();
        const GraphModel &g = w->graph;
        const int n = g.vertexCount;
        // Equal counts of edges and vertices tell the cycle from the grid: even the smallest grid,
        // 3 by 4, has 17 edges on 12 vertices.
        if (g.CountEdges() == n) {
            sawCycle = true;
            EXPECT_TRUE(n == 5 || n == 7 || n == 9) << n;
        } else {
            sawGrid = true;
            EXPECT_TRUE(g.gridRows >= 3 && g.gridRows <= 5) << g.gridRows;
            EXPECT_TRUE(g.gridColumns >= 4 && g.gridColumns <= 7) << g.gridColumns;
            EXPECT_EQ(n, g.gridRows * g.gridColumns);
            // Edges along the rows plus edges along the columns: for 3 rows and 4 columns, 3 * 3 +
            // 4 * 2 = 17.
            EXPECT_EQ(g.CountEdges(), g.gridRows * (g.gridColumns - 1) + g.gridColumns * (g.gridRows - 1));
        }
        // The label array is sized by the model's capacity and not by the vertex count, so that it
        // covers all the slots. A connected graph is expected to return 0.
        std::vector<int> labels(std::size_t(g.Capacity()));
        EXPECT_EQ(g.LabelComponents(labels), 0);
        EXPECT_FALSE(w->isNamed());
        EXPECT_FALSE(w->isModified());
        EXPECT_EQ(w->tool, ToolBuild);
    }
    EXPECT_TRUE(sawGrid);
    EXPECT_TRUE(sawCycle);
}

TEST_F(GraWinTest, TheBitmapItemSitsInTheExportSubmenu)
{
    auto w = makeWindow();
    QMenu *fileMenu = w->menuBar()->actions().front()->menu();
    ASSERT_NE(fileMenu, nullptr);
    // The submenu is taken by its position, 11, so the menu needs at least 12 entries before it
    // may be indexed.
    ASSERT_GT(fileMenu->actions().size(), 11);
    QMenu *exports = fileMenu->actions()[11]->menu();
    ASSERT_NE(exports, nullptr);
    EXPECT_EQ(exports->title(), U("Э&кспорт графиков"));
    std::vector<int> ids;
    for (QAction *a : exports->actions())
        ids.push_back(a->data().toInt());
    // Comparing the whole list fixes the order as well as the members, so an item added, dropped
    // or moved in this submenu fails here.
    EXPECT_EQ(ids, (std::vector<int>{Cmd::ExportEPS, Cmd::ExportSVG, Cmd::ExportTeX, Cmd::ExportEMF,
                                     Cmd::ExportBMP}));
    // Keys of the table, F12 included (bound, no handler).
    ASSERT_NE(w->action(GraCmd::UnboundKey), nullptr);
    // A command without a handler returns false and says nothing; the caller decides what to do
    // with it.
    EXPECT_FALSE(w->executeCommand(GraCmd::UnboundKey));
    EXPECT_TRUE(failures().isEmpty());
}

TEST_F(GraWinTest, SettingsAreRepairedWhenReadBack)
{
    struct Row {
        int16_t icon;
        int16_t minus;
        int16_t tool;
    };
    // Two rows, so that the repair is seen with different bad values: icon sizes 0 and 65 lie just
    // outside the range the input accepts, and neither tool number is a tool the window keeps.
    for (const Row row : {Row{0, 256, 119}, Row{65, 32, 128}}) {
        {
            auto w = makeWindow();
            // The values are set straight on the members, past the checks of the input dialogs, as
            // a damaged settings file would supply them.
            w->iconSize = row.icon;
            w->view.style.minusChar = row.minus;
            w->tool = row.tool;
            w->numberFormat.decimals = 20;
            w->view.grid.numberDigits[0] = 12;
            // Destroy writes the settings. The inner block ends here so that the next window reads
            // what this one left.
            w->Destroy();
        }
        auto w = makeWindow();
        EXPECT_EQ(w->iconSize, 3);
        EXPECT_EQ(w->view.style.minusChar, 150);
        EXPECT_EQ(w->tool, ToolBuild);
        // A bad number of decimals becomes the default 5 and is not cut down to the nearest limit.
        EXPECT_EQ(w->numberFormat.decimals, 5);
        EXPECT_EQ(w->view.grid.numberDigits[0], 12);   // digits with the suffix flag are kept
        w->Destroy();
    }
}

TEST_F(GraWinTest, SettingsSurviveAReopenAndLeaveTheFrameworkWordsAlone)
{
    std::array<int32_t, SettingsArrayLength> frameworkWords{};
    {
        auto w = makeWindow();
        w->iconSize = 7;
        w->numberFormat.decimals = 3;
        w->view.zoomFactor = 1.5L;
        w->tool = ToolMove;
        w->animationDelay = 250;
        w->Destroy();
        // Row 0 is copied after Destroy, when the animation delay has already been stored in its
        // first word; a copy taken earlier could miss it.
        frameworkWords = w->settings.A[0];
    }
    auto w = makeWindow();
    EXPECT_EQ(w->iconSize, 7);
    EXPECT_EQ(w->numberFormat.decimals, 3);
    EXPECT_EQ(w->view.zoomFactor, 1.5L);
    EXPECT_EQ(w->tool, ToolMove);
    // The graph window's own values are kept outside this row, so the row has to come back
    // unchanged as a whole.
    EXPECT_EQ(w->settings.A[0], frameworkWords);
    EXPECT_EQ(w->settings.A[0][0], 250);
    EXPECT_TRUE(QFile::exists(w->settingsPath()));
    EXPECT_TRUE(w->settingsPath().endsWith(QStringLiteral("ksgraph.ini")));
}

TEST_F(GraWinTest, EnablersFollowTheGraphTheClipboardAndTheDataFiles)
{
    auto w = makeWindow();
    GraphModel &g = w->graph;
    // The state is asked for anew at each call, so a change to the model shows at once, with no
    // menu refresh in between.
    const auto enabled = [&](int id) { return w->commandState(id).enabled; };
    // Fills slots 0 to n - 1 and adds no edges, so what changes between two calls is the number of
    // vertices alone.
    const auto withVertices = [&](int n) {
        g.ClearGraph();
        for (int v = 0; v < n; ++v)
            g.AddVertex(v, {static_cast<long double>(v), 0});
    };
    struct Row {
        int id;
        int below;   // disabled with this many vertices, enabled with one more
    };
    // Each row is tried on both sides of its limit: 703 is off with no vertices and on with 1; 721
    // is off with 2 and on with 3.
    for (const Row row : {Row{703, 0}, Row{722, 1}, Row{801, 1}, Row{802, 1}, Row{794, 1}, Row{721, 2}, Row{731, 2},
                          Row{795, 1}}) {
        withVertices(row.below);
        EXPECT_FALSE(enabled(row.id)) << row.id;
        withVertices(row.below + 1);
        EXPECT_TRUE(enabled(row.id)) << row.id;
    }
    // The loop ended with 795 enabled on two vertices, so the digraph option is the only thing
    // that can turn it off here.
    g.options.digraph = true;
    EXPECT_FALSE(enabled(795));
    g.options.digraph = false;

    for (int id : {734, 800}) {
        // NoTourWeight marks that no tour has been found; an actual weight such as 40 enables both
        // commands.
        g.bestTourWeight = NoTourWeight;
        EXPECT_FALSE(enabled(id));
        g.bestTourWeight = 40;
        EXPECT_TRUE(enabled(id));
    }

    // The ids pair with the slots of dataFiles by position: 817 needs slot 0, 818 slot 1, 869 slot
    // 2 and 870 slot 3.
    const int dataIds[] = {817, 818, 869, 870};
    for (int k = 0; k < 4; ++k) {
        w->dataFiles[std::size_t(k)].clear();
        EXPECT_FALSE(enabled(dataIds[k])) << dataIds[k];
        // The name alone decides: this file is not created, and the command is still enabled.
        w->dataFiles[std::size_t(k)] = file(QStringLiteral("catalogue"));
        EXPECT_TRUE(enabled(dataIds[k])) << dataIds[k];
    }

    // Catalogue browsing: more than 1, 10 and 100 records; an open built-in catalogue; faces.
    for (const auto &[records, id] : {std::pair{2, 820}, std::pair{11, 826}, std::pair{101, 822}}) {
        w->catalogueRecords = records - 1;
        EXPECT_FALSE(enabled(id)) << id;
        w->catalogueRecords = records;
        EXPECT_TRUE(enabled(id)) << id;
    }
    EXPECT_FALSE(enabled(823));
    w->catalogueCode = 100;
    EXPECT_TRUE(enabled(823));
    EXPECT_FALSE(enabled(824));
    w->faceCount = 3;
    EXPECT_TRUE(enabled(824));

    // One text enables all seven commands, though it can't be a readable code for each of them.
    // The rule asks only for text on the clipboard; the content is judged when the command runs.
    QApplication::clipboard()->setText(QStringLiteral("0 1"));
    for (int id : {751, 762, 750, 752, 863, 793, 833})
        EXPECT_TRUE(enabled(id)) << id;
    QApplication::clipboard()->clear();
    for (int id : {751, 762, 750, 752, 863, 793, 833})
        EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(GraWinTest, TogglesChangeToolsAndChecks)
{
    auto w = makeWindow();
    ASSERT_FALSE(w->graph.options.showEdgeWeights);
    // Showing the weights also picks the text tool, the one that edits a weight in place, so two
    // menu lines change their check marks.
    ASSERT_TRUE(test::FireCommand(*w, 705));
    EXPECT_TRUE(w->graph.options.showEdgeWeights);
    EXPECT_EQ(w->tool, ToolText);
    EXPECT_TRUE(w->action(705)->isChecked());
    EXPECT_TRUE(w->action(ToolText)->isChecked());

    ASSERT_TRUE(test::FireCommand(*w, ToolArrows));
    EXPECT_EQ(w->tool, ToolArrows);
    EXPECT_TRUE(w->graph.options.digraph);   // the arrows tool works on a digraph
    // Without a digraph the arrows tool has nothing to work on, so turning the option off also
    // puts the build tool back.
    ASSERT_TRUE(test::FireCommand(*w, 704));
    EXPECT_FALSE(w->graph.options.digraph);
    EXPECT_EQ(w->tool, ToolBuild);
    EXPECT_FALSE(w->action(704)->isChecked());

    // This option starts switched on, so a single command clears it.
    ASSERT_TRUE(test::FireCommand(*w, 842));
    EXPECT_FALSE(w->toggles.welshPowell);
    EXPECT_FALSE(w->action(842)->isChecked());
    EXPECT_TRUE(failures().isEmpty());
}

TEST_F(GraWinTest, InputsRefuseWhatTheyCannotHold)
{
    auto w = makeWindow();
    // The two refusals have different causes and so different texts: 0 is not positive, and 65 is
    // above the limit. Neither may change the size, which is still the default 3.
    seam.answerDialog({{FirstEditId, QStringLiteral("0")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::IconSize));
    seam.answerDialog({{FirstEditId, QStringLiteral("65")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::IconSize));
    EXPECT_EQ(failures(), (QStringList{U("положительная величина?"), U("за пределами")}));
    EXPECT_EQ(w->iconSize, 3);

    seam.answerDialog({{FirstEditId, QStringLiteral("9")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::IconSize));
    EXPECT_EQ(w->iconSize, 9);
    EXPECT_TRUE(w->isModified());
    w->ClearModified();

    // The first number is fine and the second is above 32767, the largest signed 16-bit value. The
    // upper limit must keep its default 50.
    seam.answerDialog({{FirstEditId, QStringLiteral("10")}, {FirstEditId + 1, QStringLiteral("40000")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::WeightRange));
    EXPECT_EQ(failures().back(), U("за пределами"));
    EXPECT_EQ(w->graph.randomWeightHigh, 50);
    seam.answerDialog({{FirstEditId, QStringLiteral("5")}, {FirstEditId + 1, QStringLiteral("70")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::WeightRange));
    EXPECT_EQ(w->graph.randomWeightLow, 5);
    EXPECT_EQ(w->graph.randomWeightHigh, 70);

    // 70000 is beyond 16 bits even without a sign, so it is refused before it could be cut to a
    // smaller number.
    seam.answerDialog({{FirstEditId, QStringLiteral("70000")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::PrintThickness));
    EXPECT_EQ(failures().back(), U("за пределами"));
    EXPECT_EQ(w->extraPrintThickness, 0);
    seam.answerDialog({{FirstEditId, QStringLiteral("4")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::PrintThickness));
    EXPECT_EQ(w->extraPrintThickness, 4);
}

// Every menu line of the graph packages (ids 700..999) has its handler in this program, so none answers
// "пока не доступно"; an id that is no menu line is left to the caller. A handler registered for a line
// takes its place. (A topic kind without a factory answers "пока не доступно" at the launcher.)
TEST_F(GraWinTest, EveryMenuLineHasItsHandlerAndARegisteredOneTakesItsPlace)
{
    auto w = makeWindow();
    std::vector<int> lines;
    // Ids in this range that are no menu line are passed over; the count checked after the loop
    // makes sure that the loop did not pass over nearly all of them.
    for (int id = 700; id < 1000; ++id)
        if (TGraWin::IsMenuCommand(id)) {
            lines.push_back(id);
            EXPECT_TRUE(w->HasHandler(id)) << id;
        }
    EXPECT_GT(lines.size(), 50u);
    // An unused id is searched for downwards instead of being written in, so the test still holds
    // when commands are added.
    int unknown = 1999;
    while (TGraWin::IsMenuCommand(unknown) || w->HasHandler(unknown))
        --unknown;
    // An id that is no menu line returns false without a failure text, so the caller can offer it
    // elsewhere.
    EXPECT_FALSE(w->executeCommand(unknown));
    EXPECT_TRUE(failures().isEmpty());

    int ran = 0;
    const int line = lines.front();
    // Two functions are handed over: the first runs in place of the built-in handler and notes the
    // id it was given, the second answers true whatever the graph holds.
    w->RegisterCommand(line, [&ran](TGraWin &, int id) { ran = id; }, [](TGraWin &, int) { return true; });
    ASSERT_TRUE(test::FireCommand(*w, line));
    EXPECT_EQ(ran, line);
    EXPECT_TRUE(failures().isEmpty());
}

TEST_F(GraWinTest, LabelStylesOffsetsAndFit)
{
    auto w = makeWindow();
    MakeTriangle(*w);
    ASSERT_TRUE(test::FireCommand(*w, 634));
    // The icon and the text are separate parts of one label style: the second command must not
    // undo the first, so both are checked together below.
    ASSERT_TRUE(test::FireCommand(*w, 638));
    EXPECT_EQ(w->graph.nameLabels[1].Icon(), IconOpenSquare);
    EXPECT_EQ(w->graph.nameLabels[1].Text(), TextDegree);
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::LabelsBesidePoint));
    EXPECT_EQ(w->graph.nameLabels[2].dx, 10);
    EXPECT_TRUE(w->isModified());

    // Free texts follow the present vertices.
    QListWidget list;
    // Deleting vertex 1 leaves a gap in the slots and does not renumber vertex 2, so rows of the
    // list and vertex numbers part company.
    w->graph.DeleteVertex(1);
    w->FillLinkList(list, 2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("C"));
    EXPECT_EQ(list.currentRow(), 1);
    // The table maps rows to vertices: row 0 is vertex 0 and row 1 is vertex 2. That is why asking
    // for vertex 2 selected row 1 above.
    EXPECT_EQ(w->linkTable, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(w->LinkAnchor(2), (TRealPoint{1, 1.5L}));
    // The deleted vertex can no longer carry a text.
    EXPECT_FALSE(w->IsLinkVisible(1));

    w->graph.ClearGraph();
    w->graph.AddVertex(0, {0, 0});
    w->graph.AddVertex(1, {10, 0});
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::AutoLayout));
    // The points lie at x = 0 and x = 10, so the centre is 5.
    EXPECT_NEAR(double(w->view.viewCentre.x), 5, 1e-9);
    EXPECT_NEAR(double(w->view.viewCentre.y), 0, 1e-9);
    // Equal scales in centre mode: the whole box (6.5 x 0.13) is in the window.
    EXPECT_GE(double(w->view.halfSize.x), 6.5 - 1e-9);
    // The half width 5 grows by 30 percent to 6.5. All the points have y = 0, and the box still
    // gets a half height of 0.13, since a box without height would give no scale.
    EXPECT_GE(double(w->view.halfSize.y), 0.13 - 1e-9);
}

TEST_F(GraWinTest, FontChangesRedrawOnlyWhatShowsThem)
{
    auto w = makeWindow();
    MakeTriangle(*w);
    w->plotClient()->repaint();
    // The first repaint is done before the count is read, so that drawing left over from the setup
    // isn't charged to the font change.
    const int before = w->backgroundPasses;
    w->FontChanged(FontNameSuffixes);
    w->plotClient()->repaint();
    // The triangle shows no name suffixes, so their font may change without the background being
    // drawn again.
    EXPECT_EQ(w->backgroundPasses, before);
    w->FontChanged(FontWeights);
    w->plotClient()->repaint();
    // The weights are on show, so this font costs one more pass, and exactly one.
    EXPECT_EQ(w->backgroundPasses, before + 1);
}

// A graph document whose pictures are the regression metafiles (one crashed the player with text at a
// huge rotation, one asked for a font 637 million units high, one holds letters no font covers in a font
// 53,772 units high): it opens, every repaint draws crossed boxes for the damaged two, with the memory
// bounded, and saving it again keeps their bytes.
TEST_F(GraWinTest, ADocumentWithDamagedMetafilesOpensAndKeepsThem)
{
    std::vector<QByteArray> damaged;
    for (const char *name :
         {"metafile-text-rotation-crash.emf", "metafile-huge-font.emf", "metafile-uncovered-script.emf"}) {
        QFile f(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // The raw bytes are kept in memory as well, since the last loop compares the twice-saved
        // pictures with them.
        damaged.push_back(f.readAll());
    }
    auto w = makeWindow();
    MakeTriangle(*w);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        TPictureItem item;
        item.metafile = damaged[i];
        item.id = int32_t(i);
        // Three boxes of 140 by 100 pixels, 150 apart, starting at x = 20, 170 and 320, so that
        // they don't overlap in the 800-pixel window. They are stored in world units, as the view
        // can change.
        item.extent = w->view.PixelRectToWorldBox(TPixelRect{20 + 150 * int32_t(i), 20, 160 + 150 * int32_t(i), 120});
        w->pictures.push_back(item);
    }
    const QString path = file(QStringLiteral("pictures.gra"));
    seam.answerSave(path);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));

    // On Linux ru_maxrss is the highest resident size so far, in KiB. It doesn't fall when memory
    // is freed, so a short spike during a repaint is caught as well.
    const auto peakKiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return long(usage.ru_maxrss);
    };
    // Measured after the first window is up, so that its memory isn't counted against the damaged
    // pictures.
    const long before = peakKiB();
    auto reopened = makeWindow(path);
    ASSERT_EQ(reopened->pictures.size(), damaged.size());
    reopened->RedrawWhole();
    reopened->plotClient()->repaint();
    const QImage shown = reopened->plotClient()->grab().toImage();
    EXPECT_LT(peakKiB() - before, 256L * 1024) << "KiB more at the peak";
    const TPixelRect r = reopened->view.WorldBoxToPixelRect(reopened->pictures[0].extent);
    // Half way down the left side the diagonals of the crossed box are far away, so black at this
    // point comes from the box's frame.
    EXPECT_EQ(shown.pixelColor(r.left, (r.top + r.bottom) / 2), QColor(Qt::black));
    const QString again = file(QStringLiteral("again.gra"));
    seam.answerSave(again);
    ASSERT_TRUE(test::FireCommand(*reopened, Cmd::SaveAs));
    // The third window reads what the second one saved, so the bytes have gone through two writes
    // and two reads.
    auto third = makeWindow(again);
    ASSERT_EQ(third->pictures.size(), damaged.size());
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(third->pictures[i].metafile, damaged[i]) << i;
    third->Destroy();
    reopened->Destroy();
    w->Destroy();
}

TEST_F(GraWinTest, DocumentsRoundTripAndARefusedFileKeepsTheGraph)
{
    auto w = makeWindow();
    MakeTriangle(*w);
    w->graph.options.digraph = true;
    // The direction is set after the digraph option, so the file has to carry both the option and
    // the arc from 0 to 1.
    w->graph.SetDirection(0, 1, 1);
    TTextItem note;
    note.text = U("метка");
    note.link = 2;   // follows vertex 2
    w->texts.push_back(note);
    w->RedrawWhole();
    w->plotClient()->repaint();   // the drawing measures the text's box
    const QString first = file(QStringLiteral("tri.gra"));
    seam.answerSave(first);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    ASSERT_TRUE(QFile::exists(first));

    auto reopened = makeWindow(first);
    EXPECT_TRUE(reopened->isNamed());
    EXPECT_EQ(reopened->graph.vertexCount, 3);
    // The triangle's weights are 3 for 0-1, 4 for 1-2 and 5 for 0-2; all three differ, so swapped
    // edges would show.
    EXPECT_EQ(reopened->graph.GetEdge(1, 2), 4);
    EXPECT_EQ(reopened->graph.GetDirection(0, 1), 1);
    EXPECT_TRUE(reopened->graph.options.digraph);
    ASSERT_EQ(reopened->texts.size(), 1u);
    EXPECT_EQ(reopened->texts[0].text, U("метка"));
    EXPECT_EQ(reopened->texts[0].link, 2);
    const QString second = file(QStringLiteral("again.gra"));
    seam.answerSave(second);
    ASSERT_TRUE(test::FireCommand(*reopened, Cmd::SaveAs));
    // Everything but the window's own placement at the head of the file comes back as it was read.
    const QByteArray firstBytes = test::ReadAll(first);
    const QByteArray secondBytes = test::ReadAll(second);
    EXPECT_EQ(secondBytes.size(), firstBytes.size());
    // The comparison starts behind the header, yet the size check above covers the whole file, so
    // nothing may be added or lost in either part.
    EXPECT_EQ(secondBytes.mid(DocHeaderSize), firstBytes.mid(DocHeaderSize));


    // A damaged copy: the window keeps its graph and its name.
    QByteArray bytes = test::ReadAll(first);
    const QString bad = file(QStringLiteral("bad.gra"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Half of a good file: the beginning reads well and the data then breaks off, so the reader
    // has already taken in something by the time it fails.
    out.write(bytes.left(bytes.size() / 2));
    out.close();
    const QString keptPath = reopened->currentPath();
    seam.answerOpen(bad);
    ASSERT_TRUE(test::FireCommand(*reopened, Cmd::Open));
    // The message for a failure code is the string with the number 400 + code, so this check fixes
    // the cause and not just that something failed.
    EXPECT_EQ(failures().back(), LoadString(400 + GraCodeCannotOpen));
    EXPECT_EQ(reopened->graph.vertexCount, 3);
    // The graph must be the old one in full, so a load that fails half way may not have written
    // into it.
    EXPECT_EQ(reopened->graph.GetEdge(0, 2), 5);
    EXPECT_EQ(reopened->currentPath(), keptPath);
}

TEST_F(GraWinTest, OneFrameExportsOfATrianglePassTheirCheckers)
{
    auto w = makeWindow();
    MakeTriangle(*w);

    seam.answerSave(file(QStringLiteral("tri.eps")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportEPS));
    const QByteArray eps = test::ReadAll(file(QStringLiteral("tri.eps")));
    EXPECT_TRUE(eps.startsWith("%!PS-Adobe"));
    EXPECT_TRUE(eps.contains("TORvik Network"));
    // The weight 3 of the edge 0-1, written as PostScript text.
    EXPECT_TRUE(eps.contains("(3) show"));
    EXPECT_TRUE(eps.contains("%%EOF"));

    seam.answerSave(file(QStringLiteral("tri.svg")));
    // The SVG and TeX exports ask for options as well as a file name; an empty list of answers
    // accepts the dialog as it stands.
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportSVG));
    const QByteArray svg = test::ReadAll(file(QStringLiteral("tri.svg")));
    // One ellipse for each of the three vertices.
    EXPECT_EQ(svg.count("<ellipse"), 3);
    EXPECT_TRUE(svg.contains("<line"));
    QXmlStreamReader xml(svg);
    // Reading to the end is what makes the reader meet a badly closed or broken element; the loop
    // also ends at the first error.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    seam.answerSave(file(QStringLiteral("tri.tex")));
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportTeX));
    const QString tex = QString::fromUtf8(test::ReadAll(file(QStringLiteral("tri.tex"))));
    // One bullet for each vertex, counted together with its position command so that other uses of
    // the symbol don't add to it.
    EXPECT_EQ(tex.count(QStringLiteral("\\bullet$} at ")), 3) << tex.toStdString();
    for (const char *weight : {"\\put {$3$} at ", "\\put {$4$} at ", "\\put {$5$} at "})
        EXPECT_TRUE(tex.contains(QString::fromLatin1(weight))) << weight;
    EXPECT_TRUE(tex.contains(QStringLiteral("\\endpicture")));

    seam.answerSave(file(QStringLiteral("tri.bmp")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportBMP));
    const QImage bmp(file(QStringLiteral("tri.bmp")));
    ASSERT_FALSE(bmp.isNull());
    // The bitmap is a picture of the client area, pixel for pixel.
    EXPECT_EQ(bmp.width(), w->clientWidth);
    EXPECT_EQ(bmp.height(), w->clientHeight);

    seam.answerSave(file(QStringLiteral("tri.emf")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportEMF));
    // CheckEmf goes through the records and returns a verdict with an error text, which is printed
    // when the check fails.
    const TEmfCheck emf = CheckEmf(test::ReadAll(file(QStringLiteral("tri.emf"))));
    EXPECT_TRUE(emf.ok) << emf.error.toStdString();
    EXPECT_TRUE(emf.description.contains(QStringLiteral("kesgraph"))) << emf.description.toStdString();
    EXPECT_TRUE(failures().isEmpty()) << failures().join(QLatin1Char('|')).toStdString();
}

// Presses Q after an SVG frame and keeps the colours each frame was drawn with.
class StoppedExportWin : public TGraWin {
public:
    using TGraWin::TGraWin;
    bool WriteSVGBody(QPainter &dc, int frame) override
    {
        const bool ok = TGraWin::WriteSVGBody(dc, frame);
        // The colours are copied after the frame is drawn, while the model still holds that
        // frame's state. The first three slots are enough for the three-vertex graph of the
        // colouring test.
        frameColours.push_back(std::vector<int32_t>(graph.colour.begin(), graph.colour.begin() + 3));
        // The key arrives right after the chosen frame, so that frame is complete and the export
        // stops before the next.
        if (frame == stopAfter)
            QTest::keyClick(this, Qt::Key_Q);
        return ok;
    }
    // No frame has the number -1, so by default the export runs to its end.
    int stopAfter = -1;
    std::vector<std::vector<int32_t>> frameColours;
};

// The lines of an SVG frame drawn with the result pen (width 3), the other lines and the texts.
struct SvgFrame {
    // Only lines with a stroke width of exactly 3px count as result lines; the width is what tells
    // the two pens apart in the file.
    int resultLines = 0;
    int otherLines = 0;
    QStringList texts;
};

SvgFrame ReadSvgFrame(const QByteArray &svg)
{
    SvgFrame frame;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("line")) {
            const bool thick = xml.attributes().value(QLatin1String("stroke-width")) == QLatin1String("3px");
            // The condition picks which of the two counters is raised.
            ++(thick ? frame.resultLines : frame.otherLines);
        } else if (xml.name() == QLatin1String("text")) {
            // This call reads up to the closing tag of the text element, and the loop goes on from
            // there.
            frame.texts << xml.readElementText().trimmed();
        }
    }
    // The loop also ends on malformed XML, so without this check a broken file would look like a
    // frame with few lines.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return frame;
}

TEST_F(GraWinTest, AHamiltonianCycleExportsInEightFrames)
{
    auto w = makeWindow();
    GraphModel &g = w->graph;
    g.ClearGraph();
    // Results of the start graph would otherwise stay beside the new ones and could change the
    // number of frames.
    g.ClearResults(true);
    MakeCircle(g, {40, 40}, 6, CircleCycle);
    g.options.showEdgeWeights = false;
    g.resultList1 = std::vector<TEdgePair>{};
    // The edges 0-1, 1-2 and so on to 5-0: the remainder closes the cycle at k = 5.
    for (int k = 0; k < 6; ++k)
        g.resultList1->push_back(TEdgePair{k, (k + 1) % 6});
    // The kind is set after the list is filled, as the frame count depends on the entries: six
    // edges give 8 frames, a first one with none, one per edge and a last finished picture.
    g.SetResultKind(ResultHamiltonianCycle);
    g.resultText = U("гамильтонов цикл");
    ASSERT_EQ(g.frameCount, 8);
    w->FitToWindow();
    w->RedrawWhole();
    Pump();

    seam.answerSave(file(QStringLiteral("g.svg")));
    // Control 213 takes the number of frames, and the first check box turns the single picture
    // into an animation.
    seam.answerDialog({{213, QStringLiteral("8")}}, IdOk, {{FirstCheckId, true}});
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportSVG));
    EXPECT_TRUE(failures().isEmpty()) << failures().join(QLatin1Char('|')).toStdString();
    // In an animation the chosen name serves only as a stem: g0.svg to g7.svg and the list
    // gANIM.txt are written, and g.svg itself is not.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("g.svg"))));
    const QByteArray list = test::ReadAll(file(QStringLiteral("gANIM.txt")));
    EXPECT_TRUE(list.startsWith("g0") && list.contains("g7")) << list.toStdString();
    for (int i = 0; i < 8; ++i) {
        const QByteArray svg = test::ReadAll(file(QStringLiteral("g%1.svg").arg(i)));
        ASSERT_FALSE(svg.isEmpty()) << i;
        // The plan is computed again from the same graph, so the drawn file is checked against the
        // planner as well as against the fixed numbers below.
        const AnimationFrame plan = PlanAnimationFrame(g, 8, i);
        const SvgFrame frame = ReadSvgFrame(svg);
        // The plain edges dotted before the last frame, then the first i cycle edges with the pen.
        EXPECT_EQ(frame.resultLines, plan.entries) << i;
        // Frame 3 shows three cycle edges. Frames 6 and 7 both show all six and differ in the
        // dotted edges and the caption.
        EXPECT_EQ(frame.resultLines, std::min(i, 6)) << i;
        EXPECT_EQ(frame.otherLines, i < 7 ? 6 : 0) << i;
        EXPECT_EQ(svg.count("stroke-dasharray"), i < 7 ? 6 : 0) << i;
        EXPECT_EQ(svg.count("<ellipse"), 6) << i;
        EXPECT_EQ(frame.texts.contains(U("гамильтонов цикл")), i == 7) << i;
    }

    // The bitmap and metafile loops write their frames too, each its own picture.
    for (const char *extension : {"bmp", "emf"}) {
        seam.answerSave(file(QStringLiteral("g.%1").arg(QLatin1String(extension))));
        seam.answerDialog({{213, QStringLiteral("8")}}, IdOk, {{FirstCheckId, true}});
        ASSERT_TRUE(test::FireCommand(*w, QLatin1String(extension) == QLatin1String("bmp") ? Cmd::ExportBMP
                                                                                          : Cmd::ExportEMF));
        std::vector<QByteArray> frames;
        for (int i = 0; i < 8; ++i)
            frames.push_back(test::ReadAll(file(QStringLiteral("g%1.%2").arg(i).arg(QLatin1String(extension)))));
        // Comparing neighbours is enough to catch a loop that writes the same picture again, or
        // one that never moves on to the next frame.
        for (int i = 1; i < 8; ++i)
            EXPECT_NE(frames[std::size_t(i)], frames[std::size_t(i - 1)]) << extension << i;
        // The metafile check has a meaning only for the second extension; for the bitmaps the
        // other half of the condition lets it pass.
        EXPECT_TRUE(CheckEmf(frames[7]).ok || QLatin1String(extension) == QLatin1String("bmp"));
    }
    EXPECT_TRUE(failures().isEmpty()) << failures().join(QLatin1Char('|')).toStdString();

    // PiCTeX frames fit the shared reference box whatever the view's size.
    ASSERT_GT(w->view.halfSize.x, 2 * w->exportSettings.animationHalf.x);
    seam.answerSave(file(QStringLiteral("g.tex")));
    // The TeX dialog has its frame count in control 214, not 213.
    seam.answerDialog({{214, QStringLiteral("8")}}, IdOk, {{FirstCheckId, true}});
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportTeX));
    const QString tex = QString::fromUtf8(test::ReadAll(file(QStringLiteral("g7.tex"))));
    // Captures the two coordinates behind each vertex mark; the sign and the decimals are
    // optional.
    const QRegularExpression at(QStringLiteral("bullet\\$\\} at (-?[0-9.]+) (-?[0-9.]+)"));
    int marks = 0;
    for (auto m = at.globalMatch(tex); m.hasNext(); ++marks) {
        const QRegularExpressionMatch one = m.next();
        const double half = double(w->exportSettings.animationHalf.x);
        EXPECT_LE(std::abs(one.captured(1).toDouble()), half) << one.captured(0).toStdString();
        EXPECT_LE(std::abs(one.captured(2).toDouble()), half) << one.captured(0).toStdString();
    }
    // Six marks for six vertices; without this check a pattern that matched nothing would pass the
    // loop unnoticed.
    EXPECT_EQ(marks, 6) << tex.toStdString();

    // Q after frame 2: g0..g2 stay, no list, failure 12.
    for (int i = 0; i < 8; ++i)
        QFile::remove(file(QStringLiteral("g%1.svg").arg(i)));
    QFile::remove(file(QStringLiteral("gANIM.txt")));
    auto stopped = makeWindow<StoppedExportWin>();
    // The second window gets a copy of the graph with its results, so it has the same eight frames
    // to write.
    stopped->graph = g;
    stopped->stopAfter = 2;
    stopped->FitToWindow();
    seam.answerSave(file(QStringLiteral("g.svg")));
    seam.answerDialog({{213, QStringLiteral("8")}}, IdOk, {{FirstCheckId, true}});
    test::FireCommand(*stopped, Cmd::ExportSVG);
    // Frames 0, 1 and 2 were complete before the key came and are kept; 3 to 7 must not exist.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(QFileInfo::exists(file(QStringLiteral("g%1.svg").arg(i))), i <= 2) << i;
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("gANIM.txt"))));
    // The whole list is compared, so it also shows that none of the earlier exports reported a
    // failure.
    EXPECT_EQ(failures(), QStringList{FailureText(FailureNotSaved)});
    stopped->Destroy();
    w->Destroy();
}

TEST_F(GraWinTest, AColouringExportColoursFrameByFrameAndIsWholeAfterAStop)
{
    auto w = makeWindow<StoppedExportWin>();
    GraphModel &g = w->graph;
    g.ClearGraph();
    g.ClearResults(true);
    MakeCircle(g, {4, 4}, 3, CircleCycle);
    // Each pair is a vertex and its colour, in the order of colouring: vertex 0 gets 1, vertex 1
    // gets 2 and vertex 2 gets 3, the same values the loop puts into the model.
    g.resultList2 = std::vector<TEdgePair>{{0, 1}, {1, 2}, {2, 3}};
    for (int v = 0; v < 3; ++v)
        g.colour[std::size_t(v)] = v + 1;
    g.SetResultKind(ResultColouring);
    // Three coloured vertices give 5 frames: none coloured, one for each vertex, and the finished
    // picture.
    ASSERT_EQ(g.frameCount, 5);
    w->FitToWindow();

    seam.answerSave(file(QStringLiteral("c.svg")));
    seam.answerDialog({{213, QStringLiteral("5")}}, IdOk, {{FirstCheckId, true}});
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportSVG));
    using Colours = std::vector<int32_t>;
    // Frame i is drawn with the first i entries applied, so frame 2 shows {1, 2, 0}. The last two
    // are equal because all three vertices are already coloured in frame 3.
    EXPECT_EQ(w->frameColours, (std::vector<Colours>{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}, {1, 2, 3}}));
    // The export changes the colours in the model itself while it draws, so they have to be whole
    // again afterwards.
    EXPECT_EQ(Colours(g.colour.begin(), g.colour.begin() + 3), (Colours{1, 2, 3}));

    w->frameColours.clear();
    w->stopAfter = 1;
    seam.answerSave(file(QStringLiteral("c.svg")));
    seam.answerDialog({{213, QStringLiteral("5")}}, IdOk, {{FirstCheckId, true}});
    // The first export left its frame files under the same names, so this time there is a question
    // to be answered with Yes.
    seam.answerBox(IdYes);
    test::FireCommand(*w, Cmd::ExportSVG);
    EXPECT_EQ(w->frameColours, (std::vector<Colours>{{0, 0, 0}, {1, 0, 0}}));
    // The stop came while the model held {1, 0, 0}; the full colouring must be put back on this
    // way out too.
    EXPECT_EQ(Colours(g.colour.begin(), g.colour.begin() + 3), (Colours{1, 2, 3}));
    EXPECT_EQ(failures(), QStringList{FailureText(FailureNotSaved)});
    w->Destroy();
}

TEST_F(GraWinTest, TheRunHostWaitsForKeysAndKeepsTheWindowBusy)
{
    auto w = makeWindow();
    MakeTriangle(*w);
    // The run lasts as long as this object: while it exists the window counts as running, and
    // resetting it ends the run.
    std::unique_ptr<GraphRunHost> host = w->BeginRun();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(w->running());
    EXPECT_EQ(w->BeginRun(), nullptr);   // no second run

    // The key is posted and not sent, because WaitStep blocks: it has to find the event in the
    // queue when it starts waiting. The queue takes over the event and deletes it.
    QCoreApplication::postEvent(w.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    EXPECT_EQ(host->WaitStep(), StepKey::Next);
    QCoreApplication::postEvent(w.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier));
    EXPECT_EQ(host->WaitStep(), StepKey::Quit);
    // The Q was used up by WaitStep, so polling must not report it a second time.
    EXPECT_FALSE(host->PollStop());

    // Step drawings land in the front layer at once, over the picture.
    w->colorItems[ColourResultEdges].index = 12;
    // A deep copy is needed, since the step edge is drawn into this very buffer and the two
    // pictures are compared afterwards.
    const QImage before = w->FrontBuffer().copy();
    host->DrawStepEdge(0, 1);
    const QImage after = w->FrontBuffer().copy();
    const QRgb stepColour = w->PaletteColor(12).rgb();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += after.pixel(x, y) != before.pixel(x, y) && after.pixel(x, y) == stepColour ? 1 : 0;
    // Only pixels that changed and now have the step colour are counted, so other changes don't
    // help. A modest limit is enough, as the length of the edge in pixels depends on the view.
    EXPECT_GT(changed, 20);

    // Closing waits for the run.
    w->ClearModified();
    w->close();
    Pump();
    EXPECT_FALSE(w->isDestroyed());
    // The caption is read before a prompt replaces it; it is the text both ways of ending a prompt
    // must bring back.
    const QString caption = w->windowTitle();
    host->ShowPrompt(PromptStepWait, 0, 0);
    EXPECT_NE(w->windowTitle(), caption);
    host->RestoreCaption();
    EXPECT_EQ(w->windowTitle(), caption);
    // This prompt is left standing on purpose: destroying the host has to restore the caption
    // without a call to RestoreCaption.
    host->ShowPrompt(PromptRunning, 3, 10);
    host.reset();
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_FALSE(w->running());
    // The returned host is a temporary and dies at the end of this statement, so the window is
    // free again and the close below can go through.
    EXPECT_NE(w->BeginRun(), nullptr);
    w->close();
    Pump();
    EXPECT_TRUE(w->isDestroyed());
}

TEST_F(GraWinTest, BitmapCopyPrintingAndHelpPages)
{
    auto w = makeWindow();
    MakeTriangle(*w);
    // The clipboard is emptied first, so that the image found later can only come from the
    // command.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(test::FireCommand(*w, Cmd::CopyBitmap));
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), w->FrontBuffer().size());
    // The clipboard may hand the image back in another pixel format, so both sides are converted
    // to one format before they are compared.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), w->FrontBuffer().convertToFormat(QImage::Format_RGB32));

    const QString pdf = file(QStringLiteral("out.pdf"));
    // Printing goes to a PDF file through this device, so no printer is needed. The path is
    // captured by value, as the function is called later, from within the print command.
    printService.makeDevice = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<TPrinterDevice>(std::move(printer));
    };
    test::FireCommand(*w, Cmd::Print);
    EXPECT_TRUE(test::ReadAll(pdf).startsWith("%PDF"));
    // The flag must be down again after the job, or the window would go on drawing as if for the
    // printer.
    EXPECT_FALSE(w->printing);
    EXPECT_TRUE(failures().isEmpty()) << failures().join(QLatin1Char('|')).toStdString();

    for (const QString &name : w->names.helpNames) {
        QString text;
        // 0 means that the page was found; the text is checked as well, since an empty page would
        // load without an error.
        EXPECT_EQ(LoadHelpText(name, text), 0) << name.toStdString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << name.toStdString();
    }
}

TEST_F(GraWinTest, TheLauncherOpensGraphWindowsForItsCommandAndGraFiles)
{
    const QString path = file(QStringLiteral("saved.gra"));
    {
        // This window exists only to produce the file and is gone before the frame opens its own.
        auto w = makeWindow();
        MakeTriangle(*w);
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    }
    // The slot table is shared by the whole program, so it is emptied here and again at the end;
    // the slot numbers 0, 1 and 2 used below depend on it.
    WindowSlotTable().fill(SlotFree);
    RegisterGraphTopic();
    {
        TKestFrame frame;
        EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::Graphs).command));
        auto *fresh = dynamic_cast<TGraWin *>(frame.window(0));
        // The cast gives null both for an empty slot and for a window of another kind, so one
        // check covers the two cases.
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->graph.Capacity(), GraphWindowCapacity);
        // The smallest start graph is the cycle of five vertices.
        EXPECT_GE(fresh->graph.vertexCount, 5);
        EXPECT_FALSE(fresh->isModified());
        frame.OpenFileByExtension(path);
        auto *opened = dynamic_cast<TGraWin *>(frame.window(1));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->graph.vertexCount, 3);
        EXPECT_EQ(opened->graph.GetEdge(0, 1), 3);
        EXPECT_TRUE(seam.failureTexts().empty());

        // A graph6 file becomes the catalogue of a new window showing its first graph.
        const QString codes = file(QStringLiteral("two.g6"));
        QFile g6(codes);
        ASSERT_TRUE(g6.open(QIODevice::WriteOnly));
        // The triangle comes first here, so the 3 vertices found below prove that the window shows
        // the first record and not the last.
        g6.write("Bw\nA_\n");
        g6.close();
        frame.OpenFileByExtension(codes);
        auto *catalogue = dynamic_cast<TGraWin *>(frame.window(2));
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(catalogue->graph.vertexCount, 3);
        EXPECT_EQ(catalogue->catalogueRecords, 2);
        EXPECT_EQ(catalogue->catalogueCode, -1);
        EXPECT_TRUE(seam.failureTexts().empty());
        // An unreadable one makes no window.
        frame.OpenFileByExtension(file(QStringLiteral("missing.g6")));
        // The failed file must not use up a slot either, which is why the fourth one is looked at.
        EXPECT_EQ(frame.window(3), nullptr);
        EXPECT_EQ(seam.failureTexts().size(), 1u);
        for (TGraWin *w : {fresh, opened, catalogue}) {
            // The mark is cleared first, so that none of the three windows asks about saving.
            w->setModified(false);
            w->close();
        }
        // Windows waiting for deferred deletion are deleted now, while the frame that holds their
        // slots still exists; it goes at the end of this block.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Undoes RegisterGraphTopic, so that later tests in the same process start without the graph
    // factory.
    UnregisterTopicFactory(TopicKind::Graphs);
    WindowSlotTable().fill(SlotFree);
}

} // namespace
} // namespace kest
