#include "algorithms/flow_networks.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

namespace tavmap {

namespace {

constexpr long long kNone = kNoResidual;

} // namespace

// Builds the lists: every vertex lists each vertex it shares an arc with (in either direction) once,
// in increasing order, with the residual capacity towards it (kNone: no residual arc) and the place of
// the opposite entry in the other vertex's list.
ListFlowNetwork::ListFlowNetwork(int n, const FlowArcs &out) : n_(n), side_(n + 1)
{
    std::vector<std::vector<int>> next(out.size());
    for (int v = 1; v <= n_; ++v)
        for (auto [w, capacity] : out[v]) {
            next[v].push_back(w);
            next[w].push_back(v);
        }
    first_.assign(size_t(side_) + 1, 0);
    for (int v = 1; v <= n_; ++v) {
        std::sort(next[v].begin(), next[v].end());
        next[v].erase(std::unique(next[v].begin(), next[v].end()), next[v].end());
        first_[v + 1] = first_[v] + int(next[v].size());
    }
    head_.resize(size_t(first_[n_ + 1]));
    residual_.assign(head_.size(), kNone);
    opposite_.resize(head_.size());
    owner_.resize(head_.size());
    slot_.assign(size_t(side_) * size_t(side_), -1);
    for (int v = 1; v <= n_; ++v)
        for (size_t k = 0; k < next[v].size(); ++k) {
            head_[size_t(first_[v]) + k] = next[v][k];
            owner_[size_t(first_[v]) + k] = v;
            slot_[Cell(v, next[v][k])] = first_[v] + int(k);
        }
    for (int v = 1; v <= n_; ++v)
        for (int k = first_[v]; k < first_[v + 1]; ++k)
            opposite_[size_t(k)] = slot_[Cell(head_[size_t(k)], v)];
    for (int v = 1; v <= n_; ++v)
        for (auto [w, capacity] : out[v])
            residual_[size_t(slot_[Cell(v, w)])] = capacity;
    sorted_.resize(head_.size());
    place_.resize(head_.size());
    for (int v = 1; v <= n_; ++v) {
        const auto from = sorted_.begin() + first_[v], to = sorted_.begin() + first_[v + 1];
        for (int k = first_[v]; k < first_[v + 1]; ++k)
            sorted_[size_t(k)] = {residual_[size_t(k)], head_[size_t(k)], k};
        std::sort(from, to, [](const Entry &a, const Entry &b) { return a.residual < b.residual; });
        for (int i = first_[v]; i < first_[v + 1]; ++i)
            place_[size_t(sorted_[size_t(i)].entry)] = i;
    }
    d_.resize(size_t(side_));
    done_.resize(size_t(side_));
    from_.resize(size_t(side_));
}

bool ListFlowNetwork::Augment(int s, int t)
{
    // Dijkstra from s, stopped once t is settled: every vertex the walk back can take has a
    // smaller sum than its successor, so it is settled by then and its sum final. A residual arc
    // that would give a sum above t's present one is not read: the sums of the vertices settled
    // before t come through arcs whose sums stay at or below t's final one, and the vertices it
    // leaves unsettled (or unreached) are never taken by the walk back.
    std::fill(d_.begin(), d_.end(), kNone);
    std::fill(done_.begin(), done_.end(), 0);
    heap_.clear();
    d_[s] = 0;
    heap_.push_back({0, s});
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        const auto [sum, current] = heap_.back();
        heap_.pop_back();
        if (done_[current] || sum != d_[current])
            continue;
        done_[current] = 1;
        if (current == t)
            break;
        for (int i = first_[current]; i < first_[current + 1]; ++i) {
            const Entry &e = sorted_[size_t(i)];
            if (e.residual == kNone || sum + e.residual > d_[t])
                break;
            if (sum + e.residual < d_[e.head]) {
                d_[e.head] = sum + e.residual;
                heap_.push_back({d_[e.head], e.head});
                std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
            }
        }
    }
    if (d_[t] == kNone)
        return false;
    // Walk back from t: the first j whose residual arc into v explains v's sum.
    int steps = 1;
    for (int v = t; v != s && steps <= n_;) {
        int slot = -1;
        for (int k = first_[v]; k < first_[v + 1] && slot < 0; ++k) {
            const int j = head_[size_t(k)];
            const int into = opposite_[size_t(k)];
            const long long r = residual_[size_t(into)];
            if (r != kNone && d_[j] != kNone && d_[j] != d_[v] && r + d_[j] == d_[v])
                slot = into;
        }
        if (slot < 0)
            return false;
        from_[size_t(steps - 1)] = slot;
        ++steps;
        v = head_[size_t(opposite_[size_t(slot)])];
    }
    const int arcs = steps - 1;
    long long bottleneck = kNone;
    for (int i = 0; i < arcs; ++i)
        bottleneck = std::min(bottleneck, residual_[size_t(from_[size_t(i)])]);
    for (int i = 0; i < arcs; ++i) {
        const int ab = from_[size_t(i)], ba = opposite_[size_t(ab)];
        const long long left = residual_[size_t(ab)] - bottleneck;
        SetResidual(ab, left == 0 ? kNone : left);
        SetResidual(ba, residual_[size_t(ba)] == kNone ? bottleneck : residual_[size_t(ba)] + bottleneck);
    }
    return true;
}

