#pragma once
// Whether sums of weights come out the same in any order. The exact searches compare a bound summed
// in one order with totals summed in another; when every weight is a whole multiple of one power of
// two and no sum leaves the doubles' exact range, every sum is exact and the comparison is too.
// Otherwise the bound gives way by a margin that covers all the rounding of the sums compared.

#include <cfloat>
#include <cmath>
#include <vector>

namespace zelt {

// True when every weight times some 2^k (k <= 20) is a whole number and `largestSum` (a bound on the
// absolute value of every sum formed) times 2^k stays below 2^53.
inline bool WeightSumsAreExact(const std::vector<double> &weights, double largestSum)
{
    for (int k = 0; k <= 20; ++k) {
        const double scale = std::ldexp(1.0, k);
        if (!(largestSum * scale < std::ldexp(1.0, 53)))
            return false;
        bool whole = true;
        for (const double w : weights)
            if (w * scale != std::trunc(w * scale)) {
                whole = false;
                break;
            }
        if (whole)
            return true;
    }
    return false;
}

// The margin by which a bound summed over at most `terms` weights must fall short before it may
// rule a branch out: 0 when the sums are exact, else four times the worst rounding of three sums of
// `terms` terms each bounded by `largestSum`.
inline double RoundingMargin(const std::vector<double> &weights, int terms, double largestSum)
{
    return WeightSumsAreExact(weights, largestSum) ? 0.0 : 4.0 * double(terms + 2) * DBL_EPSILON * largestSum;
}

} // namespace zelt
