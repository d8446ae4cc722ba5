/*
 * Sends random, mostly damaged files through the whole ticker chain: cleaning, parsing, building
 * the shown text and cutting out a frame. It checks limits that hold for any input instead of
 * exact results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "notify/TickerFile.h"
#include "notify/TickerFileText.h"
#include "notify/TickerScroll.h"
#include "notify/TickerText.h"

namespace tarnwick {
namespace {

// Pieces that ticker files and damaged ticker files are made of.
const char* const Pieces[] = {
    "12/24/2019 9:00 AM",
    "1/2/2030 11:59 PM",
    "12/24/2019",
    "-",
    " ",
    "/",
    ":",
    "M",
    "PM",
    "600",
    "-7",
    "99999999999",
    "POGO",
    "ALL",
    "news",
    "\n",
    "\r\n",
    "\r",
    "\t",
    "\xC3\xA9",
    "\xE2\x82",
    "\xEF\xBB\xBF",
    "\x80",
    "\x81",
};

// About half the pieces come from the table, a quarter are up to 7 copies of one arbitrary byte,
// and a quarter are runs of up to 299 copies of a character from '0' to ';', which gives numbers
// far beyond 32 bits.
std::string RandomFile(std::mt19937& random) {
    std::string file;
    const int pieces = static_cast<int>(random() % 80);
    for (int i = 0; i < pieces; ++i) {
        switch (random() % 4) {
            case 0:
            case 1:
                file += Pieces[random() % std::size(Pieces)];
                break;
            case 2:
                file.append(random() % 8, static_cast<char>(random() % 256));
                break;
            default:
                file.append(random() % 300, static_cast<char>('0' + random() % 12));
                break;
        }
    }
    return file;
}

std::size_t NonEmptyLines(const std::string& text) {
    std::size_t lines = 0;
    // After a last line without a line end the inner search gives npos, and searching on from
    // there gives npos again, which ends the loop.
    for (std::size_t at = text.find_first_not_of("\r\n"); at != std::string::npos;
         at = text.find_first_not_of("\r\n", text.find_first_of("\r\n", at))) {
        ++lines;
    }
    return lines;
}

// Random and damaged files: every step answers, the text it yields is text, no file gives
// more entries than it has lines for, and a frame holds no more than the strip can show.
TEST(TickerFuzzTest, DamagedFilesGiveTextEntriesAndFramesWithinBounds) {
    // The seed is fixed, but all rounds share the generator, so a failing round can be repeated
    // only by running the ones before it.
    std::mt19937 random(20261213);
    const std::int64_t now = WallClockSeconds({2025, 6, 1, 12, 0});
    for (int round = 0; round < 3000; ++round) {
        const std::string file = RandomFile(random);
        const std::string text = TickerFileText(file);
        // Cleaning text that is already clean must change nothing.
        ASSERT_EQ(TickerFileText(text), text) << "round " << round;
        std::vector<TickerEntry> entries;
        ParseTickerFile(text, entries);
        ASSERT_LE(entries.size() * 5, NonEmptyLines(text)) << "round " << round;
        std::string shown;
        BuildTickerText(entries, TickerKeywords, now, static_cast<std::int32_t>(random() % 700),
                        shown);
        const std::u32string characters(shown.begin(), shown.end());
        const std::size_t maxChars = random() % 100;
        const TickerFrame frame = TickerFrameAt(characters, random() % 50, random() % 1000,
                                                std::chrono::milliseconds(random()), maxChars);
        ASSERT_LE(frame.shown.size(), maxChars) << "round " << round;
        // Raising the size to at least 1 keeps the limit at 0 for an empty text, where size() - 1
        // would wrap to a huge value.
        ASSERT_LE(frame.index, std::max<std::size_t>(characters.size(), 1) - 1);
    }
}

}  // namespace
}  // namespace tarnwick
