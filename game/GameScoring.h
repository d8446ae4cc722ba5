#pragma once

#include <cstdint>

namespace tarnwick {

// How the practice game counts: a play scores the length of the current run (1 for the first
// play after a deal from the stock, 2 for the next, ...); a collected star scores StarPoints
// and joins the star pile, which holds at most MaxStars; clearing the layout scores ClearBonus
// and StockCardBonus for every card left in the stock. A finished game scores at least
// MinimumScore.
namespace GameScoring {
inline constexpr std::int32_t StartingStars = 2;
inline constexpr std::int32_t MaxStars = 5;
inline constexpr std::int32_t StarPoints = 5;
inline constexpr std::int32_t ClearBonus = 20;
inline constexpr std::int32_t StockCardBonus = 5;
inline constexpr std::int32_t MinimumScore = 1;
}  // namespace GameScoring

}  // namespace tarnwick
