#pragma once
// The clique listing as it was written before the step kept its sets as bit rows (every level
// copied R and X as vectors and asked a callback for every pair). Kept word for word so that the
// tests can hold the present listing to the same cliques in the same order.

#include "algorithms/algorithm_host.h"
#include "algorithms/cliques.h"
#include "algorithms/listed_arcs.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tavmap::former {

// The clique step over R and X (copied at every level), calling `found` with every maximal clique.
class CliqueStep {
public:
    CliqueStep(std::function<bool(int, int)> adjacent, AlgorithmHost &host, std::function<void(const std::vector<int> &)> found)
        : adjacent_(std::move(adjacent)), pump_(host), found_(std::move(found))
    {
    }

    void Run(std::vector<int> r, std::vector<int> x)
    {
        while (!r.empty() && !pump_.Step()) {
            const int v = r.back();
            stack_.push_back(v);
            std::vector<int> r2, x2;
            for (size_t i = 0; i + 1 < r.size(); ++i)
                if (adjacent_(r[i], v))
                    r2.push_back(r[i]);
            for (int u : x)
                if (adjacent_(u, v))
                    x2.push_back(u);
            if (!r2.empty() || !x2.empty())
                Run(std::move(r2), std::move(x2));
            else
                found_(stack_);
            stack_.pop_back();
            x.push_back(v);
            r.pop_back();
        }
    }
    bool stopped() const { return pump_.stopped(); }

private:
    std::function<bool(int, int)> adjacent_;
    StepPump pump_;
    std::function<void(const std::vector<int> &)> found_;
    std::vector<int> stack_;
};

inline std::vector<int> Range(int n)
{
    std::vector<int> r(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        r[i] = i + 1;
    return r;
}

inline Cliques FindCliques(const ListedArcs &arcs, AlgorithmHost &host)
{
    Cliques result;
    CliqueStep step([&arcs](int a, int b) { return arcs.weight(a, b) > 0 || arcs.weight(b, a) > 0; }, host,
                    [&result](const std::vector<int> &clique) {
                        if (clique.size() > result.best.size())
                            result.best = clique;
                        result.all.push_back(clique);
                    });
    step.Run(Range(arcs.vertexCount()), {});
    result.stopped = step.stopped();
    return result;
}

} // namespace tavmap::former
