#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Expected.h"
#include "game/CardsData.h"
#include "game/GameJson.h"
#include "game/ScreenKind.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// A screenshot of the game and what a reading of it must give: the JSON that `tarnwick-cli
// read` prints, with "area": [X, Y] added when the shot is larger than the game area (a
// window or the screen) and the game area's top-left lies at (X, Y) in it.
struct LabelledShot {
    std::filesystem::path shotPath;
    std::filesystem::path labelPath;
    PixelBuffer shot;
    Json reading;  // the label without "area": what the reading must equal
    Point area;
    bool aroundShown = false;  // the shot holds more than the game area
    ScreenKind screen = ScreenKind::None;
    bool alternateLayout = false;
    bool undoVisible = false;
    std::int32_t score = 0;  // the last score the reading counted
    std::optional<CardsData> position;

    // The shot's file name, for messages.
    std::string Name() const;
    // The game area's picture, 570 x 380.
    PixelBuffer GameAreaPicture() const;
    // The anchor point in the shot (meaningful when aroundShown).
    Point Anchor() const;
};

// A shot in memory with its label; `shotPath` and `labelPath` name it in messages. A label not
// in the form `read` prints, or a game area outside the shot, is a one-line error.
Expected<LabelledShot> LabelShot(PixelBuffer shot, const Json& label,
                                 const std::filesystem::path& shotPath,
                                 const std::filesystem::path& labelPath);

// Loads a shot and its label; a picture that cannot be read, a label that is not in the
// form `read` prints, or a game area outside the shot is a one-line error.
Expected<LabelledShot> LoadLabelledShot(const std::filesystem::path& shotPath,
                                        const std::filesystem::path& labelPath);

}  // namespace tarnwick
