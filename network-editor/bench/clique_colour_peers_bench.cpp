// Density, undensity and the point colouring beside textbook exact methods written here, apart from
// the program's code: a bitset branch and bound for the largest clique whose bound is a greedy
// colouring of the candidates (a clique takes one point of each colour class), and a DSATUR branch
// and bound for the least number of colours (a greedy clique as the lower bound, DSATUR's own
// colouring as the first upper bound). Both are timed in the same iterations as ours (`ratio` = ours
// / peer). A run of ours still going after kPeerCapSeconds is stopped and counted in `capped`.
//
// Families: random networks whose pairs are joined with probability `percent` / 100; complete
// networks minus a perfect matching (largest clique n / 2, chromatic number n / 2); and complete
// multipartite networks of parts of three (3^(n/3) largest cliques).

#include "bench_networks.h"
#include "procedures/density_coloring.h"
#include "procedures/density_lists.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace zelt {
namespace {

constexpr double kPeerCapSeconds = 20.0;

// A row of a peer's adjacency matrix: points 0..127.
struct Row {
    std::array<std::uint64_t, 2> w{};
    void set(int i) { w[size_t(i >> 6)] |= std::uint64_t(1) << (i & 63); }
    void clear(int i) { w[size_t(i >> 6)] &= ~(std::uint64_t(1) << (i & 63)); }
    bool has(int i) const { return (w[size_t(i >> 6)] >> (i & 63) & 1u) != 0; }
    bool empty() const { return (w[0] | w[1]) == 0; }
    int size() const { return std::popcount(w[0]) + std::popcount(w[1]); }
    int lowest() const { return w[0] != 0 ? std::countr_zero(w[0]) : 64 + std::countr_zero(w[1]); }
    Row operator&(const Row &o) const { return Row{{w[0] & o.w[0], w[1] & o.w[1]}}; }
    Row minus(const Row &o) const { return Row{{w[0] & ~o.w[0], w[1] & ~o.w[1]}}; }
};

using Matrix = std::vector<Row>;

// The working graph of the network (0-based): an arc either way, or (complement) neither.
Matrix workingMatrix(const GrafWithPtr &g, bool complement)
{
    const int n = g.count();
    Matrix m(static_cast<size_t>(n));
    for (int v = 1; v <= n; ++v)
        for (int w = 1; w <= n; ++w)
            if (v != w && (EdgeExists(g, v, w) || EdgeExists(g, w, v)) != complement)
                m[size_t(v - 1)].set(w - 1);
    return m;
}

// Largest clique: branch on the candidates in reverse greedy-colouring order; a candidate of colour c
// leads to at most `size + c` points.
class PeerClique {
public:
    explicit PeerClique(const Matrix &m) : m_(m) {}
    int solve()
    {
        Row all;
        for (int v = 0; v < int(m_.size()); ++v)
            all.set(v);
        best_ = 0;
        expand(all, 0);
        return best_;
    }

private:
    void expand(Row p, int size)
    {
        std::vector<int> order;
        std::vector<int> colour;
        Row left = p;
        for (int c = 1; !left.empty(); ++c) {
            Row q = left;
            while (!q.empty()) {
                const int v = q.lowest();
                q = q.minus(m_[size_t(v)]);
                q.clear(v);
                left.clear(v);
                order.push_back(v);
                colour.push_back(c);
            }
        }
        for (size_t i = order.size(); i-- > 0;) {
            if (size + colour[i] <= best_)
                return;
            const int v = order[i];
            const Row next = p & m_[size_t(v)];
            if (next.empty())
                best_ = std::max(best_, size + 1);
            else
                expand(next, size + 1);
            p.clear(v);
        }
    }
    const Matrix &m_;
    int best_ = 0;
};

// Least number of colours: DSATUR order, colours up to one above the highest used, below the best.
class PeerDsatur {
public:
    explicit PeerDsatur(const Matrix &m) : m_(m), n_(int(m.size())), colour_(size_t(n_), 0), seen_(size_t(n_)) {}
    int solve()
    {
        if (n_ == 0)
            return 0;
        lower_ = greedyClique();
        for (int v = 0; v < n_; ++v)
            uncoloured_.set(v);
        best_ = n_ + 1;
        search(0, 0);
        return best_;
    }

private:
    int greedyClique() const
    {
        int most = 0;
        for (int s = 0; s < n_; ++s) {
            Row p = m_[size_t(s)];
            int size = 1;
            while (!p.empty()) {
                int chosen = p.lowest();
                int degree = -1;
                for (Row q = p; !q.empty();) {
                    const int v = q.lowest();
                    q.clear(v);
                    const int d = (p & m_[size_t(v)]).size();
                    if (d > degree) {
                        degree = d;
                        chosen = v;
                    }
                }
                p = p & m_[size_t(chosen)];
                ++size;
            }
            most = std::max(most, size);
        }
        return most;
    }
    int pick() const
    {
        int chosen = -1;
        int sat = -1;
        int deg = -1;
        for (int v = 0; v < n_; ++v) {
            if (colour_[size_t(v)] != 0)
                continue;
            const int s = std::popcount(seen_[size_t(v)]);
            const int d = (m_[size_t(v)] & uncoloured_).size();
            if (s > sat || (s == sat && d > deg)) {
                chosen = v;
                sat = s;
                deg = d;
            }
        }
        return chosen;
    }
    void search(int coloured, int used)
    {
        if (best_ <= lower_ || used >= best_)
            return;
        if (coloured == n_) {
            best_ = used;
            return;
        }
        const int v = pick();
        for (int c = 1; c <= used + 1 && c < best_; ++c) {
            if (seen_[size_t(v)] >> (c - 1) & 1u)
                continue;
            colour_[size_t(v)] = c;
            uncoloured_.clear(v);
            std::vector<std::uint64_t> kept = seen_;
            for (int w = 0; w < n_; ++w)
                if (m_[size_t(v)].has(w))
                    seen_[size_t(w)] |= std::uint64_t(1) << (c - 1);
            search(coloured + 1, std::max(used, c));
            seen_ = std::move(kept);
            colour_[size_t(v)] = 0;
            uncoloured_.set(v);
        }
    }
    const Matrix &m_;
    int n_;
    std::vector<int> colour_;
    std::vector<std::uint64_t> seen_; // the colours of each point's neighbours
    Row uncoloured_;
    int lower_ = 0;
    int best_ = 0;
};

// Runs ours (stopped at the cap) beside the peer; checks the values when ours finished.
template <class Ours, class Peer>
void sideBySide(benchmark::State &state, Ours ours, Peer peer)
{
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0;
    double peerTotal = 0;
    int capped = 0;
    bool differ = false;
    for (auto _ : state) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(kPeerCapSeconds));
        const SearchControl control{.pump = {}, .stopRequested = [&] { return Clock::now() >= deadline; }};
        const auto t0 = Clock::now();
        const DensityAnswer answer = ours(control);
        const auto t1 = Clock::now();
        const int value = peer();
        const auto t2 = Clock::now();
        if (answer.stopped)
            ++capped;
        else if (answer.value != value)
            differ = true;
        const double a = std::chrono::duration<double>(t1 - t0).count();
        oursTotal += a;
        peerTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
        state.counters["value"] = value;
    }
    const double runs = double(state.iterations());
    state.counters["ours_us"] = 1e6 * oursTotal / runs;
    state.counters["peer_us"] = 1e6 * peerTotal / runs;
    state.counters["ratio"] = peerTotal > 0 ? oursTotal / peerTotal : 0;
    state.counters["capped"] = capped;
    if (differ)
        state.SkipWithError("ours and the peer differ");
}

