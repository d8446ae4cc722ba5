/*
 * Plays seeded games one after another and copies each position before the player acts on it. The
 * result owns its copies, so they outlive the games.
 */
#include "practice/players/PlayedPositions.h"

#include "table/TableDeal.h"
#include "table/TableLayout.h"

namespace tarnwick {

std::vector<std::unique_ptr<CardsData>> CollectPlayedPositions(std::uint64_t firstSeed,
                                                               std::size_t count,
                                                               const PlayerMaker& makePlayer) {
    std::vector<std::unique_ptr<CardsData>> positions;
    positions.reserve(count);
    for (std::uint64_t seed = firstSeed; positions.size() < count; ++seed) {
        const std::unique_ptr<PracticeGame> game = OpenGame(DealCards(seed, LayoutForSeed(seed)));
        const std::unique_ptr<GamePlayer> player = makePlayer(seed);
        // The count is tested within a game too, so the last one may be cut short: with 100 wanted
        // and 40 per game, the third stops after 20.
        while (positions.size() < count && !game->IsCleared() && !game->IsStuck()) {
            auto position = std::make_unique<CardsData>();
            position->CopyFrom(game->Cards());
            position->stockButtonVisible = game->Cards().stockButtonVisible;
            positions.push_back(std::move(position));
            // A refusal ends only this game; the next seed follows.
            if (!ApplyAction(*game, player->NextAction(*game))) {
                break;
            }
        }
    }
    return positions;
}

}  // namespace tarnwick
