/*
 * Checks the bin packing model through its public calls: build an item list, set a packing code,
 * run Pack and read back the bins that were used. Fixed examples pin down where each rule puts an
 * item, and seeded random lists are held to properties that any correct packing must have, with an
 * exhaustive search supplying the true optimum for short lists. The remaining tests cover the
 * text-driven commands and the printed reports. They look at the error code returned and also at
 * what a refused command leaves in the model.
 */
#include <gtest/gtest.h>

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "topics/binpacking/pack_model.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <tuple>

using namespace kest;

namespace {

// Sets the capacity before the items and does not pack, so a test must call Pack or ApplyPacking
// itself.
TPackModel Model(std::vector<int32_t> sizes, int32_t capacity = 10)
{
    TPackModel m;
    m.capacity = capacity;
    SetItems(m, std::move(sizes));
    return m;
}

std::vector<std::vector<int32_t>> Bins(const TPackModel &m)
{
    // Only the first binsUsed() entries belong to the packing; m.bins may hold more. The sizes are
    // copied as int32_t so that the result compares directly with a BinSet literal.
    std::vector<std::vector<int32_t>> out;
    for (int b = 0; b < m.binsUsed(); ++b)
        out.emplace_back(m.bins[std::size_t(b)].items.begin(), m.bins[std::size_t(b)].items.end());
    return out;
}

using BinSet = std::vector<std::vector<int32_t>>;

// The fewest bins any packing needs (tries every bin for every item; up to 10 items).
int Optimum(const std::vector<int32_t> &sizes, int32_t capacity)
{
    // One bin per item is the starting bound, which requires that no item exceeds the capacity.
    // For 6, 5, 5, 4 with capacity 10 it starts at 4, and the first complete branch, 6+4 and 5+5,
    // lowers it to 2.
    int best = int(sizes.size());
    std::vector<int32_t> rooms;
    std::function<void(std::size_t)> place = [&](std::size_t i) {
        // A branch that already has as many bins as the best packing cannot improve on it. This
        // cut also guarantees that a branch reaching the last item is strictly better, so best is
        // assigned below without a comparison.
        if (int(rooms.size()) >= best)
            return;
        if (i == sizes.size()) {
            best = int(rooms.size());
            return;
        }
        for (std::size_t b = 0; b < rooms.size(); ++b)
            if (rooms[b] >= sizes[i]) {
                rooms[b] -= sizes[i];
                place(i + 1);
                // The room is given back after the recursion so that the next bin is tried from
                // the same state.
                rooms[b] += sizes[i];
            }
        // A new bin is tried even when the item fits an open one; without this branch the search
        // would not be exhaustive.
        rooms.push_back(capacity - sizes[i]);
        place(i + 1);
        rooms.pop_back();
    };
    place(0);
    return best;
}

}  // namespace

TEST(BinPackingRules, TheCasesOfTheFitRules)
{
    struct Case {
        std::vector<int32_t> items;
        int32_t code;
        BinSet bins;
    };
    // Under code 0 the 4 finds the current bin 5+5 full and opens a third, although the first bin
    // still has room 4. Codes 1 to 5 go back to it. In code 21 the tens digit 2 packs in
    // increasing order: 4+5 leaves room 1, so the second 5 and the 6 each open a bin.
    const BinSet sixFour{{6, 4}, {5, 5}};
    const std::vector<Case> cases{
        {{6, 5, 5, 4}, 0, {{6}, {5, 5}, {4}}},
        {{6, 5, 5, 4}, 1, sixFour},
        {{6, 5, 5, 4}, 2, sixFour},
        {{6, 5, 5, 4}, 3, sixFour},
        {{6, 5, 5, 4}, 4, sixFour},
        {{6, 5, 5, 4}, 5, sixFour},
        {{6, 5, 5, 4}, 11, sixFour},
        {{6, 5, 5, 4}, 21, {{4, 5}, {5}, {6}}},
        {{3, 3, 3}, 3, {{3, 3, 3}}},
        {{3, 3, 3}, 0, {{3, 3, 3}}},
        {{7, 5, 1}, 4, {{7}, {5, 1}}},
        {{7, 5, 1}, 5, {{7, 1}, {5}}},
        // Two bins equally tight (or equally roomy): the lower one takes the item.
        {{6, 6, 2}, 3, {{6, 2}, {6}}},
        {{6, 6, 2}, 4, {{6, 2}, {6}}},
    };
    for (const Case &c : cases) {
        TPackModel m = Model(c.items);
        m.code = c.code;
        ASSERT_EQ(Pack(m), 0);
        EXPECT_EQ(Bins(m), c.bins) << "code " << c.code;
        EXPECT_EQ(m.view, PackView::Bins);
    }
    TPackModel next = Model({6, 5, 5, 4});
    Pack(next);
    EXPECT_TRUE(next.bins[0].full);
    EXPECT_TRUE(next.bins[1].full);
    EXPECT_FALSE(next.bins[2].full);
}

