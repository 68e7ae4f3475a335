/*
 * Checks what the apportionment window shows as text and as a plot: the plain table, the TeX
 * table, the comparison of recorded distributions, the electoral college built from the seats, and
 * the divisor diagram. The text reports are split at CR LF and compared line by line, so column
 * widths and line positions are part of what is fixed here. A census is loaded with d = P/H, which
 * gives 434 seats under Huntington-Hill; tests that need 435 set d to 710000 and apportion again
 * first.
 */
#include <gtest/gtest.h>

#include "apportionment_support.h"
#include "topics/apportionment/app_reports.h"
#include "topics/apportionment/divisor_plot.h"

#include <QStringList>

using namespace kest;
using namespace kest::app;
using kest::test::CensusModel;
using kest::test::StateIndex;

namespace {

const QString CrLf = QStringLiteral("\r\n");

}  // namespace

TEST(ApportionmentReports, TextTable)
{
    AppModel m = CensusModel(census::Latest, HuntingtonHill);
    m.numbering = true;
    const QStringList lines = AppTableText(m).split(CrLf);
    // Three lines stand above the 50 states and three from the end of the states to the totals.
    // The text has no closing line break, so the split leaves no empty last element.
    ASSERT_EQ(lines.size(), 3 + 50 + 3) << AppTableText(m).toStdString();
    const int lmax = StateNameLength(m);
    // Numbering adds the four characters of "01. " to the longest state name.
    EXPECT_EQ(lmax, 4 + int(QStringLiteral("WV Зап. Вирджиния").size()));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("штат").leftJustified(lmax) + QStringLiteral(" население")));
    EXPECT_EQ(lines[1], QString(lines[0].size(), QLatin1Char('-')));
    for (int p = 0; p < 50; ++p)
        EXPECT_TRUE(lines[3 + p].startsWith(QString::asprintf("%02d. ", p + 1))) << p;
    EXPECT_EQ(lines[3].mid(4, 11), QStringLiteral("ID Айдахо").leftJustified(11));
    // Captions are not cut: "представители" is wider than its column.
    EXPECT_EQ(lines[3].size() + 3, lines[0].size());
    EXPECT_TRUE(lines[55].startsWith(QStringLiteral("   ")));
    EXPECT_TRUE(lines[55].endsWith(QStringLiteral("710767")));
    EXPECT_FALSE(AppTableText(m).endsWith(CrLf));
}

TEST(ApportionmentReports, TeXTable)
{
    AppModel m = CensusModel(census::Latest, HuntingtonHill);
    // An ampersand separates columns and a percent sign starts a comment in TeX, so an unescaped
    // name would break its row.
    m.names[0] = QStringLiteral("A&B_%");
    const QStringList lines = AppTableTeX(m).split(CrLf);
    // The settabs line is a sample row from which TeX takes the tab positions. Its numbers carry a
    // leading zero, which leaves room for one more digit.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\\settabs\\+")));
    EXPECT_TRUE(lines[0].endsWith(
        QStringLiteral("&0309183463&000000&0435.000&00435&000000&00710767&0435.000&0435.000&\\cr")));
    EXPECT_EQ(lines[1], QStringLiteral("\\+штат\\hfill&\\hfill население&\\hfill процент&\\hfill кво.ст.&"
                                       "\\hfill представители&\\hfill процент&\\hfill делитель&\\hfill кво.мод.&"
                                       "\\hfill крит.зн.&\\cr"));
    EXPECT_EQ(lines[2], QStringLiteral("\\vskip 2pt"));
    // Incorrect divisor (R 434): the totals' seat cell still carries H.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("\\+&\\hfill 309183463&&\\hfill 435.000&\\hfill 435&&\\hfill 710767&&&\\cr"));
    EXPECT_TRUE(AppTableTeX(m).contains(QStringLiteral("A\\&B\\_\\%")));
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("\\vskip 2pt"));
    EXPECT_EQ(lines[4], QStringLiteral("\\vskip -2pt"));
}

TEST(ApportionmentReports, DistributionComparison)
{
    AppModel m = CensusModel(census::Latest, HuntingtonHill);
    m.d = 710000;
    Apportion(m);
    // A record holds the seats as they are now, so later changes of method do not alter it.
    std::vector<Distribution> list{RecordDistribution(m, ShortMethodName(m.method))};
    m.method = Webster;
    FitDivisorRange(m);
    m.orderColumn = ColPopulation;
    SortStates(m);   // records keep the internal order
    list.push_back(RecordDistribution(m, ShortMethodName(m.method)));
    EXPECT_EQ(list[0].name, QStringLiteral("Хилл"));
    EXPECT_EQ(list[1].name, QStringLiteral(" Веб"));
    const QStringList lines = DistributionComparison(m, list).split(CrLf);
    const int lmax = StateNameLength(m);
    EXPECT_EQ(lines[0], QStringLiteral("штат").leftJustified(lmax) + QStringLiteral("    Хилл     Веб"));
    // California has internal index 4, so it stays on the fifth row although the model is sorted
    // by population at this point. Each distribution takes a column of 8 characters.
    EXPECT_EQ(lines[3 + 4], QStringLiteral("CA Калифорния").leftJustified(lmax) + QStringLiteral("      53      53"));
    EXPECT_EQ(lines[55], QStringLiteral("всего").leftJustified(lmax) + QStringLiteral("     435     435"));
    EXPECT_TRUE(lines[56].startsWith(QStringLiteral("делитель")));
    EXPECT_TRUE(lines[56].contains(QStringLiteral("  710000")));
    // Names longer than 20 characters are cut.
    EXPECT_EQ(RecordDistribution(m, QString(30, QLatin1Char('x'))).name.size(), 20);
}

