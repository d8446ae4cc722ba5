/*
 * Creates, reads, changes and saves a picture kept in a single byte block of header, colour table
 * and rows. CreateImage sets the block and the size fields together, and the pixel methods compute
 * their addresses from those fields, so the two must stay in step. Indexed images go through the
 * colour table in both directions, while 24-bit pixels are read and written directly. PixelBuffer
 * rows run the other way up, so both conversions flip them. Saving hands a copy of the image to
 * the BMP encoder.
 */
#include "image/CxImage.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "base/Utf8Path.h"
#include "image/CxIOFile.h"
#include "image/CxImageBMP.h"
#include "image/LittleEndian.h"

namespace tarnwick {

namespace {
// Images larger than this (in pixels times bits per pixel over 256) are refused.
constexpr std::uint64_t MaxMemory = 256000000;
// 96 dots per inch, expressed in pixels per metre and rounded.
constexpr auto PixelsPerMetre = static_cast<std::uint32_t>(96 * 10000 / 254.0 + 0.5);

// Whatever exceeds 8 becomes 24, so the 32 that CreateFromBitmap asks for gives three bytes a
// pixel.
std::uint32_t NormalisedBits(std::uint32_t bits) {
    if (bits <= 1) {
        return 1;
    }
    if (bits <= 4) {
        return 4;
    }
    return bits <= 8 ? 8 : 24;
}
}  // namespace

bool CxImage::Fail(std::string message) {
    lastError = std::move(message);
    return false;
}

void CxImage::Release() {
    // An empty block is what IsValid tests. The outside colour is kept, so it also applies to the
    // next image.
    block.clear();
    width = height = 0;
    bits = colourCount = 0;
    stride = 0;
}

bool CxImage::CreateImage(std::int32_t newWidth, std::int32_t newHeight, std::uint32_t newBits) {
    // The old image goes first, so a refused size or failed allocation leaves no image rather than
    // the previous one.
    Release();
    if (newWidth <= 0 || newHeight <= 0) {
        return Fail("CxImage::Create : width and height must be greater than zero");
    }
    const std::uint32_t normalised = NormalisedBits(newBits);
    const std::uint64_t pixels =
        std::uint64_t{static_cast<std::uint32_t>(newWidth)} * static_cast<std::uint32_t>(newHeight);
    if (pixels * normalised / 256 > MaxMemory) {
        return Fail("CXIMAGE_MAX_MEMORY exceeded");
    }
    // Rows are rounded up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, hence 16 bytes.
    const std::uint64_t rowBytes =
        (std::uint64_t{static_cast<std::uint32_t>(newWidth)} * normalised + 31) / 32 * 4;
    // The table has an entry for every index the bit depth can express, so an index taken from a
    // pixel cannot lie beyond it. At 24 bits there is no table and the rows follow the header
    // directly.
    const std::uint32_t colours = normalised == 24 ? 0 : 1u << normalised;
    const std::uint64_t imageSize = rowBytes * static_cast<std::uint32_t>(newHeight);
    try {
        block.assign(InfoHeaderSize + 4 * std::size_t{colours} + imageSize, 0);
    } catch (const std::bad_alloc&) {
        return Fail("CxImage::Create can't allocate memory");
    }
    // Set only once the block exists, so that after a failure the fields still describe an empty
    // image.
    width = newWidth;
    height = newHeight;
    bits = normalised;
    stride = rowBytes;
    colourCount = colours;

    std::uint8_t* header = block.data();
    PutLe32(header + 0, InfoHeaderSize);
    PutLe32(header + 4, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, the order Rows() promises.
    PutLe32(header + 8, static_cast<std::uint32_t>(height));
    PutLe16(header + 12, 1);  // planes
    PutLe16(header + 14, static_cast<std::uint16_t>(bits));
    PutLe32(header + 16, 0);  // uncompressed
    // Below the memory limit the rows stay far under 4 GiB.
    PutLe32(header + 20, static_cast<std::uint32_t>(imageSize));
    PutLe32(header + 24, PixelsPerMetre);
    PutLe32(header + 28, PixelsPerMetre);
    PutLe32(header + 32, colourCount);
    PutLe32(header + 36, 0);  // all colours important
    return true;
}

bool CxImage::CreateFromBitmap(const PixelBuffer& bitmap) {
    if (!CreateImage(bitmap.width, bitmap.height, 32)) {
        return false;
    }
    // The bitmap's rows run top-down, ours bottom-up.
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* source = bitmap.Row(height - 1 - y);
        std::uint8_t* target = Rows() + static_cast<std::size_t>(y) * stride;
        // Source pixels take four bytes and ours three; the fourth is skipped. Padding at the end
        // of a row keeps the zeros from CreateImage.
        for (std::int32_t x = 0; x < width; ++x, source += 4, target += 3) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
        }
    }
    return true;
}

void CxImage::SetPaletteColour(std::uint32_t index, RgbQuad colour) {
    // An index beyond the table is ignored, so on a 24-bit image, where colourCount is 0, the call
    // does nothing.
    if (index < colourCount) {
        std::uint8_t* entry = block.data() + InfoHeaderSize + 4 * std::size_t{index};
        entry[0] = colour.blue;
        entry[1] = colour.green;
        entry[2] = colour.red;
        entry[3] = 0;
    }
}

