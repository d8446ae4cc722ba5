/*
 * Chooses a decoder by the leading bytes, runs it on the whole input and moves its finished image
 * into this object.
 */
#include "image/PictureFile.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Expected.h"
#include "image/CxFileBytes.h"
#include "image/CxImageBMP.h"
#include "image/CxImagePNG.h"

namespace tarnwick {

namespace {

template <typename Decoder>
Expected<void> DecodeAs(std::span<const std::uint8_t> bytes, CxImage& image) {
    Decoder decoder;
    if (!decoder.Decode(bytes)) {
        return Fail(decoder.LastError());
    }
    // Reached only on success, so a failed decode leaves `image` as the caller released it.
    image = std::move(decoder);
    return {};
}

}  // namespace

bool PictureFile::Decode(CxFile* file) {
    Release();
    const Expected<std::vector<std::uint8_t>> bytes = ReadRestOfFile(file);
    if (!bytes) {
        return Fail(bytes.ErrorText());
    }
    return Decode(*bytes);
}

bool PictureFile::Decode(std::span<const std::uint8_t> bytes) {
    Release();
    // The size is tested first, so input shorter than two bytes is never indexed.
    const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (!bmp && !CxImagePNG::HasSignature(bytes)) {
        return Fail("not a BMP or PNG file");
    }
    const Expected<void> decoded =
        bmp ? DecodeAs<CxImageBMP>(bytes, *this) : DecodeAs<CxImagePNG>(bytes, *this);
    // The decoder no longer exists here, so its reason is recorded again on this object.
    return decoded || Fail(decoded.ErrorText());
}

}  // namespace tarnwick
