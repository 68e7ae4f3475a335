/*
 * Checks the apportionment arithmetic against known censuses, small hand-made tables and general
 * properties of divisor methods. The helpers take a model by value, change its divisor or house
 * size and apportion again, so one loaded census can serve several settings without being altered.
 * Divisor methods hand out whatever seats the current divisor d gives, and the total may miss the
 * house size; the Hamilton and Lowndes methods fill the house by ranking remainders. Seats have to
 * be recomputed with Apportion after an input changes, and the order array maps shown positions to
 * internal state indices.
 */
#include <gtest/gtest.h>

#include "apportionment_support.h"
#include "framework/string_table.h"
#include "topics/apportionment/app_reports.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <random>

using namespace kest;
using namespace kest::app;
using kest::test::CensusModel;
using kest::test::Seats;
using kest::test::StateIndex;

namespace {

// Census indices count decades from 1790, so 1880 is (1880 - 1790) / 10 = 9.
constexpr int T1790 = 0;
constexpr int T1880 = 9;
constexpr int T1950 = 16;
constexpr int T2010 = census::Latest;

AppModel At(AppModel m, long double d)
{
    m.d = d;
    Apportion(m);
    return m;
}

AppModel WithHouse(AppModel m, long double h)
{
    m.setHouse(h);
    Apportion(m);
    return m;
}

// A small model of the given populations, house size, method and divisor.
AppModel Small(const std::vector<long double> &populations, long double house, int method, long double d = 100)
{
    InitMathConstants();
    AppModel m = NewAppModel();
    m.n = int(populations.size());
    for (std::size_t i = 0; i < populations.size(); ++i)
        m.table[i][ColPopulation] = populations[i];
    m.setHouse(house);
    m.method = method;
    m.d = d;
    Apportion(m);
    return m;
}

std::vector<int> SeatList(const AppModel &m)
{
    std::vector<int> s;
    for (int i = 0; i < m.n; ++i)
        s.push_back(RoundToInt(m.seats(i)));
    return s;
}

// Compares only the states listed, so a partial table such as Seats2010 is allowed. A code that is
// missing from the model yields -1 and fails.
void ExpectSeats(const AppModel &m, const std::map<std::string, int> &expected)
{
    for (const auto &[code, seats] : expected)
        EXPECT_EQ(Seats(m, code.c_str()), seats) << code;
}

const std::map<std::string, int> Jefferson1790{{"CT", 7}, {"DE", 1}, {"GA", 2}, {"KY", 2}, {"MD", 8},
                                               {"MA", 14}, {"NH", 4}, {"NJ", 5}, {"NY", 10}, {"NC", 10},
                                               {"PA", 13}, {"RI", 2}, {"SC", 6}, {"VT", 2}, {"VA", 19}};

const std::map<std::string, int> Seats2010{{"CA", 53}, {"TX", 36}, {"FL", 27}, {"NY", 27}, {"IL", 18},
                                           {"PA", 18}, {"OH", 16}, {"GA", 14}, {"MI", 14}, {"NC", 13},
                                           {"NJ", 12}, {"VA", 11}, {"WA", 10}, {"MN", 8}};

}  // namespace

TEST(ApportionmentMethods, Census1790)
{
    const AppModel jefferson = At(CensusModel(T1790, Jefferson), 33000);
    ExpectSeats(jefferson, Jefferson1790);
    EXPECT_EQ(jefferson.handedOut(), 105);
    EXPECT_TRUE(IsCorrectDivisor(jefferson));

    const AppModel hamilton = CensusModel(T1790, Hamilton);
    ExpectSeats(WithHouse(hamilton, 120), {{"CT", 8}, {"DE", 2}, {"GA", 2}, {"KY", 2}, {"MD", 9}, {"MA", 16},
                                           {"NH", 5}, {"NJ", 6}, {"NY", 11}, {"NC", 12}, {"PA", 14}, {"RI", 2},
                                           {"SC", 7}, {"VT", 3}, {"VA", 21}});
    // Hamilton moves one seat from Virginia to Delaware compared with Jefferson, and the sum stays
    // 105.
    std::map<std::string, int> at105 = Jefferson1790;
    at105["DE"] = 2;
    at105["VA"] = 18;
    ExpectSeats(WithHouse(hamilton, 105), at105);
}

