/*
 * Saves graph documents to .gra files, reads them back and pins the byte layout between the two.
 * Offset constants locate the blocks of a file, and small helpers read or patch little-endian
 * numbers there. Many tests therefore save a good file, change some bytes and load the result,
 * which must either give known values or be refused with the caller's document untouched. The
 * fixture supplies a temporary folder for these files. The last test uses no file and carries view
 * settings from a ViewMapping to the stored plot fields and back.
 */
#include <functional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "framework/binary_io.h"
#include "graph/gra_file.h"

using namespace kest;

namespace {

constexpr int BodyStart = CommonBlockSize;           // 1102
constexpr int SettingsAt = BodyStart;
// Each offset builds on the one before it, so a change in one block size moves all that follow.
// The settings are 30 16-bit numbers, the options 30 bytes and the view 20 reals of 10 bytes,
// which puts the records at 1102 + 60 + 30 + 200 = 1392.
constexpr int OptionsAt = SettingsAt + 60;
constexpr int ViewAt = OptionsAt + 30;
constexpr int RecordsAt = ViewAt + 200;

// ASSERT macros need a void function, so a failed open is only recorded here and the caller goes
// on with an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Truncation matters because the tests write shorter contents over a longer file. A failed ASSERT
// leaves only this helper, not the test that called it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The offset is not checked against the array, so a test should know the size before it reads near
// the end.
int16_t i16At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint16>(b.constData() + offset);
}
int32_t i32At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}
// data() detaches a shared QByteArray, so patching a copy leaves the good bytes it was copied from
// unchanged.
void setI16(QByteArray &b, int offset, int16_t v)
{
    qToLittleEndian<qint16>(v, b.data() + offset);
}
void setI32(QByteArray &b, int offset, int32_t v)
{
    qToLittleEndian<qint32>(v, b.data() + offset);
}

// A path (0-1-2) on slots 0, 3, 7 with an arc 7 -> 3 and labelled vertices.
GraphModel sparseGraph()
{
    GraphModel g;
    // The coordinates are exact binary fractions, so they can be compared for equality after the
    // round trip.
    g.AddVertex(0, {1.5L, -2});
    g.AddVertex(3, {0.25L, 4});
    g.AddVertex(7, {-3, 0.125L});
    g.SetEdge(0, 3, 12);
    // An edge of weight 0 has to survive as an edge and not turn into a missing one.
    g.SetEdge(3, 7, 0);
    g.SetDirection(7, 3, 1);
    g.nameLabels[3].text = QString::fromUtf8("вершина");
    g.nameLabels[3].style = 2 + 8 * 2;
    g.nameLabels[7].dx = 10;
    g.weightLabels[7].style = 33;
    g.options.digraph = true;
    g.options.showEdgeWeights = true;
    g.options.showVertexValues = true;
    g.processorCount = 7;
    g.priorityText[0] = 'A';
    // 857 is the last byte of the priority text, 3 * 286 - 1, so the two letters mark both ends of
    // the block.
    g.priorityText[857] = 'Z';
    return g;
}

GraDocument sampleDocument()
{
    GraDocument doc;
    // Decimals and tool differ from the defaults of a new document, 5 and 120, so a field that was
    // not saved or loaded would show.
    doc.plot.decimals = 3;
    doc.plot.tool = 127;
    doc.plot.viewCentre = {2.5L, -1};
    doc.plot.halfWidth = 7.25L;
    doc.plot.axesOn = true;
    doc.plot.texMode = 2;
    doc.notes = QString::fromUtf8("заметки");
    return doc;
}