// Sets an entry's residual capacity and moves it to its place in its vertex's sorted entries.
void ListFlowNetwork::SetResidual(int entry, long long residual)
{
    residual_[size_t(entry)] = residual;
    const int v = owner_[size_t(entry)];
    int i = place_[size_t(entry)];
    const Entry moved{residual, head_[size_t(entry)], entry};
    for (; i > first_[v] && sorted_[size_t(i - 1)].residual > residual; --i) {
        sorted_[size_t(i)] = sorted_[size_t(i - 1)];
        place_[size_t(sorted_[size_t(i)].entry)] = i;
    }
    for (; i + 1 < first_[v + 1] && sorted_[size_t(i + 1)].residual < residual; ++i) {
        sorted_[size_t(i)] = sorted_[size_t(i + 1)];
        place_[size_t(sorted_[size_t(i)].entry)] = i;
    }
    sorted_[size_t(i)] = moved;
    place_[size_t(entry)] = i;
}

namespace {

// The matrix's numbers. Sums held are at most kMaxSum (Holds), so a sum plus a residual capacity or
// kMissing, and kMissing plus kMissing, stay below INT32_MAX. A settled vertex's key is its sum with
// the sign bit set: negative, so no smaller sum replaces it, and above every open key when read
// unsigned, so it is never the least.
constexpr std::int32_t kMissing = (1 << 30) - 1;
constexpr std::int32_t kSettled = INT32_MIN;
constexpr std::int32_t kSum = INT32_MAX;
constexpr int kWidest = 8; // lanes of the widest block
static_assert(MatrixFlowNetwork::kMaxSum < kMissing && 2LL * kMissing < INT32_MAX + 1LL);

// Blocks of 32-bit numbers that the compiler keeps in one vector register: four lanes for any
// processor, eight for one with 256-bit registers.
using Block4 = std::int32_t __attribute__((vector_size(16)));
using Block8 = std::int32_t __attribute__((vector_size(32)));

// Lowers each open key[w] to du + row[w] where that is less, and returns the lowest w whose open key
// is least, -1 when no open vertex is reached. Keys are compared unsigned (settled ones the largest)
// as signed numbers with the sign bit flipped.
template <class Block>
[[gnu::always_inline]] inline int RelaxRowBody(const std::int32_t *row, std::int32_t du, std::int32_t *key, int stride)
{
    constexpr int lanes = sizeof(Block) / sizeof(std::int32_t);
    const Block flip = Block{} + kSettled;
    Block best = Block{} + INT32_MAX, at{}, index{};
    for (int lane = 0; lane < lanes; ++lane)
        index[lane] = lane;
#pragma GCC unroll 4
    for (int w = 0; w < stride; w += lanes) {
        Block r, k;
        std::memcpy(&r, row + w, sizeof r);
        std::memcpy(&k, key + w, sizeof k);
        r += du;
        k = r < k ? r : k;
        std::memcpy(key + w, &k, sizeof k);
        // Each lane keeps its first least key.
        const Block flipped = k ^ flip;
        const Block less = flipped < best;
        best = less ? flipped : best;
        at = less ? index : at;
        index += lanes;
    }
    std::int32_t least = INT32_MAX;
    int first = -1;
    for (int lane = 0; lane < lanes; ++lane)
        if (best[lane] < least || (best[lane] == least && at[lane] < first)) {
            least = best[lane];
            first = at[lane];
        }
    return (least ^ kSettled) < kMissing ? first : -1;
}

// The lowest j with into[j] + sum(j) == sum, -1 when none.
template <class Block>
[[gnu::always_inline]] inline int FirstMatchBody(const std::int32_t *into, const std::int32_t *key, std::int32_t sum,
                                                 int stride)
{
    constexpr int lanes = sizeof(Block) / sizeof(std::int32_t);
    for (int j = 0; j < stride; j += lanes) {
        Block r, k;
        std::memcpy(&r, into + j, sizeof r);
        std::memcpy(&k, key + j, sizeof k);
        const Block hit = (r + (k & kSum)) == sum;
        std::uint64_t halves[sizeof(Block) / 8], any = 0;
        std::memcpy(halves, &hit, sizeof hit);
        for (std::uint64_t h : halves)
            any |= h;
        if (any != 0)
            for (int lane = 0;; ++lane)
                if (hit[lane] != 0)
                    return j + lane;
    }
    return -1;
}

int RelaxRowPortable(const std::int32_t *row, std::int32_t du, std::int32_t *key, int stride)
{
    return RelaxRowBody<Block4>(row, du, key, stride);
}

int FirstMatchPortable(const std::int32_t *into, const std::int32_t *key, std::int32_t sum, int stride)
{
    return FirstMatchBody<Block4>(into, key, sum, stride);
}

#if defined(__x86_64__) && defined(__GNUC__)

__attribute__((target("avx2"))) int RelaxRowAvx2(const std::int32_t *row, std::int32_t du, std::int32_t *key,
                                                 int stride)
{
    return RelaxRowBody<Block8>(row, du, key, stride);
}

__attribute__((target("avx2"))) int FirstMatchAvx2(const std::int32_t *into, const std::int32_t *key, std::int32_t sum,
                                                   int stride)
{
    return FirstMatchBody<Block8>(into, key, sum, stride);
}

#endif

} // namespace

