// Every network a reader accepts comes back from each network writer and reader as it was written:
// a table of networks at the edges of what the files hold, over the binary and the XML formats. And
// every reader and writer hands its refusal back as a value: no message seam exists in these tests.

#include "file_test_helpers.h"
#include "model/binary_network_file.h"
#include "model/krackplot_file.h"
#include "model/number_text.h"
#include "model/xml_network_file.h"

#include <functional>

namespace zelt {
namespace {

using testing::FileTest;
using testing::MakeNetwork;

// The levels of g as text: count and kind, then each edge once with its weight, then its sub-network.
QString Outline(const GrafWithPtr &g, int depth = 0)
{
    // The '>' signs give the depth: none for the outer network, ">>" two levels down. Point names
    // and positions are not part of the text, so the tests that compare outlines say nothing about
    // them.
    QString out = QStringLiteral("%1[%2 %3]").arg(QString(depth, u'>')).arg(g.count()).arg(g.header.kindName);
    for (int i = 1; i <= g.count(); ++i) {
        for (const sp &node : g.lists[i]) {
            // In an undirected level, edge 2-3 is written from list 2 and skipped in list 3, where
            // its target 2 is below 3. A directed level keeps both, since 1-2 and 2-1 are separate
            // edges there.
            if (g.isUndirected() && node.target < i)
                continue;
            // Weights are compared as the text RealToStr gives, so a difference too small to show
            // in that text passes.
            out += QStringLiteral(" %1-%2:%3").arg(i).arg(node.target).arg(RealToStr(4, node.attr.weight));
            // An empty sub-network still writes its header inside the braces, so it can be told
            // from an edge that has no sub-network.
            if (node.attr.subGraph)
                out += QStringLiteral(" {") + Outline(*node.attr.subGraph, depth + 1) + u'}';
        }
    }
    return out;
}

// One file format as a save and load pair with the same signatures for all, so the loops below can
// join any writer to any reader.
struct Format {
    const char *extension;
    std::function<SaveStatus(const GrafWithPtr &, const QString &)> save;
    std::function<Status(GrafWithPtr &, const QString &)> load;
};

// The two XML rows call the same functions and differ in the extension alone, which those
// functions see through the file name. The readers get default options.
const Format kFormats[] = {
    {".net", [](const GrafWithPtr &g, const QString &f) { return SaveNetFile(g, f); },
     [](GrafWithPtr &g, const QString &f) { return LoadNetFile(g, f, OptionType{}); }},
    {".next", [](const GrafWithPtr &g, const QString &f) { return SaveXMLFile(g, f); },
     [](GrafWithPtr &g, const QString &f) { return LoadXMLFile(g, f, OptionType{}); }},
    {".nxt", [](const GrafWithPtr &g, const QString &f) { return SaveXMLFile(g, f); },
     [](GrafWithPtr &g, const QString &f) { return LoadXMLFile(g, f, OptionType{}); }},
};

// Adds nothing to FileTest; it gives these tests a suite name of their own.
class RoundTripTest : public FileTest {};

TEST_F(RoundTripTest, EveryAcceptedNetworkSurvivesEachWriterAndReader)
{
    // The network comes from a function, so each is built when its turn comes and the table holds
    // no networks.
    struct Case {
        const char *what;
        std::function<std::unique_ptr<GrafWithPtr>()> make;
    };
    const Case cases[] = {
        {"negative weight",
         [] {
             auto g = MakeNetwork(false, 3, {{1, 2}, {2, 3}});
             // Edge 2-3 keeps the weight MakeNetwork gave it, so a reader that put -2.5 on the
             // wrong edge would change the outline.
             SetEdgeValue(kEdgeWeight, 1, 2, -2.5, *g);
             return g;
         }},
        {"weight -1 (a weight the XML file gives for text that is no number)",
         [] {
             auto g = MakeNetwork(true, 2, {{1, 2}, {2, 1}});
             // Only the edge from 2 to 1 gets -1. A format that mixed up the two directions would
             // swap the weights and fail the comparison.
             SetEdgeValue(kEdgeWeight, 2, 1, -1.0, *g);
             return g;
         }},
        {"0 points", [] { return MakeNetwork(false, 0); }},
        {"99 points",
         [] {
             // The edges touch the first, the last and two middle points, and they name point 99
             // outright, so kMaxPoints must not be below 99.
             auto g = MakeNetwork(true, kMaxPoints, {{1, 99}, {99, 1}, {50, 51}});
             SetEdgeValue(kEdgeWeight, 99, 1, -12345.25, *g);
             return g;
         }},
        {"nested levels, one of them empty",
         [] {
             auto g = MakeNetwork(false, 3, {{1, 2}, {2, 3}});
             // MakeNetwork returns a unique_ptr, while an edge holds its sub-network by
             // shared_ptr; release() hands the ownership over.
             auto level1 = std::shared_ptr<GrafWithPtr>(MakeNetwork(true, 3, {{1, 2}, {3, 1}}).release());
             SetEdgeValue(kEdgeWeight, 3, 1, -7.0, *level1);
             auto level2 = std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 2, {{1, 2}}).release());
             // The empty network ends up three levels below g, inside level2, which is inside
             // level1, so its header in the outline begins with ">>>[0".
             SetEdgeSubGraph(1, 2, std::shared_ptr<GrafWithPtr>(MakeNetwork(false, 0).release()), *level2);
             SetEdgeSubGraph(1, 2, level2, *level1);
             SetEdgeSubGraph(2, 3, level1, *g);
             return g;
         }},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<GrafWithPtr> original = c.make();
        // Taken once, before any save. Both trips are compared with this text and not with each
        // other, so a loss on the first trip cannot become the standard for the second.
        const QString expected = Outline(*original);
        for (const Format &writer : kFormats) {
            SCOPED_TRACE(std::string(c.what) + " written as " + writer.extension);
            const QString first = path(QStringLiteral("first") + QLatin1String(writer.extension));
            ASSERT_EQ(log.record(writer.save(*original, first)), SaveResult::Written);
            GrafWithPtr read;
            // ASSERT, because after a failed load the outline and the inner loop would say nothing
            // useful.
            ASSERT_TRUE(log.record(writer.load(read, first)));
            EXPECT_EQ(Outline(read).toStdString(), expected.toStdString());
            // What one reader gave, every writer stores and its reader gives back.
            for (const Format &next : kFormats) {
                SCOPED_TRACE(std::string("then as ") + next.extension);
                // The second file has its own base name, so saving in the same format does not
                // overwrite the first. Three writers times three gives nine pairs for each case.
                const QString second = path(QStringLiteral("second") + QLatin1String(next.extension));
                ASSERT_EQ(log.record(next.save(read, second)), SaveResult::Written);
                // A new network for each load, so nothing left from an earlier one can hide a
                // value the reader failed to set.
                GrafWithPtr again;
                ASSERT_TRUE(log.record(next.load(again, second)));
                EXPECT_EQ(Outline(again).toStdString(), expected.toStdString());
            }
        }
        // Success is not enough: the log must also have shown no message during the case's saves
        // and loads.
        EXPECT_TRUE(log.shown.empty()) << c.what;
    }
}

