#pragma once

#include <cstdint>
#include <span>

#include "capture/CxFile.h"
#include "capture/CxImage.h"

namespace tarnwick {

// The BMP codec: writes any image as a standard Windows BMP, and reads uncompressed 24- and
// 32-bit BMP files (rows bottom-up or top-down) into a 24-bit image. Files are untrusted:
// every size is checked against the bytes actually present before anything is allocated.
class CxImageBMP : public CxImage {
  public:
    static constexpr std::size_t kFileHeaderSize = 14;

    CxImageBMP() = default;
    explicit CxImageBMP(const CxImage& image) : CxImage(image) {}

    bool Encode(CxFile* file);
    // Reads the whole rest of the file and decodes it.
    bool Decode(CxFile* file);
    bool Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tarnwick
