#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// The strip moves its text left by one character at this pace.
inline constexpr std::chrono::milliseconds TickerScrollPeriod{150};
// The text to show is worked out afresh at this pace, the items' durations counted in it.
inline constexpr std::chrono::milliseconds TickerRebuildPeriod{1000};

// What the strip shows at one moment.
struct TickerFrame {
    // The character of the text at the strip's left edge.
    std::size_t index = 0;
    // The characters from there on, left aligned in the strip.
    std::u32string shown;

    friend bool operator==(const TickerFrame&, const TickerFrame&) = default;
};

// The frame `elapsed` after the strip began showing `text` with character `firstIndex` at
// its left edge. `fitChars` is how many of the text's leading characters fit in the strip. A
// text that fits stands still. A longer one moves one character each TickerScrollPeriod and
// wraps round to its start after its last character; once its end is inside the strip,
// TickerSeparator and the text again follow it. A `firstIndex` beyond the text (the text got
// shorter since it was taken) starts at the beginning. At most `maxChars` characters are
// returned: a strip that many pixels wide cannot show more.
TickerFrame TickerFrameAt(std::u32string_view text, std::size_t fitChars, std::size_t firstIndex,
                          std::chrono::milliseconds elapsed, std::size_t maxChars);

// Where a changed text goes on: from the character of the old text at the strip's left edge
// now (`elapsed` after it was taken at `firstIndex`), or from the start when there was none.
// The next TickerFrameAt starts at the beginning if the new text is shorter than that.
std::size_t ContinueIndex(std::u32string_view old, std::size_t fitChars, std::size_t firstIndex,
                          std::chrono::milliseconds elapsed);

}  // namespace tarnwick
