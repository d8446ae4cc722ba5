#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/PixelBuffer.h"

namespace tarnwick {

// One pixel as the device-independent layout stores it.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// An image held in one block laid out as a device-independent bitmap: the 40-byte
// information header, the colour table (for 1, 4 and 8 bits per pixel) and the pixel rows,
// bottom row first, each row padded to a multiple of 4 bytes. Being the file layout, the
// block can be written out as a BMP as it stands. Failing operations return false and leave
// a message in LastError(); nothing is thrown.
class CxImage {
  public:
    static constexpr std::uint32_t FormatBmp = 1;
    static constexpr std::size_t InfoHeaderSize = 40;

    // Replaces any image by a new one with all bytes zero. Bits are rounded up to 1, 4, 8
    // or 24.
    bool CreateImage(std::int32_t width, std::int32_t height, std::uint32_t bits);
    // A 24-bit copy of a captured 32-bit bitmap.
    bool CreateFromBitmap(const PixelBuffer& bitmap);

    bool IsValid() const { return !block.empty(); }
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    std::uint32_t Bits() const { return bits; }
    std::size_t Stride() const { return stride; }
    // The pixel rows; row 0 is the bottom row of the picture.
    std::uint8_t* Rows() { return block.data() + RowsOffset(); }
    const std::uint8_t* Rows() const { return block.data() + RowsOffset(); }
    bool HasColourTable() const { return colourCount > 0; }
    // The whole block: information header, colour table, rows.
    const std::vector<std::uint8_t>& Block() const { return block; }

    void SetPaletteColour(std::uint32_t index, RgbQuad colour);
    // The colour ReadPixel gives outside the image; without one it gives the pixel at (0, 0).
    void SetOutsideColour(RgbQuad colour) { outsideColour = colour; }

    // x from the left, y from the bottom row, as Rows() counts them.
    RgbQuad ReadPixel(std::int32_t x, std::int32_t y) const;
    // Writes inside the image only; an indexed image takes the nearest table colour.
    void WritePixel(std::int32_t x, std::int32_t y, RgbQuad colour);

    // A 32-bit bitmap of the image; empty when there is no image.
    PixelBuffer ToBitmap() const;

    // Writes the image as a file of `type`; only FormatBmp is known.
    bool SaveFile(const std::filesystem::path& name, std::uint32_t type);

    const std::string& LastError() const { return lastError; }

  protected:
    // Drops the image; LastError() stays.
    void Release();
    bool Fail(std::string message);

  private:
    std::size_t RowsOffset() const { return InfoHeaderSize + 4 * std::size_t{colourCount}; }
    bool IsInside(std::int32_t x, std::int32_t y) const;
    std::uint32_t IndexAt(std::int32_t x, std::int32_t y) const;
    void SetIndexAt(std::int32_t x, std::int32_t y, std::uint32_t index);
    RgbQuad PaletteColour(std::uint32_t index) const;
    std::uint32_t NearestPaletteIndex(RgbQuad colour) const;

    std::vector<std::uint8_t> block;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t bits = 0;
    std::size_t stride = 0;
    std::uint32_t colourCount = 0;
    std::optional<RgbQuad> outsideColour;
    std::string lastError;
};

}  // namespace tarnwick