// GoogleTest builds a new fixture for each test, and QTemporaryDir deletes its folder when
// destroyed, so no test sees the files of another.
class GraFileTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(GraFileTest, SparseSlotsRoundTrip)
{
    const GraphModel g = sparseGraph();
    const GraDocument doc = sampleDocument();
    const QString file = path("a.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, g, doc), 0);

    const QByteArray bytes = readAll(file);
    // 3 records and 6 matrix entries (the ordered pairs of the present slots).
    const int notesSize = 2 + 7 + 1;
    // Only present slots are written. The sum is 1392 + 282 + 12 + 4 + 862 + 10 = 2562: records,
    // matrix, the text and picture counts, the priority length with its 858 bytes, and the notes.
    EXPECT_EQ(bytes.size(), RecordsAt + 3 * 94 + 6 * 2 + 2 + 2 + 4 + 858 + notesSize);
    EXPECT_EQ(i16At(bytes, SettingsAt + 2 * 5), 7);   // highestIndex
    EXPECT_EQ(i16At(bytes, SettingsAt + 2 * 6), 3);   // vertexCount
    // The slot number follows the 21-byte name field. Slot 3 is in the second record because
    // records are written in slot order.
    EXPECT_EQ(i16At(bytes, RecordsAt + 94 + 21), 3);  // second record's slot
    EXPECT_EQ(bytes[OptionsAt + 10], 0);              // vertex values shown: stored inverted
    EXPECT_EQ(bytes[OptionsAt + 11], 1);

    GraphModel loaded;
    GraDocument loadedDoc;
    ASSERT_EQ(LoadGraFile(file, KindGraph, loaded, loadedDoc), 0);
    // The gaps remain: vertices come back on their own slots and are not moved together to 0, 1,
    // 2.
    EXPECT_EQ(loaded.ListPresentVertices(), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(loaded.edges, g.edges);
    EXPECT_EQ(loaded.coordinates, g.coordinates);
    EXPECT_EQ(loaded.nameLabels, g.nameLabels);
    EXPECT_EQ(loaded.weightLabels, g.weightLabels);
    EXPECT_EQ(loaded.options, g.options);
    EXPECT_EQ(loaded.GetDirection(7, 3), 1);
    EXPECT_EQ(loaded.processorCount, 7);
    EXPECT_EQ(loaded.priorityText, g.priorityText);
    EXPECT_EQ(loadedDoc.plot, doc.plot);
    EXPECT_EQ(loadedDoc.notes, doc.notes);
    EXPECT_EQ(loadedDoc.version, 6);

    // Saved again, the file is the same byte for byte.
    const QString again = path("b.gra");
    // The byte comparison also covers values that the checks above do not look at, such as padding
    // and unused fields.
    ASSERT_EQ(SaveGraFile(again, KindGraph, loaded, loadedDoc), 0);
    EXPECT_EQ(readAll(again), bytes);
}

TEST_F(GraFileTest, EveryVertexSlotInUseReopensAndOneMoreIsRefused)
{
    GraphModel full;
    for (int s = 0; s < full.Capacity(); ++s)
        full.AddVertex(s, {static_cast<long double>(s % 17), static_cast<long double>(s / 17)});
    // Every edge of the path gets its own weight, so an entry read back into the wrong place would
    // show in the comparison.
    for (int s = 1; s < full.Capacity(); ++s)
        full.SetEdge(s - 1, s, int16_t(s));
    const QString file = path("full.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, full, sampleDocument()), 0);
    GraphModel loaded;
    GraDocument doc;
    ASSERT_EQ(LoadGraFile(file, KindGraph, loaded, doc), 0);
    EXPECT_EQ(loaded.vertexCount, GraphWindowCapacity);
    EXPECT_EQ(loaded.highestIndex, GraphWindowCapacity - 1);
    EXPECT_EQ(loaded.edges, full.edges);

    // The same file in a model with one slot fewer, and a count one above the slots.
    GraphModel smaller(GraphWindowCapacity - 1);
    // The limit comes from the model that is loaded into, not from the file: the same bytes that
    // fit 286 slots are refused for 285.
    EXPECT_EQ(LoadGraFile(file, KindGraph, smaller, doc), GraCodeCannotOpen);
    QByteArray bytes = readAll(file);
    // Offset 12 is the seventh setting, vertexCount, now 287.
    setI16(bytes, SettingsAt + 12, int16_t(GraphWindowCapacity + 1));
    writeAll(file, bytes);
    EXPECT_EQ(LoadGraFile(file, KindGraph, loaded, doc), GraCodeCannotOpen);
}

TEST_F(GraFileTest, GoldenOffsetsForTwoVertices)
{
    GraphModel g;
    g.AddVertex(0, {0, 0});
    g.AddVertex(1, {1, 0});
    // One edge fills only one of the two matrix entries: the one below the diagonal holds the
    // weight, the one above it the direction.
    g.SetEdge(1, 0, 5);
    GraDocument doc;
    doc.notes = "n";
    const QString file = path("two.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, g, doc), 0);
    const QByteArray b = readAll(file);

    // Only the ordered pairs off the diagonal are stored, so two vertices have 2 entries of 2
    // bytes. The text and picture counts follow, then the priority length with its 858 bytes, then
    // the notes.
    constexpr int MatrixAt = RecordsAt + 2 * 94;
    constexpr int TextsAt = MatrixAt + 2 * 2;
    constexpr int PriorityAt = TextsAt + 2 + 2;
    constexpr int NotesAt = PriorityAt + 4 + 858;
    // The size is asserted first, because the reads below are not checked against the end of the
    // array.
    ASSERT_EQ(b.size(), NotesAt + 2 + 2);
    EXPECT_EQ(i32At(b, 0), KindGraph);
    EXPECT_EQ(i32At(b, 4), 6);
    EXPECT_EQ(i16At(b, SettingsAt), 5);        // decimals
    EXPECT_EQ(i16At(b, SettingsAt + 2), 120);  // tool
    EXPECT_EQ(i16At(b, SettingsAt + 2 * 20), 2);   // processors
    EXPECT_EQ(b.mid(RecordsAt, 3), QByteArray("P0\0", 3));
    EXPECT_EQ(i16At(b, RecordsAt + 21), 0);
    EXPECT_EQ(i16At(b, RecordsAt + 23), 1);          // style: filled circle, no text
    EXPECT_EQ(b.mid(RecordsAt + 94, 3), QByteArray("P1\0", 3));
    // A record is 57 bytes of vertex data followed by a 37-byte weight label: 21 bytes of text and
    // eight 16-bit numbers, the last of which, at offset 35, is dy.
    EXPECT_EQ(i16At(b, RecordsAt + 57 + 35), -10);   // weight label dy
    EXPECT_EQ(i16At(b, MatrixAt), 0);                // [0][1]: no direction
    EXPECT_EQ(i16At(b, MatrixAt + 2), 5);            // [1][0]: weight
    EXPECT_EQ(i16At(b, TextsAt), 0);
    EXPECT_EQ(i16At(b, TextsAt + 2), 0);
    // Three bytes for each of the 286 slots, whatever the number of present vertices.
    EXPECT_EQ(i32At(b, PriorityAt), 858);
    // The length counts the closing zero as well, so one letter gives 2.
    EXPECT_EQ(static_cast<uint16_t>(i16At(b, NotesAt)), 2);
    EXPECT_EQ(b.mid(NotesAt + 2), QByteArray("n\0", 2));
}

TEST_F(GraFileTest, VersionTwoFile)
{
    // Written by hand: header version 2, 57-byte records, no priority block.
    QByteArray bytes;
    {
        // QBuffer writes straight into the array, and the inner scope ends it before the bytes are
        // used.
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteDocHeader(buf, TDocLook{}, KindGraph, 2));
        ByteWriter w(buf);
        // Setting 5 is highestIndex (1), 6 is vertexCount (2), 20 the processor count (1) and 1
        // the tool (122). They must agree with the two records written below.
        for (int k = 0; k < 30; ++k)
            w.i16(k == 5 ? 1 : k == 6 ? 2 : k == 20 ? 1 : k == 1 ? 122 : 0);
        for (int k = 0; k < 30; ++k)
            w.u8(k == 10 ? 0 : 0);
        for (int k = 0; k < 20; ++k)
            w.real80(k == 2 ? 4 : 0);
        // One old record takes 21 + 8 * 2 + 2 * 10 = 57 bytes: name, eight numbers starting with
        // the slot and the style, then x and y. No weight label follows.
        for (int slot = 0; slot < 2; ++slot) {
            QByteArray text("Q", 1);
            text.resize(21, '\0');
            w.bytes(text);
            for (int16_t v : {int16_t(slot), int16_t(9), int16_t(0), int16_t(0), int16_t(0), int16_t(0), int16_t(0),
                              int16_t(0)})
                w.i16(v);
            w.real80(slot);
            w.real80(0);
        }
        // The matrix comes first, direction 0 and then weight 3, followed by the zero text and
        // picture counts. The notes come next, since this version has no priority block.
        w.i16(0);
        w.i16(3);
        w.i16(0);
        w.i16(0);
        ASSERT_TRUE(WriteNotes(buf, "old"));
    }
    writeAll(path("v2.gra"), bytes);

    GraphModel g;
    // Both values are set beforehand to tell a reset from no change: the 99 must give way to the
    // default label, while the x must survive the load.
    g.priorityText[4] = 'x';
    g.weightLabels[1].style = 99;
    GraDocument doc;
    ASSERT_EQ(LoadGraFile(path("v2.gra"), KindGraph, g, doc), 0);
    EXPECT_EQ(doc.version, 2);
    EXPECT_EQ(g.vertexCount, 2);
    EXPECT_EQ(g.GetEdge(1, 0), 3);
    EXPECT_EQ(g.nameLabels[1].text, "Q");
    EXPECT_EQ(g.weightLabels[1].style, 0);     // default weight labels
    EXPECT_EQ(g.weightLabels[1].dy, -10);
    EXPECT_EQ(g.priorityText[4], 'x');         // priority text left unchanged
    EXPECT_EQ(g.processorCount, 2);            // 1 reads as 2
    EXPECT_TRUE(g.options.showVertexValues);   // byte 10 = 0
    EXPECT_EQ(doc.plot.tool, 122);
    EXPECT_EQ(doc.notes, "old");

    // Version 1, the first, is laid out the same and opens; a version 0 is refused.
    for (const int32_t version : {1, 0}) {
        // A new copy for each version; only the version number at offset 4 differs.
        QByteArray b = bytes;
        setI32(b, 4, version);
        writeAll(path("v.gra"), b);
        GraphModel read;
        GraDocument readDoc;
        EXPECT_EQ(LoadGraFile(path("v.gra"), KindGraph, read, readDoc), version == 1 ? 0 : GraCodeCannotOpen)
            << version;
    }
}

TEST_F(GraFileTest, ProcessorCountsAndValueFlag)
{
    const QString file = path("p.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, sparseGraph(), sampleDocument()), 0);
    const QByteArray good = readAll(file);
    struct Case {
        int16_t processors;
        uint8_t byte10;
        int16_t expectedProcessors;
        bool valuesShown;
    };
    // The cases sit on both sides of the limits: 2 and 20 are kept, while 1, 21 and 25 all become
    // 2. In byte 10 only 0 means shown; 1 and 7 both mean hidden.
    for (const Case &c : {Case{1, 0, 2, true}, Case{25, 1, 2, false}, Case{20, 7, 20, false}, Case{2, 0, 2, true},
                          Case{21, 0, 2, true}}) {
        QByteArray b = good;
        setI16(b, SettingsAt + 2 * 20, c.processors);
        b[OptionsAt + 10] = static_cast<char>(c.byte10);
        writeAll(file, b);
        GraphModel g;
        GraDocument doc;
        ASSERT_EQ(LoadGraFile(file, KindGraph, g, doc), 0);
        EXPECT_EQ(g.processorCount, c.expectedProcessors) << c.processors;
        EXPECT_EQ(g.options.showVertexValues, c.valuesShown) << int(c.byte10);
    }
}

TEST_F(GraFileTest, BrokenFilesAreRefusedAndTheDocumentKept)
{
    const QString file = path("bad.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, sparseGraph(), sampleDocument()), 0);
    const QByteArray good = readAll(file);
    constexpr int Records = RecordsAt;
    // The offsets hold for the sample graph only: three records and six matrix entries, then two
    // 16-bit counts before the priority length.
    constexpr int TextsAt = Records + 3 * 94 + 6 * 2;
    constexpr int PriorityAt = TextsAt + 4;

    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
    };
    // Each case damages a copy of the good file. The duplicate gives the second record slot 0,
    // which the first already has; the highestIndex of 9 contradicts the highest slot, 7; and -200
    // announces 200 pictures. Since the notes come last, cutting one byte removes their closing
    // zero.
    const std::vector<Case> cases{
        {"vertexCount 300", [](QByteArray &b) { setI16(b, SettingsAt + 12, 300); }},
        {"negative vertexCount", [](QByteArray &b) { setI16(b, SettingsAt + 12, -1); }},
        {"slot 500", [](QByteArray &b) { setI16(b, Records + 94 + 21, 500); }},
        {"slot 286, one past the slots", [](QByteArray &b) {
             setI16(b, Records + 94 + 21, int16_t(GraphWindowCapacity));
             // The highest index is raised along with the slot, so the two agree and only the slot
             // range is left as a reason to refuse.
             setI16(b, SettingsAt + 10, int16_t(GraphWindowCapacity));
         }},
        {"negative slot", [](QByteArray &b) { setI16(b, Records + 21, -3); }},
        {"duplicate slot", [](QByteArray &b) { setI16(b, Records + 94 + 21, 0); }},
        {"highestIndex differs", [](QByteArray &b) { setI16(b, SettingsAt + 10, 9); }},
        {"priority length 10^6", [](QByteArray &b) { setI32(b, PriorityAt, 1000000); }},
        {"negative priority length", [](QByteArray &b) { setI32(b, PriorityAt, -2); }},
        {"huge text count", [](QByteArray &b) { setI16(b, TextsAt, 30000); }},
        {"picture beyond the file", [](QByteArray &b) { setI16(b, TextsAt + 2, -200); }},
        {"truncated in the records", [](QByteArray &b) { b.truncate(Records + 100); }},
        {"truncated in the notes", [](QByteArray &b) { b.chop(1); }},
        {"truncated header", [](QByteArray &b) { b.truncate(500); }},
        {"version 7", [](QByteArray &b) { setI32(b, 4, 7); }},
        {"another kind", [](QByteArray &b) { setI32(b, 0, KindBinPacking); }},
    };

    // The caller's model and document hold something recognisable, so a load that fills them in
    // before it finds the damage would be noticed.
    GraphModel previous;
    previous.AddVertex(4, {1, 1});
    previous.resultText = "kept";
    GraDocument previousDoc;
    previousDoc.notes = "previous";
    previousDoc.textBlock = QByteArray(2, '\0');
    for (const Case &c : cases) {
        QByteArray b = good;
        c.damage(b);
        writeAll(file, b);
        GraphModel g = previous;
        GraDocument doc = previousDoc;
        EXPECT_EQ(LoadGraFile(file, KindGraph, g, doc), GraCodeCannotOpen) << c.name;
        EXPECT_TRUE(g == previous) << c.name;
        EXPECT_EQ(doc.notes, previousDoc.notes) << c.name;
        EXPECT_EQ(doc.look, previousDoc.look) << c.name;
        EXPECT_EQ(doc.textBlock, previousDoc.textBlock) << c.name;
    }
    GraphModel g;
    GraDocument doc;
    // A file that does not exist gives the same code as a damaged one.
    EXPECT_EQ(LoadGraFile(path("missing.gra"), KindGraph, g, doc), GraCodeCannotOpen);
}

TEST_F(GraFileTest, LongPriorityBlockKeepsItsFirstBytes)
{
    // A length above 3n keeps 3n bytes and skips the rest; a shorter one fills the start.
    GraphModel small(4);   // 12 bytes of priority text
    small.AddVertex(0, {});
    const QString file = path("pr.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, small, GraDocument{}), 0);
    QByteArray b = readAll(file);
    // A single vertex has one record and no matrix entries, so only the text and picture counts, 4
    // bytes, stand between the record and the priority length.
    const int priorityAt = RecordsAt + 94 + 4;
    ASSERT_EQ(i32At(b, priorityAt), 12);
    QByteArray longer = b.left(priorityAt);
    QByteArray len(4, '\0');
    qToLittleEndian<qint32>(20, len.data());
    // Replaces the old length and its 12 bytes and keeps the notes behind them. The load succeeds
    // only if the 8 surplus bytes are skipped, as the notes would otherwise be read from the wrong
    // place.
    longer += len + QByteArray("abcdefghijklmnopqrst") + b.mid(priorityAt + 4 + 12);
    writeAll(file, longer);
    GraphModel g(4);
    GraDocument doc;
    ASSERT_EQ(LoadGraFile(file, KindGraph, g, doc), 0);
    EXPECT_EQ(g.priorityText, QByteArray("abcdefghijkl"));

    QByteArray shorter = b.left(priorityAt);
    qToLittleEndian<qint32>(3, len.data());
    shorter += len + QByteArray("xyz") + b.mid(priorityAt + 4 + 12);
    writeAll(file, shorter);
    GraphModel h(4);
    // The dots show which bytes the file does not reach: three letters replace the first three,
    // and the other nine stay as they were.
    h.priorityText = QByteArray("............");
    ASSERT_EQ(LoadGraFile(file, KindGraph, h, doc), 0);
    EXPECT_EQ(h.priorityText, QByteArray("xyz........."));
}

TEST_F(GraFileTest, TextAndPictureBlocksTravelAsStored)
{
    GraphModel g;
    g.AddVertex(0, {});
    GraDocument doc;
    // The block starts with its own 16-bit count, here 2, and exactly that many records must
    // follow, as the loader finds the end of the block from the count.
    doc.textBlock = QByteArray(2, '\0');
    setI16(doc.textBlock, 0, 2);
    doc.textBlock += QByteArray(2 * FreeTextRecordSize, 'T');
    // One picture in the linked layout with 3 bytes of metafile.
    doc.pictureBlock = QByteArray(2, '\0');
    // A negative count marks the linked layout, and its size is the number of pictures, so -1 is
    // one picture.
    setI16(doc.pictureBlock, 0, -1);
    doc.pictureBlock += QByteArray(PictureExtentSize + 1 + PictureLinkSize, 'E');
    QByteArray size(4, '\0');
    qToLittleEndian<qint32>(3, size.data());
    // The 4-byte length before the metafile tells where the picture ends; a wrong one would shift
    // the priority block and the notes behind it.
    doc.pictureBlock += size + QByteArray("emf");
    const QString file = path("items.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, g, doc), 0);
    GraphModel h;
    GraDocument back;
    ASSERT_EQ(LoadGraFile(file, KindGraph, h, back), 0);
    EXPECT_EQ(back.textBlock, doc.textBlock);
    EXPECT_EQ(back.pictureBlock, doc.pictureBlock);
}

TEST_F(GraFileTest, FailingSaveKeepsTheOldFile)
{
    const QString file = path("keep.gra");
    ASSERT_EQ(SaveGraFile(file, KindGraph, sparseGraph(), sampleDocument()), 0);
    const QByteArray old = readAll(file);

    GraphModel broken = sparseGraph();
    // The count no longer matches the three present slots, so the save must fail with the old file
    // still whole.
    broken.vertexCount = 5;   // the present slots say 3
    EXPECT_EQ(SaveGraFile(file, KindGraph, broken, GraDocument{}), GraCodeMismatch);
    EXPECT_EQ(readAll(file), old);
    // The folder holds just the old file, so the failed save left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.gra"});
    GraphModel stale = sparseGraph();
    // The same check for the other stored summary: the highest present slot is 7, not 9.
    stale.highestIndex = 9;
    EXPECT_EQ(SaveGraFile(file, KindGraph, stale, GraDocument{}), GraCodeMismatch);
    EXPECT_EQ(readAll(file), old);

    // A folder that does not exist is a different failure from an inconsistent model and has its
    // own code.
    EXPECT_EQ(SaveGraFile(path("no/such/folder/x.gra"), KindGraph, sparseGraph(), GraDocument{}), GraCodeCannotSave);
}

TEST(GraPlotFieldsTest, ViewMappingRoundTrip)
{
    ViewMapping view;
    view.SetClient(400, 300);
    view.UpdateMapping();
    view.grid.axesOn = true;
    view.grid.numberDigits = {12, 3};
    view.grid.tickStep = {0.5L, 2};
    // Centre (1, 2) with half sizes 8 and 6, which match the 4 to 3 shape of the 400 by 300 client
    // area.
    view.SetViewWindow(1, 2, 8, 6, false);
    GraPlotFields fields;
    StorePlotFields(view, fields);
    EXPECT_EQ(fields.halfWidth, 8);
    EXPECT_EQ(fields.numberDigits[0], 12);

    ViewMapping other;
    other.SetClient(400, 300);
    other.UpdateMapping();
    ApplyPlotFields(fields, other);
    // The fields are applied to a view that already has a client size, and the mapping is then
    // updated before the result is read.
    other.UpdateMapping();
    EXPECT_EQ(other.viewCentre, (TRealPoint{1, 2}));
    EXPECT_EQ(other.halfSize.x, 8);
    EXPECT_TRUE(other.grid.axesOn);
    EXPECT_EQ(other.grid.tickStep, (TRealPoint{0.5L, 2}));

    // An unusable stored view leaves the view as it was.
    fields.halfWidth = 0;
    // A negative step and a NaN are both unusable, as is the zero half width. Applying them must
    // keep the half width of 8 and the steps of 0.5 and 2.
    fields.tickStep = {-1, std::numeric_limits<long double>::quiet_NaN()};
    ApplyPlotFields(fields, other);
    EXPECT_EQ(other.halfSize.x, 8);
    EXPECT_EQ(other.grid.tickStep, (TRealPoint{0.5L, 2}));
}
