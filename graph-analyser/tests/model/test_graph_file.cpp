/*
 * Exercises two graph file formats, the INI one and an older text one, through real files in
 * temporary directories. Tests either save a document and load it into a second one, or write
 * bytes by hand and load those. A loader answers both by its return value and by messages
 * collected in the fixture's ui.errors, so many tests check the two together. Where a load must
 * not touch the document, the state is captured before it and compared afterwards.
 */
#include "doc_test_support.h"

#include "model/encoding.h"
#include "model/history.h"
#include "model/older_graph_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// in the caller.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncating matters because several tests write one path repeatedly, and a shorter file must not
// keep the tail of a longer one. The ASSERT leaves only this helper; the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// CRLF lines as the INI writer produces them.
QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray out;
    // The last line gets its break too, which the byte comparison of the golden test depends on.
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

class GrafaFile : public ::testing::Test {
protected:
    // Only builds a name inside the test's own directory and creates nothing, so a path that was
    // not written yet serves as a missing file.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(GrafaFile, GoldenBytesOfOneWeightedArc)
{
    DocFixture f(true, true);
    f.doc->AddVertex(100, 50, QString(), 1, 10);
    f.doc->AddVertex(200, 80, QString(), 2, 10);
    f.doc->AddArc(1, 2, false, 7);
    const QString file = path("one.grafa");
    ASSERT_TRUE(f.doc->SaveToFile(file));
    // Matrix keys name the target first: the arc 1 -> 2 of weight 7 is stored as From2To1=7, while
    // From1To2 stays 0. Key order and line breaks count as well, since the comparison is byte for
    // byte.
    const QByteArray expected = crlf({"[Main]", "IsOrint=1", "IsHaveCost=1", "PointCount=2", "GrafTitleType=0",
                                      "Version=1", "CountLabel=0", "[Matrix]", "From1To1=0", "From1To2=0",
                                      "From2To1=7", "From2To2=0", "[GrafPosition]", "X1=100", "Y1=50", "X2=200",
                                      "Y2=80", "[GrafTitle]", "BeginNumber=1"});
    EXPECT_EQ(readBytes(file), expected);

    // The second document starts as the opposite kind, non-oriented and unweighted, so what is
    // checked below can only have come from the file.
    DocFixture g(false, false);
    ASSERT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(g.doc->Orient, kOriented);
    EXPECT_EQ(g.doc->Weighted, 1);
    EXPECT_EQ(g.row(1), std::vector<int>{2});
    EXPECT_TRUE(g.row(2).empty());
    EXPECT_EQ(g.doc->Arc(1, 2).Weight, 7);
    EXPECT_EQ(g.doc->Vertices[2].X, 200);
    // The label of a straight arc sits halfway between its ends: (100 + 200) / 2 = 150.
    EXPECT_EQ(g.doc->Arc(1, 2).LabelX, 150) << "arcs are read straight";
}

TEST_F(GrafaFile, CyrillicNamesAndLabelsRoundTrip)
{
    DocFixture f(false, false);
    TAllGraf &d = *f.doc;
    d.Titles().SetTitleType(TitleKind::Manual);
    d.AddVertex(10, 10, QStringLiteral("Москва"), 1, 10);
    d.AddVertex(90, 10, QStringLiteral("Ёлкино"), 2, 10);
    d.AddArc(1, 2, false, 1);
    d.AddLabel(QStringLiteral("a, b"), 30, 40);
    d.AddLabel(QStringLiteral("Я река"), 0, 0);
    const QString file = path("names.grafa");
    ASSERT_TRUE(d.SaveToFile(file));
    // Looks at the raw bytes, because a file written in some other encoding could pass the round
    // trip below and still not be in 1251.
    EXPECT_TRUE(readBytes(file).contains(encodeCp1251(QStringLiteral("Title1=Москва"))));

    DocFixture g;
    ASSERT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(g.doc->Titles().GetTitleType(), TitleKind::Manual);
    EXPECT_EQ(g.doc->VertexName(1), QStringLiteral("Москва"));
    EXPECT_EQ(g.doc->VertexName(2), QStringLiteral("Ёлкино"));
    EXPECT_EQ(g.doc->Orient, kNonOriented);
    // The arc was added as 1 -> 2. In a non-oriented graph it must be found from vertex 2 as well.
    EXPECT_EQ(g.row(2), std::vector<int>{1});
    ASSERT_EQ(g.doc->LabelCount, 2);
    EXPECT_EQ(g.doc->Labels[1].Text.text(), QStringLiteral("a, b"));
    EXPECT_EQ(g.doc->Labels[1].Y, 40);
    EXPECT_EQ(g.doc->Labels[2].Text.text(), QStringLiteral("Я река"));
}

// What the input dialogs accept as a name or a label text comes back from the file as it was entered.
TEST_F(GrafaFile, EnteredNamesAndLabelsComeBackUnchanged)
{
    struct Case {
        QString typed;
        QString entered; // after the dialogs' rule
    };
    // Exactly as long as the dialogs allow, so it must pass whole. The last case appends more text
    // and expects it cut back to this length.
    const QString longName(kMaxEnteredText, u'Ж');
    // EnteredText turns each CR and LF into a space of its own, so "\r\nX1=5" becomes two spaces
    // and X1=5. A character outside 1251 becomes a question mark. Quotes, outer blanks,
    // semicolons, equals signs and bracketed names mean something in an INI file and must still
    // come back as plain text.
    const Case cases[] = {
        {QStringLiteral("\"Москва\""), QStringLiteral("\"Москва\"")},
        {QStringLiteral("  Клин  "), QStringLiteral("  Клин  ")},
        {QStringLiteral("\tТверь"), QStringLiteral("\tТверь")},
        {QStringLiteral("'Орёл'"), QStringLiteral("'Орёл'")},
        {QStringLiteral("\""), QStringLiteral("\"")},
        {QStringLiteral("\"\""), QStringLiteral("\"\"")},
        {QStringLiteral("\" x \" "), QStringLiteral("\" x \" ")},
        {QStringLiteral(";comment"), QStringLiteral(";comment")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
        {QStringLiteral("[GrafTitle]"), QStringLiteral("[GrafTitle]")},
        {QStringLiteral("Ли\rпа"), QStringLiteral("Ли па")},
        {QStringLiteral("Ли\nпа"), QStringLiteral("Ли па")},
        {QStringLiteral("\r\nX1=5"), QStringLiteral("  X1=5")},
        {QStringLiteral("Ёлкино 中"), QStringLiteral("Ёлкино ?")},
        {QString(), QString()},
        {longName, longName},
        {longName + QStringLiteral("лишнее"), longName},
    };
    DocFixture f(false, false);
    TAllGraf &d = *f.doc;
    d.Titles().SetTitleType(TitleKind::Manual);
    int n = 0;
    for (const Case &c : cases) {
        const QString entered = EnteredText(c.typed);
        EXPECT_EQ(entered, c.entered) << c.typed.toStdString();
        ++n;
        // Each text is stored twice, as a vertex name and as a label, because the file keeps the
        // two in different sections. The x of 10 * n keeps the vertices apart.
        ASSERT_TRUE(d.AddVertex(10 * n, 10, entered, n, 10));
        ASSERT_TRUE(d.AddLabel(entered, 10 * n, 100));
    }
    const QString file = path("entered.grafa");
    ASSERT_TRUE(d.SaveToFile(file));

    DocFixture g;
    ASSERT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    ASSERT_EQ(g.doc->VertexCount, n);
    ASSERT_EQ(g.doc->LabelCount, n);
    // Vertices and labels are numbered from 1 and the table from 0, hence cases[k - 1].
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(g.doc->VertexName(k), cases[k - 1].entered);
        EXPECT_EQ(g.doc->Labels[k].Text.text(), cases[k - 1].entered);
    }
    EXPECT_EQ(g.doc->Labels[2].Y, 100);

    // Files written before values were quoted read as they always did.
    const QString older = path("older.grafa");
    // The literals are UTF-8, so they are recoded to 1251 before they go to disk. In this style a
    // pair of outer quotes is dropped and outer blanks are trimmed: "  Клин  " comes back as Клин,
    // whereas the same text saved by the current writer above keeps its blanks.
    writeBytes(older, encodeCp1251(QString::fromUtf8(crlf({"[Main]", "PointCount=2", "GrafTitleType=2", "Version=1",
                                                          "CountLabel=1", "[Labels]", "LabelText1=\"Мост\"",
                                                          "[GrafTitle]", "Title1=\"Москва\"", "Title2=  Клин  "}))));
    DocFixture h;
    ASSERT_EQ(h.doc->LoadFromFile(older), GraphFileLoad::Read);
    EXPECT_EQ(h.doc->VertexName(1), QStringLiteral("Москва"));
    EXPECT_EQ(h.doc->VertexName(2), QStringLiteral("Клин"));
    EXPECT_EQ(h.doc->Labels[1].Text.text(), QStringLiteral("Мост"));
}

TEST_F(GrafaFile, LetterNamingRoundTrips)
{
    DocFixture f;
    f.doc->Titles().SetTitleType(TitleKind::Letters);
    // Lower-case letters starting at c, so vertex 1 is c and vertex 2 is d. The start is
    // deliberately not the first letter, which shows that it is read back from the file.
    f.doc->Titles().SetLetters('c', false);
    f.addVertices(2);
    const QString file = path("letters.grafa");
    ASSERT_TRUE(f.doc->SaveToFile(file));
    DocFixture g;
    ASSERT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(g.doc->VertexName(2), QStringLiteral("d"));
}

TEST_F(GrafaFile, SmallerGraphOverALargerFileLeavesOldKeys)
{
    const QString file = path("shrink.grafa");
    DocFixture big;
    big.addVertices(5);
    ASSERT_TRUE(big.doc->SaveToFile(file));
    DocFixture small;
    small.addVertices(3);
    small.doc->AddArc(3, 1, false, 2);
    // Saving over an existing file updates the keys it has to write and leaves the others, so
    // From4To4 and X5 of the five-vertex graph survive. The loader must go by PointCount=3 and
    // ignore them.
    ASSERT_TRUE(small.doc->SaveToFile(file));
    const QByteArray bytes = readBytes(file);
    EXPECT_TRUE(bytes.contains("From4To4=0"));
    EXPECT_TRUE(bytes.contains("X5="));
    EXPECT_TRUE(bytes.contains("PointCount=3"));
    DocFixture g;
    ASSERT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(g.doc->VertexCount, 3);
    EXPECT_EQ(g.row(3), std::vector<int>{1});
}

TEST_F(GrafaFile, OtherVersionChangesNothing)
{
    const QString file = path("v2.grafa");
    writeBytes(file, crlf({"[Main]", "Version=2", "PointCount=1", "[GrafPosition]", "X1=5", "Y1=5"}));
    DocFixture f;
    f.addVertices(2);
    const auto before = CaptureState(*f.doc);
    // The version is judged before any content is applied. LoadFromFile reports this outcome only
    // through its result and adds no message; the message for a newer version comes from the open
    // command.
    EXPECT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::OtherVersion);
    EXPECT_TRUE(CaptureState(*f.doc)->Equals(*before));
    EXPECT_TRUE(f.ui.errors.isEmpty());
}

