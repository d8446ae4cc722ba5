/*
 * Reduces a glyph picture to two colours, hashes its pixels and, the first time a hash turns up,
 * saves the picture and appends a line to a text log. Record drives the work: PixelCrc32 decides
 * whether to go on, and LogLine joins hash, number and signature. The hashes live in the object,
 * so a repeat is recognised only by the same object.
 */
#include "recognition/UnknownGlyphLog.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "image/CxImage.h"
#include "image/ImageSearch.h"
#include "recognition/TextRecog.h"

namespace tarnwick {

namespace {

constexpr std::uint32_t CrcPolynomial = 0xEDB88320u;
constexpr const char* FilePrefix = "new_lett_";

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) {
            // The lowest bit goes first, so the register shifts right and the polynomial is in its
            // mirrored form.
            value = (value & 1u) != 0 ? (value >> 1) ^ CrcPolynomial : value >> 1;
        }
        table[i] = value;
    }
    return table;
}

std::string LogLine(std::uint32_t hash, std::int32_t number, const std::string& signature) {
    char head[64];
    std::snprintf(head, sizeof head, "case 0x%x: return 'new lett %d' ; ", hash, number);
    return head + signature + "\n";
}

}  // namespace

std::uint32_t PixelCrc32(const PixelBuffer& picture) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* byte = picture.Row(y);
        for (std::int32_t i = 0; i < 4 * picture.width; ++i, ++byte) {
            crc = table[(crc ^ *byte) & 0xFFu] ^ (crc >> 8);
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string SignatureText(const std::vector<std::int32_t>& signature) {
    std::string text;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        text += ',';
        text += std::to_string(signature[i]);
    }
    return text;
}

bool UnknownGlyphLog::Record(const PixelBuffer& glyph, COLORREF text, COLORREF background,
                             std::int32_t tolerance) {
    PixelBuffer binary;
    IsolateColour(glyph, text, background, binary, tolerance);
    const std::uint32_t hash = PixelCrc32(binary);
    // The hash is entered before anything is written, so a glyph whose files could not be written
    // is not tried again.
    if (!seen.insert(hash).second) {
        return false;
    }
    ++count;

    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    CxImage image;
    if (image.CreateFromBitmap(binary)) {
        image.SaveFile(folder / (FilePrefix + std::to_string(count) + ".bmp"), CxImage::FormatBmp);
    }
    // Appending keeps the lines of earlier runs.
    std::ofstream log(logPath, std::ios::app | std::ios::binary);
    log << LogLine(hash, count, SignatureText(GlyphSignature(binary)));
    return true;
}

}  // namespace tarnwick
