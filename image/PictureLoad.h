#pragma once

#include <filesystem>

#include "base/Expected.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Decodes a picture file (any BMP variant or PNG, whatever its name says) into 32-bit pixel
// rows; a missing, unreadable or undecodable file is a one-line error naming it.
Expected<PixelBuffer> LoadPictureFile(const std::filesystem::path& path);

}  // namespace tarnwick
