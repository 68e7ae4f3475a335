#pragma once
// The least total weight of a perfect assignment of `size` rows to `size` columns (the Hungarian
// method, O(size^3)): the assignment bound of the tour searches. A pair that is not allowed weighs
// infinity; the answer is infinity when every assignment takes such a pair. The total is summed afresh
// from the weights taken and lowered by a margin for the rounding of that sum and of the method's
// own, so it never exceeds the true least total.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace zelt {

class LeastAssignment {
public:
    // cost(i, j), i and j in 1..size: the weight of row i taken with column j.
    template <typename Cost>
    double solve(size_t size, Cost cost)
    {
        constexpr double kNone = std::numeric_limits<double>::infinity();
        if (size == 0)
            return 0.0;
        double largest = 0.0;
        for (size_t i = 1; i <= size; ++i)
            for (size_t j = 1; j <= size; ++j) {
                const double w = cost(i, j);
                if (std::isfinite(w))
                    largest = std::max(largest, std::fabs(w));
            }
        // Pairs not allowed weigh more than any assignment of allowed pairs.
        const double barred = 4.0 * double(size + 1) * (largest + 1.0);
        auto weight = [&](size_t i, size_t j) {
            const double w = cost(i, j);
            return std::isfinite(w) ? w : barred;
        };
        rowPotential_.assign(size + 1, 0.0);
        columnPotential_.assign(size + 1, 0.0);
        matchOfColumn_.assign(size + 1, 0);
        way_.assign(size + 1, 0);
        for (size_t i = 1; i <= size; ++i) {
            matchOfColumn_[0] = i;
            size_t j0 = 0;
            slack_.assign(size + 1, kNone);
            used_.assign(size + 1, 0);
            do {
                used_[j0] = 1;
                const size_t i0 = matchOfColumn_[j0];
                double delta = kNone;
                size_t j1 = 0;
                for (size_t j = 1; j <= size; ++j) {
                    if (used_[j])
                        continue;
                    const double reduced = weight(i0, j) - rowPotential_[i0] - columnPotential_[j];
                    if (reduced < slack_[j]) {
                        slack_[j] = reduced;
                        way_[j] = j0;
                    }
                    if (slack_[j] < delta) {
                        delta = slack_[j];
                        j1 = j;
                    }
                }
                for (size_t j = 0; j <= size; ++j) {
                    if (used_[j]) {
                        rowPotential_[matchOfColumn_[j]] += delta;
                        columnPotential_[j] -= delta;
                    } else {
                        slack_[j] -= delta;
                    }
                }
                j0 = j1;
            } while (matchOfColumn_[j0] != 0);
            do {
                const size_t j1 = way_[j0];
                matchOfColumn_[j0] = matchOfColumn_[j1];
                j0 = j1;
            } while (j0 != 0);
        }
        double total = 0.0;
        double sumAbs = 0.0;
        for (size_t j = 1; j <= size; ++j) {
            const double w = cost(matchOfColumn_[j], j);
            if (!std::isfinite(w))
                return kNone;
            total += w;
            sumAbs += std::fabs(w);
        }
        // The potentials round too, so the assignment found may miss the least by as much as the
        // method's comparisons can err: far less than this margin.
        const double scale = double(size + 2);
        return total - 8.0 * scale * scale * DBL_EPSILON * (barred * double(size) + sumAbs);
    }

private:
    std::vector<double> rowPotential_;
    std::vector<double> columnPotential_;
    std::vector<size_t> matchOfColumn_;
    std::vector<size_t> way_;
    std::vector<double> slack_;
    std::vector<unsigned char> used_;
};

} // namespace zelt