TEST(ApportionmentReports, ElectoralCollege)
{
    AppModel m = CensusModel(census::Latest, HuntingtonHill);
    m.d = 710000;
    Apportion(m);
    VotingModel power;
    ASSERT_EQ(FillElectoralModel(m, power), 0);
    EXPECT_EQ(power.blockCount, 51);
    // A state's weight is its seats plus two: 53 + 2 = 55. The District of Columbia is added
    // behind the 50 states with 3, which makes 435 + 100 + 3 = 538, and the quota is 538 / 2 + 1 =
    // 270.
    EXPECT_EQ(power.weight(StateIndex(m, "CA")), 55);
    EXPECT_EQ(power.weight(50), 3);
    EXPECT_EQ(power.names[50], QStringLiteral("DC окр.Колумбия"));
    EXPECT_EQ(power.totalWeight(), 538);
    EXPECT_EQ(power.quota, 270);
    EXPECT_FALSE(power.resultsValid);

    AppModel big = m;
    SetStateCount(big, 99);
    Apportion(big);
    VotingModel untouched;
    // A marker that shows the refused call left the model alone.
    untouched.blockCount = 4;
    EXPECT_EQ(FillElectoralModel(big, untouched), 17);
    EXPECT_EQ(untouched.blockCount, 4);
}

TEST(DivisorPlot, Marks)
{
    AppModel m = CensusModel(0, Jefferson);
    const long double p = m.population(0);
    std::vector<long double> marks = SeatMarks(m, 0, 1);
    ASSERT_FALSE(marks.empty());
    // Jefferson's marks lie at p / (j + 1), counted from j = 0.
    EXPECT_EQ(marks[0], p);
    EXPECT_EQ(marks[1], p / 2);
    m.method = Adams;
    marks = SeatMarks(m, 0, 1);
    EXPECT_EQ(marks[0], p);   // j = 0 has no mark under Adams: the first is the second seat's, at p
    EXPECT_EQ(marks[1], p / 2);
    // Marks stop where they come closer than three pixels; under Adams the second mark is drawn too.
    EXPECT_GE(marks.size(), 50u);
    m.method = Jefferson;
    // Three pixels are now p / 10. The gaps are p/2, p/6 and p/12, so the third is too small and
    // the marks end after p/3.
    const long double ux = p / 30;   // 1/(j+1) - 1/(j+2) < 3/30 from j = 2 on
    marks = SeatMarks(m, 0, ux);
    ASSERT_GE(marks.size(), 2u);
    for (std::size_t k = 1; k < marks.size(); ++k)
        EXPECT_GE(marks[k - 1] - marks[k], 3 * ux);
    EXPECT_LT(marks.size(), 5u);
}

TEST(DivisorPlot, RowsSeatsAndTitle)
{
    AppModel m = CensusModel(census::Latest, HuntingtonHill);
    m.d = 710000;
    Apportion(m);
    DivisorView view = InitialDivisorView(m, 400, 20);
    // The view spans two thirds to seven sixths of the standard divisor P/H, not of the current d,
    // which is 710000 here.
    EXPECT_NEAR(double(view.xmin), 2.0 / 3.0 * 710766.58, 0.01);
    EXPECT_NEAR(double(view.xmax), 7.0 / 6.0 * 710766.58, 0.01);
    // 400 pixels at 20 per row give 20 rows, from 0 down to -19.
    EXPECT_EQ(view.ymin, -19);
    view.ux = (view.xmax - view.xmin) / 600;
    view.uy = 1.0L / 20;
    DivisorPlot plot = BuildDivisorPlot(m, view);
    EXPECT_TRUE(plot.divisorLine);
    EXPECT_TRUE(plot.seatNumbers);
    EXPECT_EQ(plot.rows.size(), 21u);   // rows 0..-20: the first below ymin is the last
    for (const DivisorPlotRow &row : plot.rows)
        EXPECT_EQ(row.seats, SeatsAtDivisor(m, row.state));
    // Moves the left edge just past d, so neither the divisor line nor the seat numbers that
    // belong to it may be drawn.
    view.xmin = m.d + 1;
    plot = BuildDivisorPlot(m, view);
    EXPECT_FALSE(plot.divisorLine);
    EXPECT_FALSE(plot.seatNumbers);
    EXPECT_EQ(DivisorTitleSuffix(m, 1, 3), QStringLiteral(" = 710000.0  ===>  представители = 435"));
}