TEST(ApportionmentMethods, Census2010HuntingtonHill)
{
    const AppModel base = CensusModel(T2010, HuntingtonHill);
    // These divisors span the whole interval that hands out exactly 435 seats. Just below it a
    // 436th seat appears, and just above it one is lost, which the two checks after the loop show.
    for (long double d : {709062.864L, 709500.0L, 710000.0L, 710230.58L}) {
        const AppModel m = At(base, d);
        EXPECT_EQ(m.handedOut(), 435) << double(d);
        EXPECT_TRUE(IsCorrectDivisor(m));
        ExpectSeats(m, Seats2010);
    }
    EXPECT_EQ(At(base, 709062.862L).handedOut(), 436);
    EXPECT_EQ(At(base, 710230.582L).handedOut(), 434);

    // Straight after the load d is P/H.
    EXPECT_NEAR(double(base.d), 710766.58, 0.01);
    // P/H is 309183463 / 435 = 710766.58, above the upper end of the interval near 710230.58, so a
    // freshly loaded census is one seat short.
    EXPECT_EQ(base.handedOut(), 434);
    EXPECT_FALSE(IsCorrectDivisor(base));

    AppModel hamilton = base;
    // Hamilton's result does not hang on d: the divisor is still the one that gave 434 seats, yet
    // the seats equal those of a correct Huntington-Hill divisor.
    hamilton.method = Hamilton;
    Apportion(hamilton);
    EXPECT_EQ(SeatList(hamilton), SeatList(At(base, 710000)));
}

TEST(ApportionmentMethods, PriorityList)
{
    const QStringList lines = PriorityList(CensusModel(T2010, HuntingtonHill)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 435);
    EXPECT_TRUE(lines[433].startsWith(QStringLiteral("434: CA Калифорния"))) << lines[433].toStdString();
    EXPECT_EQ(lines[433].mid(56), QStringLiteral("(53)").leftJustified(6) + QStringLiteral("  711308.241"));
    const QString expected = QStringLiteral("435: MN Миннесота").leftJustified(56) + QStringLiteral("(8)");
    // The last seat of the house is won at 710230.581, the same value above which
    // Census2010HuntingtonHill loses a seat.
    EXPECT_EQ(lines[434], expected.leftJustified(62) + QStringLiteral("  710230.581"));
    EXPECT_EQ(PriorityCaption(CensusModel(T2010, HuntingtonHill)), QStringLiteral("Хантингтон-Хилл приоритет"));

    // Adams gives every state its first seat at an infinite divisor, in internal order.
    const QStringList adams = PriorityList(CensusModel(T2010, Adams)).split(QStringLiteral("\r\n"));
    for (int j = 0; j < 50; ++j) {
        EXPECT_TRUE(adams[j].endsWith(QStringLiteral("  бесконечн."))) << j;
        EXPECT_TRUE(adams[j].contains(QLatin1String(StateCodes[std::size_t(j)]) + QLatin1Char(' '))) << j;
    }
    EXPECT_FALSE(adams[50].endsWith(QStringLiteral("бесконечн.")));
}

// A house of 2147483647 would mean billions of lines: the list stops at what its window shows.
TEST(ApportionmentMethods, PriorityListOfHugeHouseIsBounded)
{
    AppModel m = Small({1000, 2000}, 2147483647.0L, Jefferson, 1);
    const QString text = PriorityList(m);
    EXPECT_EQ(text.size(), PriorityListMaxChars);
}

