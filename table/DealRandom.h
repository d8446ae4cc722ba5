#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnwick {

// The practice table's random numbers: SplitMix64, written out here so that a seed deals the
// same cards with every compiler and standard library.
//   state += 0x9E3779B97F4A7C15
//   z = state; z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9; z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   result = z ^ (z >> 31)
// Below(n) draws without bias by rejecting the top partial block of 64-bit results.
class DealRandom {
  public:
    explicit DealRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next();
    // A number from 0 to bound - 1 (0 when bound is 0 or 1).
    std::uint32_t Below(std::uint32_t bound);

    // Fisher-Yates from the last element down: element i swaps with element Below(i + 1).
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[Below(static_cast<std::uint32_t>(i))]);
        }
    }

  private:
    std::uint64_t state;
};

}  // namespace tarnwick
