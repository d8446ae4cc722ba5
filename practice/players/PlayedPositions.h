#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/CardsData.h"
#include "practice/players/GamePlayer.h"

namespace tarnwick {

// Makes the player for the deal with the given seed.
using PlayerMaker = std::function<std::unique_ptr<GamePlayer>(std::uint64_t seed)>;

// The positions a player meets on the practice table: deals firstSeed, firstSeed + 1, ...
// (each in the layout LayoutForSeed gives it) played out, and the position before every
// action copied, until `count` positions are collected. For search benchmarks and checks
// that need positions of real play at every stage of a game.
std::vector<std::unique_ptr<CardsData>> CollectPlayedPositions(std::uint64_t firstSeed,
                                                               std::size_t count,
                                                               const PlayerMaker& makePlayer);

}  // namespace tarnwick
