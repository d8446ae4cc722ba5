#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/Colour.h"

namespace tarnwick::test {

// BMP files of every kind, written out by hand from the format's description rather than
// by any code under test.
struct BmpRecipe {
    std::uint32_t headerSize = 40;  // 12 (OS/2), 40, 52, 56, 108 or 124
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;              // negative: rows stored top-down
    std::vector<std::uint32_t> masks;     // red, green, blue (, alpha): in or after the header
    std::vector<COLORREF> palette;        // 3 bytes an entry with the OS/2 header, else 4
    bool paletteCountInHeader = true;     // else the count is left 0, meaning 1 << bits
    std::vector<std::uint8_t> pixelData;  // the rows (or the run-length data) as stored
};

inline std::vector<std::uint8_t> BmpFile(const BmpRecipe& recipe) {
    std::vector<std::uint8_t> file(14 + recipe.headerSize, 0);
    auto put = [&file](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    if (recipe.headerSize == 12) {
        put(18, static_cast<std::uint32_t>(recipe.width), 2);
        put(20, static_cast<std::uint32_t>(recipe.height), 2);
        put(22, 1, 2);
        put(24, recipe.bits, 2);
    } else {
        put(18, static_cast<std::uint32_t>(recipe.width), 4);
        put(22, static_cast<std::uint32_t>(recipe.height), 4);
        put(26, 1, 2);
        put(28, recipe.bits, 2);
        put(30, recipe.compression, 4);
        put(34, static_cast<std::uint32_t>(recipe.pixelData.size()), 4);
        if (recipe.paletteCountInHeader) {
            put(46, static_cast<std::uint32_t>(recipe.palette.size()), 4);
        }
    }
    put(14, recipe.headerSize, 4);
    // Masks live in the header from its 52-byte version on, else right after it.
    for (std::size_t i = 0; i < recipe.masks.size(); ++i) {
        if (14 + 40 + 4 * i >= file.size()) {
            file.resize(14 + 40 + 4 * (i + 1), 0);
        }
        put(14 + 40 + 4 * i, recipe.masks[i], 4);
    }
    for (const COLORREF colour : recipe.palette) {
        file.push_back(BlueOf(colour));
        file.push_back(GreenOf(colour));
        file.push_back(RedOf(colour));
        if (recipe.headerSize != 12) {
            file.push_back(0);
        }
    }
    put(10, static_cast<std::uint32_t>(file.size()), 4);
    file.insert(file.end(), recipe.pixelData.begin(), recipe.pixelData.end());
    put(0, 0x4D42, 2);
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    return file;
}

// Rows of `bits` per pixel as stored: `value(x, y)` for picture row y (0 the top), the
// leftmost pixel in the highest bits of a byte below 8 bits, little-endian from 8 on, rows
// padded to 4 bytes, bottom row first unless `topDown`.
template <typename Value>
std::vector<std::uint8_t> PackedRows(std::int32_t width, std::int32_t rows, std::uint32_t bits,
                                     bool topDown, Value value) {
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> data(stride * static_cast<std::size_t>(rows), 0);
    for (std::int32_t y = 0; y < rows; ++y) {
        std::uint8_t* row =
            data.data() + stride * static_cast<std::size_t>(topDown ? y : rows - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            if (bits < 8) {
                const std::uint32_t bit = static_cast<std::uint32_t>(x) * bits;
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
            } else {
                for (std::uint32_t i = 0; i < bits / 8; ++i) {
                    row[static_cast<std::size_t>(x) * (bits / 8) + i] =
                        static_cast<std::uint8_t>(v >> (8 * i));
                }
            }
        }
    }
    return data;
}

}  // namespace tarnwick::test
