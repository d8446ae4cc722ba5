#pragma once

#include <vector>

#include "game/Move.h"

namespace tarnwick {

// The eight figures by which two lines of play are compared. Every total but spent is
// better when higher; spent (stars used) is better when lower.
struct LineTotals {
    int freed = 0;
    int ends = 0;
    int revealed = 0;
    int wilds = 0;
    int stars = 0;
    int reds = 0;
    int spent = 0;
    int redCards = 0;

    static LineTotals Of(const std::vector<Move>& line);
    // The starting point of a comparison: every line beats it.
    static LineTotals Worst();

    // True when the first total that differs favours this line; equal lines are not better,
    // so the earliest line found keeps the place.
    bool IsBetterThan(const LineTotals& other) const;
};

}  // namespace tarnwick
