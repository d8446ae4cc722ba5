#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "image/Colour.h"
#include "image/CxImage.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/sim/SimPictureContent.h"
#include "tests/support/Pictures.h"

namespace tarnwick::test {

// Synthetic stand-ins for the locator's bitmaps: distinct patterns that appear nowhere else
// on a white page, written as override files so that the locator loads them by id.
inline PixelBuffer AnchorMarkerPicture() {
    PixelBuffer picture = SolidPicture(11, 11, 0);
    for (std::int32_t y = 0; y < 11; ++y) {
        for (std::int32_t x = 0; x < 11; ++x) {
            PutPixel(picture, x, y, (x + y) % 2 ? MakeColour(220, 0, 0) : MakeColour(0, 160, 0));
        }
    }
    return picture;
}

inline PixelBuffer PlayAgainEdgePicture() {
    PixelBuffer picture = SolidPicture(7, 23, 0);
    for (std::int32_t y = 0; y < 23; ++y) {
        for (std::int32_t x = 0; x < 7; ++x) {
            PutPixel(picture, x, y, MakeColour(30, static_cast<std::uint8_t>(60 + 6 * y), 180));
        }
    }
    return picture;
}

inline PixelBuffer PlayAgainEdgeShadedPicture() {
    return SolidPicture(8, 23, MakeColour(120, 20, 140));
}

inline PixelBuffer BlankOutMarkerPicture() {
    PixelBuffer picture = SolidPicture(10, 7, MakeColour(250, 230, 0));
    for (std::int32_t x = 0; x < 10; x += 2) {
        PutPixel(picture, x, 3, MakeColour(0, 0, 250));
    }
    return picture;
}

inline void WriteTemplate(const std::filesystem::path& folder, std::uint16_t id,
                          const PixelBuffer& picture) {
    CxImage image;
    image.CreateFromBitmap(picture);
    image.SaveFile(folder / (std::to_string(id) + ".bmp"), CxImage::FormatBmp);
}

inline void WriteLocatorTemplates(const std::filesystem::path& folder) {
    WriteTemplate(folder, BitmapIds::AnchorMarker, AnchorMarkerPicture());
    WriteTemplate(folder, BitmapIds::PlayAgainEdge, PlayAgainEdgePicture());
    WriteTemplate(folder, BitmapIds::PlayAgainEdgeShaded, PlayAgainEdgeShadedPicture());
    WriteTemplate(folder, BitmapIds::BlankOutMarker, BlankOutMarkerPicture());
}

// Where the play-again button's parts go, relative to the top-left corner of its edge
// picture: the edge's centre is (3, 11), the dark label starts 35 to the right of it and
// the orange rim lies 12 to 28 below it.
struct PlayAgainParts {
    bool label = true;
    bool rim = true;
};

// Draws the play-again button with its edge's top-left at `at`; returns the edge's centre,
// which is where the locator reports the button.
inline Point AddPlayAgainButton(SimPictureContent& page, Point at, PlayAgainParts parts = {}) {
    page.AddPicture(PlayAgainEdgePicture(), at);
    const Point centre = {at.x + 3, at.y + 11};
    if (parts.label) {
        page.AddPicture(SolidPicture(30, 4, 0x212121), {centre.x + 50, centre.y - 2});
    }
    if (parts.rim) {
        page.AddPicture(SolidPicture(6, 3, MakeColour(255, 150, 0)),
                        {centre.x + 22, centre.y + 20});
    }
    return centre;
}

}  // namespace tarnwick::test
