/*
 * Plays random firings on a private copy of a network. Construction sorts its points into places
 * and transitions; batches then move tokens and count firings, and a restore undoes both. The
 * check and the batch share PickTransitionToFire, so they agree on what can fire.
 */
#include "model/petri_simulation.h"

#include "model/network_ops.h"

#include <algorithm>

namespace zelt {

PetriSimulation::PetriSimulation(const GrafWithPtr &net)
    : initial_(kPointSlots, 0), firings_(kPointSlots, 0)
{
    CopyGraph(net, net_);
    net_.parent = nullptr;
    net_.undoSnapshot.reset();
    for (int p = 1; p <= net_.count(); ++p) {
        if (IsTransition(net_, p)) {
            transitions_.push_back(p);
        } else {
            places_.push_back(p);
            initial_[size_t(p)] = net_.points[size_t(p)].tokens;
        }
    }
}

bool PetriSimulation::CanFire() const
{
    // A draw of 0 lands in the first range of non-zero length, so any positive priority among the
    // enabled transitions is found without randomness.
    return PickTransitionToFire(net_, [](int) { return 0; }) != 0;
}

int PetriSimulation::RunBatch(int step, const DrawInteger &draw, const std::function<bool()> &afterFiring)
{
    int done = 0;
    int t = PickTransitionToFire(net_, draw);
    while (t != 0 && done < step) {
        ++firings_[size_t(t)];
        FireTransition(net_, t);
        ++done;
        if (afterFiring && !afterFiring())
            break;
        // Picked only after the callback agreed to go on; the pick that follows a batch's last
        // firing is dropped.
        t = PickTransitionToFire(net_, draw);
    }
    return done;
}

void PetriSimulation::Restore()
{
    // Only places are rewritten: the same field holds a transition's priority, which initial_
    // keeps as 0.
    for (const int p : places_)
        net_.points[size_t(p)].tokens = quint16(initial_[size_t(p)]);
    std::fill(firings_.begin(), firings_.end(), 0);
}

} // namespace zelt
