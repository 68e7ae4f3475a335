/*
 * Grows a list of point sets by one point at a time while tracking the largest set. extend moves
 * the candidates one by one from nodes_ to next_, joining b to them or splitting off new ones,
 * then swaps the two lists. The key vectors run parallel to the node vectors, so each change to a
 * node must be made to its key as well. best_ changes from an index into the old list to one into
 * the new list during the walk.
 */
#include "procedures/search/clique_candidates.h"

#include <iterator>
#include <utility>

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
    keys_.push_back(PointBits::of(first.set));
}

CliqueCandidates::List CliqueCandidates::takeNodes()
{
    // The keys go with the nodes to keep both vectors the same length. best_ is not reset, so
    // bestSet must not be called afterwards.
    keys_.clear();
    return std::move(nodes_);
}

void CliqueCandidates::moveOn(size_t i, const Key &bKey)
{
    // Without the flag, a best already renumbered from 2 to 3 would be renumbered again when old
    // node 3 moves on.
    if (!bestMoved_ && best_ == i) {
        best_ = next_.size();
        bestMoved_ = true;
    }
    if (bKey.inside(keys_[i]))
        withB_.push_back(next_.size());
    next_.push_back(nodes_[i]);
    nextKeys_.push_back(keys_[i]);
}

bool CliqueCandidates::absorbedBy(List &nodes, std::vector<Key> &keys, const size_t *from, const size_t *to,
                                  const CliqueCandidate &t, const Key &key)
{
    for (; from != to; ++from) {
        const size_t i = *from;
        if (key.inside(keys[i]))
            return true;
        // Only the first match is replaced; later candidates that also lie inside t stay in the
        // list.
        if (keys[i].inside(key)) {
            nodes[i] = t;
            keys[i] = key;
            return true;
        }
    }
    return false;
}

// The first candidate in list order that holds t, or lies inside it, takes it. A stop before the
// walk lets t through, as the walk it ends would have.
bool CliqueCandidates::absorbed(const TPointSet &t, int size, double weight, const PumpThrottle &pump)
{
    if (pump.stopped())
        return false;
    const CliqueCandidate node{t, size, weight};
    const Key key = PointBits::of(t);
    // restMatches_ is ascending and rest_ only grows, so the cursor never has to go back within
    // one extension.
    while (restCursor_ < restMatches_.size() && restMatches_[restCursor_] < rest_)
        ++restCursor_;
    return absorbedBy(next_, nextKeys_, withB_.data(), withB_.data() + withB_.size(), node, key)
           || absorbedBy(nodes_, keys_, restMatches_.data() + restCursor_, restMatches_.data() + restMatches_.size(),
                         node, key);
}

bool CliqueCandidates::extend(int b, const AdjacencySets &adj, const std::array<double, kPointSlots> *weights,
                              const Rules &rules, PumpThrottle &pump)
{
    const TPointSet &near = adj[size_t(b)];
    const Key nearKey = PointBits::of(near);
    const Key bKey = PointBits::single(b);
    next_.clear();
    nextKeys_.clear();
    next_.reserve(nodes_.size() + nodes_.size() / 2 + 1);
    nextKeys_.reserve(next_.capacity());
    withB_.clear();
    restMatches_.clear();
    restCursor_ = 0;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].inside(nearKey) || bKey.inside(keys_[i]))
            restMatches_.push_back(i);
    bestMoved_ = false;
    bool met = false;
    for (rest_ = 0; rest_ < nodes_.size() && !pump.stopped();) {
        pump.tick(kStepsPerPump);
        moveOn(rest_++, bKey);
        CliqueCandidate &node = next_.back();
        Key &key = nextKeys_.back();
        if (key.inside(nearKey)) {
            met = true;
            // moveOn has already listed a node that held b before, and listing it twice would only
            // repeat its check.
            if (withB_.empty() || withB_.back() != next_.size() - 1)
                withB_.push_back(next_.size() - 1);
            node.set.set(size_t(b));
            key |= bKey;
            node.size += 1;
            if (weights)
                node.weight += (*weights)[size_t(b)];
            // Strictly greater, so among candidates of equal size the one that got there first
            // remains the best.
            if (node.size > bestSize_) {
                bestSize_ = node.size;
                best_ = next_.size() - 1;
                bestMoved_ = true;
                if (rules.goal > 0 && bestSize_ >= rules.goal)
                    break;
            }
            if (rules.cap > 0 && node.size == rules.cap)
                break;
            continue;
        }
        if (!key.meets(nearKey))
            continue;
        met = true;
        // From {1,2,3} and a b = 4 adjacent to 2 and 3 this makes {2,3,4}. At least one point of
        // the node is left out, so t is never larger than the node and the best size needs no
        // update. If {2,3} is still waiting in nodes_, t takes its place there.
        TPointSet t = node.set & near;
        t.set(size_t(b));
        const int size = int(t.count());
        // With best 5, a set of size 2 needs remaining of at least 3, since 2 + 3 > 4 but 2 + 2 is
        // not.
        const bool promising = !rules.remaining || size + *rules.remaining > bestSize_ - 1;
        const double weight = setWeight(t, weights);
        if (promising && !absorbed(t, size, weight, pump)) {
            withB_.push_back(next_.size());
            next_.push_back(CliqueCandidate{t, size, weight});
            nextKeys_.push_back(PointBits::of(t));
        }
    }
    // After a stop, a goal or a cap the unvisited nodes still move over unchanged; otherwise they
    // would be lost in the swap and best_ might still index the old list.
    while (rest_ < nodes_.size())
        moveOn(rest_++, bKey);
    nodes_.swap(next_);
    keys_.swap(nextKeys_);
    if (!rules.loneAfterHead || met || pump.stopped() || (rules.remaining && 1 + *rules.remaining <= bestSize_ - 1))
        return false;
    CliqueCandidate lone;
    lone.set.set(size_t(b));
    lone.size = 1;
    lone.weight = weights ? (*weights)[size_t(b)] : 0.0;
    // Inserting at index 1 needs a head to be present and shifts every later node, hence the
    // correction of best_; a best at index 0 stays put.
    nodes_.insert(std::next(nodes_.begin()), lone);
    keys_.insert(std::next(keys_.begin()), PointBits::of(lone.set));
    if (best_ >= 1)
        ++best_;
    return true;
}

} // namespace zelt
