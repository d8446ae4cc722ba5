/*
 * Converts between an image in memory and a BMP file. Writing puts a 14-byte file header in front
 * of the image's own block, which goes out unchanged. Reading a file loads everything from the
 * current position and hands it to the overload for bytes, which checks the headers, then the
 * extent of the pixel rows, and only then creates a 24-bit image to fill.
 */
#include "capture/CxImageBMP.h"

#include <array>
#include <limits>
#include <new>
#include <vector>

#include "capture/LittleEndian.h"

namespace tarnwick {

namespace {
constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
constexpr std::uint32_t kUncompressed = 0;
}  // namespace

bool CxImageBMP::Encode(CxFile* file) {
    if (file == nullptr) {
        return Fail("null file handler");
    }
    if (!IsValid()) {
        return Fail("null image!!!");
    }
    const std::vector<std::uint8_t>& image = Block();
    // What precedes the rows in the block is header data, so their offset is counted back from the
    // block's end. A 64-byte block with two rows of 12 bytes gives 40; the file header then states
    // a size of 78 and rows at byte 54.
    const std::size_t rowsOffset = image.size() - Stride() * static_cast<std::size_t>(Height());
    std::array<std::uint8_t, kFileHeaderSize> header{};
    PutLe16(header.data(), kSignature);
    PutLe32(header.data() + 2, static_cast<std::uint32_t>(kFileHeaderSize + image.size()));
    // Two reserved 16-bit words stay zero.
    PutLe32(header.data() + 10, static_cast<std::uint32_t>(kFileHeaderSize + rowsOffset));
    if (file->Write(header.data(), header.size(), 1) != 1 ||
        file->Write(image.data(), image.size(), 1) != 1 || !file->Flush()) {
        return Fail("BMP: write failed");
    }
    return true;
}

bool CxImageBMP::Decode(CxFile* file) {
    // The old image goes first, so a failed read can't leave it looking like the new one.
    Release();
    if (file == nullptr) {
        return Fail("null file handler");
    }
    const std::int64_t size = file->Size();
    const std::int64_t position = file->Tell();
    if (size < 0 || position < 0 || position > size) {
        return Fail("BMP: can't tell the file's size");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size - position));
    } catch (const std::bad_alloc&) {
        return Fail("BMP: file too large to read");
    }
    if (file->Read(bytes.data(), 1, bytes.size()) != bytes.size()) {
        return Fail("BMP: can't read the whole file");
    }
    return Decode(bytes);
}

bool CxImageBMP::Decode(std::span<const std::uint8_t> bytes) {
    Release();
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
        return Fail("BMP: file too short for its headers");
    }
    const std::uint8_t* data = bytes.data();
    if (GetLe16(data) != kSignature) {
        return Fail("BMP: not a BMP file (no \"BM\" signature)");
    }
    const std::uint64_t length = bytes.size();
    // Only a declared size beyond the real one is refused; extra bytes after the declared end are
    // let through.
    if (GetLe32(data + 2) > length) {
        return Fail("BMP: file is shorter than its header says");
    }
    const std::uint32_t rowsOffset = GetLe32(data + 10);

    const std::uint8_t* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = GetLe32(info);
    // Later header versions (52 to 124 bytes) begin with the same 40-byte fields.
    if (infoSize < kInfoHeaderSize || kFileHeaderSize + std::uint64_t{infoSize} > length) {
        return Fail("BMP: unsupported or truncated information header");
    }
    const auto fileWidth = static_cast<std::int32_t>(GetLe32(info + 4));
    const auto fileHeight = static_cast<std::int32_t>(GetLe32(info + 8));
    const std::uint16_t planes = GetLe16(info + 12);
    const std::uint16_t fileBits = GetLe16(info + 14);
    const std::uint32_t compression = GetLe32(info + 16);

    // The smallest 32-bit height has no positive counterpart, so it must be refused before the
    // negation below.
    if (fileWidth <= 0 || fileHeight == 0 ||
        fileHeight == std::numeric_limits<std::int32_t>::min()) {
        return Fail("BMP: invalid image size");
    }
    if (planes != 1) {
        return Fail("BMP: invalid number of planes");
    }
    if (fileBits != 24 && fileBits != 32) {
        return Fail("BMP: only 24- and 32-bit images are supported");
    }
    if (compression != kUncompressed) {
        return Fail("BMP: compressed images are not supported");
    }
    const bool topDown = fileHeight < 0;
    const std::int32_t rows = topDown ? -fileHeight : fileHeight;
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    const std::uint64_t fileStride =
        (std::uint64_t{static_cast<std::uint32_t>(fileWidth)} * fileBits + 31) / 32 * 4;
    // The order matters: rowsOffset must be known to lie within the file before it is subtracted.
    // Dividing by the stride, at least 4 here, avoids multiplying stride by rows.
    if (rowsOffset < kFileHeaderSize + std::uint64_t{infoSize} || rowsOffset > length ||
        (length - rowsOffset) / fileStride < static_cast<std::uint64_t>(rows)) {
        return Fail("BMP: pixel rows lie outside the file");
    }
    if (!CreateImage(fileWidth, rows, 24)) {
        return false;
    }
    const std::size_t bytesPerPixel = fileBits / 8;
    for (std::int32_t y = 0; y < rows; ++y) {
        // The image keeps its bottom row first, so a top-down file is read in reverse: of 4 rows,
        // y = 0 takes file row 3.
        const std::int32_t fileRow = topDown ? rows - 1 - y : y;
        const std::uint8_t* source = data + rowsOffset + fileStride * std::uint64_t(fileRow);
        std::uint8_t* target = Rows() + static_cast<std::size_t>(y) * Stride();
        for (std::int32_t x = 0; x < fileWidth; ++x, source += bytesPerPixel, target += 3) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
        }
    }
    return true;
}

}  // namespace tarnwick
