#include "game/FastSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/CompactLayout.h"
#include "game/CompactPosition.h"

namespace tarnwick {

namespace {

constexpr int MaxPlies = 16;
// Every card plus the star is fewer candidates than the cap, so it never cuts a level here.
static_assert(MaxCompactNodes + 1 < MaxCandidatesPerLevel);

// The totals of a line packed one byte each in the order in which the tie rule compares
// them, spent stored as plays that spent none; between lines of the same length, the greater
// key is the better line. No total of a line reaches a byte's limit (see PlayCounts).
using LineKey = std::uint64_t;

LineKey KeyOf(const PlayCounts& c, bool starSpent) {
    return LineKey{c.cardsFreed} << 56 | LineKey{c.playedEnd} << 48 |
           LineKey{c.faceDownFreed} << 40 | LineKey{c.wildsFreed} << 32 |
           LineKey{c.starsCollected} << 24 | LineKey{c.playedRed} << 16 | LineKey{!starSpent} << 8 |
           LineKey{c.redFreed};
}

int RevealedOf(LineKey key) {
    return static_cast<int>(key >> 40 & 0xFF);
}

// One play of a line as the search holds it; the Move is made from it at the end.
struct Step {
    std::uint8_t node = NoNode;  // NoNode for a star spent
    std::uint8_t index = 0;      // the card's index in its row when it was played
    bool locked = false;         // its grey flag when it was played
    PlayCounts counts;
};

class FastSearch {
  public:
    FastSearch(const CompactLayout& layout, const CardsData& state, const SearchOptions& options)
        : layout(layout),
          starPileLocked(state.starPile.locked),
          triedMoves(options.excludeTried ? options.control.triedMoves : nullptr),
          stop(options.control.stop) {
        tried.fill(Unasked);
    }

    // Searches for the best line of `plies` plays; the root level counts the candidate lines
    // that reveal a card, the incoming line's reveals included.
    int Run(const CompactPosition& root, int plies, int incomingRevealed) {
        rootRevealed = incomingRevealed;
        const int result = Search(root, 0, plies);
        return stopped ? 0 : result;
    }

    int RevealLines() const { return revealLines; }
    const std::array<Step, MaxPlies>& BestLine() const { return levels[0].best; }

  private:
    enum Answer : std::int8_t { Unasked, Tried, NotTried };

    struct Level {
        CoverLinks links;
        std::array<Step, MaxPlies> best;
        LineKey bestKey = 0;
        int count = 0;
    };

    int Search(const CompactPosition& position, int level, int plies);
    void Offer(const CompactPosition& next, const Step& step, LineKey key, int level, int plies);
    bool IsTried(int node, NodeMask present);

