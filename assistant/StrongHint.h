#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "assistant/HintChoice.h"
#include "game/CardsData.h"
#include "game/DeckModel.h"

namespace tarnwick {

// The strategies hint selection can follow: the specified one (ChooseHint) or the strong one
// (ChooseStrongHint). Their names are the values of the setting HintEngine.
enum class HintEngine { Specified, Strong };

std::string_view HintEngineName(HintEngine engine);
std::optional<HintEngine> HintEngineFromName(std::string_view name);

struct StrongHintSettings {
    // Deals sampled per hint; each is solved once for every first action.
    std::int32_t samples = 6;
    // Positions the exact search may expand per sample and first action; past it the action
    // is valued by a plain line of play.
    std::int64_t nodesPerSearch = 20000;
    DeckModel deck;
    std::int32_t startingStars = 2;
    // Cards left in the stock when the player knows it (by counting deals); negative: unknown,
    // then taken as DefaultStockGuess or what the deck has left, whichever is fewer.
    std::int32_t stockLeft = -1;
    // Plays since the last deal, when the player knows it; the next play scores one more.
    std::int32_t run = 0;
};

inline constexpr std::int32_t DefaultStockGuess = 10;

// The strong strategy: deals the unseen cards (face-down layout cards and the stock) at
// random in ways the position allows, solves each deal exactly after every first action the
// position offers (a play, a star, a deal) and chooses the action with the best average
// final score. The samples follow from the position alone, so the same position gets the
// same hint. Where a search runs out of its budget (early in a game, when much is unseen)
// the sampled values mean little: the specified strategy (ChooseHint with `probe`) chooses
// instead. A stop ends it with no hint. In the alternate layout, where the hint never
// deals, a deal chosen gives an empty hint.
HintChoice ChooseStrongHint(const CardsData& position, const HintSituation& situation,
                            ProbeState& probe, const StrongHintSettings& settings = {},
                            std::stop_token stop = {});

}  // namespace tarnwick
