#pragma once
// Rounding of computed positions and sizes to whole pixels.

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavmap {

// Rounds to the nearest integer, halves to the even neighbour, saturating at the int range; NaN
// gives 0.
inline int RoundPixel(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    return int(std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace tavmap