TEST_F(GrafaFile, UnweightedFileWithAWeightLeavesAnEmptyGraphOfItsKind)
{
    const QString file = path("bad.grafa");
    // The cell value 5 contradicts IsHaveCost=0. The document below starts non-oriented and
    // weighted, so the kind it ends up with must be the file's.
    writeBytes(file, crlf({"[Main]", "Version=1", "IsOrint=1", "IsHaveCost=0", "PointCount=2", "[Matrix]",
                           "From2To1=5", "[GrafPosition]", "X1=5", "Y1=5", "X2=50", "Y2=5"}));
    DocFixture f(false, true);
    f.addVertices(3);
    // This refusal comes after the old graph was cleared: the three vertices are gone and the
    // file's kind is in place. A caller therefore cannot take Refused to mean that the document is
    // unchanged.
    EXPECT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::Refused);
    EXPECT_EQ(f.ui.errors, QStringList{QStringLiteral("Неправельная матрица не нагруженного графа")});
    EXPECT_EQ(f.doc->VertexCount, 0);
    EXPECT_EQ(f.doc->Orient, kOriented);
    EXPECT_EQ(f.doc->Weighted, 0);
}

struct HostileCase {
    const char *what;
    // An initializer_list does not own its elements. The tables must be built in place, as in the
    // test below, because a copy kept longer than the table would dangle.
    std::initializer_list<const char *> lines;
    const char *message; // "" when the file is read (clamped)
    // A case that leaves this out and is read must end up with kMaxVertices vertices, as the first
    // one does with PointCount=255.
    int vertices = kMaxVertices; // read: the vertices it holds
};