std::unique_ptr<GrafWithPtr> randomNetwork(int n, int percent, unsigned seed)
{
    return bench::RandomPairs(n, double(percent) / 100.0, seed);
}

// Every pair joined but the pairs 2k-1, 2k.
std::unique_ptr<GrafWithPtr> completeMinusMatching(int n)
{
    auto g = bench::MakeNetwork(false, n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (!(i % 2 == 1 && j == i + 1))
                AddEdge(*g, i, j, bench::kNewElements);
    return g;
}

// Parts of three points (by point number mod the part count), every pair of different parts joined.
std::unique_ptr<GrafWithPtr> multipartiteOfThrees(int n)
{
    auto g = bench::MakeNetwork(false, n);
    const int parts = (n + 2) / 3;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (i % parts != j % parts)
                AddEdge(*g, i, j, bench::kNewElements);
    return g;
}

void runClique(benchmark::State &state, const GrafWithPtr &g, DensityMode mode)
{
    const Matrix m = workingMatrix(g, mode == DensityMode::Undensity);
    sideBySide(
        state, [&](const SearchControl &c) { return ComputeDensityCoverColoring(g, mode, c); },
        [&] { return PeerClique(m).solve(); });
}

void runColouring(benchmark::State &state, const GrafWithPtr &g)
{
    const Matrix m = workingMatrix(g, false);
    sideBySide(
        state, [&](const SearchControl &c) { return ComputeDensityCoverColoring(g, DensityMode::Coloring, c); },
        [&] { return PeerDsatur(m).solve(); });
}

// points, percent, mode (1 density, 2 undensity).
void BM_CliqueRandomVsPeer(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto g = randomNetwork(n, int(state.range(1)), unsigned(n * 131 + state.range(1)));
    runClique(state, *g, DensityMode(state.range(2)));
}
void BM_DensityCompleteMinusMatchingVsPeer(benchmark::State &state)
{
    runClique(state, *completeMinusMatching(int(state.range(0))), DensityMode::Density);
}
void BM_DensityManyLargestVsPeer(benchmark::State &state)
{
    runClique(state, *multipartiteOfThrees(int(state.range(0))), DensityMode::Density);
}
void BM_ColouringRandomHalfVsPeer(benchmark::State &state)
{
    const int n = int(state.range(0));
    runColouring(state, *randomNetwork(n, 50, unsigned(n * 7 + state.range(1))));
}
void BM_ColouringCompleteMinusMatchingVsPeer(benchmark::State &state)
{
    runColouring(state, *completeMinusMatching(int(state.range(0))));
}

BENCHMARK(BM_CliqueRandomVsPeer)
    ->ArgsProduct({{25, 40, 60, 80, 99}, {10, 50, 90}, {1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityCompleteMinusMatchingVsPeer)
    ->DenseRange(20, 98, 26)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityManyLargestVsPeer)->Arg(30)->Arg(60)->Arg(99)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouringRandomHalfVsPeer)
    ->ArgsProduct({{20, 30, 40, 50, 60}, {1, 2, 3, 4}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouringCompleteMinusMatchingVsPeer)
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
