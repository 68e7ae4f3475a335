// The output routines: every formatter against exact lines (fixed clock), and the writer's
// modified mark and button rules.

#include "procedures_test_support.h"

#include "model/network_ops.h"
#include "procedures/result_output.h"

#include <functional>

namespace zelt::test {
namespace {

// The formatters are checked as plain functions that return lines, through a table pairing each
// call with its exact expected text. ResultWriter is then checked on a buffer sink for the lines
// it appends, the modified mark, the buttons, a failing append and a destroyed sink. The small
// helpers build point arrays and sets numbered from 1. A fixed clock keeps the times and dates in
// the output the same on each run.
std::array<quint16, kPointSlots> pointArray(std::initializer_list<int> points)
{
    // Slot 0 stays unused and the unfilled slots stay zero, which is what ends a list printed with
    // count 0: for {4, 5} the zero in slot 3 stops it after two points.
    std::array<quint16, kPointSlots> a{};
    int k = 1;
    for (int p : points)
        a[k++] = static_cast<quint16>(p);
    return a;
}

std::array<quint16, kPointSlots> firstPoints(int n)
{
    std::array<quint16, kPointSlots> a{};
    // The second condition keeps a large n from writing beyond the last point slot.
    for (int k = 1; k <= n && k <= kMaxPoints; ++k)
        a[k] = static_cast<quint16>(k);
    return a;
}

TPointSet setOf(std::initializer_list<int> members)
{
    // A point's number is its bit index, so bit 0 stays clear.
    TPointSet s;
    for (int m : members)
        s.set(static_cast<size_t>(m));
    return s;
}

TPointSet firstMembers(int n)
{
    TPointSet s;
    for (int m = 1; m <= n; ++m)
        s.set(static_cast<size_t>(m));
    return s;
}

struct FormatterCase {
    const char *name;
    // Called only in the loop at the end of the test, so whatever a case captures by reference
    // must live until then.
    std::function<QStringList()> produce;
    QStringList expected;
};

TEST(ResultFormatters, ProduceTheExactLines)
{
    // Must come before ResultNow, which reads the clock set here; the destructor puts the earlier
    // clock back and resets the default locale.
    FixedClock clock;
    auto g = MakeNetwork(false, 3);
    // Differs on purpose from the name passed to NetHeaderLines below: the header has to print the
    // argument, not the name stored in the network.
    g->header.name = QStringLiteral("Road");
    AddEdge(*g, 1, 2, TestOptions());
    AddEdge(*g, 2, 3, TestOptions());
    const QDateTime now = ResultNow();
    const QString sep = QStringLiteral("    ") + QString(45, u'-');

    // Numbers are three characters wide, ten to a line. An eleventh point in a list therefore
    // starts a line with four blanks and " 11", while in a set it follows five blanks, or nine
    // when the set has a row number. A row number of 0 means none is printed, and kNoWeight drops
    // the weight line.
    const std::vector<FormatterCase> cases = {
        {"net header pads labels to 23 characters (not bytes)",
         [&] { return NetHeaderLines(*g, QStringLiteral("Дороги"), now); },
         {QStringLiteral("    Время               : 09:05:03"), QStringLiteral("    Дата                : 17.12.2026"),
          QStringLiteral("    Сеть                : Дороги"), QStringLiteral("    Тип сети            : undirNet"),
          QStringLiteral("    Число вершин        : 3"), QStringLiteral("    Число ребер         : 2"), QString(), sep,
          QString()}},
        {"point list of three", [] { return PointListLines(pointArray({3, 12, 7}), 3); },
         {QStringLiteral("      3, 12,  7.")}},
        {"point list of ten is one line", [] { return PointListLines(firstPoints(10), 10); },
         {QStringLiteral("      1,  2,  3,  4,  5,  6,  7,  8,  9, 10.")}},
        {"point list of eleven is two lines", [] { return PointListLines(firstPoints(11), 11); },
         {QStringLiteral("      1,  2,  3,  4,  5,  6,  7,  8,  9, 10,"), QStringLiteral("     11.")}},
        {"count 0 runs to the first zero", [] { return PointListLines(pointArray({4, 5}), 0); },
         {QStringLiteral("      4,  5.")}},
        {"count 0 with position 1 zero writes nothing", [] { return PointListLines(pointArray({}), 0); }, {}},
        {"point set with weight", [] { return PointSetLines(setOf({1, 4, 9}), 20, 2.0, 0); },
         {QStringLiteral("    {  1,  4,  9 }"), QStringLiteral("        Вес = 2")}},
        {"point set with a row number", [] { return PointSetLines(setOf({1, 4, 9}), 20, 0.25, 5); },
         {QStringLiteral("      5 {  1,  4,  9 }"), QStringLiteral("        Вес = 0.25")}},
        {"members above n are left out", [] { return PointSetLines(setOf({2, 30}), 20, kNoWeight, 0); },
         {QStringLiteral("    {  2 }")}},
        {"ten members make one set line", [] { return PointSetLines(firstMembers(10), 99, kNoWeight, 0); },
         {QStringLiteral("    {  1,  2,  3,  4,  5,  6,  7,  8,  9, 10 }")}},
        {"eleven members continue after five blanks", [] { return PointSetLines(firstMembers(11), 99, kNoWeight, 0); },
         {QStringLiteral("    {  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,"), QStringLiteral("      11 }")}},
        {"a row's continuation starts after nine blanks",
         [] { return PointSetLines(firstMembers(11), 99, kNoWeight, 12); },
         {QStringLiteral("     12 {  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,"), QStringLiteral("          11 }")}},
        {"an empty set writes only the weight", [] { return PointSetLines(TPointSet{}, 10, 1.5, 0); },
         {QStringLiteral("        Вес = 1.5")}},
        {"an empty set without weight writes nothing", [] { return PointSetLines(TPointSet{}, 10, kNoWeight, 0); },
         {}},
        {"decomposition pieces", [] { return DecompositionLines(QStringLiteral("a*b*")); },
         {QStringLiteral("    "), QStringLiteral("    Инфо по декомпозиции"), QStringLiteral("    a."),
          QStringLiteral("    b."), QStringLiteral("    ")}},
        {"a last piece without star is written as it stands",
         [] { return DecompositionLines(QStringLiteral("a*b")); },
         {QStringLiteral("    "), QStringLiteral("    Инфо по декомпозиции"), QStringLiteral("    a."),
          QStringLiteral("    b"), QStringLiteral("    ")}},
        {"no decomposition text, no block", [] { return DecompositionLines(QString()); }, {}},
        {"three entries fill one line and no empty line follows",
         [] { return JoinEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 3); },
         {QStringLiteral("    abc")}},
        {"footer", [&] { return FooterLines(now); },
         {QString(), sep, QStringLiteral("    Время: 09:05:03"), QStringLiteral("    Процедура завершена. ")}},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the case name tells which row
    // failed.
    for (const FormatterCase &c : cases)
        EXPECT_EQ(c.produce(), c.expected) << c.name;
}

TEST(ResultFormatters, ACountAbove99Writes99Points)
{
    // The count of 150 is cut to 99 points, ten to a line, which makes nine full lines and a tenth
    // holding 91 to 99.
    const QStringList lines = PointListLines(firstPoints(99), 150);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.last(), QStringLiteral("     91, 92, 93, 94, 95, 96, 97, 98, 99."));
}

TEST(ResultWriter, TitleClearsAndTheModifiedMarkFollowsTheRules)
{
    FixedClock clock;
    BufferSink sink;
    // Text already in the sink, so the comparison after BeginOutput shows that it was cleared and
    // not appended to.
    sink.lines << QStringLiteral("old text");
    ResultWriter out(SinkRef(&sink), QStringLiteral("Road"));

    out.BeginOutput(QStringLiteral("Кратчайший путь"));
    EXPECT_EQ(sink.lines, QStringList({QString(), QStringLiteral("    Кратчайший путь")}));
    EXPECT_TRUE(sink.modified);

    out.AddSeparator();
    out.AddIndentedLine(QStringLiteral("x"));
    // Skips the blank line and the title written by BeginOutput.
    EXPECT_EQ(sink.lines.mid(2), QStringList({QStringLiteral("    ") + QString(45, u'-'), QStringLiteral("    x")}));

    out.AddFooter();
    EXPECT_FALSE(sink.modified);
    EXPECT_EQ(sink.lines.last(), QStringLiteral("    Процедура завершена. "));
    // The footer clears the modified mark but leaves the buttons alone; those change only with
    // ShowFinishedButtons.
    EXPECT_TRUE(sink.buttons.empty());

    // Even an empty line sets the mark again, which is needed here so that the next check shows
    // ShowFinishedButtons clearing it by itself.
    out.AddLine(QString());
    EXPECT_TRUE(sink.modified);
    EXPECT_EQ(sink.lines.last(), QString());
    out.ShowFinishedButtons();
    EXPECT_FALSE(sink.modified);
    ASSERT_EQ(sink.buttons.size(), 1u);
    EXPECT_EQ(sink.buttons.back(), ResultButtons::Finished);
}

TEST(ResultWriter, AFailingLineIsSkippedAndAGoneWindowIsNotTouched)
{
    // Held by a unique_ptr so that the sink can be destroyed below while the writer is still in
    // use.
    auto sink = std::make_unique<BufferSink>();
    ResultWriter out(SinkRef(sink.get()), QStringLiteral("n"));
    out.AddLine(QStringLiteral("one"));
    // From here appendLine throws bad_alloc; the writer must swallow it and drop the line, not
    // keep it for later, so "two" directly follows "one".
    sink->failAppends = true;
    EXPECT_NO_THROW(out.AddLine(QStringLiteral("lost")));
    sink->failAppends = false;
    out.AddLine(QStringLiteral("two"));
    EXPECT_EQ(sink->lines, QStringList({QStringLiteral("one"), QStringLiteral("two")}));

    sink.reset();
    EXPECT_FALSE(out.hasSink());
    // These three calls have no expectation of their own: the test passes if they return without
    // reaching the destroyed sink.
    out.AddLine(QStringLiteral("after close"));
    out.AddFooter();
    out.ShowFinishedButtons();
}

} // namespace
} // namespace zelt::test
