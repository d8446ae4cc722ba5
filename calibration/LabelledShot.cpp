/*
 * Turns a picture and its JSON label into a LabelledShot, or into a one-line error naming the file
 * at fault. LoadLabelledShot reads both from disk and hands them to LabelShot, which also serves
 * pictures already in memory. There ReadLabel fills the fields from the label, and only then can
 * CheckArea compare the game area with the picture, because it relies on the area, aroundShown and
 * screen that ReadLabel set. GameAreaPicture and Anchor count on that check having passed.
 */
#include "calibration/LabelledShot.h"

#include <fstream>

#include "base/Utf8Path.h"
#include "image/PictureLoad.h"
#include "locate/GameScreen.h"
#include "platform/Raster.h"

namespace tarnwick {

namespace {

bool IsInteger(const Json& json, const char* key) {
    // The key must be tested first: indexing a const Json with a key it lacks is undefined. On a
    // value that is no object, contains gives false, so a "counters" that is a plain number ends
    // in the label error.
    return json.contains(key) && json[key].is_number_integer();
}

bool IsBoolean(const Json& json, const char* key) {
    return json.contains(key) && json[key].is_boolean();
}

Expected<void> ReadLabel(const Json& json, LabelledShot& shot) {
    if (!json.is_object() || !json.contains("screen") || !json["screen"].is_string()) {
        return Fail("needs a \"screen\" as tarnwick-cli read prints it");
    }
    const std::optional<ScreenKind> screen = ScreenKindFromName(json["screen"].get<std::string>());
    if (!screen) {
        return Fail("\"screen\" " + json["screen"].dump() + " is no screen the reader knows");
    }
    shot.screen = *screen;
    if (!IsBoolean(json, "alternateLayout") || !IsBoolean(json, "undoVisible") ||
        !json.contains("counters") || !IsInteger(json["counters"], "lastScore")) {
        return Fail(
            "needs \"alternateLayout\", \"undoVisible\" and \"counters\" with \"lastScore\"");
    }
    shot.alternateLayout = json["alternateLayout"].get<bool>();
    shot.undoVisible = json["undoVisible"].get<bool>();
    shot.score = json["counters"]["lastScore"].get<std::int32_t>();
    // Only a board's position is parsed. A label for another screen may hold a "position", but it
    // stays in the reading alone and shot.position remains empty.
    if (shot.screen == ScreenKind::Board) {
        if (!json.contains("position")) {
            return Fail("a board needs its \"position\"");
        }
        Expected<CardsData> position = ReadPositionJson(json["position"]);
        if (!position) {
            return Fail("\"position\": " + position.ErrorText());
        }
        shot.position = std::move(*position);
    }
    // The whole label is copied before "area" is looked at, so that the erase below works on the
    // copy.
    shot.reading = json;
    if (json.contains("area")) {
        const Json& area = json["area"];
        if (!area.is_array() || area.size() != 2 || !area[0].is_number_integer() ||
            !area[1].is_number_integer()) {
            return Fail("\"area\" must be [X, Y], the game area's top-left in the shot");
        }
        shot.area = {area[0].get<std::int32_t>(), area[1].get<std::int32_t>()};
        shot.aroundShown = true;
        shot.reading.erase("area");
    }
    return {};
}

// Without an area the picture must be exactly the game area. With one, the game area must lie
// wholly inside: in an 800 x 600 shot, (230, 220) just fits, since 230 + 570 = 800 and 220 + 380 =
// 600, while (231, 220) is refused.
Expected<void> CheckArea(const LabelledShot& shot) {
    const std::string size =
        std::to_string(shot.shot.width) + " x " + std::to_string(shot.shot.height) + " pixels";
    if (!shot.aroundShown) {
        if (shot.shot.width != GameArea::Width || shot.shot.height != GameArea::Height) {
            return Fail(shot.Name() + " is " + size + "; a game-area capture is 570 x 380 (a " +
                        "larger shot needs \"area\" in its label)");
        }
        if (shot.screen == ScreenKind::PlayAgain) {
            return Fail(Utf8FromPath(shot.labelPath) +
                        ": a play-again screen shows outside the game area; its shot needs the "
                        "window around it and \"area\"");
        }
        return {};
    }
    const Rect window = {0, 0, shot.shot.width, shot.shot.height};
    const Rect game = {shot.area.x, shot.area.y, shot.area.x + GameArea::Width,
                       shot.area.y + GameArea::Height};
    if (game.left < 0 || game.top < 0 || game.right > window.right || game.bottom > window.bottom) {
        return Fail(shot.Name() + " is " + size + "; the game area at (" +
                    std::to_string(shot.area.x) + ", " + std::to_string(shot.area.y) +
                    ") does not fit in it");
    }
    return {};
}

}  // namespace

std::string LabelledShot::Name() const {
    return Utf8FromPath(shotPath);
}

// The right and bottom edges are exclusive, so the cut is exactly the game area's size.
PixelBuffer LabelledShot::GameAreaPicture() const {
    return CutPicture(shot, {area.x, area.y, area.x + GameArea::Width, area.y + GameArea::Height});
}

// Undoes the step from anchor to game area: the area's top-left is the anchor plus CaptureOffset.
Point LabelledShot::Anchor() const {
    return {area.x - GameArea::CaptureOffset.x, area.y - GameArea::CaptureOffset.y};
}

Expected<LabelledShot> LabelShot(PixelBuffer picture, const Json& label,
                                 const std::filesystem::path& shotPath,
                                 const std::filesystem::path& labelPath) {
    LabelledShot shot;
    shot.shotPath = shotPath;
    shot.labelPath = labelPath;
    // The picture has to be in place before CheckArea, which measures it.
    shot.shot = std::move(picture);
    if (const Expected<void> read = ReadLabel(label, shot); !read) {
        return Fail(Utf8FromPath(labelPath) + ": " + read.ErrorText());
    }
    // CheckArea's messages already name the shot or the label, so this error goes on unchanged,
    // while ReadLabel's gets the label's path put before it.
    if (Expected<void> fits = CheckArea(shot); !fits) {
        return std::move(fits).TakeError();
    }
    return shot;
}

Expected<LabelledShot> LoadLabelledShot(const std::filesystem::path& shotPath,
                                        const std::filesystem::path& labelPath) {
    Expected<PixelBuffer> picture = LoadPictureFile(shotPath);
    if (!picture) {
        return std::move(picture).TakeError();
    }
    std::ifstream file(labelPath, std::ios::binary);
    if (!file) {
        return Fail("cannot read " + Utf8FromPath(labelPath));
    }
    // With exceptions turned off, text that does not parse, an empty file included, comes back as
    // a discarded value.
    const Json label = Json::parse(file, nullptr, false);
    if (label.is_discarded()) {
        return Fail(Utf8FromPath(labelPath) + " is not JSON");
    }
    return LabelShot(std::move(*picture), label, shotPath, labelPath);
}

}  // namespace tarnwick
