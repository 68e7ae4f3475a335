#pragma once
// The automatic Petri-net simulation apart from its window: a copy of the network it plays, the
// initial tokens of the places, the firing counts of the transitions and the batches of random
// firings. The network the copy was taken from is never touched.

#include "model/network.h"
#include "model/petri_net.h"

#include <functional>
#include <vector>

namespace zelt {

class PetriSimulation {
public:
    // Copies the network level (lists included) with no parent and no undo snapshot, and keeps the
    // places' tokens as the initial ones.
    explicit PetriSimulation(const GrafWithPtr &net);

    const GrafWithPtr &network() const { return net_; }
    // Places and transitions in point order.
    const std::vector<int> &places() const { return places_; }
    const std::vector<int> &transitions() const { return transitions_; }
    int initialTokens(int place) const { return initial_[size_t(place)]; }
    quint64 firings(int transition) const { return firings_[size_t(transition)]; }

    // A transition can fire: one is enabled with a priority above 0.
    bool CanFire() const;
    // One batch: up to `step` firings of picked transitions; after each `afterFiring` runs (the
    // interface handles its events) and a false answer ends the batch. Returns the firings done.
    int RunBatch(int step, const DrawInteger &draw, const std::function<bool()> &afterFiring);
    // The places get their initial tokens back and the firing counts become 0.
    void Restore();

private:
    GrafWithPtr net_;
    std::vector<int> places_;
    std::vector<int> transitions_;
    std::vector<int> initial_;
    std::vector<quint64> firings_;
};

} // namespace zelt
