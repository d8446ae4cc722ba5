#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/Expected.h"
#include "image/Colour.h"
#include "image/PageScale.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Whether a capture of the game area gets a white square painted over the small marker
// that the page shows beside the game while that marker is there, before anyone reads it.
enum class MarkerCover { None, PaintWhite };

// The one image type the readers work on: a captured screen area or a loaded template.
// Pixels are 4 bytes each, blue, green, red, unused; rows are stored bottom-up (the first
// row in memory is the bottom row of the picture) with no padding between them. An empty
// object (size 0 x 0, no pixels) never matches anything.
class CExtBitmap {
  public:
    // Captures a screen rectangle (right and bottom exclusive). Negative left and top are
    // clamped to 0 first. False, with nothing captured, for an empty rectangle or one that
    // lies wholly left of or above the screen; `colourDepth` receives the display's bits per
    // pixel once the size is known to be positive. A rectangle that shows a page at
    // `scale` (relative to its top-left pixel) is sampled back to one pixel per page pixel;
    // false, with nothing taken, when it does not show the page at that scale, as when the
    // page moved or is drawn smoothed: it would not read exactly.
    bool CaptureScreenRect(const Desktop& desktop, const Rect& screen, int& colourDepth,
                           MarkerCover cover = MarkerCover::None, const PageScale& scale = {});
    // Loads bitmap resource `id`; the object is left empty when there is none.
    void LoadFromResource(std::uint16_t id);
    // Loads a BMP or PNG file; on failure the object is empty.
    Expected<void> LoadFromFile(const std::filesystem::path& path);
    // Takes a copy of a bitmap's pixels.
    void Attach(const PixelBuffer& bitmap);
    // Drops the image; false when there was none.
    bool Destroy();

    Size GetSize() const { return {width, height}; }
    // The raw buffer in the layout described above.
    std::span<const std::uint8_t> Pixels() const { return pixels; }

    // The colour at (x, y), counted from the top-left; 0 when outside. Only the position
    // in the whole buffer is checked, so an x just outside the row reads the neighbouring
    // row: (width, y) is (0, y - 1).
    COLORREF PixelAt(std::int32_t x, std::int32_t y) const;

    // Whether this template matches `image` with its top-left at (x, y): every template
    // pixel not exactly `transparent` lies within `tolerance` (colour distance) of the image
    // pixel under it, as PixelAt reads it. Needs at least one compared pixel.
    bool MatchTemplateAt(const CExtBitmap& image, std::int32_t x, std::int32_t y,
                         COLORREF transparent, double tolerance) const;

  private:
    // The pixel index of top-down (x, y) in the bottom-up buffer, whether inside or not.
    std::int64_t LinearIndex(std::int64_t x, std::int64_t y) const;
    bool InBuffer(std::int64_t index) const;

    // The last capture as the desktop gave it, kept so that the next one reuses its storage.
    PixelBuffer captureScratch;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace tarnwick
