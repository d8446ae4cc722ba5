#include "image/CxImagePNG.h"

#include <cstring>

#include "base/Expected.h"
#include "image/PictureLimits.h"
#include "platform/win32/WicPngDecoder.h"

namespace tarnwick {

bool CxImagePNG::Decode(std::span<const std::uint8_t> bytes) {
    Release();
    if (!HasSignature(bytes)) {
        return Fail("PNG: not a PNG file (no PNG signature)");
    }
    const auto allowSize = [](std::uint32_t width, std::uint32_t height) {
        return PictureSizeAllowed(width, height, "PNG");
    };
    Expected<DecodedRows> decoded = DecodePngWithWic(bytes, allowSize);
    if (!decoded) {
        return Fail(decoded.ErrorText());
    }
    const DecodedRows& picture = *decoded;
    if (!CreateImage(static_cast<std::int32_t>(picture.width),
                     static_cast<std::int32_t>(picture.height), 24)) {
        return false;
    }
    // The decoder's rows run top-down, ours bottom-up.
    const std::size_t rowBytes = std::size_t{picture.width} * 3;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        std::memcpy(Rows() + std::size_t{picture.height - 1 - y} * Stride(),
                    picture.pixels.data() + y * rowBytes, rowBytes);
    }
    return true;
}

}  // namespace tarnwick
