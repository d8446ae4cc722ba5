/*
 * Advances a 64-bit state to give a repeatable number sequence, from which bounded draws are
 * taken.
 */
#include "table/DealRandom.h"

#include <limits>

namespace tarnwick {

std::uint64_t DealRandom::Next() {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t DealRandom::Below(std::uint32_t bound) {
    // Returns without calling Next, so such a draw leaves the sequence where it was.
    if (bound <= 1) {
        return 0;
    }
    constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit =
        Max - Max % bound;  // results at or above it would favour low values
    std::uint64_t value = Next();
    while (value >= limit) {
        value = Next();
    }
    return static_cast<std::uint32_t>(value % bound);
}

}  // namespace tarnwick
