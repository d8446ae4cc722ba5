#pragma once

#include <cstdint>
#include <span>

#include "image/CxFile.h"
#include "image/CxImage.h"

namespace tarnwick {

// A picture file handed in by the user or another program, BMP or PNG, told apart by its
// first bytes (not by its name), decoded into a 24-bit image by the matching checked
// decoder. On failure the image is empty and LastError() holds a one-line reason.
class PictureFile : public CxImage {
  public:
    // Reads the whole rest of the file and decodes it.
    bool Decode(CxFile* file);
    bool Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tarnwick
