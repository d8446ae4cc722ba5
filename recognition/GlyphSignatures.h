#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "look/GlyphCodes.h"

namespace tarnwick {

// The read-only glyph signature table. Each section is a font id, the tolerance per run,
// the number of rows whose run count may differ, then glyph signatures: for every row from
// the top the lengths of its runs of equal pixels, each row closed by 0, then a negative
// code: -1 to -9 for "1" to "9", Zero for "0", -c for the character c. SectionEnd ends the
// table.
std::span<const std::int32_t> GlyphSignatureTable();

// The table the text readers use: the look's signatures when the look in use has them,
// else the built-in ones.
std::vector<std::int32_t> SignatureTableInUse();

}  // namespace tarnwick
