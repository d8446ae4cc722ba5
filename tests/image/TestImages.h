#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "image/Colour.h"
#include "platform/PixelBuffer.h"
#include "tests/support/Pictures.h"

namespace tarnwick::test {

// A colour that differs at every pixel of a picture up to 4096 x 4096, so that a copy from
// the wrong place shows.
inline COLORREF PatternColour(std::int32_t x, std::int32_t y) {
    return MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                      static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)));
}

// A picture of PatternColour with (x0, y0) at its top-left.
inline PixelBuffer PatternBitmap(std::int32_t width, std::int32_t height, std::int32_t x0 = 0,
                                 std::int32_t y0 = 0) {
    PixelBuffer bitmap;
    bitmap.Resize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            PutPixel(bitmap, x, y, PatternColour(x0 + x, y0 + y));
        }
    }
    return bitmap;
}

// The bytes of an uncompressed BMP file of PatternColour, written by hand rather than by the
// encoder under test. A negative height stores the rows top-down.
inline std::vector<std::uint8_t> PatternBmpFile(std::int32_t width, std::int32_t height,
                                                std::uint16_t bits) {
    const std::int32_t rows = height < 0 ? -height : height;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t offset = 14 + 40;
    std::vector<std::uint8_t> file(offset + stride * static_cast<std::size_t>(rows), 0);
    auto put = [&file](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    put(0, 0x4D42, 2);
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, bits, 2);
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::int32_t fileRow = height < 0 ? y : rows - 1 - y;
        std::uint8_t* pixel = file.data() + offset + stride * static_cast<std::size_t>(fileRow);
        for (std::int32_t x = 0; x < width; ++x, pixel += bits / 8) {
            const COLORREF colour = PatternColour(x, y);
            pixel[0] = BlueOf(colour);
            pixel[1] = GreenOf(colour);
            pixel[2] = RedOf(colour);
            if (bits == 32) {
                pixel[3] = 0xAA;  // the unused byte, which must not leak into colours
            }
        }
    }
    return file;
}

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("tarnwick-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};

}  // namespace tarnwick::test
