#pragma once
// The clique and independent-set list search, its compression and its sort as they were written
// while the candidates lay in a linked list. Kept word for word so that the tests can hold the
// present search to the same lists, also when stopped.

#include "former_density_coloring.h"

#include "procedures/density_lists.h"

namespace zelt::test::former {

namespace {

AdjacencySets listAdjacency(const GrafWithPtr &g, DensityMode mode)
{
    AdjacencySets adj{};
    const int n = g.count();
    for (int v = 1; v <= n; ++v) {
        for (const sp &node : g.lists[size_t(v)])
            if (g.isPoint(node.target) && node.target != v)
                adj[size_t(v)].set(node.target);
        if (mode == DensityMode::Undensity) {
            InvertSetMembers(adj[size_t(v)], n);
            adj[size_t(v)].reset(size_t(v));
        }
    }
    return adj;
}

void setPosition(ProgressGauge *gauge, int percent)
{
    if (gauge)
        gauge->setPosition(percent);
}

void setCaption(ProgressGauge *gauge, const QString &caption)
{
    if (gauge) {
        gauge->setCaption(caption);
        gauge->setPosition(0);
    }
}

// Removes, for each node from the head, every later node whose set lies inside its set, then, for
// each node from the tail, every earlier one (equal sets count as inside). A stop ends the pass.
void compress(std::list<CliqueCandidate> &nodes, PumpThrottle &pump, ProgressGauge *gauge)
{
    const size_t total = qMax<size_t>(nodes.size(), 1);
    size_t done = 0;
    for (auto keep = nodes.begin(); keep != nodes.end() && !pump.stopped(); ++keep, ++done) {
        for (auto other = std::next(keep); other != nodes.end() && !pump.stopped();) {
            pump.pump();
            other = LiesInside(other->set, keep->set) ? nodes.erase(other) : std::next(other);
        }
        setPosition(gauge, int(done * 50 / total));
    }
    const size_t left = qMax<size_t>(nodes.size(), 1);
    done = 0;
    for (auto keep = nodes.end(); keep != nodes.begin() && !pump.stopped(); ++done) {
        --keep;
        for (auto other = nodes.begin(); other != keep && !pump.stopped();) {
            pump.pump();
            other = LiesInside(other->set, keep->set) ? nodes.erase(other) : std::next(other);
        }
        setPosition(gauge, 50 + int(done * 50 / left));
    }
}

} // namespace

inline DensityListAnswer ComputeDensityLists(const GrafWithPtr &g, DensityMode mode, ListSortKey sortKey,
                                      const SearchControl &control, ProgressGauge *gauge = nullptr)
{
    DensityListAnswer answer;
    const int n = g.count();
    if (n < 1)
        return answer;
    if (CountComponents(g).count == n) {
        if (mode == DensityMode::Density) {
            answer.bestSize = 1;
            answer.bestSet.set(1);
        } else {
            answer.bestSize = n;
            InvertSetMembers(answer.bestSet, n);
        }
        return answer;
    }
    PumpThrottle pump(control);
    std::array<double, kPointSlots> weights{};
    for (int v = 1; v <= n; ++v)
        weights[size_t(v)] = g.points[size_t(v)].weight;
    const AdjacencySets adj = listAdjacency(g, mode);
    // The first candidate {1} is already a clique (or independent set) of one point, so the best
    // starts at 1: a working graph without edges still answers {1}.
    CliqueCandidates candidates(1, weights[1], 1);
    const CliqueCandidates::Rules rules{0, std::nullopt, true};
    for (int b = 2; b <= n && !pump.stopped(); ++b) {
        candidates.extend(b, adj, &weights, rules, pump);
        setPosition(gauge, b * 100 / n);
    }
    answer.bestSize = candidates.bestSize();
    answer.bestSet = candidates.bestSet();

    std::list<CliqueCandidate> &nodes = candidates.nodes();
    setCaption(gauge, kCompressingCaption);
    compress(nodes, pump, gauge);
    setCaption(gauge, QString());
    if (sortKey != ListSortKey::None && !pump.stopped()) {
        setCaption(gauge, kSortingCaption);
        std::vector<CliqueCandidate> sorted(nodes.begin(), nodes.end());
        std::stable_sort(sorted.begin(), sorted.end(), [sortKey](const CliqueCandidate &a, const CliqueCandidate &b) {
            return sortKey == ListSortKey::BySize ? a.size > b.size : a.weight > b.weight;
        });
        nodes.assign(sorted.begin(), sorted.end());
        pump.pump();
        setPosition(gauge, 100);
        setCaption(gauge, QString());
    }
    answer.candidates.assign(nodes.begin(), nodes.end());
    answer.stopped = pump.stopped();
    return answer;
}

} // namespace zelt::test::former
