/*
 * Reads run-length data as two-byte codes, each a run or an escape, and draws the pixels through a
 * cursor that holds the write position. The decoder checks that the bytes it needs are there,
 * while the cursor checks that each pixel lies in the picture. Decoding ends at the end-of-bitmap
 * mark or as soon as the cursor has passed the last row.
 */
#include "image/BmpRle.h"

#include <algorithm>
#include <cassert>

namespace tarnwick {

namespace {

constexpr std::uint8_t Escape = 0;
constexpr std::uint8_t EndOfLine = 0;
constexpr std::uint8_t EndOfBitmap = 1;
constexpr std::uint8_t Delta = 2;

// Where the next pixel goes; writes outside the picture are dropped.
class RleCursor {
  public:
    RleCursor(const BmpRowFormat::Palette& palette, std::int32_t width, std::int32_t rows,
              std::uint8_t* bottomRow, std::size_t stride)
        : palette(palette), width(width), rows(rows), bottomRow(bottomRow), stride(stride) {}

    void Put(std::uint8_t index) {
        if (x < width && y < rows) {
            std::uint8_t* pixel =
                bottomRow + static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x);
            const RgbQuad colour = palette[index];
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
        }
        // Advances for a dropped pixel too, so the rest of an overlong row stays cut until
        // NextLine; nothing wraps into the next row.
        ++x;
    }
    void NextLine() {
        x = 0;
        ++y;
    }
    void Move(std::uint8_t right, std::uint8_t up) {
        x += right;
        y += up;
    }
    // Past the last row nothing more can be drawn.
    bool Done() const { return y >= rows; }

  private:
    // Held by reference, so the palette must outlive the cursor.
    const BmpRowFormat::Palette& palette;
    std::int32_t width;
    std::int32_t rows;
    std::uint8_t* bottomRow;
    std::size_t stride;
    // Wide enough that 255-pixel steps from any place never overflow.
    std::int64_t x = 0;
    std::int64_t y = 0;
};

}  // namespace

Expected<void> ExpandBmpRle(std::span<const std::uint8_t> data, std::uint32_t bits,
                            const BmpRowFormat::Palette& palette, std::int32_t width,
                            std::int32_t rows, std::uint8_t* bottomRow, std::size_t stride) {
    assert(bits == 4 || bits == 8);
    RleCursor cursor(palette, width, rows, bottomRow, stride);
    const bool four = bits == 4;
    std::size_t at = 0;
    // Once the last row is passed, the end-of-bitmap mark is no longer required.
    while (!cursor.Done()) {
        // `at` never exceeds data.size(), so this unsigned subtraction cannot wrap.
        if (data.size() - at < 2) {
            return Fail("BMP: run-length data ends before its end-of-bitmap mark");
        }
        const std::uint8_t count = data[at];
        const std::uint8_t value = data[at + 1];
        at += 2;
        if (count != Escape) {
            // A run: one index, or two 4-bit indices taking turns.
            for (std::uint32_t i = 0; i < count; ++i) {
                // With 4 bits, count 5 and value 0x1A draw 1, 10, 1, 10, 1.
                cursor.Put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        if (value == EndOfLine) {
            cursor.NextLine();
        } else if (value == EndOfBitmap) {
            return {};
        } else if (value == Delta) {
            if (data.size() - at < 2) {
                return Fail("BMP: run-length data ends inside a delta");
            }
            cursor.Move(data[at], data[at + 1]);
            at += 2;
        } else {
            // `value` pixels given one by one, padded to a whole number of 16-bit words.
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            // Here `value` is 3 to 255. Five 4-bit pixels take 3 bytes, padded to 4; seven take 4
            // and need no padding.
            const std::size_t padded = bytes + bytes % 2;
            if (data.size() - at < bytes) {
                return Fail("BMP: run-length data ends inside an absolute run");
            }
            for (std::uint32_t i = 0; i < value; ++i) {
                const std::uint8_t byte = data[at + (four ? i / 2 : i)];
                cursor.Put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            // The last run may lack its padding byte: the step stops at the end of the data, which
            // keeps `at` in range.
            at += std::min(padded, data.size() - at);
        }
    }
    return {};
}

}  // namespace tarnwick
