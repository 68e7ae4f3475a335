/*
 * Exercises the binary reader and writer of election models, on in-memory bodies and on real files
 * in a temporary folder. Sample builds a seeded model, Body turns it into bytes, PutWord patches a
 * 32-bit word, and ReadBody returns the code: 0 for opened, VotCodeRandomised for opened with
 * drawn ballots, VotCodeCannotOpen for refused. The word numbers used throughout rest on one
 * layout: 50 header words, a ballot count per order, six points, six letters, then the notes.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "framework/binary_io.h"
#include "framework/text_helpers.h"
#include "graph/gra_file.h"
#include "topics/elections/vot_file.h"
#include "limit_rows.h"

using namespace kest;

namespace {

// The order of the steps matters: the agenda is taken from orderCount, so EnumerateOrders has to
// come before it. With 5 candidates the agenda is 120 - 1 = 119, the last order. The total is set
// before the electorate is drawn, and Tally runs last, on the finished data.
ElectionsModel Sample(int n)
{
    SeedRandom(9);
    ElectionsModel m;
    m.n = n;
    m.EnumerateOrders();
    m.total = 1000;
    m.RandomElectorate();
    m.agenda = m.orderCount - 1;
    m.sections = {false, true, true, false, true};
    m.points[0] = 9;
    m.letters = {'P', 'q', 'R', 's', 'T', 'u'};
    m.Tally();
    return m;
}

// Uses EXPECT because the fatal ASSERT macros of gtest cannot be used in a function that returns a
// value; after a failed write the caller still gets the bytes written so far.
QByteArray Body(const ElectionsModel &m, const QString &notes = QStringLiteral("заметки"))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteVotBody(buffer, m, notes));
    return bytes;
}

// Takes the bytes by value, since QBuffer needs a pointer to a non-const array; the caller's data
// stays untouched.
int ReadBody(QByteArray bytes, ElectionsModel &m, QString &notes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadVotBody(buffer, m, notes);
}

// Stores the value low byte first, into a word that already exists. The unsigned cast makes a
// negative value split cleanly: -1 becomes four 0xFF bytes. Writing detaches an implicitly shared
// QByteArray, so a case can damage its copy without changing the good body.
void PutWord(QByteArray &bytes, int word, int32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[word * 4 + k] = char((uint32_t(value) >> (8 * k)) & 0xFF);
}

int32_t Word(const QByteArray &bytes, int word)
{
    // The uint8_t step matters where char is signed: the low byte 0xE8 of 1000 would otherwise
    // widen to 0xFFFFFFE8 and overwrite the higher bytes.
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= uint32_t(uint8_t(bytes[word * 4 + k])) << (8 * k);
    return int32_t(v);
}

}  // namespace

TEST(VotFile, LayoutOfFiveCandidates)
{
    const ElectionsModel m = Sample(5);
    const QByteArray body = Body(m, QStringLiteral("ab"));
    // 200 + 480 + 24 + 24 bytes and the notes (length 3 with the NUL, then "ab\0").
    ASSERT_EQ(body.size(), 200 + 480 + 24 + 24 + 2 + 3);
    EXPECT_EQ(Word(body, 0), 5);
    EXPECT_EQ(Word(body, 1), 6);
    EXPECT_EQ(Word(body, 2), 119);
    EXPECT_EQ((std::array<int32_t, 6>{Word(body, 3), Word(body, 4), Word(body, 5), Word(body, 6), Word(body, 7),
                                      Word(body, 8)}),
              (std::array<int32_t, 6>{0, 1, 1, 0, 1, 1000}));
    for (int k = 0; k < 120; ++k)
        EXPECT_EQ(Word(body, 50 + k), m.orders[k].count);
    // The points start at 50 + 120 = 170 and the letters six words later, so a shift in either
    // block shows up here.
    EXPECT_EQ(Word(body, 170), 9);
    EXPECT_EQ(Word(body, 176), 'P');
    EXPECT_EQ(Word(body, 177), 'q');
}

TEST(VotFile, ThreeCandidatesReadInLexicographicOrder)
{
    ElectionsModel m;
    m.n = 3;
    m.EnumerateOrders();
    QByteArray body = Body(m, QString());
    // Patching the counts into the bytes tests which order the reader gives to each position,
    // independently of the writer. Their sum, 10 + 11 + 12 + 13 + 14 + 15 = 75, is the total
    // expected below.
    for (int k = 0; k < 6; ++k)
        PutWord(body, 50 + k, 10 + k);
    ElectionsModel read;
    QString notes;
    ASSERT_EQ(ReadBody(body, read, notes), 0);
    const char *orders[] = {"ABC", "ACB", "BAC", "BCA", "CAB", "CBA"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(read.OrderLetters(k), QString::fromLatin1(orders[k]));
        EXPECT_EQ(read.orders[k].count, 10 + k);
    }
    EXPECT_EQ(read.total, 75);
}

TEST(VotFile, RoundTripKeepsEverything)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.vot"));
    ElectionsModel m = Sample(4);
    TDocLook look;
    look.placement = {3, 4, 500, 400, false};
    ASSERT_EQ(SaveVotFile(path, look, m, QStringLiteral("Заметки")), 0);

    ElectionsModel read;
    TDocLook readLook;
    QString notes;
    ASSERT_EQ(LoadVotFile(path, readLook, read, notes), 0);
    EXPECT_EQ(notes, QStringLiteral("Заметки"));
    EXPECT_EQ(readLook.placement, look.placement);
    EXPECT_EQ(read.n, 4);
    EXPECT_EQ(read.total, m.total);
    EXPECT_EQ(read.agenda, m.agenda);
    EXPECT_EQ(read.sections, m.sections);
    EXPECT_EQ(read.points, m.points);
    EXPECT_EQ(read.letters, m.letters);
    for (int k = 0; k < m.orderCount; ++k)
        EXPECT_EQ(read.orders[k].count, m.orders[k].count);
    EXPECT_FALSE(read.dataChanged);
    EXPECT_EQ(read.Report(), m.Report());
}

// Each limit the reader checks: the value at the limit opens, the one past it is refused.
TEST(VotFile, EachLimitOpensAtTheEdgeAndRefusesPastIt)
{
    const QByteArray five = Body(Sample(5));
    constexpr int Counts = 50;          // word of the first ballot count
    constexpr int Letters = 50 + 120 + VotStoredPoints;
    // Seven stored points (one more than kept) ask for a random electorate of the stored total.
    QByteArray sevenPoints = five.left(4 * (Counts + 120 + VotStoredPoints));
    PutWord(sevenPoints, 1, VotStoredPoints + 1);
    // The extra zero word moves the letters and notes back by four bytes, which matches the count
    // of seven, so the total in word 8 is all that the rows using this body vary.
    sevenPoints += QByteArray(4, '\0') + five.mid(4 * (Counts + 120 + VotStoredPoints));
    // Clears all 120 counts first, so that the sum is exactly first + second: 2147483646 + 1 is
    // the largest int32_t and opens, 2147483647 + 1 is one too many.
    const auto counts = [](int32_t first, int32_t second) {
        return [=](QByteArray &b) {
            for (int k = 0; k < 120; ++k)
                PutWord(b, Counts + k, 0);
            PutWord(b, Counts, first);
            PutWord(b, Counts + 1, second);
        };
    };
    const auto letter = [](char c) { return [=](QByteArray &b) { PutWord(b, Letters + 2, c); }; };
    using test::LimitRow;
    const auto same = test::Unchanged;
    // The refused letters are the ASCII neighbours of the two accepted ranges: @ comes just before
    // A, [ just after Z, ` just before a and { just after z.
    const LimitRow rows[] = {
        {"six candidates", Body(Sample(MaxCandidates)), same, 0},
        {"two candidates", Body(Sample(MinCandidates)), same, 0},
        {"agenda 0", five, [](QByteArray &b) { PutWord(b, 2, 0); }, 0},
        {"agenda 119 (the last order)", five, [](QByteArray &b) { PutWord(b, 2, 119); }, 0},
        {"ballots summing to 2^31 - 1", five, counts(2147483646, 1), 0},
        {"ballots summing to 2^31", five, counts(2147483647, 1), VotCodeCannotOpen},
        {"random total at its limit", sevenPoints, [](QByteArray &b) { PutWord(b, 8, VotRandomTotalLimit); },
         VotCodeRandomised},
        {"random total past its limit", sevenPoints, [](QByteArray &b) { PutWord(b, 8, VotRandomTotalLimit + 1); },
         VotCodeCannotOpen},
        {"letter A", five, letter('A'), 0},
        {"letter @", five, letter('@'), VotCodeCannotOpen},
        {"letter Z", five, letter('Z'), 0},
        {"letter [", five, letter('['), VotCodeCannotOpen},
        {"letter a", five, letter('a'), 0},
        {"letter `", five, letter('`'), VotCodeCannotOpen},
        {"letter z", five, letter('z'), 0},
        {"letter {", five, letter('{'), VotCodeCannotOpen},
    };
    for (const LimitRow &r : rows) {
        QByteArray bytes = r.bytes;
        r.change(bytes);
        ElectionsModel m;
        QString notes;
        EXPECT_EQ(ReadBody(bytes, m, notes), r.code) << r.what;
    }
}

TEST(VotFile, HostileFilesAreRefusedWithoutHarm)
{
    const QByteArray good = Body(Sample(5));
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> damage;
    };
    // Word 60 is the eleventh count and word 178 the third letter. Cutting at 300 bytes leaves 25
    // of the 120 counts, and chop(1) removes the final NUL of the notes. A point count of
    // 100000000 claims 400 MB that the body does not hold.
    const std::vector<Case> cases{
        {"seven candidates", [](QByteArray &b) { PutWord(b, 0, 7); }},
        {"one candidate", [](QByteArray &b) { PutWord(b, 0, 1); }},
        {"agenda 120", [](QByteArray &b) { PutWord(b, 2, 120); }},
        {"negative agenda", [](QByteArray &b) { PutWord(b, 2, -1); }},
        {"negative point count", [](QByteArray &b) { PutWord(b, 1, -1); }},
        {"negative count", [](QByteArray &b) { PutWord(b, 60, -3); }},
        {"counts past int32", [](QByteArray &b) {
             PutWord(b, 50, 2000000000);
             PutWord(b, 51, 2000000000);
         }},
        {"bad letter", [](QByteArray &b) { PutWord(b, 178, '1'); }},
        {"truncated counts", [](QByteArray &b) { b.truncate(300); }},
        {"truncated notes", [](QByteArray &b) { b.chop(1); }},
        {"huge point count", [](QByteArray &b) { PutWord(b, 1, 100000000); }},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        ElectionsModel m;
        QString notes;
        EXPECT_EQ(ReadBody(bytes, m, notes), VotCodeCannotOpen) << c.what;
    }

    // 100 stored points: the extra points are skipped and the electorate is random.
    QByteArray many = good.left(200 + 480);
    PutWord(many, 1, 100);
    for (int k = 0; k < 100; ++k)
        many += QByteArray(4, char(k));
    // Leaves out the six original points, 24 bytes, so the letters follow directly after the
    // hundred new ones. Reading 'P' as the first letter then shows that the reader stepped over
    // all of them.
    many += good.mid(200 + 480 + 24);
    ElectionsModel m;
    QString notes;
    EXPECT_EQ(ReadBody(many, m, notes), VotCodeRandomised);
    EXPECT_EQ(m.letters[0], 'P');
    EXPECT_EQ(m.total, 1000);
    int64_t sum = 0;
    for (int k = 0; k < m.orderCount; ++k)
        sum += m.orders[k].count;
    EXPECT_EQ(sum, 1000);
    EXPECT_EQ(notes, QStringLiteral("заметки"));

    // More than six points and a stored total for a long draw: refused without drawing; a total at the
    // limit still takes the random path. A file of two candidates (where a draw is longest) and one of six.
    for (const int n : {2, 6}) {
        const QByteArray body = Body(Sample(n));
        const qsizetype counts = 200 + 4 * qsizetype(Sample(n).orderCount);
        QByteArray crafted = body.left(counts);
        PutWord(crafted, 1, 7);
        for (int k = 0; k < 7; ++k)
            crafted += QByteArray(4, char(k));
        crafted += body.mid(counts + 24);
        struct Total {
            int32_t stored;
            int code;
        };
        // 1600000000 still fits in int32_t, so it tests the limit on drawing and not an overflow.
        // The same crafted body serves all three totals, as word 8 is the one thing that changes.
        for (const Total &t : {Total{1600000000, VotCodeCannotOpen}, Total{VotRandomTotalLimit + 1, VotCodeCannotOpen},
                               Total{VotRandomTotalLimit, VotCodeRandomised}}) {
            PutWord(crafted, 8, t.stored);
            ElectionsModel read;
            QString text;
            EXPECT_EQ(ReadBody(crafted, read, text), t.code) << n << " " << t.stored;
            if (t.code == VotCodeRandomised) {
                EXPECT_EQ(read.total, t.stored);
            }
        }
    }

    // Whole files: a graph file and a damaged file leave the open document as it was.
    QTemporaryDir dir;
    const QString gra = dir.filePath(QStringLiteral("g.gra"));
    GraphModel graph;
    graph.AddVertex(0, {0, 0});
    ASSERT_EQ(SaveGraFile(gra, KindGraph, graph, GraDocument{}), 0);
    const QString broken = dir.filePath(QStringLiteral("b.vot"));
    ASSERT_EQ(SaveVotFile(broken, TDocLook{}, Sample(3), QString()), 0);
    {
        // The QFile destructor closes the shortened file at the end of this block, before
        // LoadVotFile opens the same path.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - 10);
    }
    // A failed load must change nothing: a copy of the model, x = 77 and the text "old" reveal a
    // loader that fills its outputs before it has accepted the file.
    ElectionsModel open = Sample(5);
    const ElectionsModel before = open;
    TDocLook look;
    look.placement.x = 77;
    for (const QString &path : {gra, broken, dir.filePath(QStringLiteral("missing.vot"))}) {
        QString text = QStringLiteral("old");
        EXPECT_EQ(LoadVotFile(path, look, open, text), VotCodeCannotOpen) << path.toStdString();
        EXPECT_EQ(text, QStringLiteral("old"));
        EXPECT_EQ(look.placement.x, 77);
        EXPECT_EQ(open.n, before.n);
        EXPECT_EQ(open.letters, before.letters);
        for (int k = 0; k < open.orderCount; ++k)
            ASSERT_EQ(open.orders[k], before.orders[k]);
    }
}
