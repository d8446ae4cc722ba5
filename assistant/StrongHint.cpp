#include "assistant/StrongHint.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "base/ObjectPool.h"
#include "game/DealSampler.h"
#include "game/ExactSolver.h"
#include "game/KnownGame.h"
#include "game/Move.h"

namespace tarnwick {

namespace {

// Enough for the positions of a few thousand expansions; kept per thread between hints.
constexpr int TableBits = 14;

// The same position always draws the same samples, whoever describes it: the places are
// left out, since the screen gives the point at which it read each card and the table's
// engine the point at which it put it, a few pixels apart; so are the rows without cards,
// since the reader numbers only the alternate layout's lines that hold one.
std::uint64_t PositionSeed(const CardsData& position) {
    std::uint64_t seed = 0xC0FFEE;
    auto mix = [&seed](std::int64_t value) {
        seed = (seed ^ static_cast<std::uint64_t>(value)) * 0x100000001B3ULL;
    };
    for (const CardsData::Row& row : position.rows) {
        if (row.empty()) {
            continue;
        }
        mix(static_cast<std::int64_t>(row.size()));
        for (const auto& node : row) {
            mix(node->value);
            mix(node->suit);
            mix(node->locked);
        }
    }
    mix(position.waste.value);
    mix(position.waste.suit);
    mix(position.starCount);
    return seed;
}

// The position with only what the screen shows of it, so that the same position gets the
// same hint from the screen and from the table's engine. The reader marks every face-down
// card greyed and no wild card; the engine greys both after a red play and frees them with
// a wild card or a star. Neither lock changes a play (a card turned up is unlocked, a wild
// card plays on anything, a star that frees only wild cards frees nothing), yet both would
// change the samples and the searches. The alternate layout shows neither its star pile nor
// its stock: their cards and the count of stars are not known there.
void CopyAsSeen(const CardsData& position, bool alternateLayout, CardsData& seen) {
    seen.CopyFrom(position);
    for (CardsData::Row& row : seen.rows) {
        for (auto& node : row) {
            node->locked = node->locked && node->value != FaceDown && node->value != WildCard;
        }
    }
    if (alternateLayout) {
        seen.starPile.value = NoCard;
        seen.stock.value = NoCard;
        seen.starCount = 0;
    }
}

Move MoveOf(const CardsData& position, int action) {
    if (action == KnownGame::SpendStarAction) {
        return StarMove();
    }
    if (action == KnownGame::DealAction) {
        return StockMove(position.stock);
    }
    int node = 0;
    for (int r = 0; r < CardsData::MaxRows; ++r) {
        const CardsData::Row& row = position.rows[r];
        if (action < node + static_cast<int>(row.size())) {
            return CardMove(*row[action - node], r, action - node);
        }
        node += static_cast<int>(row.size());
    }
    return {};
}

}  // namespace

std::string_view HintEngineName(HintEngine engine) {
    return engine == HintEngine::Strong ? "strong" : "specified";
}

std::optional<HintEngine> HintEngineFromName(std::string_view name) {
    for (HintEngine engine : {HintEngine::Specified, HintEngine::Strong}) {
        if (HintEngineName(engine) == name) {
            return engine;
        }
    }
    return std::nullopt;
}

HintChoice ChooseStrongHint(const CardsData& shown, const HintSituation& situation,
                            const StrongHintSettings& settings, std::stop_token stop) {
    HintChoice choice;
    CardsData position;
    CopyAsSeen(shown, situation.alternateLayout, position);
    const bool stockShown = position.stock.value == FaceDown;
    // A stock that does not show holds nothing, except in the alternate layout, which never
    // shows it.
    CountRange stock = settings.stockLeft;
    if (!stockShown && !situation.alternateLayout) {
        stock = CountRange::Exactly(0);
    } else if (stockShown) {
        stock.low = std::max(stock.low, 1);
        stock.high = std::max(stock.high, stock.low);
    }
    const DealSampler sampler(position, settings.deck, settings.startingStars, stock.high);
    if (stockShown && sampler.StockCount() == 0) {
        return choice;  // the deck cannot hold what the position shows: a misreading
    }
    stock.low = std::min(stock.low, sampler.StockCount());
    stock.high = sampler.StockCount();
    const CountRange run = settings.run;

    // The first actions, from the position as shown with the largest stock it may have;
    // every sample offers the same ones.
    KnownGame shownGame;
    std::uint64_t random = PositionSeed(position);
    {
        const SampledDeal deal = sampler.Sample(random);
        if (!shownGame.Load(position, deal.faces, deal.stock, 0, run.high)) {
            return choice;
        }
        shownGame.SetDealsByItself(situation.alternateLayout);
    }
    CoverLinks links;
    shownGame.Link(shownGame.Start(), links);
    std::vector<int> actions;
    for (NodeMask rest = shownGame.Playable(shownGame.Start(), links); rest != 0;
         rest &= rest - 1) {
        actions.push_back(std::countr_zero(rest));
    }
    if (shownGame.CanSpendStar(shownGame.Start()) && position.starPile.value == StarCard &&
        !position.starPile.locked) {
        actions.push_back(KnownGame::SpendStarAction);
    }
    // The alternate layout's stock deals by itself; it is never clicked.
    const bool dealOffered =
        !situation.alternateLayout && shownGame.CanDeal(shownGame.Start(), !actions.empty());
    if (dealOffered) {
        actions.push_back(KnownGame::DealAction);
        stock.low = std::max(stock.low, 1);  // every sample can deal then
    }
    if (actions.empty()) {
        return choice;
    }

    std::vector<std::int64_t> totals(actions.size(), 0);
    if (actions.size() > 1) {
        static ObjectPool<ExactSolver> solvers(
            [] { return std::make_unique<ExactSolver>(TableBits); });
        const ObjectPool<ExactSolver>::Lease leased = solvers.Borrow();
        ExactSolver& solver = *leased;
        std::int64_t nodes = 0;
        std::int32_t solved = 0;
        for (std::int32_t s = 0;
             s < settings.samples && !stop.stop_requested() && nodes < settings.nodesPerHint; ++s) {
            const std::int32_t stockCards = DealSampler::DrawBetween(random, stock.low, stock.high);
            const std::int32_t runNow = DealSampler::DrawBetween(random, run.low, run.high);
            const SampledDeal deal = sampler.Sample(random, stockCards);
            KnownGame game;
            game.Load(position, deal.faces, deal.stock, 0, runNow);
            game.SetDealsByItself(situation.alternateLayout);
            solver.Clear();
            std::vector<std::int32_t> scores(actions.size(), 0);
            for (std::size_t a = 0; a < actions.size(); ++a) {
                const ExactScore after =
                    solver.ScoreAfter(game, actions[a], settings.nodesPerSearch, stop);
                scores[a] = after.score;
                nodes += after.nodes;
            }
            if (stop.stop_requested()) {
                break;  // a sample cut short would bias the averages
            }
            for (std::size_t a = 0; a < actions.size(); ++a) {
                totals[a] += scores[a];
            }
            ++solved;
        }
        if (solved == 0) {
            return choice;
        }
    }
    // Ties go to the earlier action: plays before the star, the star before a deal.
    const std::size_t best =
        static_cast<std::size_t>(std::max_element(totals.begin(), totals.end()) - totals.begin());
    choice.moves.push_back(MoveOf(position, actions[best]));
    return choice;
}

}  // namespace tarnwick
