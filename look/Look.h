#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Expected.h"

namespace tarnwick {

// What one game looks like to the reader: the pictures it compares against and the glyph
// signatures of the play-again score. A look other than the built-in one is a folder that
// holds <id>.bmp or <id>.png for each picture it has and look.json:
//   {"name": TEXT, "ids": [ID, ...],
//    "playAgainGlyphs": {"font": F, "tolerance": T, "rowMismatches": M,
//                        "glyphs": [{"char": "7", "rows": [[1, 7, 1], ...]}, ...]},
//    "screens": [SCREEN, ...]}
// "playAgainGlyphs" may be left out (the built-in signatures serve); "screens" names the
// screens the look was learnt from. An id the look lacks is read from the built-in picture.
struct Look {
    std::string name = "built-in";
    std::filesystem::path folder;  // empty for the built-in look
    std::vector<std::uint16_t> ids;
    // In the layout of the built-in signature table (a section and its end); empty when
    // the built-in signatures serve.
    std::vector<std::int32_t> glyphSignatures;
    std::vector<std::string> screens;
};

// Reads a look's folder; a missing or malformed look.json, or an id listed without its
// picture, is a one-line error.
Expected<Look> LoadLook(const std::filesystem::path& folder);
// Writes look.json into the look's folder (its pictures are written by the caller).
Expected<void> SaveLookDescription(const Look& look);

// Makes `look` the one every template load and every text reader built from now on uses.
void UseLook(const Look& look);
// The glyph signature table of the look in use; empty when the built-in one serves.
std::vector<std::int32_t> LookGlyphSignatures();

// Every picture id the reader and the locator compare against.
std::span<const std::uint16_t> ReaderTemplateIds();
// The reader's ids that `look` lacks, in the order of ReaderTemplateIds.
std::vector<std::uint16_t> MissingTemplateIds(const Look& look);

}  // namespace tarnwick