// Does not check the index: callers pass one below colourCount, either from a loop over the table
// or from IndexAt, whose mask limits it.
RgbQuad CxImage::PaletteColour(std::uint32_t index) const {
    const std::uint8_t* entry = block.data() + InfoHeaderSize + 4 * std::size_t{index};
    return {entry[0], entry[1], entry[2], 0};
}

bool CxImage::IsInside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
}

std::uint32_t CxImage::IndexAt(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* row = Rows() + static_cast<std::size_t>(y) * stride;
    // With 4 bits a pixel, x = 3 gives bit offset 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
    // For x = 2 the shift is 4, the high half.
    const std::size_t bitOffset = static_cast<std::size_t>(x) * bits;
    const std::uint8_t byte = row[bitOffset / 8];
    // The leftmost pixel sits in the highest bits of its byte.
    const std::uint32_t shift = 8 - bits - static_cast<std::uint32_t>(bitOffset % 8);
    return (byte >> shift) & ((1u << bits) - 1);
}

void CxImage::SetIndexAt(std::int32_t x, std::int32_t y, std::uint32_t index) {
    std::uint8_t* row = Rows() + static_cast<std::size_t>(y) * stride;
    const std::size_t bitOffset = static_cast<std::size_t>(x) * bits;
    std::uint8_t& byte = row[bitOffset / 8];
    const std::uint32_t shift = 8 - bits - static_cast<std::uint32_t>(bitOffset % 8);
    // Covers this pixel's bits alone, so the neighbours sharing the byte survive the write.
    const std::uint32_t mask = ((1u << bits) - 1) << shift;
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((index << shift) & mask));
}

std::uint32_t CxImage::NearestPaletteIndex(RgbQuad colour) const {
    std::uint32_t best = 0;
    // The largest possible distance is 3 * 255 * 255 = 195075, so the first entry beats this start
    // value and the sums cannot overflow.
    std::int32_t bestDistance = std::numeric_limits<std::int32_t>::max();
    for (std::uint32_t index = 0; index < colourCount; ++index) {
        const RgbQuad entry = PaletteColour(index);
        const std::int32_t blue = entry.blue - colour.blue;
        const std::int32_t green = entry.green - colour.green;
        const std::int32_t red = entry.red - colour.red;
        const std::int32_t distance = blue * blue + green * green + red * red;
        if (distance < bestDistance) {  // strict: ties keep the lower index
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

RgbQuad CxImage::ReadPixel(std::int32_t x, std::int32_t y) const {
    if (!IsValid()) {
        return {};
    }
    if (!IsInside(x, y)) {
        if (outsideColour) {
            return *outsideColour;
        }
        // Without an outside colour the read falls back to the bottom left pixel, as y counts from
        // the bottom.
        x = y = 0;
    }
    if (HasColourTable()) {
        return PaletteColour(IndexAt(x, y));
    }
    const std::uint8_t* pixel = Rows() + static_cast<std::size_t>(y) * stride + 3 * std::size_t(x);
    return {pixel[0], pixel[1], pixel[2], 0};
}

void CxImage::WritePixel(std::int32_t x, std::int32_t y, RgbQuad colour) {
    if (!IsValid() || !IsInside(x, y)) {
        return;
    }
    if (HasColourTable()) {
        // The colour stored may differ from the one asked for: the table is searched but not
        // changed.
        SetIndexAt(x, y, NearestPaletteIndex(colour));
        return;
    }
    std::uint8_t* pixel = Rows() + static_cast<std::size_t>(y) * stride + 3 * std::size_t(x);
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
}

PixelBuffer CxImage::ToBitmap() const {
    PixelBuffer bitmap;
    if (!IsValid()) {
        return bitmap;
    }
    bitmap.Resize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* target = bitmap.Row(height - 1 - y);
        // Indexed pixels need a table lookup each, whereas 24-bit rows already hold blue, green
        // and red in the target's order and are copied as they are.
        if (HasColourTable()) {
            for (std::int32_t x = 0; x < width; ++x, target += 4) {
                const RgbQuad colour = ReadPixel(x, y);
                target[0] = colour.blue;
                target[1] = colour.green;
                target[2] = colour.red;
            }
            continue;
        }
        const std::uint8_t* source = Rows() + static_cast<std::size_t>(y) * stride;
        for (std::int32_t x = 0; x < width; ++x, source += 3, target += 4) {
            std::memcpy(target, source, 3);
        }
    }
    return bitmap;
}

bool CxImage::SaveFile(const std::filesystem::path& name, std::uint32_t type) {
    // Checked before opening so that an unknown format leaves no empty file behind.
    if (type != FormatBmp) {
        return Fail("Encode: Unknown format");
    }
    CxIOFile file;
    if (!file.Open(name, "wb")) {
        return Fail("can't open file for writing: " + Utf8FromPath(name));
    }
    CxImageBMP encoder(*this);
    if (!encoder.Encode(&file)) {
        // The encoder works on its own copy of the image, so its message has to be brought over to
        // this object.
        return Fail(encoder.LastError());
    }
    // Closed explicitly because the destructor would discard the result, and with it a failure to
    // write the last bytes.
    if (!file.Close()) {
        return Fail("can't finish writing: " + Utf8FromPath(name));
    }
    return true;
}

}  // namespace tarnwick
