/*
 * Remembers search answers by position and plies in a fixed-size hash table with two entries per
 * bucket. Begin starts a new search by raising a number that each entry carries, which makes older
 * entries invalid without clearing them.
 */
#include "game/PositionMemo.h"

namespace tarnwick {

namespace {

constexpr std::size_t Ways = 2;

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9E37'79B9'7F4A'7C15 + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

PositionMemo::PositionMemo(int bucketBits)
    : bucketBits(bucketBits), entries((std::size_t{1} << bucketBits) * Ways) {}

void PositionMemo::Begin() {
    if (++search == 0) {
        // Search numbers wrapped: forget every entry so that no old one matches.
        entries.assign(entries.size(), Entry{});
        search = 1;
    }
}

// The hash only picks the bucket, so the whole key is compared. Locks of removed cards are masked
// off here, in BucketOf and in Store alike; otherwise equal positions would miss each other.
bool PositionMemo::Entry::Holds(const CompactPosition& position, int wantedPlies,
                                std::uint32_t wantedSearch) const {
    return search == wantedSearch && present == position.present &&
           locked == (position.locked & position.present) && free == position.free &&
           wasteValue == position.wasteValue && wasteRed == position.wasteRed &&
           starCount == position.starCount && plies == wantedPlies;
}

std::size_t PositionMemo::BucketOf(const CompactPosition& position, int plies) const {
    std::uint64_t h = Mix(position.present, position.locked & position.present);
    h = Mix(h, position.free);
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(position.wasteValue)) << 32 |
                   static_cast<std::uint32_t>(position.starCount));
    h = Mix(h, static_cast<std::uint64_t>(plies) << 1 | position.wasteRed);
    h *= 0xFF51'AFD7'ED55'8CCD;
    // The top bits choose the bucket: 3 bucket bits give 0 to 7, doubled to the first entry of
    // each pair. Zero bits is handled apart because a shift by 64 is undefined.
    return bucketBits == 0 ? 0 : (h >> (64 - bucketBits)) * Ways;
}

std::optional<MemoAnswer> PositionMemo::Find(const CompactPosition& position, int plies) const {
    const std::size_t bucket = BucketOf(position, plies);
    for (std::size_t way = 0; way < Ways; ++way) {
        const Entry& entry = entries[bucket + way];
        if (entry.Holds(position, plies, search)) {
            return MemoAnswer{entry.count, entry.bestNode, entry.bestKey};
        }
    }
    return std::nullopt;
}

// An entry from an earlier search is overwritten first. When both are current, the one with fewer
// plies gives way, so of 4 and 2 the 2 is replaced; a tie replaces the first. Plies must fit in 8
// bits to be found again.
void PositionMemo::Store(const CompactPosition& position, int plies, const MemoAnswer& answer) {
    const std::size_t bucket = BucketOf(position, plies);
    Entry* target = &entries[bucket];
    for (std::size_t way = 0; way < Ways; ++way) {
        Entry& entry = entries[bucket + way];
        if (entry.search != search) {
            target = &entry;
            break;
        }
        if (entry.plies < target->plies) {
            target = &entry;
        }
    }
    *target = Entry{position.present,
                    position.locked & position.present,
                    position.free,
                    answer.bestKey,
                    position.wasteValue,
                    position.starCount,
                    search,
                    static_cast<std::uint8_t>(plies),
                    position.wasteRed,
                    answer.count,
                    answer.bestNode};
}

}  // namespace tarnwick
