#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "calibration/LabelledShot.h"
#include "game/Card.h"
#include "look/Look.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// A look learnt from labelled shots: its description and a picture per id it holds.
struct LearntLook {
    Look look;
    std::map<std::uint16_t, PixelBuffer> pictures;
};

// The reader's size of every picture, from the built-in look (call it while that is in use).
std::map<std::uint16_t, Size> ReaderSizes();

// The pictures and signatures of the look in `folder` to start from; an empty folder starts
// from nothing. Leaves the built-in look in use.
Expected<LearntLook> StartingLook(const std::filesystem::path& folder);

// Cuts every picture the shots show where and at the size the reader compares it, and the
// play-again score's glyph signatures; starts from `from` (its pictures and signatures stay
// where no shot gives others). Two cuts of one picture must agree within the reader's
// tolerance for it, and one glyph signature must not stand for two characters: otherwise a
// one-line error naming both shots. `sizes` gives the reader's size of each picture.
Expected<LearntLook> LearnLook(const std::vector<LabelledShot>& shots, const LearntLook& from,
                               const std::map<std::uint16_t, Size>& sizes);

// Whether every pixel compared in both pictures of `id` lies within the reader's tolerance
// for that picture of the other.
bool PicturesAgree(const PixelBuffer& a, const PixelBuffer& b, std::uint16_t id);

// The glyph picture a card shows; none for a value without one. Red 2, 4 and 8 are filed
// under their second drawings, which the reader tries before everything else.
std::optional<std::uint16_t> GlyphId(const Card& card);

// Whether a card lower on the screen than the card at `card` reaches into its glyph `glyph`.
bool GlyphCovered(Point card, const Rect& glyph, const std::vector<Point>& cards);

// The reader's pictures that `look` lacks, each with the screen or card that would give it.
std::vector<std::string> MissingPictureNotes(const LearntLook& look);

// Writes the look's pictures and look.json into its folder.
Expected<void> SaveLearntLook(const LearntLook& look);

}  // namespace tarnwick
