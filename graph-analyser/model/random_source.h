#pragma once
// Random numbers for placing vertices; injected so tests can fix the sequence.

#include <cstdint>
#include <random>

namespace tavmap {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in lo..hi (both included); callers ensure lo <= hi.
    virtual int Uniform(int lo, int hi) = 0;
};

// A Mersenne twister; seeded from the clock unless given a seed.
class SeededRandomSource final : public RandomSource {
public:
    SeededRandomSource();
    explicit SeededRandomSource(std::uint32_t seed) : engine_(seed) {}
    int Uniform(int lo, int hi) override;

private:
    std::mt19937 engine_;
};

} // namespace tavmap