TEST_F(GrafaFile, HostileValuesAreRefusedOrClamped)
{
    // The limits are probed on both sides: 255 and 256 vertices, coordinates 10000 and 10001 as
    // well as 0 and -1, weights 50000 and 50001. The far larger values check that a number near
    // the end of int is refused in the same way.
    const HostileCase cases[] = {
        {"the most vertices", {"[Main]", "Version=1", "PointCount=255"}, ""},
        {"one vertex too many", {"[Main]", "Version=1", "PointCount=256"},
         "Данная версия программы не поддерживает большее количество вершин"},
        {"too many vertices", {"[Main]", "Version=1", "PointCount=300"},
         "Данная версия программы не поддерживает большее количество вершин"},
        {"count beyond int", {"[Main]", "Version=1", "PointCount=2147483647"},
         "Данная версия программы не поддерживает большее количество вершин"},
        {"the largest coordinates", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=10000", "Y1=10000"},
         "", 1},
        {"the smallest coordinates", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=0", "Y1=0"}, "", 1},
        {"x one past the largest", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=10001", "Y1=1"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"y one past the largest", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=1", "Y1=10001"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"y one below the smallest", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=1", "Y1=-1"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"label at the largest coordinates",
         {"[Main]", "Version=1", "CountLabel=1", "[Labels]", "LabelText1=x", "X1=10000", "Y1=10000"}, "", 0},
        {"label one past the largest",
         {"[Main]", "Version=1", "CountLabel=1", "[Labels]", "LabelText1=x", "X1=10001", "Y1=0"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"the largest weight", {"[Main]", "Version=1", "IsHaveCost=1", "IsOrint=1", "PointCount=2", "[Matrix]",
                                "From2To1=50000"},
         "", 2},
        {"weight one past the largest", {"[Main]", "Version=1", "IsHaveCost=1", "IsOrint=1", "PointCount=2", "[Matrix]",
                                         "From2To1=50001"},
         "Вес графа должен быть от 1 до 50000"},
        {"huge coordinate", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=2000000000", "Y1=1"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"negative coordinate", {"[Main]", "Version=1", "PointCount=1", "[GrafPosition]", "X1=-5", "Y1=1"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"label far away", {"[Main]", "Version=1", "CountLabel=1", "[Labels]", "LabelText1=x", "X1=1", "Y1=99999"},
         "Координаты вершин и меток должны быть от 0 до 10000"},
        {"weight above 50000", {"[Main]", "Version=1", "IsHaveCost=1", "IsOrint=1", "PointCount=2", "[Matrix]",
                                "From2To1=70000"},
         "Вес графа должен быть от 1 до 50000"},
        {"negative weight", {"[Main]", "Version=1", "IsHaveCost=1", "IsOrint=1", "PointCount=2", "[Matrix]",
                             "From2To1=-5"},
         "Вес графа должен быть от 1 до 50000"},
    };
    for (const HostileCase &c : cases) {
        const QString file = path("hostile.grafa");
        writeBytes(file, crlf(c.lines));
        DocFixture f;
        // The document is filled beforehand, so that a load which clears it before refusing the
        // file is noticed.
        f.addVertices(2);
        f.doc->AddArc(1, 2, false, 3);
        f.doc->AddLabel(QStringLiteral("keep"), 1, 1);
        const auto before = CaptureState(*f.doc);
        if (*c.message == '\0') {
            EXPECT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::Read) << c.what;
            EXPECT_TRUE(f.ui.errors.isEmpty()) << c.what;
            EXPECT_EQ(f.doc->VertexCount, c.vertices) << c.what;
            continue;
        }
        EXPECT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::Refused) << c.what;
        EXPECT_EQ(f.ui.errors, QStringList{QString::fromUtf8(c.message)}) << c.what;
        // Values out of range are found before anything is applied, in contrast to the matrix that
        // does not fit its kind in the test before this one.
        EXPECT_TRUE(CaptureState(*f.doc)->Equals(*before)) << c.what << ": the document must stay as it was";
    }

    // A saved graph of the most vertices reopens whole.
    DocFixture most;
    // Sixteen columns at a spacing of 30. The last vertex has k = 254, which is column 14 and row
    // 15, so it lies at x = 440 and y = 470.
    for (int k = 0; k < kMaxVertices; ++k)
        most.doc->AddVertex(20 + 30 * (k % 16), 20 + 30 * (k / 16), QString(), most.doc->FindFreeTitleSlot(), 10);
    // Joins the last vertex to the first, which uses a cell at the very edge of the largest
    // matrix.
    most.doc->AddArc(kMaxVertices, 1, false, 7);
    const QString file = path("most.grafa");
    ASSERT_TRUE(most.doc->SaveToFile(file));
    DocFixture g;
    ASSERT_EQ(g.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(g.doc->VertexCount, kMaxVertices);
    EXPECT_EQ(g.row(kMaxVertices), std::vector<int>{1});
    EXPECT_EQ(g.doc->Vertices[kMaxVertices].Y, 20 + 30 * 15);
}

TEST_F(GrafaFile, OutOfRangeNamingAndLabelCountAreClamped)
{
    const QString file = path("clamped.grafa");
    // The unknown title type 7 falls back to numbers, so BeginNumber=4 names the first vertex 4
    // and BeginLetter plays no part. The label count is cut to kMaxLabels, and that many labels
    // are made although the file has no label section.
    writeBytes(file, crlf({"[Main]", "Version=1", "PointCount=1", "GrafTitleType=7", "CountLabel=2147483647",
                           "[GrafPosition]", "X1=5", "Y1=6", "[GrafTitle]", "BeginNumber=4", "BeginLetter=200"}));
    DocFixture f;
    ASSERT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(f.doc->Titles().GetTitleType(), TitleKind::Numbers);
    EXPECT_EQ(f.doc->VertexName(1), QStringLiteral("4"));
    EXPECT_EQ(f.doc->LabelCount, kMaxLabels);

    // With capitals chosen, the start letter 200 is brought down to Z. The same document is loaded
    // again, and as this file names no label count, the labels left by the first load must be
    // gone.
    writeBytes(file, crlf({"[Main]", "Version=1", "PointCount=1", "GrafTitleType=1", "[GrafTitle]",
                           "BeginLetter=200", "IsBig=1"}));
    ASSERT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(f.doc->VertexName(1), QStringLiteral("Z"));
    EXPECT_EQ(f.doc->LabelCount, 0);
}

TEST_F(GrafaFile, NoValueIsNoNumber)
{
    const QString file = path("text.grafa");
    // Text where a number belongs counts as zero, and keys that are absent, such as X2, do not
    // stop the load. The cell abc thus gives no arc and zz gives the coordinate 0, all without a
    // refusal.
    writeBytes(file, crlf({"[Main]", "Version=1", "PointCount=2", "IsOrint=1", "[Matrix]", "From2To1=abc",
                           "[GrafPosition]", "X1=5", "Y1=zz"}));
    DocFixture f;
    ASSERT_EQ(f.doc->LoadFromFile(file), GraphFileLoad::Read);
    EXPECT_EQ(f.doc->VertexCount, 2);
    EXPECT_TRUE(f.row(1).empty());
    EXPECT_EQ(f.doc->Vertices[1].Y, 0);
}

TEST_F(GrafaFile, SaveIntoAMissingFolderFails)
{
    // The folder is not created, so the save cannot open its file and must say why through the
    // error string.
    const QString file = path("missing-dir/x.grafa");
    DocFixture f;
    f.addVertices(1);
    QString error;
    EXPECT_FALSE(f.doc->SaveToFile(file, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(GrafaFile, VersionDecidesTheFormat)
{
    const QString grafa = path("v.grafa");
    writeBytes(grafa, crlf({"[Main]", "Version=1"}));
    EXPECT_EQ(GraphFileVersion(grafa), 1);
    const QString older = path("old.txt");
    writeBytes(older, QByteArray("0,1\n1,0\nGrafType\nGraf1.000\n"));
    // An older text file has no Version key and a missing file has no keys at all. Both give 0, so
    // that result does not tell whether the file exists.
    EXPECT_EQ(GraphFileVersion(older), 0);
    EXPECT_EQ(GraphFileVersion(path("missing.grafa")), 0);
}

// Random bytes and random mutations of a good file must be read or refused, never crash (run
// under the sanitizers).
TEST_F(GrafaFile, GarbageNeverHurts)
{
    // The fixed seed makes each run damage the same places with the same bytes, so a failure can
    // be repeated.
    std::mt19937 rng(7);
    DocFixture good;
    good.addVertices(4);
    good.doc->AddArc(1, 2, false, 3);
    good.doc->AddLabel(QStringLiteral("x"), 1, 1);
    const QString base = path("base.grafa");
    ASSERT_TRUE(good.doc->SaveToFile(base));
    const QByteArray original = readBytes(base);
    const QString file = path("garbage.grafa");
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes = original;
        // At most eight bytes are changed, as two draws may hit the same place. Much of the file
        // stays well formed, which lets the damage reach code behind the first checks.
        for (int k = 0; k < 8; ++k)
            bytes[int(rng() % bytes.size())] = char(rng() % 256);
        writeBytes(file, bytes);
        DocFixture f;
        // The result is ignored on purpose, since reading and refusing are both acceptable here.
        // What has to hold afterwards is the vertex limit.
        f.doc->LoadFromFile(file);
        EXPECT_LE(f.doc->VertexCount, kMaxVertices);
        // The same bytes go to the other format's reader, into the document as the first load left
        // it, so that reader also meets a document that may be filled or empty.
        LoadOlderGraphFile(*f.doc, file, OlderFileNaming::Keep);
        EXPECT_LE(f.doc->VertexCount, kMaxVertices);
    }
}

// ---- older text files

TEST(LegacyHeader, NineCharactersGrafOneZeroAndTwoDigits)
{
    struct Case {
        const char *text;
        bool ok, oriented, weighted;
    };
    // The last two digits stand for oriented and weighted, and only a 1 sets them: Graf1.025 is
    // accepted with both off. The length is fixed, so one digit less or one more is refused, and
    // so are letters in place of the digits.
    const Case cases[] = {
        {"Graf1.011", true, true, true},   {"Graf1.010", true, true, false}, {"Graf1.000", true, false, false},
        {"Graf1.001", true, false, true},  {"Graf1.025", true, false, false}, {"Graf1.01", false, false, false},
        {"Graf2.011", false, false, false}, {"Graf1.0ab", false, false, false}, {"Graf1.0111", false, false, false},
        {"", false, false, false},
    };
    for (const Case &c : cases) {
        const auto kind = ParseLegacyHeader(QString::fromLatin1(c.text));
        EXPECT_EQ(kind.has_value(), c.ok) << c.text;
        if (kind) {
            EXPECT_EQ(kind->oriented, c.oriented) << c.text;
            EXPECT_EQ(kind->weighted, c.weighted) << c.text;
        }
    }
}

TEST(OlderFile, FixtureLoadsAtItsPositionsWithItsKindAndLabels)
{
    DocFixture f(false, false);
    // The letter naming, the label and the kind set up here must all give way to the load.
    // NumbersFromOne makes the first vertex 1 instead of A, and the file's two labels replace the
    // old one instead of joining it.
    f.doc->Titles().SetTitleType(TitleKind::Letters);
    f.doc->Titles().SetLetters('A', true);
    f.doc->AddLabel(QStringLiteral("old"), 0, 0);
    const auto r = LoadOlderGraphFile(*f.doc, QStringLiteral(TEST_DATA_DIR "/older_graph.txt"),
                                      OlderFileNaming::NumbersFromOne);
    EXPECT_TRUE(f.ui.errors.isEmpty()) << f.ui.errors.join(u'|').toStdString();
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.kindRead);
    TAllGraf &d = *f.doc;
    EXPECT_EQ(d.Orient, kOriented);
    EXPECT_EQ(d.Weighted, 1);
    ASSERT_EQ(d.VertexCount, 3);
    EXPECT_EQ(d.Vertices[1].X, 100);
    EXPECT_EQ(d.Vertices[1].Y, 120);
    EXPECT_EQ(d.Vertices[3].X, 300);
    EXPECT_EQ(d.Vertices[3].Y, 400);
    EXPECT_EQ(f.row(1), (std::vector<int>{2, 3}));
    EXPECT_EQ(d.Arc(1, 3).Weight, 12);
    EXPECT_EQ(d.Arc(3, 2).Weight, 4);
    EXPECT_EQ(d.Arc(1, 2).LabelX, (100 + 200) / 2);
    EXPECT_EQ(d.VertexName(1), QStringLiteral("1"));
    ASSERT_EQ(d.LabelCount, 2);
    EXPECT_EQ(d.Labels[1].Text.text(), QStringLiteral("Склад"));
    EXPECT_EQ(d.Labels[2].X, 70);
    EXPECT_EQ(d.Labels[2].Y, 80);
}

struct OlderCase {
    const char *what;
    const char *text;
    const char *message;
};

TEST(OlderFile, BadFilesLeaveTheDocumentAsItWas)
{
    QString many;
    // One line more than the limit of 255. The lines are too short for a square matrix, yet the
    // expected message is the one about the count, so the count is judged first.
    for (int k = 0; k < 256; ++k)
        many += QStringLiteral("0\n");
    // The table below keeps a bare pointer into this array. It must stay alive and unchanged until
    // the loop ends; taking constData() of the temporary itself would leave the pointer dangling.
    const QByteArray tooMany = many.toLatin1();
    // The asymmetric matrix would suit the oriented document it is loaded into, so its refusal
    // shows that the kind in the file's header decides. In the label case without a y, EndLabel
    // stands where the number is expected.
    const OlderCase cases[] = {
        {"256 matrix lines", tooMany.constData(),
         "Данная версия программы не поддерживает большее количество вершин"},
        {"asymmetric for its header", "0,1\n0,0\nGrafType\nGraf1.000\n",
         "У не орграфа матрица смежностей должна быть симметричная"},
        {"bad number", "0,x\n0,0\n", "В матрице смежностей присутствуют не допустимые числа"},
        {"far position", "0,1\n1,0\nXYposition\n1 1\n99999 3\n", "Координаты вершин и меток должны быть от 0 до 10000"},
        {"position not a number", "0,1\n1,0\nXYposition\n1 1\nab cd\n", "Ошибка чтения файла"},
        {"position line with one number", "0,1\n1,0\nXYposition\n1 1\n7\n", "Ошибка чтения файла"},
        {"label line holding no y", "0\nGrafType\nGraf1.000\nLabels\nt\n5\nEndLabel\n", "Ошибка чтения файла"},
        {"label position not a number", "0\nGrafType\nGraf1.000\nLabels\nt\nq\n1\nEndLabel\n", "Ошибка чтения файла"},
    };
    QTemporaryDir dir;
    for (const OlderCase &c : cases) {
        const QString file = dir.filePath(QStringLiteral("old.txt"));
        writeBytes(file, QByteArray(c.text));
        // Oriented and weighted, with an arc, a label and two vertices, so that a change to the
        // kind or to the content would show in the comparison.
        DocFixture f(true, true);
        f.addVertices(2);
        f.doc->AddArc(2, 1, false, 9);
        f.doc->AddLabel(QStringLiteral("keep"), 3, 3);
        const auto before = CaptureState(*f.doc);
        const auto r = LoadOlderGraphFile(*f.doc, file, OlderFileNaming::NumbersFromOne);
        EXPECT_FALSE(r.loaded) << c.what;
        EXPECT_EQ(f.ui.errors, QStringList{QString::fromUtf8(c.message)}) << c.what;
        EXPECT_TRUE(CaptureState(*f.doc)->Equals(*before)) << c.what;
    }
}

// The most matrix lines, positions and labels at the largest coordinates are read; the older format
// refuses one line more (see above) and one past the coordinates.
TEST(OlderFile, LimitsAreReadAtTheirEdge)
{
    QByteArray most;
    // A full square of 255 lines with 255 zeros each, and no further sections.
    for (int k = 0; k < kMaxVertices; ++k)
        most += QByteArrayList(kMaxVertices, "0").join(',') + '\n';
    // Puts the values on their limits: weight 50000, one vertex at 10000 10000 and the other at 0
    // 0, and a label at the largest coordinates.
    const QByteArray edge = "0,50000\n50000,0\nXYposition\n10000 10000\n0 0\nGrafType\nGraf1.110\nLabels\nt\n10000\n10000\nEndLabel\n";
    // Only the y of the first vertex is too large, by one, so nothing else can cause the refusal.
    const QByteArray past = "0,1\n1,0\nXYposition\n10000 10001\n0 0\n";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.txt"));
    writeBytes(file, most);
    DocFixture f(true, true);
    ASSERT_TRUE(LoadOlderGraphFile(*f.doc, file, OlderFileNaming::NumbersFromOne).loaded);
    EXPECT_EQ(f.doc->VertexCount, kMaxVertices);

    writeBytes(file, edge);
    DocFixture g(true, true);
    ASSERT_TRUE(LoadOlderGraphFile(*g.doc, file, OlderFileNaming::NumbersFromOne).loaded)
        << g.ui.errors.join(u'|').toStdString();
    EXPECT_EQ(g.doc->Vertices[1].X, 10000);
    EXPECT_EQ(g.doc->Vertices[1].Y, 10000);
    EXPECT_EQ(g.doc->Arc(2, 1).Weight, 50000);
    ASSERT_EQ(g.doc->LabelCount, 1);
    EXPECT_EQ(g.doc->Labels[1].Y, 10000);

    writeBytes(file, past);
    DocFixture h(true, true);
    EXPECT_FALSE(LoadOlderGraphFile(*h.doc, file, OlderFileNaming::NumbersFromOne).loaded);
    EXPECT_EQ(h.ui.errors, QStringList{QStringLiteral("Координаты вершин и меток должны быть от 0 до 10000")});
}

// Files that end early are read as far as they go, whether or not their last line has a line break.
TEST(OlderFile, ShortEndsAreReadAsFarAsTheyGo)
{
    struct Case {
        const char *what;
        const char *text;
        int placed;                      // vertices at the file's positions (10, 20), (30, 40)...
        std::vector<const char *> labels; // texts of the labels read
    };
    // A label takes three lines: text, x and y. When the file ends inside such a triple, the piece
    // is dropped and the labels before it stay. In the matrix cases two positions serve three
    // vertices, so only the first two are compared.
    const Case cases[] = {
        {"fewer position lines", "0,1,0\n1,0,0\n0,0,0\nXYposition\n10 20\n30 40\n", 2, {}},
        {"fewer position lines, no last break", "0,1,0\n1,0,0\n0,0,0\nXYposition\n10 20\n30 40", 2, {}},
        {"incomplete last label triple", "0\nGrafType\nGraf1.000\nLabels\nA\n1\n2\nB\n3\n", 0, {"A"}},
        {"incomplete last label triple, no last break", "0\nGrafType\nGraf1.000\nLabels\nA\n1\n2\nB\n3", 0, {"A"}},
        {"label triples without EndLabel", "0\nGrafType\nGraf1.000\nLabels\nA\n1\n2\nB\n3\n4\n", 0, {"A", "B"}},
        {"text only after the labels", "0\nGrafType\nGraf1.000\nLabels\nA\n1\n2\nB\n", 0, {"A"}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString file = dir.filePath(QStringLiteral("short.txt"));
        writeBytes(file, QByteArray(c.text));
        DocFixture f(false, false);
        const auto r = LoadOlderGraphFile(*f.doc, file, OlderFileNaming::NumbersFromOne);
        EXPECT_TRUE(f.ui.errors.isEmpty()) << c.what << ": " << f.ui.errors.join(u'|').toStdString();
        ASSERT_TRUE(r.loaded) << c.what;
        for (int k = 1; k <= c.placed; ++k) {
            // Follows the positions in the texts: k = 1 gives 10, 20 and k = 2 gives 30, 40. Where
            // placed is 0 the loop does not run.
            EXPECT_EQ(f.doc->Vertices[k].X, 20 * k - 10) << c.what << " " << k;
            EXPECT_EQ(f.doc->Vertices[k].Y, 20 * k) << c.what << " " << k;
        }
        QStringList texts;
        for (int k = 1; k <= f.doc->LabelCount; ++k)
            texts << f.doc->Labels[k].Text.text();
        QStringList expected;
        for (const char *l : c.labels)
            expected << QString::fromLatin1(l);
        EXPECT_EQ(texts, expected) << c.what;
    }
}

TEST(OlderFile, WithoutHeaderKeepsTheKindAndWithoutPositionsPlacesAtRandom)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.txt"));
    // Just a matrix, without header or positions. The weight 3 is acceptable because the document
    // itself is weighted and keeps its kind.
    writeBytes(file, QByteArray("0,3\n3,0\n"));
    DocFixture f(false, true);
    f.doc->Titles().SetTitleType(TitleKind::Letters);
    f.doc->Titles().SetLetters('A', true);
    const auto r = LoadOlderGraphFile(*f.doc, file, OlderFileNaming::Keep);
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.kindRead);
    EXPECT_EQ(f.doc->Orient, kNonOriented);
    EXPECT_EQ(f.doc->VertexName(2), QStringLiteral("B")) << "reopening keeps the naming";
    EXPECT_EQ(f.doc->Arc(2, 1).Weight, 3);
    // A random place cannot be predicted, so only its lower bound is checked.
    EXPECT_GE(f.doc->Vertices[1].X, 20);
}

TEST(OlderFile, HeaderRightAfterTheMatrixIsRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typed.txt"));
    // No position section stands between the matrix and the header. The matrix is asymmetric and
    // the document non-oriented, so the load succeeds only if the header is found and its kind is
    // used.
    writeBytes(file, QByteArray("0,1\r\n0,0\r\nGrafType\r\nGraf1.010\r\n"));
    DocFixture f(false, true);
    const auto r = LoadOlderGraphFile(*f.doc, file, OlderFileNaming::NumbersFromOne);
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.kindRead);
    EXPECT_EQ(f.doc->Orient, kOriented);
    EXPECT_EQ(f.doc->Weighted, 0);
    // The 1 stands in the first line and second column and gives the arc 1 -> 2. In this format
    // the line is the source, whereas the INI keys name the target first.
    EXPECT_EQ(f.row(1), std::vector<int>{2});
}

TEST(OlderFile, UnreadableFileIsAnError)
{
    DocFixture f;
    // Unlike the version query, which answers 0 for a missing file without a word, this loader
    // reports the failure to the user.
    const auto r = LoadOlderGraphFile(*f.doc, QStringLiteral("/nonexistent/graph.txt"), OlderFileNaming::Keep);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(f.ui.errors, QStringList{QStringLiteral("Ошибка чтения файла")});
}

} // namespace
