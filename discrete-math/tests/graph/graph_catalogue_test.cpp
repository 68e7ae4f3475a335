/*
 * Checks catalogues of graph codes from loading to display. Text from a resource, a file or a
 * string is split into records, which are fetched by an index that wraps at both ends and is
 * remembered by the catalogue. Numeric codes select a source, and stepping moves through a family
 * of codes while passing over those without a data file. A failed load or open keeps the previous
 * contents. ShowCatalogueRecord joins these parts: it fetches a record, decodes it into the model
 * and sets the title, or falls back to a random start graph when the record is refused.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graph/catalogue_display.h"
#include "graph/graph_catalogue.h"
#include "graph/graph_codes.h"

using namespace kest;

namespace {

const TRealPoint Half{10, 10};

// EXPECT is used because ASSERT needs a function returning void. The QFile destructor closes the
// file on return, so the bytes are on disk before the caller loads the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Empty paths mean that no optional file was found, which keeps the stepping test independent of
// the files installed on the machine.
std::array<QString, GraphDataFileCount> noDataFiles()
{
    return {};
}

}  // namespace

TEST(GraphCatalogue, ResourceRecordCountsAndSizes)
{
    struct Family {
        int first;
        std::vector<int> counts;
        std::vector<int> sizes;   // vertices of every record; empty: per-record sizes vary
    };
    // The code is first + k: entry 4 of the second family is code 104, with 14 records of 12
    // vertices.
    const Family families[] = {
        {0, {5, 13, 92}, {}},
        {100, {1, 1, 2, 5, 14, 50, 233}, {4, 6, 8, 10, 12, 14, 16}},
        {200, {1, 2, 6, 20, 38}, {10, 18, 20, 22, 24}},
    };
    for (const Family &f : families)
        for (size_t k = 0; k < f.counts.size(); ++k) {
            GraphCatalogue c;
            const CatalogueSource source = CatalogueSourceOf(f.first + static_cast<int>(k));
            ASSERT_EQ(c.LoadResource(source.resource), 0) << source.resource.toStdString();
            EXPECT_EQ(c.Count(), f.counts[k]) << source.resource.toStdString();
            for (int r = 0; r < c.Count(); ++r) {
                const QByteArray record = c.Record(r);
                DecodedGraph d;
                ASSERT_EQ(DecodeGraphCode(record.toStdString(), GraphWindowCapacity, d), 0) << record.toStdString();
                if (!f.sizes.empty()) {
                    EXPECT_EQ(d.n, f.sizes[k]);
                }
                // The records are nauty's graph6: they encode back to themselves.
                GraphModel g;
                ReadGraphCode(g, record.toStdString(), Half);
                EXPECT_EQ(EncodeGraph6(g), record.toStdString());
            }
        }
}

TEST(GraphCatalogue, OptionalDataFiles)
{
    const struct {
        const char *name;
        int count;
        int n;
    } files[] = {{"ksgpol18.g6", 1249, 18}, {"ksgpol20.g6", 7595, 20}, {"ksgsnr26.g6", 280, 26}, {"ksgsnr28.g6", 2900, 28}};
    for (const auto &f : files) {
        GraphCatalogue c;
        // GRAPH_FILES_DIR must be a string literal for this concatenation to compile. A missing
        // file is skipped without failing the test.
        const QString path = QStringLiteral(GRAPH_FILES_DIR "/") + QLatin1String(f.name);
        if (!QFile::exists(path))
            continue;
        ASSERT_EQ(c.LoadFile(path), 0) << f.name;
        EXPECT_EQ(c.Count(), f.count) << f.name;
        DecodedGraph d;
        for (int r : {0, f.count - 1}) {
            ASSERT_EQ(DecodeGraphCode(c.Record(r).toStdString(), GraphWindowCapacity, d), 0);
            EXPECT_EQ(d.n, f.n);
        }
    }
}

TEST(GraphCatalogue, RecordsWrapAndSplit)
{
    GraphCatalogue c;
    ASSERT_EQ(c.LoadResource(CatalogueSourceOf(100).resource), 0);
    EXPECT_EQ(c.Record(0), "C~");
    EXPECT_EQ(c.Record(1), "C~");
    EXPECT_EQ(c.Index(), 0);

    ASSERT_EQ(c.SetText("A_\nBw\nC~\n"), 0);
    EXPECT_EQ(c.Count(), 3);
    // Record also moves the current index, so Index must be read after it. Index -1 gives the last
    // record and 3 the first again; -4 is -4 + 6 = 2 modulo 3, the last once more.
    EXPECT_EQ(c.Record(-1), "C~");
    EXPECT_EQ(c.Index(), 2);
    EXPECT_EQ(c.Record(3), "A_");
    EXPECT_EQ(c.Record(-4), "C~");
    ASSERT_EQ(c.SetText("Bw"), 0);   // no separator: one record to the end of the text
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Record(0), "Bw");
    EXPECT_EQ(c.SetText(""), CatalogueCannotOpen);
}

TEST(GraphCatalogue, FilesReadAsBytes)
{
    QTemporaryDir dir;
    GraphCatalogue c;
    // CR LF: CR becomes the separator; every record still reads after trimming.
    ASSERT_EQ(c.LoadFile(writeFile(dir, "a.g6", "A_\r\nBw\r\nC~\r\n")), 0);
    EXPECT_EQ(c.Separator(), '\r');
    // Splitting at CR leaves an LF in front of the later records and one after the final CR; that
    // leftover must not count as a fourth record.
    EXPECT_EQ(c.Count(), 3);
    for (int r = 0; r < 3; ++r) {
        DecodedGraph d;
        EXPECT_EQ(DecodeGraphCode(c.Record(r).toStdString(), GraphWindowCapacity, d), 0) << r;
    }
    // sparse6: the leading ":" is not the separator.
    ASSERT_EQ(c.LoadFile(writeFile(dir, "b.s6", ":Fa@x^\n:Cdv\n")), 0);
    EXPECT_EQ(c.Separator(), '\n');
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Record(1), ":Cdv");
    // Missing and oversized files keep the catalogue.
    EXPECT_EQ(c.LoadFile(dir.filePath("none.g6")), CatalogueCannotOpen);
    QFile big(dir.filePath("big.g6"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing yields a file one byte over the limit without writing its contents, the smallest
    // size that has to be refused.
    ASSERT_TRUE(big.resize(CatalogueFileLimit + 1));   // sparse
    big.close();
    EXPECT_EQ(c.LoadFile(big.fileName()), CatalogueTooLarge);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Record(0), ":Fa@x^");
}

TEST(GraphCatalogue, FamilyStepping)
{
    EXPECT_EQ(NextCatalogueCode(206), 200);
    EXPECT_EQ(NextCatalogueCode(108), 100);
    EXPECT_EQ(NextCatalogueCode(2), 0);
    EXPECT_EQ(CatalogueSourceOf(42).resource, QStringLiteral(":/graphs/KSGPLATO"));

    GraphCatalogue c;
    const auto paths = noDataFiles();
    // Code -1 asks for the code after the current one, and a fresh catalogue has no current code
    // to step from.
    EXPECT_EQ(OpenCatalogue(c, -1, paths), CatalogueNoNext);
    ASSERT_EQ(OpenCatalogue(c, 106, paths), 0);
    EXPECT_TRUE(c.Polyhedral());
    // 107 and 108 are missing: F6 goes on to 100.
    ASSERT_EQ(OpenCatalogue(c, -1, paths), 0);
    EXPECT_EQ(c.Code(), 100);
    // Asked for by number, a missing code is reported and not skipped, and the catalogue opened
    // before stays current.
    EXPECT_EQ(OpenCatalogue(c, 107, paths), CatalogueNotFound);
    EXPECT_EQ(c.Code(), 100);
    ASSERT_EQ(OpenCatalogue(c, 204, paths), 0);
    EXPECT_FALSE(c.Polyhedral());
    ASSERT_EQ(OpenCatalogue(c, -1, paths), 0);
    EXPECT_EQ(c.Code(), 200);
}

TEST(GraphCatalogue, Title)
{
    // The record index is zero-based and printed plus one, 2 as 3/19, while the view number is
    // printed as given. Zero views drop the bracketed part, and a negative index gives no title.
    EXPECT_EQ(CatalogueTitle(16, 2, 19, 2, 12), QStringLiteral("16-вершин пример 3/19 (вид 2/12)"));
    EXPECT_EQ(CatalogueTitle(16, 2, 19, 0, 0), QStringLiteral("16-вершин пример 3/19"));
    EXPECT_TRUE(CatalogueTitle(16, -1, 0, 0, 0).isEmpty());
}

TEST(GraphCatalogue, RefusedRecordGivesTheRandomStartGraph)
{
    GraphModel g;
    FaceList faces;
    ScriptedRunHost host(&g);
    const BuilderJoins joins{};
    CatalogueContext context{g, faces, TRealBox{-10, 10, -10, 10}, host, joins};
    GraphCatalogue c;
    EXPECT_EQ(ShowCatalogueRecord(c, 0, context), CatalogueNotFound);
    ASSERT_EQ(c.SetText("A_\n@\nBw\n"), 0);
    EXPECT_EQ(ShowCatalogueRecord(c, 1, context), CodeTooShort);
    // No seed is set here, so the exact fallback graph is unknown. The refused "@" has one vertex,
    // while the smallest fallback is a 5-cycle.
    EXPECT_GT(g.vertexCount, 2);   // a grid or a 5-, 7- or 9-cycle
    EXPECT_EQ(ShowCatalogueRecord(c, -1, context), 0);
    EXPECT_EQ(g.vertexCount, 3);
    EXPECT_EQ(g.resultText, QStringLiteral("3-вершин пример 3/3"));
    EXPECT_TRUE(faces.Empty());
}