bool MatrixFlowNetwork::Holds(int n, const FlowArcs &out, int s)
{
    const size_t side = size_t(n) + 1;
    std::vector<long long> capacity(side * side, 0);
    for (int v = 1; v <= n; ++v)
        for (auto [w, c] : out[v]) {
            if (c < 1 || c > kMaxSum)
                return false;
            capacity[size_t(v) * side + size_t(w)] = c;
        }
    // A simple path leaves s once and enters every other vertex at most once, from a vertex other
    // than s; an arc's residual capacity never exceeds the capacities of its pair together.
    auto pair = [&](int a, int b) { return capacity[size_t(a) * side + size_t(b)] + capacity[size_t(b) * side + size_t(a)]; };
    long long bound = 0;
    for (int w = 1; w <= n; ++w)
        bound = std::max(bound, pair(s, w));
    for (int v = 1; v <= n; ++v) {
        if (v == s)
            continue;
        long long in = 0;
        for (int u = 1; u <= n; ++u)
            if (u != s)
                in = std::max(in, pair(u, v));
        bound += in;
        if (bound > kMaxSum)
            return false;
    }
    return bound <= kMaxSum;
}

MatrixFlowNetwork::MatrixFlowNetwork(int n, const FlowArcs &out, Lanes lanes)
    : n_(n), stride_((n + kWidest) / kWidest * kWidest), relax_(RelaxRowPortable),
      firstMatch_(FirstMatchPortable),
      residual_(size_t(stride_) * size_t(n + 1), kMissing), into_(residual_.size(), kMissing), key_(size_t(stride_)),
      path_(size_t(n + 1))
{
    for (int v = 1; v <= n_; ++v)
        for (auto [w, capacity] : out[v])
            SetResidual(v, w, std::int32_t(capacity));
#if defined(__x86_64__) && defined(__GNUC__)
    if (lanes == Lanes::Widest && __builtin_cpu_supports("avx2")) {
        relax_ = RelaxRowAvx2;
        firstMatch_ = FirstMatchAvx2;
    }
#endif
}

long long MatrixFlowNetwork::Residual(int a, int b) const
{
    const std::int32_t r = residual_[size_t(a) * size_t(stride_) + size_t(b)];
    return r == kMissing ? kNoResidual : r;
}

void MatrixFlowNetwork::SetResidual(int a, int b, std::int32_t residual)
{
    At(a, b) = residual;
    Into(b, a) = residual;
}

bool MatrixFlowNetwork::Augment(int s, int t)
{
    // Dijkstra from s over whole rows, stopped once t is settled. The sums of the settled vertices
    // are exact and every other sum is that of some path or kMissing, never below the least; so the
    // walk back, which takes only vertices of smaller sums than t's, sees what the lists' search sees.
    std::fill(key_.begin(), key_.end(), kSettled | kMissing);
    std::fill(key_.begin() + 1, key_.begin() + n_ + 1, kMissing);
    key_[size_t(s)] = 0;
    for (int u = s;;) {
        const std::int32_t du = key_[size_t(u)];
        key_[size_t(u)] |= kSettled;
        if (u == t)
            break;
        const std::int32_t *row = residual_.data() + size_t(u) * size_t(stride_);
        u = relax_(row, du, key_.data(), stride_);
        if (u < 0)
            return false;
    }
    // Walk back from t: the first j whose residual arc into v explains v's sum (a missing arc or an
    // unreached j gives a total of at least kMissing, above every sum).
    int steps = 1;
    for (int v = t; v != s && steps <= n_;) {
        const std::int32_t *into = into_.data() + size_t(v) * size_t(stride_);
        const std::int32_t sum = key_[size_t(v)] & kSum;
        const int j = firstMatch_(into, key_.data(), sum, stride_);
        if (j < 0)
            return false;
        path_[size_t(steps - 1)] = {j, v};
        ++steps;
        v = j;
    }
    const int arcs = steps - 1;
    std::int32_t bottleneck = kMissing;
    for (int i = 0; i < arcs; ++i)
        bottleneck = std::min(bottleneck, At(path_[size_t(i)].first, path_[size_t(i)].second));
    for (int i = 0; i < arcs; ++i) {
        const auto [a, b] = path_[size_t(i)];
        const std::int32_t left = At(a, b) - bottleneck;
        SetResidual(a, b, left == 0 ? kMissing : left);
        SetResidual(b, a, At(b, a) == kMissing ? bottleneck : At(b, a) + bottleneck);
    }
    return true;
}

} // namespace tavmap
