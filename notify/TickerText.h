#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "notify/TickerEntry.h"

namespace tarnwick {

// The keywords of the items meant for this program.
inline constexpr std::array<std::string_view, 4> TickerKeywords = {"ALL", "RERUZIDAVODOV", "CARD",
                                                                   "POGO"};
// Stands between two items, and between the end of the scrolling text and its new start.
inline constexpr std::string_view TickerSeparator = " ... ";

// A wall-clock moment as seconds since 1 January 1970 on the same wall clock. Fields out of
// range carry over as in the C library (minute 60 is the next hour, month 0 the December
// before), so every value a file holds compares somewhere.
std::int64_t WallClockSeconds(const TickerTime& time);

// Appends to `text` the items to show `elapsedSeconds` into the ticker's run when the local
// wall clock reads `now` (WallClockSeconds plus the seconds): those in file order whose
// keyword is one of `keywords`, whose period holds now (both ends included) and whose duration
// is longer than `elapsedSeconds`, joined by TickerSeparator.
void BuildTickerText(std::span<const TickerEntry> entries,
                     std::span<const std::string_view> keywords, std::int64_t now,
                     std::int32_t elapsedSeconds, std::string& text);

}  // namespace tarnwick
