#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/Colour.h"
#include "image/CxImage.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "platform/PixelBuffer.h"
#include "table/TableGeometry.h"
#include "tests/image/TestImages.h"
#include "tests/support/Pictures.h"

namespace tarnwick::test {

// Synthetic stand-ins for every template the board loads, written as override files, and
// a painter for game areas made of them. Each template is a small two-colour code that no
// other template and no shifted copy of itself can match.

inline constexpr COLORREF TableGreen = MakeColour(40, 120, 60);
inline constexpr COLORREF DarkTable = MakeColour(15, 15, 15);
inline constexpr COLORREF PlayableFace = MakeColour(251, 252, 254);
inline constexpr COLORREF GreyedFace = MakeColour(200, 200, 200);
inline constexpr COLORREF OutlineTop = MakeColour(28, 29, 32);
inline constexpr COLORREF OutlineLeft = MakeColour(8, 7, 7);
inline constexpr COLORREF StarMarker = MakeColour(251, 237, 8);
inline constexpr COLORREF Black = MakeColour(0, 0, 0);
inline constexpr COLORREF White = MakeColour(255, 255, 255);
inline constexpr COLORREF DigitInk = MakeColour(0, 255, 0);
inline constexpr COLORREF DigitGround = MakeColour(0, 60, 0);
inline constexpr std::int32_t DrawnCardWidth = 38;
inline constexpr std::int32_t DrawnCardHeight = 52;

// A code picture: row 0 marks the left column (so that no shifted copy matches), the
// other rows hold the bits of `code`.
inline PixelBuffer CodePicture(std::uint32_t code, std::int32_t width, std::int32_t height,
                               COLORREF ink, COLORREF ground) {
    PixelBuffer picture = SolidPicture(width, height, ground);
    PutPixel(picture, 0, 0, ink);
    for (std::int32_t bit = 0; bit < width * (height - 1); ++bit) {
        if ((code >> bit) & 1u) {
            PutPixel(picture, bit % width, 1 + bit / width, ink);
        }
    }
    return picture;
}

// Card glyphs: 8 x 3, black on white.
inline PixelBuffer GlyphPicture(std::uint16_t id) {
    std::uint32_t code = 0;
    switch (id) {
        case BitmapIds::RedEightSecond:
            code = 40;
            break;
        case BitmapIds::RedTwoSecond:
            code = 41;
            break;
        case BitmapIds::RedFourSecond:
            code = 42;
            break;
        default:
            code = id - BitmapIds::RedGlyphBase + 1u;
    }
    return CodePicture(code, 8, 3, Black, White);
}

inline std::uint16_t BlackGlyphId(std::int32_t value) {
    return static_cast<std::uint16_t>(value == 14 ? BitmapIds::TopCardGlyph
                                                  : BitmapIds::BlackGlyphBase + value);
}
inline std::uint16_t RedGlyphId(std::int32_t value) {
    return static_cast<std::uint16_t>(BitmapIds::RedGlyphBase + value);
}

// Digits: 4 x 4, green on dark green; the second set and the minus sign have codes of
// their own.
inline PixelBuffer DigitPicture(std::uint16_t id) {
    std::uint32_t code = 21;  // the minus sign
    if (id >= BitmapIds::DigitBase && id < BitmapIds::DigitBase + 10) {
        code = id - BitmapIds::DigitBase + 1u;
    } else if (id >= BitmapIds::DigitSecondBase && id < BitmapIds::DigitSecondBase + 10) {
        code = id - BitmapIds::DigitSecondBase + 11u;
    }
    return CodePicture(code, 4, 4, DigitInk, DigitGround);
}

struct SignatureSpot {
    std::uint16_t id;
    std::int32_t x;
    std::int32_t y;
    COLORREF colour;
};

// Screen signatures: 3 x 2 blocks of one colour each, at their places.
inline const std::vector<SignatureSpot>& SignatureSpots() {
    static const std::vector<SignatureSpot> spots = {
        {BitmapIds::AlternateLayoutSign, 345, 81, MakeColour(200, 40, 40)},
        {BitmapIds::UndoButtonSign, 473, 338, MakeColour(40, 40, 200)},
        {BitmapIds::StockButtonSign, 252, 330, MakeColour(200, 200, 40)},
        {BitmapIds::StockButtonSignAlt, 285, 307, MakeColour(200, 120, 40)},
        {BitmapIds::SplashSign, 21, 15, MakeColour(120, 40, 200)},
        {BitmapIds::InterludeSign, 226, 205, MakeColour(40, 200, 200)},
        {BitmapIds::InterludeSign2, 202, 106, MakeColour(90, 200, 90)},
        {BitmapIds::InterludeSign3, 256, 185, MakeColour(200, 90, 160)},
        {BitmapIds::LoadingSign, 312, 168, MakeColour(160, 160, 90)},
        {BitmapIds::OkDialogSign, 295, 294, MakeColour(90, 160, 220)},
        {BitmapIds::ScoreScreenSign, 233, 322, MakeColour(220, 160, 90)},
        {BitmapIds::BoardSign, 99, 44, MakeColour(150, 30, 110)},
    };
    return spots;
}

inline void WriteBitmap(const std::filesystem::path& folder, std::uint16_t id,
                        const PixelBuffer& picture) {
    CxImage image;
    image.CreateFromBitmap(picture);
    image.SaveFile(folder / (std::to_string(id) + ".bmp"), CxImage::FormatBmp);
}

// An unreadable override file: the resource counts as missing, whatever is embedded.
inline void WriteMissing(const std::filesystem::path& folder, std::uint16_t id) {
    std::ofstream(folder / (std::to_string(id) + ".bmp"));
}

// Writes every template the board and the play-again check load into `folder`.
inline void WriteReaderTemplates(const std::filesystem::path& folder) {
    for (std::uint16_t id = BitmapIds::RedGlyphBase; id <= BitmapIds::BlackGlyphBase + 13; ++id) {
        WriteBitmap(folder, id, GlyphPicture(id));
    }
    for (std::uint16_t id :
         {BitmapIds::RedEightSecond, BitmapIds::RedTwoSecond, BitmapIds::RedFourSecond}) {
        WriteBitmap(folder, id, GlyphPicture(id));
    }
    for (const SignatureSpot& spot : SignatureSpots()) {
        WriteBitmap(folder, spot.id, SolidPicture(3, 2, spot.colour));
    }
    for (std::uint16_t digit = 0; digit < 10; ++digit) {
        WriteBitmap(folder, BitmapIds::DigitBase + digit,
                    DigitPicture(BitmapIds::DigitBase + digit));
        WriteBitmap(folder, BitmapIds::DigitSecondBase + digit,
                    DigitPicture(BitmapIds::DigitSecondBase + digit));
    }
    WriteBitmap(folder, BitmapIds::MinusSign, DigitPicture(BitmapIds::MinusSign));
    WriteBitmap(folder, BitmapIds::OkPicture, SolidPicture(36, 31, White));
    for (std::uint16_t id : {BitmapIds::AnchorMarker, BitmapIds::PlayAgainEdge,
                             BitmapIds::PlayAgainEdgeShaded, BitmapIds::BlankOutMarker}) {
        WriteMissing(folder, id);
    }
}

inline void PaintPicture(PixelBuffer& area, const PixelBuffer& picture, std::int32_t x,
                         std::int32_t y) {
    for (std::int32_t row = 0; row < picture.height; ++row) {
        for (std::int32_t column = 0; column < picture.width; ++column) {
            PutPixel(area, x + column, y + row, GetPixel(picture, column, row));
        }
    }
}

inline void FillRect(PixelBuffer& area, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, COLORREF colour) {
    PaintPicture(area, SolidPicture(width, height, colour), x, y);
}

// A card with its outline corner at (x, y) and glyph `glyphId` in the corner.
inline void PaintCard(PixelBuffer& area, std::int32_t x, std::int32_t y, std::uint16_t glyphId,
                      COLORREF face = PlayableFace) {
    FillRect(area, x, y, DrawnCardWidth, DrawnCardHeight, face);
    FillRect(area, x, y, DrawnCardWidth, 1, OutlineTop);
    FillRect(area, x, y, 1, DrawnCardHeight, OutlineLeft);
    PaintPicture(area, GlyphPicture(glyphId), x + 4, y + 3);
}

inline void PaintSignature(PixelBuffer& area, std::uint16_t id) {
    for (const SignatureSpot& spot : SignatureSpots()) {
        if (spot.id == id) {
            FillRect(area, spot.x, spot.y, 3, 2, spot.colour);
        }
    }
}

// The game area of a playing board without cards: green, with the dark table right of
// the waste where the reader looks for motion, and the board's signature.
inline PixelBuffer EmptyBoard() {
    PixelBuffer area =
        SolidPicture(TableGeometry::GameAreaWidth, TableGeometry::GameAreaHeight, TableGreen);
    FillRect(area, 352, 300, 14, 12, DarkTable);
    PaintSignature(area, BitmapIds::BoardSign);
    return area;
}

inline CExtBitmap ToImage(const PixelBuffer& area) {
    CExtBitmap image;
    image.Attach(area);
    return image;
}

}  // namespace tarnwick::test