TEST(BinPackingRules, PropertiesOfSeededRandomListsUnderEveryCode)
{
    SeedRandom(4242);
    for (int trial = 0; trial < 40; ++trial) {
        // At least 2, because capacity - 1 is passed on as the largest item size and must be at
        // least 1.
        const int32_t capacity = 2 + RandomMod(60);
        // The first twenty lists stay within ten items so that the exhaustive search is
        // affordable; later ones reach 300.
        const int n = 1 + RandomMod(trial < 20 ? 10 : 300);
        TPackModel m = Model({}, capacity);
        NewRandomItems(m, n, capacity - 1);
        const int optimum = n <= 10 ? Optimum(m.current, capacity) : -1;
        for (int32_t code = 0; code <= 25; ++code) {
            if (!ValidPackingCode(code))
                continue;
            // One model is packed again for each code, so Pack must discard the bins of the
            // previous run; leftovers would break the sums and the comparison below.
            m.code = code;
            ASSERT_EQ(Pack(m), 0);
            std::vector<int32_t> packed;
            for (int b = 0; b < m.binsUsed(); ++b) {
                const TBinList &bin = m.bins[std::size_t(b)];
                ASSERT_FALSE(bin.items.empty()) << "code " << code;
                int32_t sum = 0;
                for (int16_t s : bin.items)
                    sum += s;
                EXPECT_LE(sum, capacity);
                EXPECT_EQ(bin.room, capacity - sum);
                packed.insert(packed.end(), bin.items.begin(), bin.items.end());
            }
            // Both sides are sorted because packing order differs between codes. Equality then
            // means that no item was lost, repeated or altered.
            std::vector<int32_t> items = m.current;
            std::sort(items.begin(), items.end());
            std::sort(packed.begin(), packed.end());
            EXPECT_EQ(packed, items) << "code " << code;
            EXPECT_GE(m.binsUsed(), m.lowerBound());
            EXPECT_LE(m.binsUsed(), n);
            if (optimum >= 0) {
                EXPECT_GE(m.binsUsed(), optimum);
            }
            const int rule = code % 10;
            if (rule == 0) {
                // Bin b + 1 was opened because its first item did not fit in bin b, so two
                // neighbours together hold more than one capacity. For {6}, {5, 5} with capacity
                // 10: 20 - 4 - 0 = 16.
                for (int b = 0; b + 1 < m.binsUsed(); ++b) {
                    EXPECT_GT(2 * capacity - m.bins[std::size_t(b)].room - m.bins[std::size_t(b + 1)].room, capacity);
                }
            }
            if (rule == 1) {
                // Two bins filled to half or less cannot coexist under first fit, since the items
                // of the later one would have fitted into the earlier one.
                int halfEmpty = 0;
                for (int b = 0; b < m.binsUsed(); ++b)
                    halfEmpty += 2 * (capacity - m.bins[std::size_t(b)].room) <= capacity ? 1 : 0;
                EXPECT_LE(halfEmpty, 1);
            }
        }
        if (optimum >= 0) {
            EXPECT_GE(optimum, m.lowerBound());
        }
    }
}

