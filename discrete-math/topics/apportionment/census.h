#pragma once
// The built-in census tables: the populations of the US decennial censuses 1790-2010 and four special
// sets, read from the program's resources, in the fixed internal state order (string entries 100..149).

#include "topics/apportionment/app_model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

namespace kest {

namespace census {
inline constexpr int StateCount = 50;
inline constexpr int CensusCount = 23;        // t = 0..22, the year 1790 + 10 t
inline constexpr int Latest = 22;             // 2010
inline constexpr int SpecialCount = 4;        // t = -1..-4: 1970a, 1984a, 1984b, 1990a
inline constexpr int SpecialHouse = 435;
inline constexpr int SpecialAdmission = 21;   // the special sets hold the states of 2000
}  // namespace census

// Two-letter codes by internal index k.
extern const std::array<const char *, census::StateCount> StateCodes;

struct CensusSet {
    QString tag;                       // "1790", "1984b"
    int32_t house = 0;
    std::vector<int> states;           // internal indices k, ascending
    std::vector<int32_t> populations;  // one per state, same order
};

// Whether t names a census (0..22) or a special set (-1..-4).
bool IsCensusIndex(int t);
// "1790" .. "2010", "1970a", "1984a", "1984b", "1990a"; empty for a bad t.
QString CensusTag(int t);
// "usa" + tag + ".hor".
QString CensusFileName(int t);
// The set, or nothing when t is bad or the built-in data lack a state.
std::optional<CensusSet> LoadCensusSet(int t);

// Puts census t into the model: state count, house size, names (entries 100 + k) and populations; d is
// set to P/H with the slider range 0.8 d .. 1.25 d, the table recomputed and the rows sorted. False
// (model unchanged) for a bad t.
bool LoadCensus(AppModel &m, int t);

// v scaled to the total T: floor(v_k T / S) each, the persons left over one each to the largest
// remainders v_k T mod S, ties to the lower k (S the sum of v, positive).
std::vector<int64_t> ScalePopulations(const std::vector<int64_t> &v, int64_t T);

}  // namespace kest
