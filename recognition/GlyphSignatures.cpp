#include "recognition/GlyphSignatures.h"

namespace tarnwick {

namespace {

// Run lengths taken from the game's score digits with the unknown-glyph log, one glyph a
// line. Each glyph has a blank column on either side.
constexpr std::int32_t kTable[] = {GlyphCodes::PlayAgainScoreFont, 2, 0,
                                   // 13 rows high
                                   1, 7, 1, 0, 1, 7, 1, 0, 7, 1, 1, 0, 6, 1, 2, 0, 5, 2, 2, 0, 5, 1,
                                   3, 0, 5, 1, 3, 0, 4, 1, 4, 0, 4, 1, 4, 0, 4, 1, 4, 0, 3, 1, 5, 0,
                                   3, 1, 5, 0, 3, 1, 5, 0, -7, GlyphCodes::SectionEnd};

}  // namespace

std::span<const std::int32_t> GlyphSignatureTable() {
    return kTable;
}

}  // namespace tarnwick