TEST(BinPackingLists, ShuffleAndRestoreLeaveTheOtherListsAlone)
{
    SeedRandom(9);
    TPackModel m = Model({});
    NewRandomItems(m, 50, 9);
    for (int32_t s : m.current)
        EXPECT_TRUE(s >= 1 && s <= 9);
    const TPackModel before = m;
    EXPECT_TRUE(std::is_sorted(m.increasing.begin(), m.increasing.end()));
    EXPECT_TRUE(std::is_sorted(m.decreasing.rbegin(), m.decreasing.rend()));
    ShuffleItems(m);
    EXPECT_EQ(m.original, before.original);
    EXPECT_EQ(m.decreasing, before.decreasing);
    EXPECT_EQ(m.increasing, before.increasing);
    // Only the working order may change. The fixed seed keeps this repeatable, as a shuffle could
    // in principle return the same order.
    EXPECT_NE(m.current, before.current);
    EXPECT_TRUE(std::is_permutation(m.current.begin(), m.current.end(), before.current.begin()));
    RestoreItems(m);
    EXPECT_EQ(m.current, before.original);
    EXPECT_EQ(m.view, PackView::Items);
}

TEST(BinPackingCommands, ApplyChecksTheCapacityAndTheItems)
{
    TPackModel m = Model({6, 5, 5, 4});
    // The refusal of capacity 1 leaves the old value 10 in place, unlike the refusal caused by an
    // item further down.
    EXPECT_EQ(ApplyPacking(m, QStringLiteral("1"), 1, false, false), FailureIncompatible);
    EXPECT_EQ(m.capacity, 10);
    EXPECT_EQ(ApplyPacking(m, QStringLiteral("40000"), 1, false, false), FailureOutOfRange);
    EXPECT_EQ(ApplyPacking(m, QStringLiteral("99999999999"), 1, false, false), FailureOutOfRange);
    EXPECT_EQ(m.capacity, 10);
    EXPECT_EQ(m.lastBin, -1);

    // Check boxes: none, sorted and decreasing, sorted alone.
    for (const auto &[sorted, decreasing, code] : {std::tuple{false, true, 0}, std::tuple{true, true, 10},
                                                   std::tuple{true, false, 20}}) {
        // The first case passes decreasing without sorted and still gets code 0, so decreasing
        // counts only together with sorted.
        EXPECT_EQ(ApplyPacking(m, QStringLiteral("10"), 0, sorted, decreasing), 0);
        EXPECT_EQ(m.code, code);
    }
    EXPECT_EQ(m.view, PackView::Bins);

    // An item equal to the new capacity: refused, the capacity stays, the packing is no longer drawn.
    EXPECT_EQ(ApplyPacking(m, QStringLiteral("6"), 1, false, false), FailureIncompatible);
    // The new capacity 6 is kept even though the packing was refused.
    EXPECT_EQ(m.capacity, 6);
    EXPECT_EQ(m.view, PackView::Items);
    // An item of 10 would fill a bin of 10 exactly, yet it is refused: sizes must be strictly
    // below the capacity.
    TPackModel ten = Model({3, 10, 2});
    EXPECT_EQ(ApplyPacking(ten, QStringLiteral("10"), 1, false, false), FailureIncompatible);
    EXPECT_EQ(ten.capacity, 10);
    EXPECT_EQ(ten.view, PackView::Items);
    EXPECT_EQ(ApplyPacking(ten, QStringLiteral("32767"), 5, false, false), 0);
    EXPECT_EQ(ten.binsUsed(), 1);
}

TEST(BinPackingCommands, PastedSizes)
{
    TPackModel m = Model({4, 4});
    // Words between numbers are skipped and fractions are cut off, so 2.9 becomes 2 and the total
    // is 3 + 2 + 7 = 12.
    EXPECT_EQ(PasteItems(m, QStringLiteral("3, 2.9 and 7")), 0);
    EXPECT_EQ(m.current, (std::vector<int32_t>{3, 2, 7}));
    EXPECT_EQ(m.original, m.current);
    EXPECT_EQ(m.total, 12);
    EXPECT_EQ(m.increasing, (std::vector<int32_t>{2, 3, 7}));

    // After a refused paste the expected order is the original 3, 2, 7, whatever order the shuffle
    // produced.
    ShuffleItems(m);
    const std::map<QString, int> refused{{QStringLiteral("0 4"), FailureNotPositive},
                                         {QStringLiteral("abc"), FailureNotFound},
                                         {QStringLiteral("5 32768"), FailureOutOfRange},
                                         {QStringLiteral("1000000000000000000000000000000"), FailureOutOfRange}};
    for (const auto &[text, code] : refused) {
        EXPECT_EQ(PasteItems(m, text), code) << text.toStdString();
        EXPECT_EQ(m.current, (std::vector<int32_t>{3, 2, 7}));
    }

    QString many;
    for (int i = 0; i < 3000; ++i)
        many += QString::number(i % 9 + 1) + QLatin1Char(' ');
    // Too many numbers are not an error: the first MaxPackItems are kept. Room for that many bins
    // covers the worst case of one item per bin.
    EXPECT_EQ(PasteItems(m, many), 0);
    EXPECT_EQ(m.count(), MaxPackItems);
    EXPECT_GE(int(m.bins.size()), MaxPackItems);
}