TEST(ApportionmentMethods, TieTable)
{
    struct Case {
        const char *what;
        std::vector<long double> populations;
        long double house;
        int method;
        std::vector<int> seats;
    };
    // Quotas of the divisor rows are population / 100: Webster sees 2.5 and 1.5 and gives 2 and 1,
    // three seats in a house of four. The ranking rows use population * house / total. For 1000,
    // 10, 10 and five seats the quotas are 4.90, 0.05 and 0.05, so the spare seat goes to the
    // first state under Hamilton, but to a state with floor 0 under Hamilton+ and Lowndes. Lowndes
    // weighs 0.5 over 3 against 0.5 over 1 for quotas 3.5 and 1.5, and the smaller state wins.
    const Case cases[] = {
        {"Webster k+0.5 -> k", {250, 150}, 4, Webster, {2, 1}},
        {"Webster+ keeps the minimum", {250, 40}, 4, WebsterMin, {2, 1}},
        {"Adams integral quota", {300, 301}, 7, Adams, {3, 4}},
        {"Huntington-Hill quota in (0,1)", {30, 500}, 6, HuntingtonHill, {1, 5}},
        {"Dean quota in (0,1)", {30, 500}, 6, Dean, {1, 5}},
        {"Jefferson 0", {50, 500}, 5, Jefferson, {0, 5}},
        {"Jefferson+ 1", {50, 500}, 5, JeffersonMin, {1, 5}},
        {"Hamilton tie to the lower index", {1, 1, 1}, 1, Hamilton, {1, 0, 0}},
        {"Hamilton tie, two seats", {1, 1, 1}, 2, Hamilton, {1, 1, 0}},
        {"Hamilton largest remainder", {1000, 10, 10}, 5, Hamilton, {5, 0, 0}},
        {"Hamilton+ floor 0 first", {1000, 10, 10}, 5, HamiltonMin, {4, 1, 0}},
        {"Lowndes floor 0 first", {1000, 10, 10}, 5, Lowndes, {4, 1, 0}},
        {"Lowndes relative remainders", {350, 150}, 5, Lowndes, {3, 2}},
    };
    for (const Case &c : cases) {
        const AppModel m = Small(c.populations, c.house, c.method);
        EXPECT_EQ(SeatList(m), c.seats) << c.what;
    }
    const AppModel none = Small({50, 500}, 5, Jefferson);
    // Population per seat is infinite for a state without seats, so the cell must print the word
    // for infinity instead of a number.
    EXPECT_GT(none.table[0][ColDivisor], BigValue);
    EXPECT_EQ(AppCellText(none, none.table[0][ColDivisor], ColDivisor), QStringLiteral("бесконечн."));
    EXPECT_EQ(none.table[0][ColSeatPercent], 0);
    EXPECT_NEAR(double(none.table[1][ColSeatPercent]), 100.0, 1e-9);
}

// The largest-remainder loop ends when no state has a remainder to claim a seat with (here: no
// population at all, every quota undefined) instead of scanning for ever.
TEST(ApportionmentMethods, LargestRemainderLoopEnds)
{
    EXPECT_EQ(Small({0, 0}, 2, Hamilton).handedOut(), 0);
    // The minimum-one rankings still give their seats.
    EXPECT_EQ(Small({0, 0}, 2, HamiltonMin).handedOut(), 2);
    EXPECT_EQ(Small({0, 0}, 2, Lowndes).handedOut(), 2);
}

// A tiny divisor gives quotas beyond int32: the seats and R stay right.
TEST(ApportionmentMethods, SmallDivisorDoesNotOverflow)
{
    const AppModel m = Small({2000000000, 2000000000}, 2, Jefferson, 0.5L);
    // The quota is 2000000000 / 0.5 = 4000000000, so each state's seats stop at the largest int32.
    // Their sum, 4294967294, is beyond int32 as well and has to be added in long double.
    EXPECT_EQ(m.seats(0), 2147483647.0L);
    EXPECT_EQ(m.handedOut(), 2.0L * 2147483647.0L);
}

TEST(ApportionmentProperties, SeatsAndCriticalDivisors)
{
    // The fixed seed makes each run try the same divisors.
    std::mt19937 random(20101);
    const AppModel base = CensusModel(T2010);
    for (int method = Jefferson; method <= Dean; ++method) {
        AppModel m = base;
        m.method = method;
        for (int trial = 0; trial < 20; ++trial) {
            std::uniform_real_distribution<double> pick(0.8, 1.25);
            m.d = StandardDivisor(m) * pick(random);
            Apportion(m);
            for (int i = 0; i < m.n; ++i) {
                const int s = RoundToInt(m.seats(i));
                ASSERT_EQ(SeatsAtDivisor(m, i), s) << method << " " << i;
                if (s >= 1) {
                    // CriticalDivisor counts seats from 0: index s - 1 is the last seat won and
                    // index s the next one. Under Jefferson a population of 1000 at d = 300 has 3
                    // seats, and 1000/4 = 250 <= 300 <= 1000/3. A state with no seats has no index
                    // s - 1 and is skipped.
                    EXPECT_LE(CriticalDivisor(m, i, s), m.d) << method << " " << i;
                    EXPECT_GE(CriticalDivisor(m, i, s - 1), m.d) << method << " " << i;
                }
            }
        }
    }
}

