/*
 * Builds images in memory and checks their headers, rows and saved files, down to single bytes.
 * The tests make an image with CreateImage or CreateFromBitmap, read or change its pixels, and
 * then look at the raw block behind them. Rows are stored from the bottom up, so y counts upwards
 * in a CxImage but downwards in a PixelBuffer. Saving puts a 14-byte file header in front of that
 * block, which gives the file sizes and offsets expected here.
 */
#include "image/CxImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "image/CxIOFile.h"
#include "image/CxImageBMP.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

using test::PatternBitmap;
using test::PatternColour;

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The top byte is widened to unsigned before its shift: as an int, a byte of 0x80 or more would be
// shifted into the sign bit. Nothing checks the range, so the caller must make sure that four
// bytes exist from `at` on.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

struct GeometryCase {
    std::int32_t width;
    std::int32_t height;
    std::uint32_t bitsAsked;
    std::uint32_t bits;
    std::size_t stride;
    std::size_t blockSize;
};

TEST(CxImageTest, CreateImageSizesTheBlockLikeADib) {
    // Rows are padded to four bytes: 7 pixels of 24 bits take 21 bytes and so a stride of 24,
    // while 33 pixels of 1 bit take 5 bytes and so a stride of 8. The block is the 40-byte header,
    // four bytes for each table colour, then stride times height.
    const GeometryCase cases[] = {
        {7, 23, 24, 24, 24, 40 + 24 * 23}, {10, 10, 24, 24, 32, 40 + 320},
        {10, 10, 32, 24, 32, 40 + 320},  // more than 8 bits is always 24
        {33, 2, 1, 1, 8, 40 + 2 * 4 + 16}, {3, 1, 3, 4, 4, 40 + 16 * 4 + 4},
        {5, 1, 5, 8, 8, 40 + 256 * 4 + 8},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bitsAsked);
        CxImage image;
        ASSERT_TRUE(image.CreateImage(c.width, c.height, c.bitsAsked));
        EXPECT_EQ(image.Bits(), c.bits);
        EXPECT_EQ(image.Stride(), c.stride);
        EXPECT_EQ(image.Block().size(), c.blockSize);
        EXPECT_EQ(image.HasColourTable(), c.bits <= 8);
        EXPECT_EQ(Le32(image.Block(), 20), c.stride * c.height);  // image size
        EXPECT_EQ(Le32(image.Block(), 24), 3780u);                // 96 dots per inch
        EXPECT_EQ(Le32(image.Block(), 32), c.bits <= 8 ? 1u << c.bits : 0u);
    }
}

TEST(CxImageTest, CreateImageRefusesBadSizesWithItsMessage) {
    CxImage image;
    ASSERT_TRUE(image.CreateImage(4, 4, 24));
    EXPECT_FALSE(image.CreateImage(0, 5, 24));
    // The failed call also drops the valid image made just before it.
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.LastError(), "CxImage::Create : width and height must be greater than zero");
    EXPECT_FALSE(image.CreateImage(-3, 5, 24));
    // At 24 bits this needs 30,000,000,000 bytes, more than 32 bits can hold, so a size computed
    // in 32 bits would wrap and could slip under the limit.
    EXPECT_FALSE(image.CreateImage(100000, 100000, 24));
    EXPECT_EQ(image.LastError(), "CXIMAGE_MAX_MEMORY exceeded");
}

TEST(CxImageTest, CreateFromBitmapMakesA24BitCopyWithTheBottomRowFirst) {
    const PixelBuffer bitmap = PatternBitmap(5, 3);
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(bitmap));
    EXPECT_EQ(image.Bits(), 24u);
    ASSERT_EQ(image.Width(), 5);
    ASSERT_EQ(image.Height(), 3);
    const std::uint8_t* bottomLeft = image.Rows();
    EXPECT_EQ(ColourFromBgr(bottomLeft), PatternColour(0, 2));
    // ReadPixel's y counts from the bottom: 2 is the top one of three rows, which is row 0 of the
    // pattern.
    const RgbQuad topRight = image.ReadPixel(4, 2);
    EXPECT_EQ(MakeColour(topRight.red, topRight.green, topRight.blue), PatternColour(4, 0));

    const PixelBuffer back = image.ToBitmap();
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.bytes, bitmap.bytes);
}

TEST(CxImageTest, ReadPixelOutsideGivesTheOutsideColourOrElseTheFirstPixel) {
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(PatternBitmap(4, 4)));
    const RgbQuad first = image.ReadPixel(0, 0);
    EXPECT_EQ(image.ReadPixel(-1, 2), first);
    EXPECT_EQ(image.ReadPixel(2, 4), first);
    const RgbQuad outside{1, 2, 3, 0};
    image.SetOutsideColour(outside);
    EXPECT_EQ(image.ReadPixel(4, 0), outside);
    EXPECT_EQ(image.ReadPixel(0, 0), first);
}

