#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "image/Colour.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// A developer's aid for growing the glyph signature table: every glyph the text reader
// could not classify is written once as a BMP file into `folder`, and a line with its hash,
// its number and its signature is appended to `logPath`, ready to be turned into a table
// entry. Writing is best effort; a failure is silently skipped.
class UnknownGlyphLog {
  public:
    // Makes the glyph two-coloured and records it unless a glyph with the same pixels was
    // recorded before. True when it was new.
    bool Record(const PixelBuffer& glyph, COLORREF text, COLORREF background,
                std::int32_t tolerance);

    std::filesystem::path folder = "unknown";
    std::filesystem::path logPath = "unknown_glyphs.log";

  private:
    std::set<std::uint32_t> seen;
    std::int32_t count = 0;
};

// CRC-32 (the polynomial of zip and PNG) of a picture's pixel bytes, row by row.
std::uint32_t PixelCrc32(const PixelBuffer& picture);

// A signature as the aid writes it: a leading comma, then every element followed by a
// comma except the closing -1 (",1,7,1,0,...,0,-1").
std::string SignatureText(const std::vector<std::int32_t>& signature);

}  // namespace tarnwick
