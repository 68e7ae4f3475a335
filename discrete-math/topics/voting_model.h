#pragma once
// The weighted voting model of the voting-power window: up to 99 blocks with names and real weights, a
// quota, the index kind, an optional conflicting pair, and the result table the power computations fill.
// Window-free: the window shows the table, the file stores it (voting_file.h), the computations live in
// power_indices.h.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

namespace kest {

inline constexpr int MaxBlocks = 99;
inline constexpr int TotalsRow = 99;
inline constexpr int TableRows = 100;
inline constexpr int TableColumns = 6;
inline constexpr int MaxBlockNameChars = 50;
inline constexpr int DefaultFieldWidth = 7;
inline constexpr long double MaxTypedWeight = 2147483647.0L;

// Table columns.
inline constexpr int ColWeight = 0;
inline constexpr int ColWeightPercent = 1;
inline constexpr int ColKeys = 2;
inline constexpr int ColKeyPercent = 3;
inline constexpr int ColRatio = 4;
inline constexpr int ColShare = 5;
inline constexpr int SortByName = -1;

// Decimal places of each column.
inline constexpr std::array<int, TableColumns> ColumnDecimals{0, 2, 0, 2, 2, 2};
// String-table ids of the column captions and of the name column.
inline constexpr int FirstColumnCaptionId = 160;
inline constexpr int NameCaptionId = 166;
inline constexpr int ReadyTextId = 167;

enum class PowerIndexKind : int32_t { Banzhaf = 0, Shapley = 1 };

struct BlockPair {
    int32_t first = -1;
    int32_t second = -1;
    bool isSet() const { return first >= 0 && second >= 0; }
    bool contains(int block) const { return isSet() && (block == first || block == second); }
    bool operator==(const BlockPair &) const = default;
};

struct VotingModel {
    // Rows 0..98 by block number, row 99 the totals.
    std::array<std::array<long double, TableColumns>, TableRows> table{};
    int32_t blockCount = 10;
    std::array<QString, MaxBlocks> names;
    int64_t quota = 0;
    PowerIndexKind kind = PowerIndexKind::Banzhaf;
    BlockPair pair;
    int32_t randomMin = 5;
    int32_t randomMax = 50;
    int32_t sortColumn = SortByName;
    bool ascending = true;
    std::array<int32_t, MaxBlocks> order{};   // display position -> block
    bool resultsValid = false;
    bool basisLargest = false;                 // ratio basis: largest count (on) or smallest non-zero (off)
    bool numbering = false;
    int32_t fieldWidth = DefaultFieldWidth;

    long double weight(int block) const { return table[std::size_t(block)][ColWeight]; }
    long double totalWeight() const { return table[TotalsRow][ColWeight]; }
    // The counts of column 2 as whole numbers (exact up to 2^64).
    uint64_t count(int row) const;
};

// The default name of slot k (1..99) of a new model: " название" and k with two digits.
QString DefaultBlockName(int k);

// Fills all 99 slots with default names and random weights from the range, makes n the block count and
// resets totals, quota, order, pair and results.
void NewRandomBlocks(VotingModel &m, int n);
// Total weight, weight percentages and the default quota round(T/2 + 0.999).
void ComputeTotals(VotingModel &m);
// The same, keeping the quota (a file's).
void ComputeTotalsKeepQuota(VotingModel &m);
// Rebuilds the row order from the sort column and direction.
void SortRows(VotingModel &m);
// Columns 3 to 5 from the counts in column 2; sets the results valid.
void ComputePowerShares(VotingModel &m);
// True when a pair is set and both its blocks are on the same side of the coalition.
bool IsFeudAlike(const BlockPair &pair, const std::vector<bool> &member);
// Removes the blocks shown at display positions from..to (1-based, from <= to <= n, checked by the caller);
// the pair follows its blocks to their new slots, or is cleared when one of them goes.
void DeleteRows(VotingModel &m, int from, int to);
// Sets the block count (2..99, checked by the caller); clears the pair when a member falls outside.
void SetBlockCount(VotingModel &m, int n);
// The integer weights the computations use (RoundToInt of each real weight).
std::vector<int64_t> IntegerWeights(const VotingModel &m);

}  // namespace kest
