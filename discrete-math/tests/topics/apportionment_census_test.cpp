#include <gtest/gtest.h>

#include "apportionment_support.h"
#include "framework/string_table.h"

#include <numeric>

using namespace kest;
using namespace kest::app;
using kest::test::CensusModel;
using kest::test::StateIndex;

namespace {

std::vector<int64_t> Wide(const std::vector<int32_t> &v)
{
    return {v.begin(), v.end()};
}

}  // namespace

// Every set: state count, house size and the sum of its rows (the published total, except for the seven
// sets whose best public rows sum differently).
TEST(Census, EverySet)
{
    struct Set {
        int t;
        int states;
        int house;
        int64_t sum;
    };
    const Set sets[] = {
        {0, 15, 105, 3615920},     {1, 16, 141, 4881588},     {2, 17, 181, 6584179},
        {3, 24, 213, 8969878},     {4, 24, 240, 11931000},    {5, 26, 223, 15907631},
        {6, 31, 234, 21767835},    {7, 34, 233, 29567835},    {8, 37, 292, 38115641},
        {9, 38, 325, 49371340},    {10, 44, 356, 61999361},   {11, 45, 386, 74607225},
        {12, 46, 433, 91109542},   {13, 48, 435, 105273049},  {14, 48, 435, 122288177},
        {15, 48, 435, 131006184},  {16, 48, 435, 149895183},  {17, 50, 435, 178559219},
        {18, 50, 435, 204053325},  {19, 50, 435, 225867174},  {20, 50, 435, 249022783},
        {21, 50, 435, 281424177},  {22, 50, 435, 309183463},  {-1, 50, 435, 202455416},
        {-2, 50, 435, 221138415},  {-3, 50, 435, 221138415},  {-4, 50, 435, 248102973},
    };
    for (const Set &s : sets) {
        const AppModel m = CensusModel(s.t);
        EXPECT_EQ(m.n, s.states) << s.t;
        EXPECT_EQ(m.house(), s.house) << s.t;
        EXPECT_EQ(m.table[TotalsRow][ColPopulation], static_cast<long double>(s.sum)) << s.t;
        EXPECT_EQ(m.d, m.table[TotalsRow][ColPopulation] / s.house) << s.t;
        EXPECT_EQ(m.low, 0.8L * m.d);
        EXPECT_EQ(m.high, 1.25L * m.d);
    }
    EXPECT_FALSE(LoadCensusSet(23));
    EXPECT_FALSE(LoadCensusSet(-5));
}

TEST(Census, StatesNamesAndFileNames)
{
    const AppModel first = CensusModel(0);
    const char *codes1790[] = {"CT", "DE", "GA", "KY", "MD", "MA", "NH", "NJ", "NY", "NC", "PA", "RI", "SC", "VT", "VA"};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(StateIndex(first, codes1790[i]), i) << codes1790[i];
    EXPECT_EQ(first.population(5), 475327);   // MA, internal order (the CSV lists MD after it)

    const AppModel m1950 = CensusModel(16);
    EXPECT_EQ(m1950.n, 48);
    EXPECT_EQ(StateIndex(m1950, "AK"), -1);
    EXPECT_EQ(StateIndex(m1950, "HI"), -1);
    EXPECT_EQ(CensusModel(17).n, 50);

    const AppModel latest = CensusModel(census::Latest);
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(latest.names[std::size_t(k)], LoadString(FirstStateNameId + k)) << k;
    EXPECT_EQ(latest.names[0], QStringLiteral("AL Алабама "));
    EXPECT_EQ(latest.names[14], QStringLiteral("IA Айова "));

    EXPECT_EQ(CensusFileName(0), QStringLiteral("usa1790.hor"));
    EXPECT_EQ(CensusFileName(-3), QStringLiteral("usa1984b.hor"));
    EXPECT_EQ(CensusFileName(-1), QStringLiteral("usa1970a.hor"));
}

// The two invented 1984 sets are the 1980 rows, and the 1980 -> 1990 trend at 1984, scaled to 221138415.
TEST(Census, Invented1984SetsRecomputed)
{
    const std::vector<int64_t> p1980 = Wide(LoadCensusSet(19)->populations);
    const std::vector<int64_t> p1990 = Wide(LoadCensusSet(20)->populations);
    std::vector<int64_t> trend(50);
    for (std::size_t k = 0; k < 50; ++k)
        trend[k] = 3 * p1980[k] + 2 * p1990[k];
    EXPECT_EQ(Wide(LoadCensusSet(-2)->populations), ScalePopulations(p1980, 221138415));
    EXPECT_EQ(Wide(LoadCensusSet(-3)->populations), ScalePopulations(trend, 221138415));

    // The leftover persons go to the largest remainders, ties to the lower index.
    EXPECT_EQ(ScalePopulations({1, 1, 1}, 4), (std::vector<int64_t>{2, 1, 1}));
    EXPECT_EQ(ScalePopulations({1, 2, 1}, 6), (std::vector<int64_t>{2, 3, 1}));
}

// Loading a census sets the divisor before the table is computed: under a divisor method the table right
// after the load is the one a fresh window shows, not one computed at the previous census's divisor.
TEST(Census, LoadUsesTheNewDivisor)
{
    AppModel m = CensusModel(census::Latest, Jefferson);
    ASSERT_TRUE(LoadCensus(m, 0));
    const AppModel fresh = CensusModel(0, Jefferson);
    EXPECT_EQ(m.d, fresh.d);
    for (int i = 0; i < m.n; ++i)
        EXPECT_EQ(m.seats(i), fresh.seats(i)) << i;
    EXPECT_GT(m.handedOut(), 90);

    // Method, order and captions stay; a special set brings 50 states and H 435.
    m.orderColumn = ColPopulation;
    m.captions[0] = QStringLiteral("люди");
    ASSERT_TRUE(LoadCensus(m, -4));
    EXPECT_EQ(m.n, 50);
    EXPECT_EQ(m.house(), 435);
    EXPECT_EQ(m.method, Jefferson);
    EXPECT_EQ(m.captions[0], QStringLiteral("люди"));
    EXPECT_EQ(m.order[0], StateIndex(m, "WY"));
}
