#pragma once
// Texts of the voting-power window: the block table as plain text and as a plain-TeX table, and the
// coalition sheet (every coalition of at most 10 blocks with its sum and key members) with its own text
// and TeX forms. Lines end with CR LF.

#include "topics/voting_model.h"

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

namespace kest {

// Captions of the six table columns and of the name column.
struct TableCaptions {
    std::array<QString, TableColumns> columns;
    QString name;
};
// Strings 160-165 (at most 15 characters) and 166.
TableCaptions DefaultTableCaptions();

// The longest name in characters, counting the "07. " prefix when numbering is on.
int NameLength(const VotingModel &m);

QString TableText(const VotingModel &m, const TableCaptions &captions);
QString TableTeX(const VotingModel &m, const TableCaptions &captions);

inline constexpr int MaxSheetBlocks = 10;
inline constexpr int MaxSheetTextRows = 256;
inline constexpr int SheetTotalTextId = 333;   // "всего"

struct CoalitionSheet {
    int n = 0;
    int64_t quota = 0;
    std::vector<int64_t> weights;                 // integer parts of the block weights
    std::vector<QString> names;
    // Row i is the coalition whose members are the set bits of i.
    std::vector<std::vector<int64_t>> cells;      // member's weight, 0 for a non-member
    std::vector<int64_t> sums;
    std::vector<std::vector<bool>> key;
    std::vector<int64_t> keyCounts;
    int rows() const { return int(sums.size()); }
    bool wins(int row) const { return sums[std::size_t(row)] >= quota; }
};

// The sheet of the model's blocks (false when there are more than 10), without the conflicting pair.
bool BuildCoalitionSheet(const VotingModel &m, CoalitionSheet &sheet);
QString SheetText(const CoalitionSheet &sheet);
QString SheetTeX(const CoalitionSheet &sheet);

}  // namespace kest
