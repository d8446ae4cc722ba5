/*
 * Works out what a scrolling strip shows from the elapsed time alone, with no position kept
 * between calls. ContinueIndex asks TickerFrameAt for a frame of 0 characters, so a changed text
 * goes on exactly where the old one was drawn.
 */
#include "notify/TickerScroll.h"

#include <algorithm>

#include "notify/TickerText.h"

namespace tarnwick {

TickerFrame TickerFrameAt(std::u32string_view text, std::size_t fitChars, std::size_t firstIndex,
                          std::chrono::milliseconds elapsed, std::size_t maxChars) {
    if (fitChars >= text.size()) {
        return {0, std::u32string(text.substr(0, maxChars))};
    }
    const auto steps = static_cast<std::size_t>(std::max(elapsed, std::chrono::milliseconds{0}) /
                                                TickerScrollPeriod);
    const std::size_t start = firstIndex < text.size() ? firstIndex : 0;
    // With 10 characters, start 8 and 450 ms elapsed, 3 steps give (8 + 3) % 10 = 1.
    const std::size_t index = (start + steps % text.size()) % text.size();
    TickerFrame frame{index, std::u32string(text.substr(index, maxChars))};
    // The rest of the text no longer fills the strip, so its beginning follows.
    if (text.size() - index < fitChars) {
        frame.shown.append(TickerSeparator.begin(), TickerSeparator.end());
        frame.shown.append(text.substr(0, maxChars));
        frame.shown.resize(std::min(frame.shown.size(), maxChars));
    }
    return frame;
}

std::size_t ContinueIndex(std::u32string_view old, std::size_t fitChars, std::size_t firstIndex,
                          std::chrono::milliseconds elapsed) {
    return old.empty() ? 0 : TickerFrameAt(old, fitChars, firstIndex, elapsed, 0).index;
}

}  // namespace tarnwick
