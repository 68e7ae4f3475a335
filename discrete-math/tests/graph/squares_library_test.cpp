/*
 * Checks the library of squared rectangles and squares from its family table through to a built
 * drawing. A family comes either from built-in tables or from a binary file of fixed-length
 * entries; ChooseFamily loads it, and ApplyLibrarySelection turns one entry into a network in a
 * FakeWindow. An entry is the width, the height and then the square sizes, so order 9 takes 11
 * numbers. The readers do not test whether the squares fit together, which is left to
 * BouwkampCode::Build; that is why entries made of ones can serve as file contents below.
 */
#include <numeric>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "graph/squares_library.h"
#include "squared_rectangle_window.h"

using namespace kest;
using kest::squares_test::FakeWindow;

namespace {

// Value-initialises the array, so each slot is a null QString and the library has just its
// built-in families to show.
std::array<QString, GraphDataFileCount> noFiles()
{
    return {};
}

// Builds every entry of a family; checks W x H = sum of the squared sizes and, for squares, W = H.
void expectEveryEntryBuilds(const SquareFamilyData &data, SquareKind kind)
{
    for (int i = 0; i < data.count; ++i) {
        const std::span<const int16_t> e = data.Entry(i);
        const std::vector<int32_t> values(e.begin(), e.end());
        BouwkampCode code;
        // An ASSERT in a helper returns from the helper alone, so a bad entry ends the walk
        // through this family and the caller goes on to the next one.
        ASSERT_EQ(code.Build(values, data.order), 0) << "entry " << i;
        // Skips width and height and sums in 64 bits. For 33 by 32 the nine squares give 324 + 225
        // + 49 + 64 + 196 + 16 + 100 + 1 + 81 = 1056 = 33 x 32.
        const int64_t area = std::accumulate(values.begin() + 2, values.end(), int64_t{0},
                                             [](int64_t sum, int32_t s) { return sum + int64_t{s} * s; });
        ASSERT_EQ(int64_t{code.Width()} * code.Height(), area) << "entry " << i;
        ASSERT_EQ(code.Height(), values[1]) << "entry " << i;
        if (kind != SquareKind::Rectangles) {
            ASSERT_EQ(code.Width(), code.Height()) << "entry " << i;
        }
    }
}

// Puts order and count as 32-bit numbers at offsets 0 and 4 and the values as 16-bit numbers from
// offset 8, little-endian on any host. The count is not compared with the values, which lets
// callers make files that announce too much. Two entries of order 9 take 8 + 2 x 22 = 52 bytes.
QByteArray bouBytes(int32_t order, int32_t count, const std::vector<int16_t> &values)
{
    QByteArray b(8 + 2 * static_cast<qsizetype>(values.size()), '\0');
    qToLittleEndian<qint32>(order, b.data());
    qToLittleEndian<qint32>(count, b.data() + 4);
    for (size_t i = 0; i < values.size(); ++i)
        qToLittleEndian<qint16>(values[i], b.data() + 8 + 2 * i);
    return b;
}

// The QFile destructor closes the file, which flushes it before the path is used. The path is good
// only while the caller's QTemporaryDir lives, since its destructor removes the directory.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

const std::vector<int16_t> Entry33{33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9};
const std::vector<int16_t> Entry69{69, 61, 36, 33, 5, 28, 25, 9, 2, 7, 16};

}  // namespace

TEST(SquaresLibraryTest, FamiliesAndTheirButtons)
{
    const auto &f = SquareFamilies();
    EXPECT_EQ(f[0].order, 9);
    EXPECT_EQ(f[8].order, 17);
    EXPECT_EQ(f[8].dataSlot, 8);
    EXPECT_EQ(f[9].order, 21);
    EXPECT_EQ(f[13].dataSlot, 9);
    EXPECT_EQ(f[18].order, 24);
    EXPECT_EQ(f[18].kind, SquareKind::CompoundSquares);
    EXPECT_EQ(f[23].dataSlot, 16);
    EXPECT_EQ(SquareFamilyButtonText(0), " 9");
    EXPECT_EQ(SquareFamilyButtonText(9), "21");
    EXPECT_EQ(SquareFamilyGroupText(20), "разбиение сост.квадрата");
    // The files each family reads.
    for (int family = 0; family < SquareFamilyCount; ++family) {
        const int slot = f[family].dataSlot;
        // A negative slot marks a family that reads no file; it must be skipped before it is used
        // as an index below.
        if (slot < 0)
            continue;
        const char *prefix = f[family].kind == SquareKind::Rectangles ? "ksgspr"
                             : f[family].kind == SquareKind::Squares  ? "ksgsps"
                                                                      : "ksgcps";
        EXPECT_EQ(GraphDataFileNames()[slot], QStringLiteral("%1%2.bou").arg(prefix).arg(f[family].order));
    }
}

