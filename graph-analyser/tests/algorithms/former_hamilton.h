#pragma once
// The Hamilton walk search as it was written before it cut the branches that cannot be completed
// (every branch was followed to its end, and a cycle was looked for from every start vertex). Kept
// word for word so that the tests can hold the present search to the same walks and answers.

#include "algorithms/algorithm_host.h"
#include "algorithms/euler_hamilton.h"
#include "algorithms/listed_arcs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tavmap::former {

using Outcome = Walk::Outcome;

class HamiltonSearch {
public:
    HamiltonSearch(const ListedArcs &arcs, bool cycle, AlgorithmHost &host)
        : arcs_(arcs), n_(arcs.vertexCount()), cycle_(cycle), pump_(host), visited_(size_t(n_) + 1, 0)
    {
    }

    Walk Run()
    {
        Walk walk;
        for (int s = 1; s <= n_; ++s) {
            std::fill(visited_.begin(), visited_.end(), 0);
            visited_[s] = 1;
            start_ = s;
            left_ = cycle_ ? n_ : n_ - 1;
            path_.clear();
            if (Step(s)) {
                walk.outcome = Outcome::Found;
                walk.vertices = path_;
                return walk;
            }
            if (pump_.stopped()) {
                walk.outcome = Outcome::Stopped;
                return walk;
            }
        }
        return walk;
    }

private:
    // Depth at most n + 1.
    bool Step(int a)
    {
        path_.push_back(a);
        if (left_ == 0 && (!cycle_ || a == start_))
            return true;
        for (int w : arcs_.heads(a)) {
            const bool closes = cycle_ && left_ == 1 && w == start_;
            if (visited_[w] && !closes)
                continue;
            if (pump_.Step())
                return false;
            --left_;
            visited_[w] = 1;
            if (Step(w))
                return true;
            if (pump_.stopped())
                return false;
            ++left_;
            if (!closes)
                visited_[w] = 0;
        }
        path_.pop_back();
        return false;
    }

    const ListedArcs &arcs_;
    int n_;
    bool cycle_;
    StepPump pump_;
    std::vector<std::uint8_t> visited_;
    std::vector<int> path_;
    int start_ = 0;
    int left_ = 0;
};

inline Walk FindHamiltonWalk(const ListedArcs &arcs, bool cycle, AlgorithmHost &host)
{
    return HamiltonSearch(arcs, cycle, host).Run();
}

} // namespace tavmap::former
