/*
 * Checks the election model from hand-built profiles, where each voting rule's winner can be
 * worked out on paper, and from seeded random electorates. Ballots are counts per preference
 * order, and adding them updates the total and the results that the tests read afterwards. Further
 * tests cover stopping a long random draw, dropping and restoring a candidate, and the exact
 * report text. The last group checks the parsing of typed input and the undo list for ballots.
 * Throughout, a refused or stopped operation is expected to leave the earlier values standing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/text_helpers.h"
#include "graph/graph_model.h"
#include "topics/elections/ballot_dialog.h"
#include "topics/elections/elections_model.h"

using namespace kest;

namespace {

// An electorate given as (letters of the order, count) over the default letters.
ElectionsModel Profile(int n, std::initializer_list<std::pair<const char *, int32_t>> ballots)
{
    ElectionsModel m;
    // A default model already has its orders listed, so only a different n needs EnumerateOrders.
    // This must come before FindOrder, which looks the ballot up among those orders.
    if (m.n != n) {
        m.n = n;
        m.EnumerateOrders();
    }
    for (const auto &[text, count] : ballots) {
        std::array<int32_t, MaxCandidates> order{};
        for (int p = 0; p < n; ++p)
            order[p] = text[p] - 'A';
        const int index = m.FindOrder(order);
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_GE(index, 0) << text;
        EXPECT_EQ(m.AddBallots(index, count), 0) << text;
    }
    return m;
}

ElectionsModel FiftyFive()
{
    return Profile(5, {{"ADECB", 18}, {"BEDCA", 12}, {"CBEDA", 10}, {"DCEBA", 9}, {"EBDCA", 4}, {"ECDBA", 2}});
}

std::vector<int32_t> Counts(const ElectionsModel &m)
{
    std::vector<int32_t> out;
    // Only the first orderCount entries are in use, and that number changes with the number of
    // candidates.
    for (int k = 0; k < m.orderCount; ++k)
        out.push_back(m.orders[k].count);
    return out;
}

int64_t Sum(const ElectionsModel &m)
{
    // Summed in 64 bits so that counts which together exceed int32 would show up as a wrong total
    // and not overflow.
    int64_t s = 0;
    for (int k = 0; k < m.orderCount; ++k)
        s += m.orders[k].count;
    return s;
}

}  // namespace

TEST(ElectionsModel, EachRuleElectsADifferentCandidateOnTheFiftyFiveVoterProfile)
{
    const ElectionsModel m = FiftyFive();
    ASSERT_EQ(m.total, 55);
    // Plurality A (18, 12, 10, 9, 6).
    EXPECT_EQ(m.byPlurality, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m.place[0][0], 18);
    EXPECT_EQ(m.place[4][0], 6);
    // Two rounds: B beats A 37:18.
    EXPECT_EQ(m.twoRoundWinner, 1);
    EXPECT_EQ(m.pair[1][0], 37);
    EXPECT_EQ(m.pair[0][1], 18);
    // Elimination: E, D, B, A out; C wins.
    EXPECT_EQ(m.eliminated, (std::vector<int>{4, 3, 1, 0}));
    EXPECT_EQ(m.eliminationWinner, 2);
    // Points 4..0: D wins.
    EXPECT_EQ((std::array<int64_t, 5>{m.score[0], m.score[1], m.score[2], m.score[3], m.score[4]}),
              (std::array<int64_t, 5>{72, 101, 107, 136, 134}));
    EXPECT_EQ(m.byPoints[0], 3);
    // Condorcet: E beats everyone.
    EXPECT_EQ(m.byCondorcet[0], 4);
    EXPECT_EQ(m.wins[4], 4);
    EXPECT_EQ(m.losses[4], 0);
    EXPECT_EQ(m.beaten[4], QStringLiteral("ABCD"));

    GraphModel graph(ElectionsCapacity);
    // The graph section is switched on in a copy, so m still has it off for the second build
    // below.
    ElectionsModel shown = m;
    shown.sections.graph = true;
    shown.BuildMajorityGraph(graph, {1, 1});
    EXPECT_EQ(graph.vertexCount, 5);
    EXPECT_TRUE(graph.options.digraph);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(graph.GetDirection(4, c), 1) << c;
    EXPECT_EQ(graph.nameLabels[4].text, QStringLiteral("E"));
    EXPECT_EQ(graph.nameLabels[4].style, 16);

    // With the graph off: the letters only, no arcs and nothing drawn.
    m.BuildMajorityGraph(graph, {1, 1});
    // The same graph object is used again, so the build has to remove the arcs of the previous
    // one.
    EXPECT_EQ(graph.CountEdges(), 0);
    EXPECT_EQ(graph.nameLabels[0].style, 0);
}

TEST(ElectionsModel, SmallElections)
{
    // The cycle ABC / BCA / CAB: every candidate 1-1, the agenda decides (its last candidate wins).
    ElectionsModel cycle = Profile(3, {{"ABC", 1}, {"BCA", 1}, {"CAB", 1}});
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cycle.wins[c], 1);
        EXPECT_EQ(cycle.losses[c], 1);
    }
    for (int k = 0; k < cycle.orderCount; ++k) {
        cycle.SetAgenda(k);
        // For agenda ABC, A beats B 2:1 and then C beats A 2:1, so the candidate who enters last
        // wins.
        EXPECT_EQ(cycle.agendaWinner, cycle.orders[k].places[2]) << k;
    }

    // Two candidates with equal first places: "?" twice, the lower index wins the elimination.
    ElectionsModel even = Profile(2, {{"AB", 3}, {"BA", 3}});
    // -1 stands for no winner: at 3:3 neither the second round nor the agenda vote is decided.
    EXPECT_EQ(even.twoRoundWinner, -1);
    EXPECT_EQ(even.agendaWinner, -1);
    EXPECT_EQ(even.eliminationWinner, 0);
    ElectionsModel more = Profile(2, {{"AB", 3}, {"BA", 4}});
    EXPECT_EQ(more.twoRoundWinner, 1);
    EXPECT_EQ(more.agendaWinner, 1);
    EXPECT_EQ(more.eliminationWinner, 1);

    // D out first; then A 10, B 30, C 20, E 5 puts E out next.
    ElectionsModel runoff =
        Profile(5, {{"ABCDE", 9}, {"DACBE", 1}, {"BACDE", 30}, {"CABDE", 20}, {"EABCD", 5}});
    ASSERT_EQ(runoff.byPlurality[4], 3);
    EXPECT_EQ(runoff.eliminated[0], 3);
    EXPECT_EQ(runoff.eliminated[1], 4);

    // C out first; then A and B have 3 first places each: the lower index goes out and B wins.
    ElectionsModel tie = Profile(3, {{"ACB", 3}, {"BCA", 2}, {"CBA", 1}});
    // The CBA ballot passes to B, making 2 + 1 = 3 against A's 3. The two-candidate tie above was
    // won by the lower index, whereas this tie, reached after a transfer, removes it.
    ASSERT_EQ(tie.byPlurality[2], 2);
    ASSERT_EQ(tie.eliminated.size(), 2U);
    EXPECT_EQ(tie.eliminated[0], 2);
    EXPECT_EQ(tie.eliminated[1], 0);
    EXPECT_EQ(tie.eliminationWinner, 1);
}

TEST(ElectionsModel, BallotArithmeticIsChecked)
{
    ElectionsModel m = Profile(3, {{"ABC", 3}});
    const ElectionsModel before = m;
    // Taking 5 from a count of 3 would make it negative, so the call is refused and no count
    // changes.
    EXPECT_EQ(m.AddBallots(0, -5), ElectionCodeMismatch);
    EXPECT_EQ(Counts(m), Counts(before));
    // With 3 ballots present this would bring the total to one more than int32 can hold. One
    // ballot fewer reaches the maximum exactly, after which even a single ballot is refused.
    EXPECT_EQ(m.AddBallots(1, std::numeric_limits<int32_t>::max() - 2), ElectionCodeOutOfRange);
    EXPECT_EQ(m.AddBallots(1, std::numeric_limits<int32_t>::max() - 3), 0);
    EXPECT_EQ(m.AddBallots(2, 1), ElectionCodeOutOfRange);
    EXPECT_EQ(m.total, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.total, Sum(m));
    m.sections.points = m.sections.condorcet = true;
    EXPECT_FALSE(m.Report().isEmpty());
    // Scores beyond int32.
    m.points = {2000000000, 1000000000, 0, 0, 0, 0};
    // Points written directly into the model take effect only after Tally. The expected score is
    // the whole total times the first-place points, about 4.3e18, which still fits int64_t.
    m.Tally();
    EXPECT_EQ(m.score[0], int64_t(std::numeric_limits<int32_t>::max()) * 2000000000);
}

TEST(ElectionsModel, RandomElectoratesMeetTheirTotalsExactly)
{
    SeedRandom(17);
    // Six candidates have 720 orders, so the totals fall below, on and above one ballot per order.
    for (int32_t total : {1, 719, 720, 10000, 1000000}) {
        ElectionsModel m;
        m.n = 6;
        m.EnumerateOrders();
        m.total = total;
        m.RandomElectorate();
        EXPECT_EQ(Sum(m), total) << total;
    }
}

// The draw as it was before it could be stopped, kept word for word: a draw that is not stopped
// gives the same counts from the same seed.
void FormerRandomElectorate(ElectionsModel &m)
{
    for (int k = 0; k < m.orderCount; ++k)
        m.orders[k].count = 0;
    // Each step places between 1 and bound ballots on one random order; 10000 ballots over 120
    // orders give a bound of 84.
    int32_t bound = m.total / m.orderCount + 1;
    int32_t remaining = m.total;
    while (remaining > 0) {
        const int32_t i = 1 + RandomMod(bound);
        if (i > remaining) {
            // A draw larger than the remainder is thrown away and the bound drops to 2, so later
            // draws are 1 or 2 and the loop can end exactly at zero. The rejected draw still uses
            // up a random number, which matters when sequences from one seed are compared.
            bound = 2;
            continue;
        }
        m.orders[RandomMod(m.orderCount)].count += i;
        remaining -= i;
    }
}

TEST(ElectionsModel, AStoppableDrawGivesTheFormerCountsAndAStopKeepsTheLastElectorate)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        ElectionsModel a;
        // The seeds run through 2 to 6 candidates with totals below 300000; seed 1 gives 3
        // candidates and 7919 ballots.
        a.n = 2 + int(seed % 5);
        a.EnumerateOrders();
        a.total = int32_t(seed * 7919 % 300000);
        // Copied before either draw, so that both models start from the same state.
        ElectionsModel b = a;
        SeedRandom(seed);
        FormerRandomElectorate(a);
        // Seeding again restarts the sequence. The two draws agree only if they request random
        // numbers in the same order and with the same bounds.
        SeedRandom(seed);
        ASSERT_TRUE(b.RandomElectorate([] { return false; }, [](int32_t, int32_t) {}));
        for (int k = 0; k < a.orderCount; ++k)
            ASSERT_EQ(a.orders[k].count, b.orders[k].count) << seed << " " << k;
    }

    // Stopped at its second report: the counts and the total of the last electorate stay.
    SeedRandom(4);
    ElectionsModel m = Profile(2, {{"AB", 3}, {"BA", 4}});
    ASSERT_EQ(m.total, 7);
    // The wanted total is written straight into the model while the counts still add up to 7. A
    // stop must therefore bring back the total as well as the counts, or the two would disagree.
    m.total = 2000000000;
    std::vector<int32_t> placed;
    int asked = 0;
    EXPECT_EQ(m.SearchParadox(false, [&] { return ++asked == 2; }, [&](int32_t p, int32_t all) {
                  EXPECT_EQ(all, 2000000000);
                  placed.push_back(p);
              }),
              ElectionCodeNotFound);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_LT(placed[0], placed[1]);
    EXPECT_EQ(m.orders[0].count, 3);
    EXPECT_EQ(m.orders[1].count, 4);
    EXPECT_EQ(m.total, 7);
}

TEST(ElectionsModel, ParadoxSearchGivesUpAfterAThousandDrawsOrOnStop)
{
    SeedRandom(3);
    ElectionsModel two = Profile(2, {{"AB", 1}});
    two.total = 100;
    int asked = 0;
    // A paradox needs three different winners, which two candidates cannot supply, so the search
    // uses up its draws. The stop is asked between draws, hence one time fewer than the limit.
    EXPECT_EQ(two.SearchParadox(true, [&] { return ++asked, false; }), ElectionCodeNotFound);
    EXPECT_EQ(asked, ParadoxDrawLimit - 1);
    // Giving up leaves an electorate with the requested total in the model.
    EXPECT_EQ(Sum(two), 100);

    ElectionsModel five;
    five.total = 10000;
    asked = 0;
    EXPECT_EQ(five.SearchParadox(true, [&] { return ++asked == 3; }), ElectionCodeNotFound);
    EXPECT_EQ(asked, 3);

    // Without search the first electorate is taken.
    EXPECT_EQ(five.SearchParadox(false, [] { return true; }), 0);
    EXPECT_EQ(Sum(five), 10000);

    // With five candidates a paradoxical electorate turns up.
    SeedRandom(11);
    five.total = 60;
    // An empty stop function is accepted. The checks run only if the search succeeds, and they
    // require the Condorcet, plurality and points winners to be three different candidates, with
    // the first one strictly ahead in pair wins.
    if (five.SearchParadox(true, {}) == 0) {
        const int c = five.byCondorcet[0];
        EXPECT_NE(c, five.byPlurality[0]);
        EXPECT_NE(c, five.byPoints[0]);
        EXPECT_NE(five.byPlurality[0], five.byPoints[0]);
        EXPECT_GT(five.wins[c], five.wins[five.byCondorcet[1]]);
    }
}

TEST(ElectionsModel, DropAndRestore)
{
    SeedRandom(5);
    ElectionsModel m;
    m.StartElectorate();
    ASSERT_EQ(m.total, DefaultVoterTotal);
    const std::vector<int32_t> counts = Counts(m);
    const auto letters = m.letters;

    ASSERT_EQ(m.DropCandidate(2), 0);
    EXPECT_EQ(m.n, 4);
    // Ballots that differ only in the position of the dropped candidate merge, so 120 orders
    // become 24 while the 10000 ballots remain.
    EXPECT_EQ(m.orderCount, 24);
    EXPECT_EQ(Sum(m), 10000);
    EXPECT_EQ(m.OrderLetters(0), QStringLiteral("ABDE"));
    // A second drop goes on from four candidates; a restore gives those four back, and only them.
    {
        // Works on a copy so that m keeps its single drop for the checks after this block.
        ElectionsModel again = m;
        const std::vector<int32_t> four = Counts(again);
        ASSERT_EQ(again.DropCandidate(0), 0);
        EXPECT_EQ(again.n, 3);
        EXPECT_EQ(again.orderCount, 6);
        EXPECT_EQ(Sum(again), 10000);
        EXPECT_EQ(again.OrderLetters(0), QStringLiteral("BDE"));
        ASSERT_EQ(again.RestoreCandidate(), 0);
        EXPECT_EQ(again.n, 4);
        EXPECT_EQ(Counts(again), four);
        EXPECT_EQ(again.OrderLetters(0), QStringLiteral("ABDE"));
        // Only the latest drop can be taken back; a second restore is refused even though the
        // model began with five candidates.
        EXPECT_EQ(again.RestoreCandidate(), ElectionCodeMismatch);
    }

    // Ballots added while dropped are given back with the rest.
    EXPECT_EQ(m.AddBallots(3, 7), 0);
    ASSERT_EQ(m.RestoreCandidate(), 0);
    EXPECT_EQ(m.n, 5);
    EXPECT_EQ(Counts(m), counts);
    // The 7 ballots added after the drop disappear: the total returns to 10000, not 10007.
    EXPECT_EQ(m.total, 10000);
    EXPECT_EQ(m.letters, letters);
    EXPECT_EQ(m.RestoreCandidate(), ElectionCodeMismatch);

    // New names end the dropped state: six names then restore does nothing.
    ASSERT_EQ(m.DropCandidate(0), 0);
    std::vector<int32_t> six;
    ASSERT_EQ(ParseCandidateNames(QStringLiteral("uvwxyz"), six), 0);
    m.SetCandidateNames(six);
    EXPECT_FALSE(m.dropped);
    EXPECT_EQ(m.RestoreCandidate(), ElectionCodeMismatch);
    EXPECT_EQ(m.n, 6);
    EXPECT_EQ(m.orderCount, 720);
    EXPECT_EQ(Sum(m), m.total);

    // Clearing ends it too.
    ASSERT_EQ(m.DropCandidate(0), 0);
    m.ClearBallots();
    EXPECT_FALSE(m.dropped);
    EXPECT_EQ(Sum(m), 0);
    // Without ballots the report is empty, whichever sections are selected.
    EXPECT_EQ(m.Report(), QString());

    // Two candidates cannot lose one.
    ElectionsModel two = Profile(2, {{"AB", 1}});
    EXPECT_EQ(two.DropCandidate(0), ElectionCodeMismatch);
}

TEST(ElectionsModel, ReportOfThreeCandidates)
{
    ElectionsModel m = Profile(3, {{"ABC", 4}, {"BCA", 3}, {"CBA", 2}});
    m.sections = {true, true, true, true, false};
    m.SetAgenda(0);
    // The text must match to the character, including padding and line ends. With 9 voters, C
    // leaves first with 2 ballots and B then leads A 5:4. B's points are 3 * 2 + 6 * 1 = 12, and
    // the rows are sorted by points, so B stands above A. In the pair table the row candidate's
    // votes against the column candidate are shown.
    const QString want = QString::fromUtf8(
        "большинство голосов (ранжирование)\r\n"
        "----------------------------------\r\n"
        "A первый в ранжировании: 4 бюллетени (44.44%)\r\n"
        "B первый в ранжировании: 3 бюллетени (33.33%)\r\n"
        "C первый в ранжировании: 2 бюллетени (22.22%)\r\n"
        "===============================================\r\n"
        "\r\n"
        "победители повторных выборов\r\n"
        "----------------------------\r\n"
        "посл-сть попарного голосования ABC: B\r\n"
        "победы повторных выборов: B\r\n"
        "исключение проигравших: B\r\n"
        "=====================================\r\n"
        "\r\n"
        "очки Борда (ранжирование)\r\n"
        "-------------------------\r\n"
        "     1  2  3    очки\r\n"
        "--------------------\r\n"
        "B    3  6  0      12\r\n"
        "A    4  0  5       8\r\n"
        "C    2  3  4       7\r\n"
        "\r\n"
        "распределение очков 2,1,0\r\n"
        "====================\r\n"
        "\r\n"
        "Кондорсе ранжирование\r\n"
        "---------------------\r\n"
        "     A  B  C\r\n"
        "------------\r\n"
        "A       4  4\r\n"
        "B    5     7\r\n"
        "C    5  2   \r\n"
        "\r\n"
        "B поражения AC    2-0\r\n"
        "C поражения A     1-1\r\n"
        "A                 0-2\r\n"
        "============\r\n"
        "\r\n");
    EXPECT_EQ(m.Report(), want);
    EXPECT_EQ(m.ReportCaption(), QString::fromUtf8("выборы (итог) (9 всего голосов)"));
}

TEST(ElectionsDialogs, InputRules)
{
    std::vector<int32_t> letters;
    EXPECT_EQ(ParseCandidateNames(QStringLiteral("a b-C1"), letters), 0);
    EXPECT_EQ(letters, (std::vector<int32_t>{'a', 'b', 'C'}));
    EXPECT_EQ(ParseCandidateNames(QStringLiteral("ABCDEFG"), letters), ElectionCodeTooLarge);
    EXPECT_EQ(ParseCandidateNames(QStringLiteral("x1"), letters), ElectionCodeTooFew);
    // Refused input leaves the previously parsed letters untouched.
    EXPECT_EQ(letters.size(), 3u);

    std::array<int32_t, MaxCandidates> points{4, 3, 2, 1, 0, 0};
    const auto old = points;
    const QString tenTenFive[] = {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("5")};
    // Two places with equal points are refused, and the array keeps its old values.
    EXPECT_EQ(ParsePlacePoints(tenTenFive, 3, points), ElectionCodeMismatch);
    EXPECT_EQ(points, old);
    const QString negative[] = {QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("-3")};
    EXPECT_EQ(ParsePlacePoints(negative, 3, points), ElectionCodeNotPositive);
    const QString huge[] = {QStringLiteral("9999999999"), QStringLiteral("1"), QStringLiteral("0")};
    EXPECT_EQ(ParsePlacePoints(huge, 3, points), ElectionCodeOutOfRange);
    const QString good[] = {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0")};
    EXPECT_EQ(ParsePlacePoints(good, 3, points), 0);
    // Only the first three places are written; the 1 in the fourth comes from the earlier array.
    EXPECT_EQ(points, (std::array<int32_t, MaxCandidates>{10, 5, 0, 1, 0, 0}));

    int64_t amount = 0;
    EXPECT_EQ(ParseTypedInteger(QStringLiteral("-5"), 50, amount), 0);
    EXPECT_EQ(amount, -5);
    // The value is one above the int32 maximum, so it is refused although the result variable has
    // 64 bits.
    EXPECT_EQ(ParseTypedInteger(QStringLiteral("2147483648"), 50, amount), ElectionCodeOutOfRange);
    int32_t total = 7;
    EXPECT_EQ(ParseVoterTotal(QStringLiteral("0"), total), ElectionCodeNotPositive);
    EXPECT_EQ(ParseVoterTotal(QStringLiteral("99999999999"), total), ElectionCodeOutOfRange);
    EXPECT_EQ(total, 7);

    // Adding 4 and taking them back restores counts and total.
    ElectionsModel m = Profile(3, {{"ABC", 3}});
    const std::vector<int32_t> counts = Counts(m);
    ASSERT_EQ(m.AddBallots(0, 4), 0);
    ASSERT_EQ(m.AddBallots(0, -4), 0);
    EXPECT_EQ(Counts(m), counts);
    EXPECT_EQ(m.total, 3);
}

TEST(ElectionsDialogs, BallotUndoList)
{
    ElectionsModel m = Profile(3, {{"ABC", 3}});
    BallotUndoList undo;
    EXPECT_EQ(undo.Add(m, 0, QStringLiteral("-5")), ElectionCodeMismatch);
    // Additions that the model or the parser refuses are not recorded, so a later undo has nothing
    // false to take back.
    EXPECT_TRUE(undo.Empty());
    EXPECT_EQ(undo.Add(m, 0, QStringLiteral("99999999999")), ElectionCodeOutOfRange);
    EXPECT_TRUE(undo.Empty());
    EXPECT_EQ(undo.Undo(m), ElectionCodeMismatch);

    EXPECT_EQ(undo.Add(m, 2, QStringLiteral("4")), 0);
    // The label shows the ballots of this order and then the total, 3 + 4 = 7.
    EXPECT_EQ(BallotCountLabel(m, 2), QStringLiteral("4 / 7"));
    EXPECT_EQ(undo.Add(m, 0, QStringLiteral("-1")), 0);
    EXPECT_EQ(undo.Entries(), (std::vector<BallotAddition>{{2, 4}, {0, -1}}));
    // Undo takes the newest entry first: the -1 is given back, then the 4 are removed.
    EXPECT_EQ(undo.Undo(m), 0);
    EXPECT_EQ(undo.Undo(m), 0);
    EXPECT_TRUE(undo.Empty());
    EXPECT_EQ(m.orders[0].count, 3);
    EXPECT_EQ(m.orders[2].count, 0);
    EXPECT_EQ(m.total, 3);

    // The lists: after a load the stored agenda stays selected; otherwise a random one is drawn.
    m.SetAgenda(4);
    BallotLists lists = FillBallotLists(m, true);
    // Index 4 is CAB in the list ABC, ACB, BAC, BCA, CAB, CBA.
    EXPECT_EQ(lists.agenda, 4);
    EXPECT_EQ(lists.orders.size(), 6);
    EXPECT_EQ(lists.orders[4], QStringLiteral("CAB"));
    EXPECT_EQ(lists.letters, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    SeedRandom(1);
    m.ClearBallots();
    lists = FillBallotLists(m, false);
    // Filling the lists with a randomly drawn agenda must not leave the data marked as changed.
    EXPECT_FALSE(m.dataChanged);
    EXPECT_EQ(lists.agenda, m.agenda);
    EXPECT_GE(lists.agenda, 0);
    EXPECT_LT(lists.agenda, 6);
}