TEST(SquaresLibraryTest, EveryBuiltInEntryBuilds)
{
    // Pairs of family index and entry count. These eleven families are the ones still visible when
    // no files are given.
    const std::vector<std::pair<int, int>> counts{{0, 2},  {1, 6},  {2, 22},  {3, 67},  {9, 1},  {10, 8},
                                                  {11, 12}, {12, 26}, {18, 1}, {19, 2}, {20, 16}};
    for (const auto &[family, count] : counts) {
        SCOPED_TRACE(family);
        const SquareFamilyData *data = BuiltInSquareFamily(family);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->order, SquareFamilies()[family].order);
        EXPECT_EQ(data->count, count);
        expectEveryEntryBuilds(*data, SquareFamilies()[family].kind);
    }
    EXPECT_EQ(BuiltInSquareFamily(4), nullptr);
    // Copies the span into a vector so that it can be compared. It takes an entry index, so
    // first(0, 1) is the second entry of family 0.
    const auto first = [](int family, int i) {
        const std::span<const int16_t> e = BuiltInSquareFamily(family)->Entry(i);
        return std::vector<int16_t>(e.begin(), e.end());
    };
    EXPECT_EQ(first(0, 0), Entry33);
    EXPECT_EQ(first(0, 1), Entry69);
    // 23 numbers: the side twice and 21 squares, with 50 + 35 + 27 = 112 along the top.
    EXPECT_EQ(first(9, 0), (std::vector<int16_t>{112, 112, 50, 35, 27, 8, 19, 15, 17, 11, 6, 24, 29, 25, 9, 2, 7, 18,
                                                 16, 42, 4, 37, 33}));
    EXPECT_EQ(first(18, 0), (std::vector<int16_t>{175, 175, 81, 55, 39, 16, 9, 14, 4, 5, 3, 1, 20,
                                                  56, 18, 38, 51, 30, 29, 31, 64, 43, 8, 35, 2, 33}));
}

TEST(SquaresLibraryTest, EveryInstalledEntryBuilds)
{
    // SQUARE_FILES_DIR must be defined by the build and name a directory that holds the eight
    // files counted below.
    const auto paths = ProbeGraphDataFiles({QStringLiteral(SQUARE_FILES_DIR)});
    const SquaresLibrary library(paths);
    const std::vector<std::pair<int, int>> present{{4, 213}, {5, 744},  {6, 2609}, {7, 9016},
                                                   {8, 31426}, {13, 160}, {21, 46},  {22, 143}};
    for (const auto &[family, count] : present) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(library.FamilyVisible(family));
        SquareFamilyData data;
        ASSERT_EQ(ReadBouFile(paths[SquareFamilies()[family].dataSlot], data), 0);
        EXPECT_EQ(data.order, SquareFamilies()[family].order);
        EXPECT_EQ(data.count, count);
        expectEveryEntryBuilds(data, SquareFamilies()[family].kind);
    }
    // The directory is expected to have no file for these families; installing one makes this
    // check fail and calls for a row in the table above.
    for (int family : {14, 15, 16, 17, 23})
        EXPECT_FALSE(library.FamilyVisible(family)) << family;
}

TEST(SquaresLibraryTest, OpeningShowsTheOrder12RectanglesAndBuildsTheFirst)
{
    SquaresLibrary library(noFiles());
    int visible = 0;
    for (int family = 0; family < SquareFamilyCount; ++family)
        visible += library.FamilyVisible(family);
    EXPECT_EQ(visible, 11);
    ASSERT_EQ(library.Setup(), 0);
    EXPECT_EQ(library.CurrentFamily(), 3);
    EXPECT_EQ(library.Caption(), "67 квадр.прямоуг-ки (соверш., прост.)");
    EXPECT_EQ(library.ListLines().size(), 67);

    FakeWindow w;
    QString text;
    EXPECT_TRUE(ApplyLibrarySelection(w, library, 0, text));
    const std::vector<int32_t> first = library.EntryValues(0);
    EXPECT_EQ(library.ListLines()[0], QStringLiteral("%1 X %2").arg(first[0]).arg(first[1]));
    EXPECT_EQ(w.rectangle.Width(), first[0]);
    EXPECT_EQ(w.rectangle.Squares().size(), 12u);
    EXPECT_EQ(text, QString::fromStdString(w.rectangle.HorizontalCode()));
    EXPECT_TRUE(w.toggles.squaredRectangleMode);
    EXPECT_FALSE(w.modified);
    // Valid rows are 0 to 66. A Qt list reports -1 when it has no current row.
    EXPECT_FALSE(ApplyLibrarySelection(w, library, -1, text));
    EXPECT_FALSE(ApplyLibrarySelection(w, library, 67, text));
}

