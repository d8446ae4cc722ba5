/*
 * Tests the BMP decoder on files held in memory and, in one round trip, on a stream. Well-formed
 * files are made from a known pattern, so ExpectPattern recomputes each colour instead of keeping
 * expected pictures. For refusals, a good file is spoiled, often through Put16 and Put32, and the
 * exact error text compared. The last test feeds in noise and damaged files, where both outcomes
 * pass if the image's state agrees with them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image/CxIOFile.h"
#include "image/CxImageBMP.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

using test::PatternBmpFile;
using test::PatternColour;

using Bytes = std::vector<std::uint8_t>;

// Overwrites four bytes, lowest first, the order BMP fields use: 40 becomes 28 00 00 00 in hex.
// Nothing checks bounds, so at + 4 must not exceed the file's size.
void Put32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void Put16(Bytes& file, std::size_t at, std::uint16_t value) {
    file[at] = static_cast<std::uint8_t>(value);
    file[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Every pixel of the decoded image, read top-down, against the pattern the file was made of.
void ExpectPattern(const CxImage& image, std::int32_t width, std::int32_t height) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. Comparing the sizes
    // first keeps the loops from reading pixels the image does not have.
    ASSERT_EQ(image.Width(), width);
    ASSERT_EQ(image.Height(), height);
    ASSERT_EQ(image.Bits(), 24u);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // ReadPixel counts rows from the bottom and the pattern from the top: with 3 rows, y =
            // 0 reads row 2.
            const RgbQuad pixel = image.ReadPixel(x, height - 1 - y);
            ASSERT_EQ(MakeColour(pixel.red, pixel.green, pixel.blue), PatternColour(x, y))
                << "at " << x << "," << y;
        }
    }
}

TEST(BmpDecodeTest, ReadsUncompressed24And32BitFilesInBothRowOrders) {
    struct Case {
        std::int32_t width;
        std::int32_t height;  // negative: rows stored top-down
        std::uint16_t bits;
    };
    // Five pixels of 24 bits take 15 bytes and are padded to 16, while 32-bit rows need no
    // padding. Each depth comes with both signs of height.
    for (const Case c : {Case{5, 3, 24}, Case{5, -3, 24}, Case{4, 2, 32}, Case{3, -7, 32}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        CxImageBMP image;
        ASSERT_TRUE(image.Decode(PatternBmpFile(c.width, c.height, c.bits))) << image.LastError();
        ExpectPattern(image, c.width, c.height < 0 ? -c.height : c.height);
    }
}

TEST(BmpDecodeTest, WhatTheEncoderWritesDecodesToTheSamePixels) {
    CxImage original;
    ASSERT_TRUE(original.CreateFromBitmap(test::PatternBitmap(7, 5)));  // rows padded by 3
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    CxIOFile file(stream);
    ASSERT_TRUE(CxImageBMP(original).Encode(&file));
    // Writing has moved the stream on from its start, and C requires a reposition or flush between
    // writing to a stream and reading from it.
    ASSERT_TRUE(file.Seek(0, SEEK_SET));

    CxImageBMP decoded;
    ASSERT_TRUE(decoded.Decode(&file)) << decoded.LastError();
    EXPECT_EQ(decoded.Block(), original.Block());
    std::fclose(stream);
}

TEST(BmpDecodeTest, TrailingBytesAfterTheRowsAreIgnored) {
    // The size field still gives the length before the extra bytes, so a file may be longer than
    // its header says. The reverse, even by one byte, is refused in the malformed cases.
    Bytes file = PatternBmpFile(2, 2, 24);
    file.resize(file.size() + 10, 0xEE);
    CxImageBMP image;
    EXPECT_TRUE(image.Decode(file)) << image.LastError();
}

// One way to break a good file: spoil edits a fresh copy in place, and error must equal LastError
// in full, so rewording a decoder message means changing it here too.
struct MalformedCase {
    std::string name;
    std::function<void(Bytes&)> spoil;
    std::string error;
};

TEST(BmpDecodeTest, MalformedFilesAreRefusedWithAClearError) {
    const std::uint32_t Huge = std::numeric_limits<std::int32_t>::max();
    const MalformedCase cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }, "BMP: file too short for its headers"},
        {"headers cut", [](Bytes& f) { f.resize(53); }, "BMP: file too short for its headers"},
        {"no signature", [](Bytes& f) { f[0] = 'P'; }, "BMP: not a BMP file (no \"BM\" signature)"},
        {"file size beyond the file", [](Bytes& f) { Put32(f, 2, f.size() + 1); },
         "BMP: file is shorter than its header says"},
        {"header of no known size", [](Bytes& f) { Put32(f, 14, 20); },
         "BMP: unsupported or truncated information header"},
        {"header beyond the file", [](Bytes& f) { Put32(f, 14, 0xFFFFFFF0); },
         "BMP: unsupported or truncated information header"},
        {"zero width", [](Bytes& f) { Put32(f, 18, 0); }, "BMP: invalid image size"},
        {"negative width", [](Bytes& f) { Put32(f, 18, 0xFFFFFFFF); }, "BMP: invalid image size"},
        {"zero height", [](Bytes& f) { Put32(f, 22, 0); }, "BMP: invalid image size"},
        {"most negative height", [](Bytes& f) { Put32(f, 22, 0x80000000); },
         "BMP: invalid image size"},
        {"two planes", [](Bytes& f) { Put16(f, 26, 2); }, "BMP: invalid number of planes"},
        {"8 bits without a colour table", [](Bytes& f) { Put16(f, 28, 8); },
         "BMP: colour table lies outside the file"},
        {"7 bits", [](Bytes& f) { Put16(f, 28, 7); },
         "BMP: unsupported format (7 bits per pixel, compression 0)"},
        {"24 bits run-length compressed", [](Bytes& f) { Put32(f, 30, 1); },
         "BMP: unsupported format (24 bits per pixel, compression 1)"},
        {"24 bits in bit fields", [](Bytes& f) { Put32(f, 30, 3); },
         "BMP: unsupported format (24 bits per pixel, compression 3)"},
        {"a JPEG inside", [](Bytes& f) { Put32(f, 30, 4); },
         "BMP: unsupported format (24 bits per pixel, compression 4)"},
        {"bit fields without their masks",
         [](Bytes& f) {
             Put16(f, 28, 32);
             Put32(f, 30, 3);
             // Headers of 54 bytes and three 4-byte masks need 66 bytes, so 60 cuts into the
             // second mask. The size field is then lowered to match, because a file shorter than
             // its header says is a different error.
             f.resize(60);
             Put32(f, 2, f.size());
         },
         "BMP: colour masks lie outside the file"},
        {"more pixels than the picture bounds",
         [](Bytes& f) {
             Put32(f, 18, 20000);
             Put32(f, 22, 2000);
         },
         "BMP: picture of 20000 x 2000 pixels is larger than the 33554432 pixels allowed"},
        {"rows cut short",
         [](Bytes& f) {
             f.pop_back();
             Put32(f, 2, f.size());
         },
         "BMP: pixel rows lie outside the file"},
        {"rows offset inside the headers", [](Bytes& f) { Put32(f, 10, 20); },
         "BMP: pixel rows lie outside the file"},
        {"rows offset beyond the file", [](Bytes& f) { Put32(f, 10, 0xFFFFFFFF); },
         "BMP: pixel rows lie outside the file"},
        {"size whose byte count overflows",
         [Huge](Bytes& f) {
             Put32(f, 18, Huge);
             Put32(f, 22, Huge);
         },
         "BMP: picture of 2147483647 x 2147483647 pixels is larger than the 33554432 pixels "
         "allowed"},
        {"height larger than the rows present", [](Bytes& f) { Put32(f, 22, 4); },
         "BMP: pixel rows lie outside the file"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Three 24-bit pixels are 9 bytes, padded to 12, so the unspoiled file holds 36 bytes of
        // rows; the case that claims a height of 4 asks for 48.
        Bytes file = PatternBmpFile(3, 3, 24);
        c.spoil(file);
        CxImageBMP image;
        ASSERT_TRUE(image.CreateImage(1, 1, 24));  // a failed decode must not leave this
        EXPECT_FALSE(image.Decode(file));
        EXPECT_EQ(image.LastError(), c.error);
        EXPECT_FALSE(image.IsValid());
    }
}

// The decoder must survive anything: random bytes, and valid files with random damage.
// Seeded and bounded, so that a failure repeats and the run stays short.
TEST(BmpDecodeTest, SurvivesRandomAndDamagedInput) {
    std::mt19937 random(20261212);
    auto below = [&random](std::size_t n) {
        // Uniform over 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest
        // size_t.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Uses a new image for each file, so an error message cannot be left over from an earlier
    // round.
    auto check = [](const Bytes& file) {
        CxImageBMP image;
        if (image.Decode(file)) {
            // What is accepted is consistent: the rows fit in the file that held them.
            EXPECT_LE(image.Stride() * static_cast<std::size_t>(image.Height()), file.size());
        } else {
            EXPECT_FALSE(image.LastError().empty());
        }
    };
    for (int round = 0; round < 2000; ++round) {
        Bytes noise(below(120));
        for (std::uint8_t& byte : noise) {
            byte = static_cast<std::uint8_t>(random());
        }
        if (noise.size() >= 2 && round % 2 == 0) {
            noise[0] = 'B';  // get past the signature check half of the time
            noise[1] = 'M';
        }
        check(noise);
    }
    const Bytes valid[] = {PatternBmpFile(5, 4, 24), PatternBmpFile(3, -6, 32)};
    for (int round = 0; round < 3000; ++round) {
        // The cycles of 2, 3 and 5 share no factor, so within 30 rounds each base file meets both
        // damage ranges, with and without the cut.
        Bytes file = valid[round % 2];
        const std::size_t damage = 1 + below(4);
        for (std::size_t i = 0; i < damage; ++i) {
            // Mostly the headers, where the sizes live.
            const std::size_t at = below(round % 3 == 0 ? file.size() : 54);
            file[at] = static_cast<std::uint8_t>(random());
        }
        if (round % 5 == 0) {
            // The + 1 makes the full length possible too: the file ends up anywhere from empty to
            // uncut, and its size field is not adjusted.
            file.resize(below(file.size() + 1));
        }
        check(file);
    }
}

}  // namespace
}  // namespace tarnwick
