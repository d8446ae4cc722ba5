#include "game/FastSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/ObjectPool.h"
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

class FastSearch {
  public:
    FastSearch(const CompactLayout& layout, const CardsData& state, const SearchOptions& options,
               PositionMemo& memo)
        : layout(layout),
          starPileLocked(state.starPile.locked),
          triedMoves(options.excludeTried ? options.control.triedMoves : nullptr),
          stop(options.control.stop),
          memo(memo) {
        tried.fill(Unasked);
        memo.Begin();
    }

    // Searches the root for the best line of `plies` plays and counts the candidate lines
    // that reveal a card, counting the incoming line's reveals as given.
    MemoAnswer SearchRoot(const CompactPosition& root, int plies, int incomingRevealed) {
        rootRevealed = incomingRevealed;
        const MemoAnswer answer = Search(root, 0, plies);
        return stopped ? MemoAnswer{} : answer;
    }

    int RevealLines() const { return revealLines; }

    // The moves of the best line, following each position's best first play; a position
    // whose answer was pushed out of the memo is searched again. False when stopped.
    bool BestLine(CompactPosition position, int plies, std::uint8_t first,
                  std::vector<Move>& moves);

  private:
    enum Answer : std::int8_t { Unasked, Tried, NotTried };

    MemoAnswer Search(const CompactPosition& position, int level, int plies);
    void Consider(MemoAnswer& answer, const CompactPosition& next, std::uint8_t node, LineKey key,
                  int level, int plies);
    bool IsTried(int node, NodeMask present);
    Move MoveOf(const CompactPosition& position, std::uint8_t node, const PlayCounts& counts) const;

    const CompactLayout& layout;
    const bool starPileLocked;
    const TriedMoves* const triedMoves;
    const std::stop_token& stop;
    PositionMemo& memo;
    std::array<Answer, MaxCompactNodes> tried{};
    std::array<CoverLinks, MaxPlies> links;  // one per level: the rebuilt links of its position
    int rootRevealed = 0;
    int revealLines = 0;
    bool stopped = false;
};

MemoAnswer FastSearch::Search(const CompactPosition& position, int level, int plies) {
    // The root is scanned on the links it came with, so only deeper levels share answers.
    if (level > 0) {
        if (const std::optional<MemoAnswer> known = memo.Find(position, plies)) {
            return *known;
        }
    }
    if (stop.stop_requested()) {
        stopped = true;
        return {};
    }
    // Links are rebuilt only once a candidate needs them: many positions have none.
    CoverLinks& here = links[level];
    bool linked = false;
    const auto linkOnce = [&] {
        if (!linked) {
            layout.Link(position.present, here);
            linked = true;
        }
    };
    const int32_t waste = position.wasteValue;
    MemoAnswer answer;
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
        PlayCounts counts;
        linkOnce();
        const CompactPosition next = position.AfterPlay(layout, here, node, counts);
        Consider(answer, next, static_cast<std::uint8_t>(node), KeyOf(counts, false), level, plies);
        if (stopped) {
            return {};
        }
    }
    if (someLocked && position.starCount >= 1 && !starPileLocked) {
        linkOnce();
        Consider(answer, position.AfterStar(here), NoNode, KeyOf({}, true), level, plies);
    }
    if (stopped) {
        return {};
    }
    if (level > 0) {
        memo.Store(position, plies, answer);
    }
    return answer;
}

// A candidate is kept when a full-length continuation exists; the first of equal lines wins.
void FastSearch::Consider(MemoAnswer& answer, const CompactPosition& next, std::uint8_t node,
                          LineKey key, int level, int plies) {
    if (plies > 1) {
        const MemoAnswer deeper = Search(next, level + 1, plies - 1);
        if (deeper.count == 0) {
            return;
        }
        key += deeper.bestKey;
    }
    ++answer.count;
    if (level == 0 && rootRevealed + RevealedOf(key) > 0) {
        ++revealLines;
    }
    if (answer.count == 1 || key > answer.bestKey) {
        answer.bestKey = key;
        answer.bestNode = node;
    }
}

bool FastSearch::BestLine(CompactPosition position, int plies, std::uint8_t first,
                          std::vector<Move>& moves) {
    std::uint8_t node = first;
    for (int made = 0;;) {
        layout.Link(position.present, links[0]);
        CompactPosition next;
        if (node == NoNode) {
            next = position.AfterStar(links[0]);
            moves.push_back(StarMove());
        } else {
            PlayCounts counts;
            next = position.AfterPlay(layout, links[0], node, counts);
            moves.push_back(MoveOf(position, node, counts));
        }
        if (++made == plies) {
            return true;
        }
        node = Search(next, 1, plies - made).bestNode;
        if (stopped) {
            return false;
        }
        position = next;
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

Move FastSearch::MoveOf(const CompactPosition& position, std::uint8_t node,
                        const PlayCounts& counts) const {
    const Card& card = layout.CardOf(node);
    Move move =
        CardMove(CardNode(card), layout.RowOf(node), layout.IndexInRow(node, position.present));
    move.card = card;
    move.card.locked = (position.locked & Bit(node)) != 0;
    move.playedRed = counts.playedRed;
    move.playedEnd = counts.playedEnd;
    move.starsCollected = counts.starsCollected;
    move.faceDownFreed = counts.faceDownFreed;
    move.redFreed = counts.redFreed;
    move.cardsFreed = counts.cardsFreed;
    move.wildsFreed = counts.wildsFreed;
    return move;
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
    // Tables made at a first search and reused by every later one.
    static ObjectPool<PositionMemo> memos([] { return std::make_unique<PositionMemo>(); });
    const ObjectPool<PositionMemo>::Lease memo = memos.Borrow();
    return FastSearchLine(state, line, maxDepth, options, *memo);
}

SearchCounts FastSearchLine(const CardsData& state, std::vector<Move>& line, int maxDepth,
                            const SearchOptions& options, PositionMemo& memo) {
    const int plies = std::max(maxDepth, 0) + 1;
    CompactLayout layout;
    if (plies > MaxPlies || !layout.Load(state)) {
        SearchOptions reference = options;
        reference.engine = SearchEngine::Reference;
        return SearchLine(state, line, maxDepth, reference);
    }
    FastSearch search(layout, state, options, memo);
    const CompactPosition root = RootOf(state);
    // Only lines built by deeper searches carry the incoming plays; single plays are judged
    // alone, and so is their reveal count.
    const MemoAnswer answer = search.SearchRoot(root, plies, plies > 1 ? RevealedOf(line) : 0);
    SearchCounts counts;
    std::vector<Move> best;
    if (answer.count == 0 || !search.BestLine(root, plies, answer.bestNode, best)) {
        return counts;
    }
    counts.result = answer.count;
    counts.lineCount = answer.count;
    counts.revealLineCount = search.RevealLines();
    line.insert(line.end(), best.begin(), best.end());
    return counts;
}

}  // namespace tarnwick