TEST(CxImageTest, IndexedPixelsTakeTheNearestTableColourTiesToTheLowerIndex) {
    CxImage image;
    ASSERT_TRUE(image.CreateImage(9, 2, 1));
    image.SetPaletteColour(0, {0, 0, 0, 0});
    image.SetPaletteColour(1, {200, 200, 200, 0});
    image.WritePixel(8, 1, {190, 180, 170, 0});  // the ninth pixel sits in the row's 2nd byte
    image.WritePixel(0, 1, {100, 100, 100, 0});  // equally far from both entries
    EXPECT_EQ(image.ReadPixel(8, 1), (RgbQuad{200, 200, 200, 0}));
    EXPECT_EQ(image.ReadPixel(0, 1), (RgbQuad{0, 0, 0, 0}));
    EXPECT_EQ(image.Rows()[image.Stride() + 1], 0x80);  // most significant bit first
    EXPECT_EQ(image.ReadPixel(7, 1), (RgbQuad{0, 0, 0, 0}));

    CxImage nibbles;
    ASSERT_TRUE(nibbles.CreateImage(3, 1, 4));
    nibbles.SetPaletteColour(9, {9, 9, 9, 0});
    nibbles.WritePixel(1, 0, {10, 10, 10, 0});
    // Two pixels share a byte, the left one in the high half, so index 9 at pixel 1 gives 0x09.
    EXPECT_EQ(nibbles.Rows()[0], 0x09);
    EXPECT_EQ(nibbles.ReadPixel(1, 0), (RgbQuad{9, 9, 9, 0}));
    const PixelBuffer bitmap = nibbles.ToBitmap();
    EXPECT_EQ(GetPixel(bitmap, 1, 0), MakeColour(9, 9, 9));
    EXPECT_EQ(GetPixel(bitmap, 2, 0), 0u);
}

TEST(CxImageTest, SavesA10By10ImageAsA374ByteBmp) {
    test::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "ten.bmp";
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(PatternBitmap(10, 10)));
    ASSERT_TRUE(image.SaveFile(path, CxImage::FormatBmp));

    const std::vector<std::uint8_t> file = ReadAll(path);
    // 14 bytes of file header, 40 of image header and 10 rows of 32 bytes make 374. Without a
    // colour table the pixels start at 14 + 40 = 54.
    ASSERT_EQ(file.size(), 374u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), 374u);
    EXPECT_EQ(Le32(file, 6), 0u);
    EXPECT_EQ(Le32(file, 10), 54u);
    EXPECT_TRUE(std::equal(image.Block().begin(), image.Block().end(), file.begin() + 14));
}

TEST(CxImageTest, IndexedImagesAreSavedWithTheirColourTable) {
    CxImage image;
    ASSERT_TRUE(image.CreateImage(2, 2, 8));
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    CxIOFile file(stream);
    CxImageBMP encoder(image);
    ASSERT_TRUE(encoder.Encode(&file));
    // The table takes 256 entries of four bytes even for a 2 x 2 image, whose two rows are padded
    // to 4 bytes each.
    EXPECT_EQ(file.Size(), 14 + 40 + 1024 + 8);
    ASSERT_TRUE(file.Seek(10, SEEK_SET));
    std::vector<std::uint8_t> offset(4);
    ASSERT_EQ(file.Read(offset.data(), 1, 4), 4u);
    EXPECT_EQ(Le32(offset, 0), 14u + 40 + 1024);
    std::fclose(stream);
}

TEST(CxImageTest, SavingFailsWithAClearMessage) {
    test::TempFolder folder;
    CxImage image;
    ASSERT_TRUE(image.CreateImage(2, 2, 24));
    EXPECT_FALSE(image.SaveFile(folder.Path() / "a.png", 2));
    EXPECT_EQ(image.LastError(), "Encode: Unknown format");
    // The format must be refused before the file is created, or a useless file would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a.png"));
    EXPECT_FALSE(image.SaveFile(folder.Path() / "missing" / "a.bmp", CxImage::FormatBmp));

    CxImageBMP empty;
    CxIOFile nowhere;
    // Here both the file and the image are absent, and the message names the file: it is checked
    // first.
    EXPECT_FALSE(empty.Encode(nullptr));
    EXPECT_EQ(empty.LastError(), "null file handler");
    EXPECT_FALSE(empty.Encode(&nowhere));
    EXPECT_EQ(empty.LastError(), "null image!!!");
}

}  // namespace
}  // namespace tarnwick