TEST(BinPackingCommands, RandomList)
{
    SeedRandom(3);
    TPackModel m = Model({1});
    // The typed bound is exclusive, so 3 yields sizes 1 and 2. In contrast, the limit given to
    // NewRandomItems is inclusive.
    EXPECT_EQ(NewRandomList(m, QStringLiteral("200"), QStringLiteral("3")), 0);
    EXPECT_EQ(m.count(), 200);
    EXPECT_TRUE(std::all_of(m.current.begin(), m.current.end(), [](int32_t s) { return s == 1 || s == 2; }));
    EXPECT_TRUE(std::find(m.current.begin(), m.current.end(), 2) != m.current.end());
    const std::vector<std::tuple<QString, QString, int>> refused{
        {QStringLiteral("20"), QStringLiteral("2"), FailureNoData},
        {QStringLiteral("0"), QStringLiteral("10"), FailureNotPositive},
        {QStringLiteral("2501"), QStringLiteral("10"), FailureOutOfRange},
        {QStringLiteral("20"), QStringLiteral("32769"), FailureOutOfRange},
        {QStringLiteral("20"), QStringLiteral("5000000000"), FailureOutOfRange},
    };
    for (const auto &[count, bound, code] : refused) {
        EXPECT_EQ(NewRandomList(m, count, bound), code);
        EXPECT_EQ(m.count(), 200);
    }
    EXPECT_EQ(NewRandomList(m, QStringLiteral("2500"), QStringLiteral("32768")), 0);
    EXPECT_LE(*std::max_element(m.current.begin(), m.current.end()), MaxPackSize);
    EXPECT_EQ(m.total, std::accumulate(m.current.begin(), m.current.end(), int64_t(0)));
}

TEST(BinPackingTexts, ExampleAndSolutionOfFirstFit)
{
    TPackModel m = Model({6, 5, 5, 4});
    m.code = 1;
    Pack(m);
    const QString rule = QString(26, QLatin1Char('=')) + QStringLiteral("\r\n");
    EXPECT_EQ(ExampleText(m, 5), QString::fromUtf8("предметы: 4\r\nвсего: 20\r\nемкость контейнера: 10\r\n"
                                                  "потребность: 2.00000\r\n6 5 5 4 \r\n") +
                                     rule);
    // The optimal mark appears when the bins used equal the need, here 20 / 10 = 2; the three bins
    // of code 0 get none.
    EXPECT_EQ(SolutionText(m), QStringLiteral("6 4 \r\n5 5 \r\nbins used: 2 [optimal]\r\n") + rule);
    m.code = 0;
    Pack(m);
    EXPECT_EQ(SolutionText(m), QStringLiteral("6 \r\n5 5 \r\n4 \r\nbins used: 3\r\n") + rule);

    QString notes;
    EXPECT_EQ(AppendToNotes(notes, ExampleText(m, 5)), 0);
    EXPECT_EQ(AppendToNotes(notes, ExampleText(m, 5)), 0);
    EXPECT_EQ(notes, ExampleText(m, 5) + ExampleText(m, 5));
    QString full(63990, QLatin1Char('x'));
    // Notes that would grow too long are refused whole, with no part of the text appended.
    EXPECT_EQ(AppendToNotes(full, ExampleText(m, 5)), FailureTooLarge);
    EXPECT_EQ(full.size(), 63990);
}
