/*
 * Grows a list of point sets one point at a time and tracks the largest. The constructor starts
 * with a single point; each extend call adds b to the sets lying wholly among its neighbours and
 * branches new sets off those that overlap them in part, unless absorbed finds them covered.
 */
#include "procedures/clique_candidates.h"

#include <iterator>

namespace zelt {

namespace {

constexpr int kStepsPerPump = 10;

double setWeight(const TPointSet &set, const std::array<double, kPointSlots> *weights)
{
    if (!weights)
        return 0.0;
    double sum = 0.0;
    for (int v = 1; v < kPointSlots; ++v)
        if (set.test(size_t(v)))
            sum += (*weights)[size_t(v)];
    return sum;
}

} // namespace

CliqueCandidates::CliqueCandidates(int a, double weight, int bestSize) : bestSize_(bestSize)
{
    CliqueCandidate first;
    first.set.set(size_t(a));
    first.size = 1;
    first.weight = weight;
    nodes_.push_back(first);
    best_ = nodes_.begin();
}

// When t contains a listed set it takes that set's place, so the caller inserts only on false. A
// stop also gives false, with the comparison unfinished.
bool CliqueCandidates::absorbed(const TPointSet &t, int size, double weight, const PumpThrottle &pump)
{
    for (CliqueCandidate &node : nodes_) {
        if (pump.stopped())
            return false;
        if (LiesInside(t, node.set))
            return true;
        if (LiesInside(node.set, t)) {
            node.set = t;
            node.size = size;
            node.weight = weight;
            return true;
        }
    }
    return false;
}

void CliqueCandidates::extend(int b, const AdjacencySets &adj, const std::array<double, kPointSlots> *weights,
                              const Rules &rules, PumpThrottle &pump)
{
    const TPointSet &near = adj[size_t(b)];
    bool met = false;
    for (auto it = nodes_.begin(); it != nodes_.end() && !pump.stopped();) {
        pump.tick(kStepsPerPump);
        if (LiesInside(it->set, near)) {
            met = true;
            it->set.set(size_t(b));
            it->size += 1;
            if (weights)
                it->weight += (*weights)[size_t(b)];
            if (it->size > bestSize_) {
                bestSize_ = it->size;
                // The iterator is kept across later insertions, so nodes_ must be a container
                // whose iterators survive them.
                best_ = it;
                if (rules.goal > 0 && bestSize_ >= rules.goal)
                    break;
            }
            if (rules.cap > 0 && it->size == rules.cap)
                break;
            ++it;
            continue;
        }
        const TPointSet common = it->set & near;
        if (common.none()) {
            ++it;
            continue;
        }
        met = true;
        // For the set {1, 2, 3} and b joined to 2 and 3 only, t becomes {2, 3, b}. It is never
        // larger than its source, so best_ needs no update.
        TPointSet t = common;
        t.set(size_t(b));
        const int size = int(t.count());
        // The set must still be able to tie the best: with bestSize_ 6 and size 3, three remaining
        // points suffice and two do not.
        const bool promising = !rules.remaining || size + *rules.remaining > bestSize_ - 1;
        const double weight = setWeight(t, weights);
        if (promising && !absorbed(t, size, weight, pump))
            it = nodes_.insert(std::next(it), CliqueCandidate{t, size, weight});
        // After an insertion this steps past the new set, which already holds b.
        ++it;
    }
    if (rules.loneAfterHead && !met && !pump.stopped()) {
        CliqueCandidate lone;
        lone.set.set(size_t(b));
        lone.size = 1;
        lone.weight = weights ? (*weights)[size_t(b)] : 0.0;
        nodes_.insert(std::next(nodes_.begin()), lone);
    }
}

} // namespace zelt
