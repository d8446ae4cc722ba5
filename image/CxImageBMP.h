#pragma once

#include <cstdint>
#include <span>

#include "image/CxFile.h"
#include "image/CxImage.h"

namespace tarnwick {

// The BMP codec: writes any image as a standard Windows BMP, and reads the BMP files common
// tools write into a 24-bit image: 1-, 4- and 8-bit colour tables (also run-length encoded,
// RLE4 and RLE8), 16- and 32-bit pixels plain or cut by colour masks, 24-bit pixels, rows
// bottom-up or top-down, the old OS/2 header and every Windows header version. Files are
// untrusted: every size is checked against the bytes actually present and against the
// picture bounds before anything is allocated.
class CxImageBMP : public CxImage {
  public:
    static constexpr std::size_t FileHeaderSize = 14;

    CxImageBMP() = default;
    explicit CxImageBMP(const CxImage& image) : CxImage(image) {}

    bool Encode(CxFile* file);
    // Reads the whole rest of the file and decodes it.
    bool Decode(CxFile* file);
    bool Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tarnwick
