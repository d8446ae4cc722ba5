/*
 * Fills an image from the screen, a bitmap resource or a file, and tests whether one image appears
 * at a given place in another. Each source ends in Attach, which copies the pixels into the
 * bottom-up buffer that the readers use. PixelAt and MatchTemplateAt both go through LinearIndex
 * and InBuffer, so they agree on what lies outside. A failed file load leaves the object empty,
 * whereas a capture that returns false leaves the previous image in place.
 */
#include "look/CExtBitmap.h"

#include <algorithm>
#include <cstring>

#include "image/PictureLoad.h"
#include "look/BitmapResources.h"

namespace tarnwick {

namespace {
// The square that hides the marker, in the captured image's coordinates.
constexpr std::int32_t MarkerLeft = 500;
constexpr std::int32_t MarkerTop = 227;
constexpr std::int32_t MarkerSide = 15;

void PaintMarkerWhite(PixelBuffer& capture) {
    // The square is clipped to the capture: at a width of 505 only columns 500 to 504 are painted.
    // At 500 or less the loop condition stops the work, as a negative width would become a huge
    // byte count.
    const std::int32_t right = std::min(capture.width, MarkerLeft + MarkerSide);
    const std::int32_t bottom = std::min(capture.height, MarkerTop + MarkerSide);
    for (std::int32_t y = MarkerTop; y < bottom && MarkerLeft < right; ++y) {
        std::memset(capture.Row(y) + 4 * MarkerLeft, 0xFF, 4 * std::size_t(right - MarkerLeft));
    }
}
}  // namespace

bool CExtBitmap::CaptureScreenRect(const Desktop& desktop, const Rect& screen, int& colourDepth,
                                   MarkerCover cover, const PageScale& scale) {
    if (screen.IsEmpty()) {
        return false;
    }
    // Only the left and top edges move, so the image shrinks: a rectangle from x = -10 to 100 is
    // captured from 0 to 100, 100 pixels wide.
    const std::int32_t left = std::max(screen.left, 0);
    const std::int32_t top = std::max(screen.top, 0);
    const Rect clamped{left, top, screen.right, screen.bottom};
    if (clamped.IsEmpty()) {
        return false;
    }
    colourDepth = desktop.ColourDepth();
    PixelBuffer& capture = captureScratch;
    if (!desktop.CaptureScreen(clamped, capture)) {
        return false;
    }
    if (!scale.IsUnit()) {
        // The scale is relative to the requested corner, but the capture starts at the clamped
        // one, so it is shifted by the columns and rows cut off. The page area still comes from
        // the full requested size.
        const PageScale captured = scale.Shifted({left - screen.left, top - screen.top});
        const Rect page = scale.ToPage({0, 0, screen.Width(), screen.Height()});
        if (!ShowsPageAt(capture, captured, page)) {
            return false;
        }
        capture = SampleBack(capture, captured, page);
    }
    // Painting comes after the sampling because the marker's position is in page pixels, which
    // match the capture's pixels only at unit scale.
    if (cover == MarkerCover::PaintWhite) {
        PaintMarkerWhite(capture);
    }
    Attach(capture);
    return true;
}

void CExtBitmap::LoadFromResource(std::uint16_t id) {
    Attach(LoadBitmapResource(id));
}

Expected<void> CExtBitmap::LoadFromFile(const std::filesystem::path& path) {
    // The old image goes first, so that a failed read cannot leave it behind.
    Destroy();
    Expected<PixelBuffer> picture = LoadPictureFile(path);
    if (!picture) {
        return std::move(picture).TakeError();
    }
    Attach(*picture);
    return {};
}

void CExtBitmap::Attach(const PixelBuffer& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        Destroy();
        return;
    }
    width = bitmap.width;
    height = bitmap.height;
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(width);
    pixels.resize(rowBytes * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        // Rows are turned over here: with a height of 3, source row 0 lands in buffer row 2.
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(height - 1 - y),
                    bitmap.Row(y), rowBytes);
    }
}

bool CExtBitmap::Destroy() {
    const bool hadImage = !pixels.empty();
    // The sizes must be cleared with the pixels, since InBuffer judges an index by width and
    // height alone.
    width = height = 0;
    pixels.clear();
    pixels.shrink_to_fit();
    return hadImage;
}

// In a 10 x 5 image (0, 0) has index 40, and so does (10, 1), which lies just past the end of its
// row.
std::int64_t CExtBitmap::LinearIndex(std::int64_t x, std::int64_t y) const {
    // 64-bit arithmetic keeps any 32-bit coordinate pair exact on images of sane width.
    return x + std::int64_t{width} * (height - 1 - y);
}

bool CExtBitmap::InBuffer(std::int64_t index) const {
    return index >= 0 && index < std::int64_t{width} * height;
}

COLORREF CExtBitmap::PixelAt(std::int32_t x, std::int32_t y) const {
    const std::int64_t index = LinearIndex(x, y);
    return InBuffer(index) ? ColourFromBgr(pixels.data() + 4 * index) : 0;
}

bool CExtBitmap::MatchTemplateAt(const CExtBitmap& image, std::int32_t x, std::int32_t y,
                                 COLORREF transparent, double tolerance) const {
    if (pixels.empty() || image.pixels.empty()) {
        return false;
    }
    static constexpr std::uint8_t OutsidePixel[4] = {0, 0, 0, 0};
    // Distances are compared in squared form, so the tolerance is converted once, before the
    // loops.
    const std::int32_t limit = SquaredToleranceLimit(tolerance);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(width);
    bool compared = false;
    for (std::int32_t i = 0; i < height; ++i) {
        const std::uint8_t* templatePixel =
            pixels.data() + rowBytes * static_cast<std::size_t>(height - 1 - i);
        // The image pixels under this template row follow each other in the buffer, so one
        // index per row serves; pixels outside the buffer read as black, as PixelAt gives.
        const std::int64_t rowStart = image.LinearIndex(x, std::int64_t{y} + i);
        // The template pointer advances in the loop header, so a skipped transparent pixel still
        // moves it on.
        for (std::int32_t j = 0; j < width; ++j, templatePixel += 4) {
            if (ColourFromBgr(templatePixel) == transparent) {
                continue;
            }
            const std::int64_t index = rowStart + j;
            const std::uint8_t* imagePixel =
                image.InBuffer(index) ? image.pixels.data() + 4 * index : OutsidePixel;
            if (SquaredDistance(templatePixel, imagePixel) > limit) {
                return false;
            }
            compared = true;
        }
    }
    // Still false when every template pixel was transparent, so a blank template matches nowhere.
    return compared;
}

}  // namespace tarnwick
