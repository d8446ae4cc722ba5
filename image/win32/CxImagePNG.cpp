#include "image/CxImagePNG.h"

#include <algorithm>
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
    // The header is read here too, so that a short file and a picture beyond the bounds get
    // the same words as elsewhere, not the system decoder's error code.
    constexpr std::size_t HeaderEnd = 8 + 4 + 4 + 8;  // signature, length, type, size
    if (bytes.size() < HeaderEnd) {
        return Fail("PNG: file ends early");
    }
    if (std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        const auto bigEndian = [&bytes](std::size_t at) {
            return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                   std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        };
        if (const Expected<void> allowed = PictureSizeAllowed(bigEndian(16), bigEndian(20), "PNG");
            !allowed) {
            return Fail(allowed.ErrorText());
        }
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
    // The decoder's rows run top-down, ours bottom-up; alpha is dropped.
    const std::size_t rowBytes = std::size_t{picture.width} * 4;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = picture.pixels.data() + y * rowBytes;
        std::uint8_t* to = Rows() + std::size_t{picture.height - 1 - y} * Stride();
        for (std::uint32_t x = 0; x < picture.width; ++x, from += 4, to += 3) {
            std::memcpy(to, from, 3);
        }
    }
    return true;
}

}  // namespace tarnwick
