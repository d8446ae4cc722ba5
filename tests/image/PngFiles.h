#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PixelBuffer.h"

namespace tarnwick::test {

// PNG files written out by hand from the format's description (zlib only compresses), so
// that the decoder under test never reads its own output.
struct PngRecipe {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 8;
    std::uint8_t colourType = 2;        // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    bool interlaced = false;            // Adam7
    std::vector<std::uint8_t> palette;  // RGB triples, for colour type 3
    std::vector<std::uint8_t> gamma;    // a gAMA chunk's 4 bytes, when not empty
};

inline std::uint32_t PngChannels(std::uint8_t colourType) {
    switch (colourType) {
        case 0:
        case 3:
            return 1;
        case 4:
            return 2;
        case 2:
            return 3;
        default:
            return 4;
    }
}

inline void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void PngChunk(std::vector<std::uint8_t>& out, const char* type,
                     const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, static_cast<std::uint32_t>(
                     crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// `sample(x, y, channel)` gives each stored sample (of bitDepth bits) of the picture.
template <typename Sample>
std::vector<std::uint8_t> PngFile(const PngRecipe& recipe, Sample sample) {
    const std::uint32_t channels = PngChannels(recipe.colourType);
    // Each pass of Adam7 (or the one pass of a plain file) is a small picture of its own,
    // its rows each led by filter type 0.
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    const std::vector<Pass> passes =
        recipe.interlaced
            ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
            : std::vector<Pass>{{0, 0, 1, 1}};
    std::vector<std::uint8_t> raw;
    for (const Pass& pass : passes) {
        for (std::uint32_t y = pass.y0; y < recipe.height; y += pass.dy) {
            if (pass.x0 >= recipe.width) {
                break;
            }
            raw.push_back(0);
            std::uint32_t bits = 0;
            std::uint32_t pending = 0;
            for (std::uint32_t x = pass.x0; x < recipe.width; x += pass.dx) {
                for (std::uint32_t c = 0; c < channels; ++c) {
                    const std::uint32_t value = sample(x, y, c);
                    if (recipe.bitDepth == 16) {
                        raw.push_back(static_cast<std::uint8_t>(value >> 8));
                        raw.push_back(static_cast<std::uint8_t>(value));
                        continue;
                    }
                    pending = (pending << recipe.bitDepth) | value;
                    bits += recipe.bitDepth;
                    if (bits == 8) {
                        raw.push_back(static_cast<std::uint8_t>(pending));
                        bits = pending = 0;
                    }
                }
            }
            if (bits != 0) {
                raw.push_back(static_cast<std::uint8_t>(pending << (8 - bits)));
            }
        }
    }
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBe32(header, recipe.width);
    PutBe32(header, recipe.height);
    header.insert(header.end(),
                  {recipe.bitDepth, recipe.colourType, 0, 0, std::uint8_t{recipe.interlaced}});
    PngChunk(file, "IHDR", header);
    if (!recipe.gamma.empty()) {
        PngChunk(file, "gAMA", recipe.gamma);
    }
    if (!recipe.palette.empty()) {
        PngChunk(file, "PLTE", recipe.palette);
    }
    PngChunk(file, "IDAT", packed);
    PngChunk(file, "IEND", {});
    return file;
}

// An 8-bit RGB PNG of a picture.
inline std::vector<std::uint8_t> PngOfPicture(const PixelBuffer& picture) {
    PngRecipe recipe;
    recipe.width = static_cast<std::uint32_t>(picture.width);
    recipe.height = static_cast<std::uint32_t>(picture.height);
    return PngFile(recipe, [&picture](std::uint32_t x, std::uint32_t y, std::uint32_t channel) {
        // The picture's bytes run blue, green, red; the file's red, green, blue.
        return std::uint32_t{picture.Row(static_cast<std::int32_t>(y))[4 * x + 2 - channel]};
    });
}

}  // namespace tarnwick::test
