#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "assistant/HintChoice.h"
#include "game/CardsData.h"
#include "game/DeckModel.h"
#include "game/GameHistory.h"

namespace tarnwick {

// The strategies hint selection can follow: the specified one (ChooseHint) or the strong one
// (ChooseStrongHint). Their names are the values of the setting HintEngine.
enum class HintEngine { Specified, Strong };

std::string_view HintEngineName(HintEngine engine);
std::optional<HintEngine> HintEngineFromName(std::string_view name);

// A stock whose size nobody told: up to what the deck has left.
inline constexpr CountRange UnknownStock = {0, 255};

struct StrongHintSettings {
    // Deals sampled per hint at most; each is solved once for every first action.
    std::int32_t samples = 16;
    // Positions the exact search may expand per sample and first action; past it the action
    // is valued by the best line the search found.
    std::int64_t nodesPerSearch = 5000;
    // No further sample is drawn once the searches of a hint have expanded this many
    // positions: late in a game, when searches are small, a hint gets every sample, early
    // on fewer, and a hint never takes much longer than a tenth of a second.
    std::int64_t nodesPerHint = 200000;
    DeckModel deck;
    std::int32_t startingStars = 2;
    // Cards left in the stock and plays since the last deal (the next play scores one more),
    // as far as the player knows them: each sample draws its own counts within the bounds.
    // By default the stock may hold anything the deck has left, and the run is 0.
    CountRange stockLeft = UnknownStock;
    CountRange run = CountRange::Exactly(0);
};

// The strong strategy: deals the unseen cards (face-down layout cards and the stock) at
// random in ways the position allows, solves each deal after every first action the position
// offers (a play, a star, a deal) and chooses the action with the best average final score.
// Counts the settings leave within bounds are drawn for each sample, as likely one as
// another. The samples follow from the position and the settings alone, so the same
// position gets the same hint. A stop ends it with no hint. In the alternate layout, where
// the stock deals by itself once no play is left, a deal is never chosen.
HintChoice ChooseStrongHint(const CardsData& position, const HintSituation& situation,
                            const StrongHintSettings& settings = {}, std::stop_token stop = {});

}  // namespace tarnwick
