#pragma once

#include <cstdint>

#include "game/CompactLayout.h"
#include "game/KnownGame.h"

namespace tarnwick {

// Caps on how long the runs of a known game can still be, for the exact search's bound on
// the points still reachable. Each cap may be larger than any run played, never smaller.
namespace RunLimits {

// The points of a run of `length` plays after a deal: 1 + 2 + ... + length.
std::int32_t Triangle(std::int32_t length);

// The most points `cards` cards can score in at most `runs` runs of at most `longest` plays
// each. A longer run scores more per card, so the best is as many full runs as there are.
std::int32_t LaterRunPoints(std::int32_t cards, std::int32_t runs, std::int32_t longest);

// The longest run that cards of these parities allow: between two wild cards a run walks one
// value up or down each play, so its values alternate between odd and even, and each wild
// card played lets one more card of the commoner parity in.
std::int32_t ParityCap(std::int32_t odd, std::int32_t even, std::int32_t wilds);

// The most plays any run after a deal can make with the cards of `usable`.
std::int32_t LaterRunCap(const KnownGame& game, NodeMask usable);

// The most plays the current run can still make with the cards of `usable` before the next
// deal; `links` are the position's.
std::int32_t CurrentRunCap(const KnownGame& game, const KnownPosition& position,
                           const CoverLinks& links, NodeMask usable);

}  // namespace RunLimits

}  // namespace tarnwick
