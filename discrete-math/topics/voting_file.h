#pragma once
// The voting-power document after its common block: the 200-byte model block, the whole-number weights
// and the block names. The window reads and writes the common block before and the notes after.

#include "topics/voting_model.h"

#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

namespace kest {

inline constexpr int VotingBlockWords = 50;
inline constexpr int32_t VotingFileVersion = 6;
// Files of this version and below carry no colours of the coalition sheet.
inline constexpr int32_t VotingVersionWithoutSheetColours = 4;
inline constexpr int SheetColourCount = 4;
using SheetColours = std::array<int16_t, SheetColourCount>;   // background, table, winning rows, key cells

// Writes words 0..13 (the rest 0), the weights (RoundToInt) and the names. False on a write error.
bool WriteVotingData(QIODevice &out, const VotingModel &model, const SheetColours &sheet);

struct VotingFileData {
    VotingModel model;
    std::optional<SheetColours> sheet;   // only from files newer than version 4
};
// Reads the data of a file of the given version into a model made from base (its random range and
// view settings). Failure code 11 for a short or inconsistent file; nothing is changed then.
int ReadVotingData(QIODevice &in, int32_t version, const VotingModel &base, VotingFileData &out);

// The table window's colour items 0, 7, 8 and 9: when any two are equal all four become 19, 0, 4, 5.
bool RepairTableColours(std::array<int16_t *, 4> items);

}  // namespace kest
