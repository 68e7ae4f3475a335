/*
 * Seeds the engine with the low 32 bits of the steady clock's tick count; Uniform draws from it.
 */
#include "model/random_source.h"

#include <chrono>

namespace tavmap {

SeededRandomSource::SeededRandomSource()
    : engine_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))
{
}

int SeededRandomSource::Uniform(int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

} // namespace tavmap
