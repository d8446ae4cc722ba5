/*
 * Converts between BMP files and the in-memory image. Encoding puts a 14-byte file header before
 * the image block, which already has the file's layout. Decoding goes in stages: signature and
 * minimum length, then ReadInfoHeader, which condenses the header variants into one BmpLayout,
 * then the size limit, the palette and finally the rows. Run-length data is expanded straight into
 * the new image, other formats are converted row by row, and both end as 24 bits. Later stages
 * read at offsets the earlier ones have checked, so their order matters.
 */
#include "image/CxImageBMP.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "image/BmpRle.h"
#include "image/BmpRowFormat.h"
#include "image/CxFileBytes.h"
#include "image/LittleEndian.h"
#include "image/PictureLimits.h"

namespace tarnwick {

namespace {
constexpr std::uint16_t BmpSignature = 0x4D42;  // "BM"
// The old OS/2 header: 16-bit sizes, no compression, 3-byte colour table entries.
constexpr std::uint32_t CoreHeaderSize = 12;
// From this size on the header holds the colour masks itself.
constexpr std::uint32_t HeaderWithMasksSize = 52;

// Values of the compression field. The 12-byte header has no such field, so its layout keeps the
// default, Uncompressed.
constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t AlphaBitFields = 6;

// What the headers say about the pixels.
struct BmpLayout {
    std::int32_t width = 0;
    // Positive once the header is read; the sign of the stored height has moved into topDown.
    std::int32_t rows = 0;
    bool topDown = false;
    std::uint32_t bits = 0;
    std::uint32_t compression = Uncompressed;
    // Counted from the start of the file, like the other offsets here.
    std::uint64_t rowsOffset = 0;
    std::uint64_t headersEnd = 0;  // the file and information headers
    // Filled in for 16 and 32 bits a pixel only.
    BmpRowFormat::Masks masks;
    std::uint64_t paletteOffset = 0;
    std::uint32_t paletteEntrySize = 4;
    std::uint32_t paletteCount = 0;  // entries to read, at most 256
};

// Depth and compression must fit together: run-length 8 with 4 bits a pixel is refused, and so is
// a compression value not listed here.
bool Allowed(std::uint32_t bits, std::uint32_t compression) {
    switch (compression) {
        case Uncompressed:
            return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case Rle8:
            return bits == 8;
        case Rle4:
            return bits == 4;
        case BitFields:
        case AlphaBitFields:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

// Reads the headers after the checks on the file header: what they say, when it makes
// sense, otherwise why not.
Expected<BmpLayout> ReadInfoHeader(std::span<const std::uint8_t> bytes) {
    // Decode has made sure of 26 bytes, or of 54 when the size field is not 12, so the fixed
    // fields read below are present.
    const std::uint8_t* info = bytes.data() + CxImageBMP::FileHeaderSize;
    const std::uint32_t infoSize = GetLe32(info);
    const std::uint64_t length = bytes.size();
    // Sizes 13 to 39 match neither header family. The sum is formed in 64 bits so that a huge size
    // field cannot wrap round and pass.
    if ((infoSize != CoreHeaderSize && infoSize < CxImage::InfoHeaderSize) ||
        CxImageBMP::FileHeaderSize + std::uint64_t{infoSize} > length) {
        return Fail("BMP: unsupported or truncated information header");
    }
    BmpLayout layout;
    layout.headersEnd = CxImageBMP::FileHeaderSize + std::uint64_t{infoSize};
    std::uint32_t planes = 0;
    std::int64_t height = 0;
    std::uint32_t coloursUsed = 0;
    if (infoSize == CoreHeaderSize) {
        // These sizes are unsigned 16-bit values, so such a file cannot be top-down.
        layout.width = GetLe16(info + 4);
        height = GetLe16(info + 6);
        planes = GetLe16(info + 8);
        layout.bits = GetLe16(info + 10);
        layout.paletteEntrySize = 3;
    } else {
        // Later header versions (52 to 124 bytes) begin with the same 40-byte fields.
        layout.width = static_cast<std::int32_t>(GetLe32(info + 4));
        height = static_cast<std::int32_t>(GetLe32(info + 8));
        planes = GetLe16(info + 12);
        layout.bits = GetLe16(info + 14);
        layout.compression = GetLe32(info + 16);
        coloursUsed = GetLe32(info + 32);
    }
    // The lowest 32-bit height is excluded because its negation, 2147483648, would not fit in
    // rows.
    if (layout.width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) {
        return Fail("BMP: invalid image size");
    }
    if (planes != 1) {
        return Fail("BMP: invalid number of planes");
    }
    if (!Allowed(layout.bits, layout.compression)) {
        return Fail("BMP: unsupported format (" + std::to_string(layout.bits) +
                    " bits per pixel, compression " + std::to_string(layout.compression) + ")");
    }
    layout.topDown = height < 0;
    layout.rows = static_cast<std::int32_t>(layout.topDown ? -height : height);

    layout.paletteOffset = layout.headersEnd;
    if (layout.compression == BitFields || layout.compression == AlphaBitFields) {
        // Masks for red, green, blue (and alpha, unused here) right after the 40-byte
        // fields: inside the newer headers, after the plain one.
        const std::uint64_t masksEnd = CxImageBMP::FileHeaderSize + CxImage::InfoHeaderSize +
                                       (layout.compression == AlphaBitFields ? 16 : 12);
        if (masksEnd > length) {
            return Fail("BMP: colour masks lie outside the file");
        }
        // The masks take file offsets 54 to 65, so masksEnd is 66, or 70 with alpha, and the check
        // above covers all three reads.
        layout.masks = {GetLe32(info + 40), GetLe32(info + 44), GetLe32(info + 48)};
        if (infoSize < HeaderWithMasksSize) {
            layout.paletteOffset = masksEnd;
        }
    } else if (layout.bits == 16) {
        layout.masks = {0x7C00, 0x03E0, 0x001F};  // 5 bits a channel
    } else if (layout.bits == 32) {
        layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    if (layout.bits <= 8) {
        const std::uint32_t full = 1u << layout.bits;
        // Zero stands for a full table. A larger count is cut to what the depth can index: 300
        // colours at 8 bits become 256, which also bounds the writes in ReadPalette.
        layout.paletteCount = coloursUsed == 0 ? full : std::min(coloursUsed, full);
        if (layout.paletteOffset + std::uint64_t{layout.paletteCount} * layout.paletteEntrySize >
            length) {
            return Fail("BMP: colour table lies outside the file");
        }
    }
    layout.rowsOffset = GetLe32(bytes.data() + 10);
    // An offset equal to the length passes here; for uncompressed rows the later row count check
    // then refuses it, as no row fits.
    if (layout.rowsOffset < layout.headersEnd || layout.rowsOffset > length) {
        return Fail("BMP: pixel rows lie outside the file");
    }
    return layout;
}

BmpRowFormat::Palette ReadPalette(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
    // Starts out cleared, so entries the file does not supply keep that value. Above 8 bits
    // paletteCount is 0 and nothing is read.
    BmpRowFormat::Palette palette{};
    const std::uint8_t* entry = bytes.data() + layout.paletteOffset;
    for (std::uint32_t i = 0; i < layout.paletteCount; ++i, entry += layout.paletteEntrySize) {
        palette[i] = {entry[0], entry[1], entry[2], 0};
    }
    return palette;
}

}  // namespace

bool CxImageBMP::Encode(CxFile* file) {
    if (file == nullptr) {
        return Fail("null file handler");
    }
    if (!IsValid()) {
        return Fail("null image!!!");
    }
    const std::vector<std::uint8_t>& image = Block();
    // What precedes the rows is the header and colour table. An 8-bit image has 40 + 4 * 256 =
    // 1064 such bytes, so its rows start at 1078 in the file; at 24 bits they start at 54.
    const std::size_t rowsOffset = image.size() - Stride() * static_cast<std::size_t>(Height());
    std::array<std::uint8_t, FileHeaderSize> header{};
    PutLe16(header.data(), BmpSignature);
    PutLe32(header.data() + 2, static_cast<std::uint32_t>(FileHeaderSize + image.size()));
    // Two reserved 16-bit words stay zero.
    PutLe32(header.data() + 10, static_cast<std::uint32_t>(FileHeaderSize + rowsOffset));
    // Each part is written as one item, so the result is 1 or 0. The flush brings out errors that
    // buffering would hide until closing.
    if (file->Write(header.data(), header.size(), 1) != 1 ||
        file->Write(image.data(), image.size(), 1) != 1 || !file->Flush()) {
        return Fail("BMP: write failed");
    }
    return true;
}

bool CxImageBMP::Decode(CxFile* file) {
    Release();
    const Expected<std::vector<std::uint8_t>> bytes = ReadRestOfFile(file);
    if (!bytes) {
        // A missing file keeps the plain message that Encode also gives; other read errors get the
        // format's prefix.
        return Fail(file == nullptr ? bytes.ErrorText() : "BMP: " + bytes.ErrorText());
    }
    return Decode(*bytes);
}

bool CxImageBMP::Decode(std::span<const std::uint8_t> bytes) {
    Release();
    const std::uint64_t length = bytes.size();
    // 26 bytes cover the shortest header pair and make the size field at offset 14 readable for
    // the next length check.
    if (length < FileHeaderSize + CoreHeaderSize) {
        return Fail("BMP: file too short for its headers");
    }
    const std::uint8_t* data = bytes.data();
    if (GetLe16(data) != BmpSignature) {
        return Fail("BMP: not a BMP file (no \"BM\" signature)");
    }
    if (GetLe32(data + FileHeaderSize) != CoreHeaderSize &&
        length < FileHeaderSize + InfoHeaderSize) {
        return Fail("BMP: file too short for its headers");
    }
    // Only a stated size beyond the data is refused; extra bytes after the picture are accepted,
    // as is a stated size of 0.
    if (GetLe32(data + 2) > length) {
        return Fail("BMP: file is shorter than its header says");
    }
    const Expected<BmpLayout> header = ReadInfoHeader(bytes);
    if (!header) {
        return Fail(header.ErrorText());
    }
    const BmpLayout& layout = *header;
    // Must come before CreateImage, so that dimensions taken from the file are limited before they
    // decide an allocation.
    if (const Expected<void> allowed =
            PictureSizeAllowed(static_cast<std::uint32_t>(layout.width),
                               static_cast<std::uint32_t>(layout.rows), "BMP");
        !allowed) {
        return Fail(allowed.ErrorText());
    }
    const BmpRowFormat::Palette palette = ReadPalette(bytes, layout);

    if (layout.compression == Rle8 || layout.compression == Rle4) {
        if (layout.topDown) {
            return Fail("BMP: run-length encoded rows must be stored bottom-up");
        }
        if (!CreateImage(layout.width, layout.rows, 24)) {
            // CreateImage has already left its message.
            return false;
        }
        if (const Expected<void> expanded =
                ExpandBmpRle(bytes.subspan(layout.rowsOffset), layout.bits, palette, layout.width,
                             layout.rows, Rows(), Stride());
            !expanded) {
            // Drops the partly filled image, so that IsValid() is false after a failed decode.
            Release();
            return Fail(expanded.ErrorText());
        }
        return true;
    }

    // The row length in the file follows the file's depth, not the image's: 3 pixels at 16 bits
    // take 8 bytes there and 12 in the 24-bit image. Width is at least 1, so this is at least 4
    // and can be divided by.
    const std::uint64_t fileStride =
        (std::uint64_t{static_cast<std::uint32_t>(layout.width)} * layout.bits + 31) / 32 * 4;
    // Counts the complete rows present, padding included: 20 bytes at a stride of 8 hold 2.
    // Dividing avoids a product of two values from the file.
    if ((length - layout.rowsOffset) / fileStride < static_cast<std::uint64_t>(layout.rows)) {
        return Fail("BMP: pixel rows lie outside the file");
    }
    if (!CreateImage(layout.width, layout.rows, 24)) {
        return false;
    }
    const BmpRowFormat format = layout.bits <= 8 ? BmpRowFormat::Indexed(layout.bits, palette)
                                : layout.bits == 24
                                    ? BmpRowFormat::Bgr24()
                                    : BmpRowFormat::Masked(layout.bits, layout.masks);
    for (std::int32_t y = 0; y < layout.rows; ++y) {
        // Image rows run bottom-up, so a top-down file is read from its last row: with 3 rows, y =
        // 0 takes file row 2.
        const std::int32_t fileRow = layout.topDown ? layout.rows - 1 - y : y;
        format.Convert(data + layout.rowsOffset + fileStride * std::uint64_t(fileRow), layout.width,
                       Rows() + static_cast<std::size_t>(y) * Stride());
    }
    return true;
}

}  // namespace tarnwick
