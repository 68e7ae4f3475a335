#pragma once
// Banzhaf and Shapley-Shubik counts of a weighted voting game, exact or sampled, and the model operations
// that run them and fill the result columns. Long loops ask a stop predicate between steps and report
// progress through callbacks; the window turns these into key polling and captions.

#include "topics/voting_model.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kest {

// Failure codes of the computations.
inline constexpr int FailureTooManyBlocks = 102;   // "слишком много блоков"
inline constexpr int FailureCheckQuota = 103;      // "проверить квоту"
inline constexpr int MaxExactBanzhafBlocks = 30;
inline constexpr int MaxExactShapleyBlocks = 12;
// The generating-function count is used while n * T stays below this.
inline constexpr long double GeneratingFunctionLimit = 1e8L;
// ... and the total weight (the length of its count table) below this.
inline constexpr int64_t MaxGeneratingFunctionTotal = int64_t(1) << 22;
inline constexpr uint64_t MaxSamples = 4294967295u;
inline constexpr uint64_t SamplesPerCaption = 100000;

struct PowerRunControl {
    // Asked between steps (not necessarily every step); true stops the run.
    std::function<bool()> stopRequested;
    // Exact enumeration: the whole percentage done, each time it grows.
    std::function<void(int percent)> showPercent;
    // Sampling: the number of counted samples at 0 and at each new multiple of 100000.
    std::function<void(uint64_t samples)> showSamples;
};

enum class BanzhafMethod { Automatic, Enumeration, GeneratingFunction };

struct PowerCounts {
    std::vector<uint64_t> counts;   // per block
    uint64_t cases = 0;             // coalitions, orders or samples counted
    bool completed = true;
};

// Swing counts (once per winning coalition a block is key in) over all coalitions, skipping those in which
// the pair votes alike; cases 2^n (2^(n-1) with a pair). Weights >= 1, n <= 30. By enumeration the stop
// predicate is asked EnumerationQuestions(n) - 1 times and the percentage of the work shown after each
// share; a run stopped at its j-th question holds the counts of the first EnumerationStoppedCoalitions
// (n, j) coalitions in binary-counter order (masks 0, 1, 2, ... over the blocks by falling weight).
PowerCounts BanzhafSwings(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair,
                          BanzhafMethod method, const PowerRunControl &control);
// The shares of the work of an enumeration of n blocks (0 for at most 12 blocks: no question).
uint64_t EnumerationQuestions(int n);
// The coalitions counted when stopped at question j (1-based): a multiple of 4096; 2^n without questions.
uint64_t EnumerationStoppedCoalitions(int n, uint64_t question);
// Pivot counts over all n! orders (n <= 12); cases n!.
PowerCounts ShapleyPivots(const std::vector<int64_t> &w, int64_t quota);
// Sampled counts until stopped or MaxSamples samples were counted.
PowerCounts SampleBanzhaf(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair,
                          const PowerRunControl &control);
PowerCounts SampleShapley(const std::vector<int64_t> &w, int64_t quota, const PowerRunControl &control);

// The model operations: 0, or a refusal code with the model unchanged.
int ExactBanzhaf(VotingModel &m, const PowerRunControl &control, BanzhafMethod method = BanzhafMethod::Automatic);
int ExactShapley(VotingModel &m);
int MonteCarloBanzhaf(VotingModel &m, const PowerRunControl &control);
int MonteCarloShapley(VotingModel &m, const PowerRunControl &control);
// The checks of the exact runs alone (for the window's captions before a run).
int ExactBanzhafRefusal(const VotingModel &m);
int ExactShapleyRefusal(const VotingModel &m);
int SamplingRefusal(const VotingModel &m);

}  // namespace kest
