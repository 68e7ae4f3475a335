#pragma once
// Held-Karp completion table of the salesman: the lightest way to finish a tour from any point
// through any set of unvisited points.

#include "procedures/exact_sums.h"
#include "procedures/search/tour_net.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace zelt {

// The lightest completions of a tour from a source: for a point t other than the source and a set S
// of such points holding t, the least weight of a path that starts at t, passes every point of S once
// and ends with an arc into the source (Held-Karp, infinity when there is none). Built for networks of
// at most kCompletionTablePoints points; a partial tour that has reached cur with the unvisited set U
// can improve on `best` through an arc cur->t of weight w only when
// curLen + w + completion(U, t) < best.
//
// The search sums a tour from its start, the table from its end, so the two may round differently.
// When every weight is a whole multiple of one power of two and no sum of n + 1 of them leaves the
// doubles' exact range, both sums are exact and the test is too; otherwise a completion counts as
// able to improve unless it falls short by more than `slack`, a bound on all the rounding of the
// three sums.
class CompletionTable {
public:
    static constexpr int kCompletionTablePoints = 20;

    // Empty (never cuts) when the network is too large or a weight is not finite.
    CompletionTable(const TourNet &net, int source)
    {
        const int n = net.count();
        if (n < 2 || n > kCompletionTablePoints || source < 1 || source > n)
            return;
        double largest = 0.0;
        std::vector<double> weights;
        for (int v = 1; v <= n; ++v)
            for (const TourNet::Arc &arc : net.arcs(v)) {
                if (!std::isfinite(arc.weight))
                    return;
                largest = std::max(largest, std::fabs(arc.weight));
                weights.push_back(arc.weight);
            }
        slack_ = RoundingMargin(weights, n, double(n + 1) * largest);
        m_ = n - 1;
        bit_.fill(-1);
        for (int v = 1, b = 0; v <= n; ++v)
            if (v != source)
                bit_[size_t(v)] = b++;
        weight_.assign(size_t(m_) * size_t(m_), kNone);
        toSource_.assign(size_t(m_), kNone);
        for (int v = 1; v <= n; ++v) {
            if (v == source)
                continue;
            const size_t from = size_t(bit_[size_t(v)]);
            for (const TourNet::Arc &arc : net.arcs(v)) {
                const int to = arc.target == source ? -1 : bit_[size_t(arc.target)];
                double &slot = to >= 0 ? weight_[from * size_t(m_) + size_t(to)] : toSource_[from];
                if (arc.target == source || to >= 0)
                    slot = std::min(slot, arc.weight);
            }
        }
    }

    bool empty() const { return m_ == 0; }
    int bitOf(int v) const { return bit_[size_t(v)]; }

    // Fills the table, calling `pace` now and then; false when `pace` answered false. Without memory
    // for it the table stays empty.
    template <typename Pace>
    bool build(Pace pace)
    {
        if (empty())
            return true;
        const size_t half = size_t(1) << (m_ - 1);
        try {
            table_.assign(half * size_t(m_), kNone);
        } catch (const std::bad_alloc &) {
            // Without the table the search only loses its cut.
            m_ = 0;
            return true;
        }
        const quint32 all = (quint32(1) << m_) - 1;
        for (quint32 set = 1; set <= all; ++set) {
            if ((set & 0xFFF) == 0 && !pace()) {
                table_.clear();
                m_ = 0;
                return false;
            }
            for (quint32 rest = set; rest != 0; rest &= rest - 1) {
                const int t = std::countr_zero(rest);
                const quint32 others = set & ~(quint32(1) << t);
                double least = kNone;
                if (others == 0) {
                    least = toSource_[size_t(t)];
                } else {
                    const double *row = &weight_[size_t(t) * size_t(m_)];
                    for (quint32 next = others; next != 0; next &= next - 1) {
                        const int u = std::countr_zero(next);
                        const double via = row[u] + table_[index(others, u)];
                        if (via < least)
                            least = via;
                    }
                }
                table_[index(set, t)] = least;
            }
        }
        return true;
    }

    // True when an arc of weight w from a partial tour of weight curLen to t, with the unvisited set
    // `unvisited` (bits of the table, t among them), may still lead to a tour lighter than best.
    bool mayImprove(double curLen, double w, int t, quint32 unvisited, double best) const
    {
        if (empty())
            return true;
        const double completion = table_[index(unvisited, bit_[size_t(t)])];
        if (completion == kNone)
            return false;
        return curLen + w + completion - slack_ < best;
    }

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();

    // The place of (set, t) in the table: t's block, then the set without t's bit, closed up.
    size_t index(quint32 set, int t) const
    {
        const quint32 low = set & ((quint32(1) << t) - 1);
        const quint32 high = set >> (t + 1);
        return (size_t(t) << (m_ - 1)) + size_t(low | (high << t));
    }

    int m_ = 0; // points other than the source; 0: no table
    double slack_ = 0.0;
    std::array<int, kPointSlots> bit_{};
    std::vector<double> weight_;   // least arc weight between two points other than the source
    std::vector<double> toSource_; // least arc weight into the source
    std::vector<double> table_;
};

} // namespace zelt