TEST(ApportionmentProperties, FitDivisorRange)
{
    for (int method = Jefferson; method <= Dean; ++method) {
        AppModel m = CensusModel(T2010, method);
        FitDivisorRange(m);
        const long double D = StandardDivisor(m);
        EXPECT_LE(m.low, D) << method;
        EXPECT_GE(m.high, D) << method;
        EXPECT_EQ(m.d, D) << method;
        const long double inside = (m.low + m.high) / 2;
        // A divisor already inside the range is kept; one outside it, here twice the upper end, is
        // replaced by the standard divisor.
        m.d = inside;
        FitDivisorRange(m);
        EXPECT_EQ(m.d, inside) << method;
        m.d = m.high * 2;
        FitDivisorRange(m);
        EXPECT_EQ(m.d, D) << method;
    }
    // Two equal states have a standard divisor of 200 / 2 = 100, and the range expected around it
    // is 90 to 120. The starting divisor 50 lies outside.
    AppModel flat = Small({100, 100}, 2, Webster, 50);
    FitDivisorRange(flat);
    EXPECT_NEAR(double(flat.low), 90.0, 1e-9);
    EXPECT_NEAR(double(flat.high), 120.0, 1e-9);
}

TEST(ApportionmentProperties, AlabamaParadox1880)
{
    const AppModel m = CensusModel(T1880, Hamilton);
    // One more seat in the house costs Florida a seat, which can happen when remainders are ranked
    // but not under a divisor method.
    EXPECT_EQ(Seats(WithHouse(m, 298), "FL"), 2);
    EXPECT_EQ(Seats(WithHouse(m, 299), "FL"), 1);
}

TEST(ApportionmentModel, SortingAndRows)
{
    AppModel m = CensusModel(T2010);
    m.orderColumn = OrderByName;
    m.ascending = true;
    SortStates(m);
    // Keeps the ascending order by value, since the next sort overwrites m.order.
    const auto up = m.order;
    m.ascending = false;
    SortStates(m);
    for (int k = 0; k < m.n; ++k)
        EXPECT_EQ(m.order[std::size_t(k)], up[std::size_t(m.n - 1 - k)]);
    // Alphabetical by the Russian names: Айдахо first, Юта last.
    EXPECT_EQ(up[0], StateIndex(m, "ID"));
    EXPECT_EQ(up[std::size_t(m.n - 1)], StateIndex(m, "UT"));

    m.orderColumn = ColPopulation;
    m.ascending = false;
    SortStates(m);
    EXPECT_EQ(m.order[0], StateIndex(m, "CA"));

    AppModel d = m;
    // The bounds are 1-based positions in the current sort order, both included, not internal
    // indices. The house size stays at 435, and the rows freed at the end go back to default names
    // and populations.
    DeleteStates(d, 3, 5);
    EXPECT_EQ(d.n, 47);
    EXPECT_EQ(d.house(), 435);
    EXPECT_EQ(d.names[47], DefaultStateName(48, false));
    EXPECT_EQ(d.population(49), DefaultPopulation);
    EXPECT_EQ(StateIndex(d, "FL"), -1);   // CA, TX, FL, NY, IL: positions 3..5 are FL, NY, IL
    EXPECT_EQ(StateIndex(d, "NY"), -1);
    EXPECT_GE(StateIndex(d, "TX"), 0);

    AppModel more = CensusModel(T2010);
    SetStateCount(more, 52);
    // New rows are named by their 1-based number, so index 50 becomes 51.
    EXPECT_EQ(more.names[50], QStringLiteral(" название 51"));
    EXPECT_EQ(more.names[51], QStringLiteral(" название 52"));
    EXPECT_EQ(more.population(51), 5000);
}

TEST(ApportionmentModel, SliderPositions)
{
    AppModel m = CensusModel(T2010, Webster);
    for (int p : {0, 1, 37, 99, 100}) {
        m.d = DivisorAtPosition(m, p);
        EXPECT_EQ(SliderPosition(m), p);
    }
    EXPECT_EQ(DivisorAtPosition(m, 0), m.low);
    EXPECT_NEAR(double(DivisorAtPosition(m, 100)), double(m.high), 1e-6);
    // With an empty range there is no width to divide by, and the slider must rest at 0.
    m.low = m.high;
    m.d = m.low;
    EXPECT_EQ(SliderPosition(m), 0);
}