TEST(SquaresLibraryTest, ChoosingFamilies)
{
    SquaresLibrary library(noFiles());
    ASSERT_EQ(library.Setup(), 0);
    // Starts at -1 so that the 0 below proves ChooseFamily sets the code even when it has nothing
    // to do.
    int code = -1;
    EXPECT_FALSE(library.ChooseFamily(3, code));   // the current family: nothing happens
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(library.ChooseFamily(9, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(library.ListLines(), QStringList{"112 X 112"});
    EXPECT_EQ(library.Caption(), "1 квадр.квадраты (соверш., прост.)");
    EXPECT_TRUE(library.ChooseFamily(20, code));
    EXPECT_EQ(library.Caption(), "16 квадр.квадраты (соверш., составной)");
}

TEST(SquaresLibraryTest, AFailingEntryShows6AndAQuestionMark)
{
    QTemporaryDir dir;
    std::vector<int16_t> values = Entry33;
    std::vector<int16_t> bad = Entry33;
    // The top row becomes 18 + 16 = 34 on a width of 33. The file still opens; the entry fails
    // when it is applied.
    bad[3] = 16;
    values.insert(values.end(), bad.begin(), bad.end());
    auto paths = noFiles();
    // Family 4 reads slot 4. The header says order 9, and the reader goes by that rather than by
    // the number in the name.
    paths[4] = writeFile(dir, "ksgspr13.bou", bouBytes(9, 2, values));
    SquaresLibrary library(paths);
    library.Setup();
    int code = -1;
    ASSERT_TRUE(library.ChooseFamily(4, code));
    ASSERT_EQ(code, 0);
    FakeWindow w;
    QString text;
    ApplyLibrarySelection(w, library, 1, text);
    EXPECT_EQ(text, "?");
    EXPECT_EQ(w.errors, std::vector<int>{6});
    // A failure does not stick: the good entry of the same family builds afterwards.
    ApplyLibrarySelection(w, library, 0, text);
    EXPECT_EQ(text, "(18,15)(7,8)(14,4)(10,1)(9)");
}

TEST(SquaresLibraryTest, BouFiles)
{
    QTemporaryDir dir;
    std::vector<int16_t> two = Entry33;
    two.insert(two.end(), Entry69.begin(), Entry69.end());
    // Bytes after the announced entries are ignored.
    QByteArray valid = bouBytes(9, 2, two);
    valid.append("surplus");
    const QString good = writeFile(dir, "good.bou", valid);
    // 30 bytes are the header's 8 and 2 x 11 for the first entry, so the cut falls exactly between
    // entries and just the announced count gives it away.
    const QByteArray truncated = bouBytes(9, 2, two).left(30);
    // Order n needs n + 2 values, so the files of order 200 and 8 are complete and fail on the
    // order alone. In wrap.bou, 0x7fffffff entries of 100 values come to -100 when cut to 32 bits,
    // which a plain upper limit would let through.
    const struct {
        const char *name;
        QByteArray bytes;
    } broken[] = {
        {"count.bou", bouBytes(9, 3, two)},                           // more entries than bytes
        {"order200.bou", bouBytes(200, 1, std::vector<int16_t>(202, 1))},
        {"order8.bou", bouBytes(8, 1, std::vector<int16_t>(10, 1))},
        {"zero.bou", bouBytes(9, 0, {})},
        {"negative.bou", bouBytes(9, -1, two)},
        {"truncated.bou", truncated},
        {"header.bou", bouBytes(9, 2, {}).left(5)},
        {"huge.bou", bouBytes(9, 60000, std::vector<int16_t>(11, 1))},   // 660000 values > 598000
        {"wrap.bou", bouBytes(98, 0x7fffffff, two)},
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.name);
        auto paths = noFiles();
        paths[4] = good;
        paths[5] = writeFile(dir, b.name, b.bytes);
        SquaresLibrary library(paths);
        ASSERT_EQ(library.Setup(), 0);
        int code = -1;
        // A good family is opened first, so that the failed choice has a list and a caption to
        // leave in place.
        ASSERT_TRUE(library.ChooseFamily(4, code));
        ASSERT_EQ(code, 0);
        EXPECT_EQ(library.ListLines(), (QStringList{"33 X 32", "69 X 61"}));
        EXPECT_EQ(library.Caption(), "2 квадр.прямоуг-ки (соверш., прост.)");
        // The result is true although the file is refused: it says that another family was asked
        // for, while the code says how that went.
        EXPECT_TRUE(library.ChooseFamily(5, code));
        EXPECT_EQ(code, SquareCodeCannotOpen);
        EXPECT_EQ(library.ListLines(), (QStringList{"33 X 32", "69 X 61"}));
        EXPECT_EQ(library.Caption(), "2 квадр.прямоуг-ки (соверш., прост.)");
    }
    // A missing file is refused the same way.
    SquareFamilyData data;
    EXPECT_EQ(ReadBouFile(QDir(dir.path()).filePath("missing.bou"), data), SquareCodeCannotOpen);
    EXPECT_EQ(ReadBouFile({}, data), SquareCodeCannotOpen);
    // The largest family the buffer holds: 31426 entries of order 17.
    EXPECT_EQ(ParseBouBytes(bouBytes(17, 31426, std::vector<int16_t>(31426 * 19, 1)), data), 0);
    // These entries take 31426 x 19 = 597094 of the buffer's 598000 values.
    EXPECT_EQ(data.count, 31426);
}

// Each limit the readers check: the file or table at the limit opens, the one past it is refused, whole.
TEST(SquaresLibraryTest, EachLimitOpensAtTheEdgeAndRefusesPastIt)
{
    SquareFamilyData data;
    EXPECT_EQ(ParseBouBytes(bouBytes(BouwkampMaxOrder, 1, std::vector<int16_t>(BouwkampMaxOrder + 2, 1)), data), 0);
    EXPECT_EQ(ParseBouBytes(bouBytes(BouwkampMaxOrder + 1, 1, std::vector<int16_t>(BouwkampMaxOrder + 3, 1)), data),
              SquareCodeCannotOpen);
    // Order 21 takes 23 values an entry: 26000 entries fill the buffer exactly.
    EXPECT_EQ(SquareEntryBufferValues % 23, 0);
    const int filling = SquareEntryBufferValues / 23;
    EXPECT_EQ(ParseBouBytes(bouBytes(21, filling, std::vector<int16_t>(std::size_t(filling) * 23, 1)), data), 0);
    EXPECT_EQ(data.count, filling);
    // 26001 x 23 = 598023 values, 23 more than the buffer holds.
    EXPECT_EQ(ParseBouBytes(bouBytes(21, filling + 1, std::vector<int16_t>(std::size_t(filling + 1) * 23, 1)), data),
              SquareCodeCannotOpen);
    EXPECT_EQ(data.count, filling);
    // 32767 is the largest int16_t, so 32768 must be refused and not wrap to -32768.
    EXPECT_EQ(ParseSquareTable("33 32 18 15 7 8 14 4 10 1 32767\n", 9, data), 0);
    EXPECT_EQ(ParseSquareTable("33 32 18 15 7 8 14 4 10 1 32768\n", 9, data), SquareCodeCannotOpen);
}

TEST(SquaresLibraryTest, TextTablesAndTheBouLayoutRoundTrip)
{
    SquareFamilyData data;
    // The blank line at the end does not count as an entry.
    ASSERT_EQ(ParseSquareTable("33 32 18 15 7 8 14 4 10 1 9\n69 61 36 33 5 28 25 9 2 7 16\n\n", 9, data), 0);
    EXPECT_EQ(data.count, 2);
    SquareFamilyData back;
    ASSERT_EQ(ParseBouBytes(EncodeBou(data), back), 0);
    EXPECT_EQ(back.entries, data.entries);
    EXPECT_EQ(back.order, 9);
    // The explicit length is needed because the literal contains zero bytes, and a plain C string
    // would end at the first of them.
    EXPECT_EQ(EncodeBou(data).left(8), QByteArray("\x09\0\0\0\x02\0\0\0", 8));
    // One value too few, a word in place of a number, and a number too large for 16 bits.
    for (const char *text : {"33 32 18 15 7 8 14 4 10 1\n", "33 32 18 15 7 8 14 4 10 1 x\n", "33 32 18 15 7 8 14 4 10 1 40000\n"})
        EXPECT_EQ(ParseSquareTable(text, 9, data), SquareCodeCannotOpen) << text;
    EXPECT_EQ(data.count, 2);
}
