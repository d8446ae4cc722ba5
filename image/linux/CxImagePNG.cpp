#include "image/CxImagePNG.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "image/PictureLimits.h"

namespace tarnwick {

namespace {

// One decoding with libpng. libpng reports errors by a long jump back to the function that
// armed it; those functions below hold only trivial locals, so nothing is skipped that
// would need destroying.
struct PngRead {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[160] = {};

    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::strncpy(read->message, message, sizeof read->message - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {
    // Warnings are about ancillary chunks we do not use.
}

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->bytes.size() - read->at < count) {
        png_error(png, "file ends early");
    }
    std::memcpy(out, read->bytes.data() + read->at, count);
    read->at += count;
}

// Reads the header and asks for 8-bit blue, green, red rows; false after an error.
bool ReadHeader(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png)) != 0) {
        return false;
    }
    png_read_info(read.png, read.info);
    png_set_palette_to_rgb(read.png);
    png_set_expand_gray_1_2_4_to_8(read.png);
    png_set_scale_16(read.png);
    png_set_gray_to_rgb(read.png);
    png_set_strip_alpha(read.png);
    png_set_bgr(read.png);
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    return true;
}

bool ReadRows(PngRead& read, png_bytepp rows) {
    if (setjmp(png_jmpbuf(read.png)) != 0) {
        return false;
    }
    png_read_image(read.png, rows);
    return true;
}

}  // namespace

bool CxImagePNG::Decode(std::span<const std::uint8_t> bytes) {
    Release();
    if (!HasSignature(bytes)) {
        return Fail("PNG: not a PNG file (no PNG signature)");
    }
    PngRead read;
    read.bytes = bytes;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    if (read.png == nullptr || (read.info = png_create_info_struct(read.png)) == nullptr) {
        return Fail("PNG: can't start the decoder");
    }
    png_set_read_fn(read.png, &read, ReadBytes);
    if (!ReadHeader(read)) {
        return Fail(std::string("PNG: ") + read.message);
    }
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    if (const Expected<void> allowed = PictureSizeAllowed(width, height, "PNG"); !allowed) {
        return Fail(allowed.ErrorText());
    }
    if (png_get_rowbytes(read.png, read.info) != std::size_t{width} * 3) {
        return Fail("PNG: unexpected row layout after conversion");
    }
    if (!CreateImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 24)) {
        return false;
    }
    // The file's rows run top-down, ours bottom-up.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = Rows() + std::size_t{height - 1 - y} * Stride();
    }
    if (!ReadRows(read, rows.data())) {
        Release();
        return Fail(std::string("PNG: ") + read.message);
    }
    return true;
}

}  // namespace tarnwick