TEST_F(RoundTripTest, EveryReaderAndWriterReturnsItsRefusalAndLeavesAnEmptyNetwork)
{
    const QString missing = path(QStringLiteral("none.net"));
    // The folder does not exist, so a file cannot be created there and the save must fail.
    const QString noFolder = path(QStringLiteral("no-such-folder/n.net"));
    const QString name = QStringLiteral("t.kp");
    const OptionType options;
    struct Read {
        const char *what;
        std::function<Status(GrafWithPtr &)> read;
        QString text; // the whole text, or its start when `prefix`
        // Set for the XML case, whose message goes on after the fixed heading with the details of
        // the error.
        bool prefix;
    };
    const Read reads[] = {
        {"binary file that is missing", [&](GrafWithPtr &g) { return LoadNetFile(g, missing, options); },
         NetFormatMessage(missing), false},
        {"XML bytes that are no XML",
         [&](GrafWithPtr &g) { return LoadXMLBytes(g, QByteArray("no xml"), QStringLiteral("t.next"), options); },
         QStringLiteral("Неизвестный формат файла\r\nt.next\r\nПроцедура открытия прервана\r\nСообщение об ошибке:"),
         true},
        {"KrackPlot bytes without a count",
         [&](GrafWithPtr &g) { return LoadKrackPlotBytes(g, QByteArray("\r\n"), name, options); },
         NetHeaderMessage(name, false), false},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.what);
        // The network starts with three points and an edge, so the count of 0 below proves that
        // the reader emptied it.
        auto g = MakeNetwork(false, 3, {{1, 2}});
        const Status status = r.read(*g);
        EXPECT_FALSE(status.ok);
        // ASSERT, because the next line reads messages[0].
        ASSERT_EQ(status.messages.size(), 1u);
        EXPECT_EQ(status.messages[0].kind, MessageKind::Warning);
        // The else belongs to this if even without braces, as the gtest macros are built so that
        // they do not capture it.
        if (r.prefix)
            EXPECT_TRUE(status.text().startsWith(r.text)) << status.text().toStdString();
        else
            EXPECT_EQ(status.text(), r.text);
        EXPECT_EQ(g->count(), 0);
    }

    const auto g = MakeNetwork(false, 2, {{1, 2}});
    const Messages failed{{MessageKind::Warning, NetSaveFailedMessage(noFolder)}};
    // All three saves run while this list is built, before the first check. They must return the
    // same single warning with the same file name.
    for (const SaveStatus &saved : {SaveNetFile(*g, noFolder), SaveXMLFile(*g, noFolder),
                                    WriteKrackPlotFile(*g, noFolder, KrackPlotSaveOptions{})}) {
        EXPECT_EQ(saved.result, SaveResult::Failed);
        EXPECT_EQ(saved.messages, failed);
    }
}

} // namespace
} // namespace zelt
