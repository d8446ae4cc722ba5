#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/CompactPosition.h"

namespace tarnwick {

// What the fast search found below one position for one number of plays: how many
// candidates the level accepted, the packed totals of its best continuation and the first
// play of that continuation (NoNode for a star). The rest of the line is the best
// continuation of the position that play leads to, found in the memo in turn.
struct MemoAnswer {
    std::uint8_t count = 0;
    std::uint8_t bestNode = NoNode;
    std::uint64_t bestKey = 0;
};

// A fixed-size table of answers, two entries per bucket, keyed by everything a level's answer
// depends on: the cards present, greyed and free, the waste card, the stars left and the
// plays still to make. A full bucket keeps its deeper entry. Answers live for one search:
// Begin starts a new one without clearing the table.
class PositionMemo {
  public:
    // 2^14 buckets of two 48-byte entries (1.5 MiB): room for every position of the heaviest
    // searches measured. Checks use tiny tables to make entries pushed out the rule.
    static constexpr int DefaultBucketBits = 14;

    explicit PositionMemo(int bucketBits = DefaultBucketBits);

    void Begin();
    std::optional<MemoAnswer> Find(const CompactPosition& position, int plies) const;
    void Store(const CompactPosition& position, int plies, const MemoAnswer& answer);

  private:
    struct Entry {
        NodeMask present = 0;
        NodeMask locked = 0;
        NodeMask free = 0;
        std::uint64_t bestKey = 0;
        std::int32_t wasteValue = 0;
        std::int32_t starCount = 0;
        std::uint32_t search = 0;  // the search that stored it; 0: never used
        std::uint8_t plies = 0;
        bool wasteRed = false;
        std::uint8_t count = 0;
        std::uint8_t bestNode = NoNode;

        bool Holds(const CompactPosition& position, int plies, std::uint32_t search) const;
    };
    static_assert(sizeof(Entry) == 48);

    std::size_t BucketOf(const CompactPosition& position, int plies) const;

    int bucketBits;
    std::vector<Entry> entries;
    std::uint32_t search = 0;
};

}  // namespace tarnwick
