#pragma once
// The apportionment data of a ".hor" document, between the common block and the notes: a block of 50
// words (state count, column width, method, order column, house size, direction, caption count, check
// value 99), the populations, the names, the divisor as an 80-bit real and the column captions.

#include "topics/apportionment/app_model.h"

#include <cstdint>

class QIODevice;

namespace kest {

inline constexpr int32_t HorVersion = 6;
inline constexpr int32_t HorCheckValue = 99;
inline constexpr int HorBlockWords = 50;

// False on a write error.
bool WriteHorData(QIODevice &out, const AppModel &m);

// Reads the data into a copy of base: 0 with out holding the document (recomputed at the stored d,
// sorted, slider range 0.9 d .. 1.1 d); 6 when the check value or any value breaks the model's limits
// (state count 2..99, at most 9 captions of at most 15 characters, names of at most 50, a finite
// divisor above 0, house size and populations at least 1, method 0..9, order column -1, 0, 5 or 7,
// column width at least 1); 11 when the data end early. out is untouched unless the result is 0.
int ReadHorData(QIODevice &in, const AppModel &base, AppModel &out);

}  // namespace kest
