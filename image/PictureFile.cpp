#include "image/PictureFile.h"

#include <string>
#include <utility>
#include <vector>

#include "image/CxFileBytes.h"
#include "image/CxImageBMP.h"
#include "image/CxImagePNG.h"

namespace tarnwick {

namespace {

template <typename Decoder>
bool DecodeAs(std::span<const std::uint8_t> bytes, CxImage& image, std::string& error) {
    Decoder decoder;
    if (!decoder.Decode(bytes)) {
        error = decoder.LastError();
        return false;
    }
    image = std::move(decoder);
    return true;
}

}  // namespace

bool PictureFile::Decode(CxFile* file) {
    Release();
    std::vector<std::uint8_t> bytes;
    if (const std::string error = ReadRestOfFile(file, bytes); !error.empty()) {
        return Fail(error);
    }
    return Decode(bytes);
}

bool PictureFile::Decode(std::span<const std::uint8_t> bytes) {
    Release();
    std::string error;
    const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (!bmp && !CxImagePNG::HasSignature(bytes)) {
        return Fail("not a BMP or PNG file");
    }
    const bool decoded =
        bmp ? DecodeAs<CxImageBMP>(bytes, *this, error) : DecodeAs<CxImagePNG>(bytes, *this, error);
    return decoded || Fail(error);
}

}  // namespace tarnwick