    const CompactLayout& layout;
    const bool starPileLocked;
    const TriedMoves* const triedMoves;
    const std::stop_token& stop;
    std::array<Answer, MaxCompactNodes> tried{};
    std::array<Level, MaxPlies> levels;
    int rootRevealed = 0;
    int revealLines = 0;
    bool stopped = false;
};

int FastSearch::Search(const CompactPosition& position, int level, int plies) {
    if (stop.stop_requested()) {
        stopped = true;
        return 0;
    }
    Level& here = levels[level];
    here.count = 0;
    layout.Link(position.present, here.links);
    const int32_t waste = position.wasteValue;
    bool someLocked = false;
    for (NodeMask scan = position.free & position.present & ~layout.FaceDownMask(); scan != 0;
         scan &= scan - 1) {
        const int node = std::countr_zero(scan);
        const NodeMask bit = Bit(node);
        const bool wild = (layout.WildMask() & bit) != 0;
        if (wild && waste == WildCard) {
            continue;
        }
        const bool locked = (position.locked & bit) != 0;
        // A greyed card that could be played after a star is what makes the star a play.
        someLocked = someLocked || (locked && !wild);
        const int32_t value = layout.CardOf(node).value;
        const bool neighbour = waste == value + 1 || waste == value - 1;
        if (!((!locked && neighbour) || waste == WildCard || wild)) {
            continue;
        }
        if (triedMoves != nullptr && IsTried(node, position.present)) {
            continue;
        }
        Step step{static_cast<std::uint8_t>(node),
                  static_cast<std::uint8_t>(layout.IndexInRow(node, position.present)),
                  locked,
                  {}};
        const CompactPosition next = position.AfterPlay(layout, here.links, node, step.counts);
        Offer(next, step, KeyOf(step.counts, false), level, plies);
        if (stopped) {
            return 0;
        }
    }
    if (someLocked && position.starCount >= 1 && !starPileLocked) {
        Offer(position.AfterStar(here.links), Step{}, KeyOf({}, true), level, plies);
    }
    return stopped ? 0 : here.count;
}

// A candidate is kept when a full-length continuation exists; the first of equal lines wins.
void FastSearch::Offer(const CompactPosition& next, const Step& step, LineKey key, int level,
                       int plies) {
    Level& here = levels[level];
    if (plies > 1) {
        if (Search(next, level + 1, plies - 1) == 0) {
            return;
        }
        key += levels[level + 1].bestKey;
    }
    ++here.count;
    if (level == 0 && rootRevealed + RevealedOf(key) > 0) {
        ++revealLines;
    }
    if (here.count == 1 || key > here.bestKey) {
        here.bestKey = key;
        here.best[0] = step;
        if (plies > 1) {
            const auto& deeper = levels[level + 1].best;
            std::copy(deeper.begin(), deeper.begin() + (plies - 1), here.best.begin() + 1);
        }
    }
}

bool FastSearch::IsTried(int node, NodeMask present) {
    if (tried[node] == Unasked) {
        const Move move = CardMove(CardNode(layout.CardOf(node)), layout.RowOf(node),
                                   layout.IndexInRow(node, present));
        tried[node] = triedMoves->IsTriedMove(move) ? Tried : NotTried;
    }
    return tried[node] == Tried;
}

CompactPosition RootOf(const CardsData& state) {
    CompactPosition root;
    int node = 0;
    for (const CardsData::Row& row : state.rows) {
        for (const auto& card : row) {
            root.present |= Bit(node);
            root.locked |= card->locked ? Bit(node) : 0;
            // The root is scanned on the links it came with, whatever they are.
            root.free |= card->IsFree() ? Bit(node) : 0;
            ++node;
        }
    }
    root.wasteValue = state.waste.value;
    root.wasteRed = state.waste.IsRed();
    root.starCount = state.starCount;
    return root;
}

Move MoveOf(const CompactLayout& layout, const Step& step) {
    if (step.node == NoNode) {
        return StarMove();
    }
    const Card& card = layout.CardOf(step.node);
    Move move = CardMove(CardNode(card), layout.RowOf(step.node), step.index);
    move.card = card;
    move.card.locked = step.locked;
    move.playedRed = step.counts.playedRed;
    move.playedEnd = step.counts.playedEnd;
    move.starsCollected = step.counts.starsCollected;
    move.faceDownFreed = step.counts.faceDownFreed;
    move.redFreed = step.counts.redFreed;
    move.cardsFreed = step.counts.cardsFreed;
    move.wildsFreed = step.counts.wildsFreed;
    return move;
}

int RevealedOf(const std::vector<Move>& line) {
    int revealed = 0;
    for (const Move& move : line) {
        revealed += std::max(move.faceDownFreed, 0);
    }
    return revealed;
}

}  // namespace

SearchCounts FastSearchLine(const CardsData& state, std::vector<Move>& line, int maxDepth,
                            const SearchOptions& options) {
    const int plies = std::max(maxDepth, 0) + 1;
    CompactLayout layout;
    if (plies > MaxPlies || !layout.Load(state)) {
        SearchOptions reference = options;
        reference.engine = SearchEngine::Reference;
        return SearchLine(state, line, maxDepth, reference);
    }
    FastSearch search(layout, state, options);
    SearchCounts counts;
    // Only lines built by deeper searches carry the incoming plays; single plays are judged
    // alone, and so is their reveal count.
    counts.result = search.Run(RootOf(state), plies, plies > 1 ? RevealedOf(line) : 0);
    if (counts.result == 0) {
        return counts;
    }
    counts.lineCount = counts.result;
    counts.revealLineCount = search.RevealLines();
    const auto& best = search.BestLine();
    for (int i = 0; i < plies; ++i) {
        line.push_back(MoveOf(layout, best[i]));
    }
    return counts;
}

}  // namespace tarnwick
