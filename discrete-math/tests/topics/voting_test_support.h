#pragma once
// Small builders of voting models for the tests.

#include "topics/voting_model.h"

#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kest::test {

// A model of the given real weights (names " название01"..), quota and pair, results invalid.
inline VotingModel MakeGame(const std::vector<long double> &weights, int64_t quota, BlockPair pair = {})
{
    VotingModel m;
    NewRandomBlocks(m, int(weights.size()));
    for (std::size_t b = 0; b < weights.size(); ++b)
        m.table[b][ColWeight] = weights[b];
    ComputeTotals(m);
    SortRows(m);
    m.quota = quota;
    m.pair = pair;
    return m;
}

// The 2010 electoral votes of the 50 states and DC in alphabetical order of the states' names (DC after
// Delaware).
inline std::vector<long double> ElectoralVotes2010()
{
    return {9, 3, 11, 6, 55, 9, 7, 3, 3, 29, 16, 4, 4, 20, 11, 6, 6, 8, 8, 4, 10, 11, 16, 10, 6, 10,
            3, 5, 6, 4, 14, 5, 29, 15, 3, 18, 7, 7, 20, 4, 9, 3, 11, 38, 6, 3, 13, 12, 5, 10, 3};
}
inline constexpr int CaliforniaIndex = 4;
inline constexpr int DistrictIndex = 8;
inline constexpr int FloridaIndex = 9;
inline constexpr int TexasIndex = 43;
inline constexpr int WyomingIndex = 50;

}  // namespace kest::test
