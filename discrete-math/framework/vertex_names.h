#pragma once
// Vertex names: index i is a letter "A" + i mod 26, prime marks for i / 2626 = 1 (') or 2 ("), and a
// numeric suffix (i / 26) mod 101 - 1 when that is 0 or more: A..Z, A_0 .. Z_0, A_1, ... Z_99, A', ...
// The parser turns typed lists of names and ranges ("a, c-e / b") into vertex indices.

#include <vector>

#include <QString>

namespace kest {

inline constexpr int MaxVertexIndex = 285;   // graph windows hold vertices 0..285
inline constexpr int GroupEndMarker = 10000;

struct TVertexNameParts {
    QString letter;   // "A".."Z"
    QString name;     // letter and prime marks
    QString suffix;   // decimal suffix, or empty
};

// False (parts empty) for a negative index.
bool SplitVertexName(int index, TVertexNameParts &parts);
// Letter, primes, then "_" and the suffix when there is one; empty for a negative index.
QString FormatVertexName(int index);
// As FormatVertexName with the suffix as a TeX subscript: A_{0}.
QString FormatVertexNameTeX(int index);

// Parses names and ranges into dest, which is resized to capacity + 1 entries: vertex indices in
// order, GroupEndMarker after each group, and dest[capacity] = GroupEndMarker. Names above
// highestIndex are skipped (a range touching one adds nothing beyond its valid names); invalid
// groups are skipped. Returns the position of the last entry written, or -1 when nothing was.
int ParseVertexList(const QString &text, std::vector<int> &dest, int capacity, int highestIndex = MaxVertexIndex);
// The index of one vertex name (the first of a list), or -1.
int ParseVertexName(const QString &text, int highestIndex = MaxVertexIndex);

}  // namespace kest
