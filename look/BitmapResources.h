#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/PixelBuffer.h"

namespace tarnwick {

// The program's bitmap resources, addressed by numeric id. A folder can override them:
// when it holds <id>.bmp or <id>.png (any BMP variant or PNG, whatever the name says), that
// file is used instead of the embedded one, so that templates captured from the real game
// can be dropped in without a rebuild. An empty path (the default) means no override folder.
void SetBitmapOverrideFolder(const std::filesystem::path& folder);

// Bitmap resource `id` as 32-bit pixels; empty when there is no such resource or its file
// is not a readable picture.
PixelBuffer LoadBitmapResource(std::uint16_t id);

}  // namespace tarnwick
