/*
 * Compares the reports built from a voting model with exact expected output. The table tests
 * compare whole strings or escaped parts of TableText and TableTeX. The sheet tests build a
 * CoalitionSheet, check its sums, winners and key counts, and then compare its two renderings. A
 * randomised test checks the sheet's counts against swings found by enumeration, and the grid test
 * works on plain measures without a model. MakeGame leaves rows sorted but results invalid, so a
 * test that renames blocks or needs indices must sort or compute again.
 */
#include <gtest/gtest.h>

#include "framework/export/export_settings.h"
#include "topics/power_indices.h"
#include "topics/table_grid.h"
#include "topics/voting_reports.h"
#include "voting_test_support.h"

#include <random>

using namespace kest;
using kest::test::MakeGame;

namespace {

QString U(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

TEST(VotingReports, TableTextWithResultsInvalidWritesAllSixColumns)
{
    const VotingModel m = MakeGame({1, 1, 1}, 2);
    const QString header = U(" название        вес  процент  ключев.  процент   Банцаф  процент");
    // The size counts characters, not UTF-8 bytes, so the rule is as long as the Cyrillic header
    // looks.
    const QString rule = QString(header.size(), QLatin1Char('-'));
    QString want = header + "\r\n" + rule + "\r\n\r\n";
    for (const char *name : {" название01", " название02", " название03"})
        want += U(name) + "        1    33.33        0     0.00     0.00     0.00\r\n";
    want += rule + "\r\n\r\n" + "                   3   100.00        0     0.00     0.00   100.00";
    EXPECT_EQ(TableText(m, DefaultTableCaptions()), want);
}

TEST(VotingReports, TableTextKeepsLongNamesWhole)
{
    VotingModel m = MakeGame(std::vector<long double>(8, 3), 13);
    m.numbering = true;
    // Eight different letters at the maximum length make a row with a shortened or exchanged name
    // fail the match.
    for (int b = 0; b < 8; ++b)
        m.names[std::size_t(b)] = QString(MaxBlockNameChars, QChar(0x0410 + b));
    const QString text = TableText(m, DefaultTableCaptions());
    for (int b = 0; b < 8; ++b)
        EXPECT_TRUE(text.contains(QStringLiteral("0%1. ").arg(b + 1) + m.names[std::size_t(b)])) << b;
    EXPECT_TRUE(text.endsWith(QStringLiteral("100.00")));
}

TEST(VotingReports, TableTeXGoldenWithEscapedName)
{
    VotingModel m = MakeGame({1, 1, 1}, 2);
    m.names[1] = QStringLiteral("A&B \\input x");
    // MakeGame sorted under the old names, so the rows are sorted again. With equal weights the
    // renamed block is expected after название01 and название03.
    SortRows(m);
    ASSERT_EQ(ExactBanzhaf(m, {}), 0);
    // Two blocks of weight 1 meet the quota of 2, so a block swings in 2 coalitions and the key
    // column shows the doubled 4. That is 50.00 percent of the 8 coalitions, and 4 of the 12 key
    // counts together is 33.33.
    const QString row = QStringLiteral("\\hfill&\\hfill  1&\\hfill 33.33&\\hfill  4&\\hfill 50.00&\\hfill 1.00&\\hfill 33.33&");
    const QString want =
        QStringLiteral("\\settabs\\+000000000000&03&000000&08.000&008&000000&00100&08.000&08.000&\\cr\r\n") +
        U("\\+ название\\hfill&\\hfill вес&\\hfill процент&\\hfill ключев.&\\hfill процент&\\hfill Банцаф&"
          "\\hfill процент&\\cr\\vskip 2pt\r\n") +
        U("\\+ название01") + row + "\\cr\\vskip -2pt\r\n" +
        U("\\+ название03") + row + "\\cr\\vskip -2pt\r\n" +
        QStringLiteral("\\+A\\&B \\hbox{$\\backslash$}input x") + row + "\\cr\\vskip 2pt\r\n" +
        QStringLiteral("\\+&\\hfill 3&&\\hfill  8&\\hfill 8&&\\hfill 100&&&\\cr\r\n");
    EXPECT_EQ(TableTeX(m, DefaultTableCaptions()), want);
}

TEST(VotingReports, NamesInTheTeXTableHaveEverySpecialCharacterEscaped)
{
    VotingModel m = MakeGame({1}, 1);
    // The escapes themselves contain backslashes, braces and dollars, so escaping must not run
    // over its own output. The closing letters pass unchanged.
    m.names[0] = QStringLiteral("\\{}$&#^_%~ok");
    EXPECT_TRUE(TableTeX(m, DefaultTableCaptions())
                    .contains(QStringLiteral("\\+\\hbox{$\\backslash$}\\hbox{$\\{$}\\hbox{$\\}$}\\$\\&\\#"
                                             "\\hbox{\\char94}\\_\\%\\hbox{$\\sim$}ok")));
}

TEST(VotingReports, SheetOfThreeEqualBlocks)
{
    VotingModel m = MakeGame({1, 1, 1.9L}, 2);   // 1.9 counts as 1 here
    CoalitionSheet sheet;
    ASSERT_TRUE(BuildCoalitionSheet(m, sheet));
    ASSERT_EQ(sheet.rows(), 8);
    std::vector<int> winning;
    for (int i = 0; i < 8; ++i)
        if (sheet.wins(i))
            winning.push_back(i);
    // Bit j of the row number stands for block j, so 3, 5 and 6 are the pairs and 7 is the full
    // coalition. Had 1.9 been rounded up to 2, row 4 would win as well.
    EXPECT_EQ(winning, (std::vector<int>{3, 5, 6, 7}));
    EXPECT_EQ(sheet.keyCounts, (std::vector<int64_t>{4, 4, 4}));
    // The full coalition weighs 3, and without one block it still weighs 2, the quota, so no block
    // is key there.
    EXPECT_EQ(sheet.key[7], (std::vector<bool>{false, false, false}));

    m.names[0] = QStringLiteral("A");
    m.names[1] = QStringLiteral("B");
    m.names[2] = QStringLiteral("C");
    // SheetText gets the sheet and not the model, so new names show up after a rebuild.
    ASSERT_TRUE(BuildCoalitionSheet(m, sheet));
    const char *rows[] = {"    0  0  0  0", "    1  1  0  0", "    1  0  1  0", "    2  1  1  0",
                          "    1  0  0  1", "    2  1  0  1", "    2  0  1  1", "    3  1  1  1"};
    QString text = U("всего  A  B  C\r\n--------------\r\n");
    for (const char *r : rows)
        text += QString::fromLatin1(r) + "\r\n";
    text += QStringLiteral("--------------\r\n       4  4  4\r\n");
    EXPECT_EQ(SheetText(sheet), text);

    QString tex = U("\\settabs\\+всего&\\quad A&\\quad B&\\quad C&\\cr\r\n\\+всего&\\hfill A&\\hfill B&\\hfill C&\\cr\r\n"
                    "\\vskip 2pt");
    for (int i = 0; i < 8; ++i) {
        tex += QStringLiteral("\\+\\hfill %1&").arg(sheet.sums[std::size_t(i)]);
        for (int j = 0; j < 3; ++j)
            tex += QStringLiteral("\\hfill %1&").arg((i >> j) & 1);
        tex += QStringLiteral("\\cr\r\n");
    }
    tex += QStringLiteral("\\vskip 2pt\r\n\\+&\\hfill 4&\\hfill 4&\\hfill 4&\\cr\r\n");
    EXPECT_EQ(SheetTeX(sheet), tex);

    EXPECT_FALSE(BuildCoalitionSheet(MakeGame(std::vector<long double>(11, 1), 6), sheet));
}

TEST(VotingReports, SheetKeyCountsAreDoubledSwings)
{
    std::mt19937 gen(99);
    for (int round = 0; round < 50; ++round) {
        const int n = 1 + int(gen() % 10);
        std::vector<long double> w(static_cast<std::size_t>(n));
        long double total = 0;
        for (auto &x : w)
            total += x = 1 + gen() % 40;
        // The remainder runs from 0 to total - 1, so the quota lies between 1 and the total weight
        // and the full coalition can meet it.
        const VotingModel m = MakeGame(w, 1 + int64_t(gen() % uint64_t(total)));
        CoalitionSheet sheet;
        ASSERT_TRUE(BuildCoalitionSheet(m, sheet));
        const PowerCounts swings = BanzhafSwings(IntegerWeights(m), m.quota, {}, BanzhafMethod::Enumeration, {});
        for (int b = 0; b < n; ++b)
            EXPECT_EQ(uint64_t(sheet.keyCounts[std::size_t(b)]), 2 * swings.counts[std::size_t(b)]) << round;
    }
}

TEST(TableGrid, LayoutAndHitTest)
{
    GridMeasures m;
    m.cellWidth = 50;
    m.rowHeight = 20;
    m.nameWidth = 100;
    m.reserveWidth = 16;
    m.margin = 4;
    m.scrollBarThickness = 10;
    // Room for 6 columns and 10 of 30 rows; the first row is pulled back to 20.
    GridLayout l = LayoutGrid(m, 100 + 16 + 4 + 10 + 6 * 50 + 49, 10 + 4 + 12 * 20 + 19, 6, 30, 25, 3);
    // The fixed parts take 130 of the width and leave 349, which is six columns of 50 and 49 spare
    // pixels. With 10 of 30 rows shown, the last possible first row is 30 - 10 = 20.
    EXPECT_EQ(l.visibleColumns, 6);
    EXPECT_EQ(l.visibleRows, 10);
    EXPECT_EQ(l.firstRow, 20);
    EXPECT_EQ(l.firstColumn, 0);
    EXPECT_FALSE(l.horizontalBar);
    EXPECT_TRUE(l.verticalBar);
    EXPECT_EQ(l.verticalRange, 20);
    EXPECT_EQ(l.x0, 104);
    EXPECT_EQ(l.y0, 24);

    // A tiny client still shows one column and one row.
    l = LayoutGrid(m, 10, 10, 6, 3, 0, 9);
    EXPECT_EQ(l.visibleColumns, 1);
    EXPECT_EQ(l.visibleRows, 1);
    // The requested column 9 is pulled back to 5, the last of the six.
    EXPECT_EQ(l.firstColumn, 5);
    EXPECT_TRUE(l.horizontalBar);
    EXPECT_EQ(l.horizontalRange, 5);

    l = LayoutGrid(m, 700, 500, 6, 5, 0, 0);
    EXPECT_EQ(l.visibleRows, 5);
    EXPECT_FALSE(HitGrid(m, l, 50, 10));           // the caption row
    EXPECT_FALSE(HitGrid(m, l, 50, 24 + 5 * 20));  // below the last row
    // The row is (67 - 24) / 20 = 2, and x = 50 lies left of x0 = 104, which gives column -1 for
    // the name.
    const auto name = HitGrid(m, l, 50, 24 + 2 * 20 + 3);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->row, 2);
    EXPECT_EQ(name->column, -1);
    const auto cell = HitGrid(m, l, 104 + 50 + 1, 24);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->column, 1);
}
