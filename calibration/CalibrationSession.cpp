/*
 * Learns a draft look from screen captures that the user describes one by one. Capture relearns
 * the draft with the new screen and lists the card glyphs it does not know, NameGlyph and
 * SkipGlyph work through that list, and Confirm turns the capture into a labelled shot; Save then
 * writes the draft and the shots to a folder. Rebuild does the learning from the starting look,
 * the named glyphs and the shots, and puts the result in use. The reader's calls here depend on
 * that look in use, which is state outside the session.
 */
#include "calibration/CalibrationSession.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "assistant/ReadingJson.h"
#include "base/ParseNumber.h"
#include "base/Utf8Path.h"
#include "image/CxImage.h"
#include "image/ImageSearch.h"
#include "locate/GameScreen.h"
#include "look/BitmapIds.h"
#include "look/CExtBitmap.h"
#include "look/TemplatePlaces.h"
#include "platform/Raster.h"
#include "recognition/BoardReader.h"

namespace tarnwick {

namespace {

// Any glyph picture's id stands for the reader's tolerance of glyphs.
constexpr std::uint16_t SomeGlyphId = BitmapIds::BlackGlyphBase + 1;
// The star has its own letter in glyph names, so a number stops one below it.
constexpr std::int32_t HighestNumber = StarCard - 1;
// Each colour channel of the anchor marker within this of its cut, as the locator allows.
constexpr std::int32_t AnchorSearchTolerance = 25;

Rect GameAreaIn(Point area) {
    return {area.x, area.y, area.x + GameArea::Width, area.y + GameArea::Height};
}

// The right and bottom edges are one past the last pixel, so an area that ends exactly at the
// capture's edge still fits.
Expected<void> CheckFits(const PixelBuffer& screen, Point area) {
    const Rect game = GameAreaIn(area);
    if (game.left < 0 || game.top < 0 || game.right > screen.width || game.bottom > screen.height) {
        return Fail("the game area at (" + std::to_string(area.x) + ", " + std::to_string(area.y) +
                    ") does not fit in the capture");
    }
    return {};
}

// The inverse of the last step in FindArea: the anchor is where the marker lies on the screen, and
// the area starts CaptureOffset away from it.
Point AnchorOf(Point area) {
    return {area.x - GameArea::CaptureOffset.x, area.y - GameArea::CaptureOffset.y};
}

// The corner counts from the game area's top left, not the screen's, so the rectangle is for
// cutting from a picture of the game area alone.
Rect GlyphRect(Point corner, Size size) {
    const Point at = {corner.x + TemplatePlaces::GlyphOffset.x,
                      corner.y + TemplatePlaces::GlyphOffset.y};
    return {at.x, at.y, at.x + size.width, at.y + size.height};
}

// Every glyph picture a card may show.
std::vector<std::uint16_t> GlyphIds() {
    std::vector<std::uint16_t> ids;
    for (std::int32_t value = FaceDown; value <= TopCard; ++value) {
        for (const CardSuit suit : {BlackSuit, RedSuit}) {
            Card card;
            card.value = value;
            card.suit = suit;
            // A value without a picture is passed over, and an id that several cards share is
            // listed once.
            if (const std::optional<std::uint16_t> id = GlyphId(card);
                id && std::find(ids.begin(), ids.end(), *id) == ids.end()) {
                ids.push_back(*id);
            }
        }
    }
    return ids;
}

Card MakeCard(std::int32_t value, CardSuit suit) {
    Card card;
    card.value = value;
    card.suit = suit;
    return card;
}

std::string ShotName(std::size_t index) {
    char name[8];
    // Names count from 1 with at least two digits: index 0 gives "01", index 99 gives "100".
    std::snprintf(name, sizeof name, "%02zu", index + 1);
    return name;
}

Expected<void> WritePicture(const PixelBuffer& picture, const std::filesystem::path& path) {
    CxImage image;
    if (!image.CreateFromBitmap(picture) || !image.SaveFile(path, CxImage::FormatBmp)) {
        return Fail("cannot write " + Utf8FromPath(path) + ": " + image.LastError());
    }
    return {};
}

Expected<void> WriteText(const std::string& text, const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // The flush comes before the test because buffered text may fail only when it is written out.
    // A file that did not open is caught here too, since its stream stays in the failed state.
    if (!file.flush()) {
        return Fail("cannot write " + Utf8FromPath(path));
    }
    return {};
}

}  // namespace

// Reads a lone "w", "t" or "d", or else a suit letter followed by "s" or a number: "r7" is a red
// 7, "bs" a black star. The three lone letters name no suit, so their cards get BlackSuit.
std::optional<Card> ParseGlyphName(std::string_view text) {
    if (text == "w") {
        return MakeCard(WildCard, BlackSuit);
    }
    if (text == "t") {
        return MakeCard(TopCard, BlackSuit);
    }
    if (text == "d") {
        return MakeCard(FaceDown, BlackSuit);
    }
    // The length is tested first, so that an empty text is never indexed and a suit letter without
    // a value is refused.
    if (text.size() < 2 || (text[0] != 'r' && text[0] != 'b')) {
        return std::nullopt;
    }
    const CardSuit suit = text[0] == 'r' ? RedSuit : BlackSuit;
    const std::string_view value = text.substr(1);
    if (value == "s") {
        return MakeCard(StarCard, suit);
    }
    const std::optional<std::int32_t> number = ParseNumberIn<std::int32_t>(value, 1, HighestNumber);
    if (!number) {
        return std::nullopt;
    }
    return MakeCard(*number, suit);
}

CalibrationSession::CalibrationSession(LearntLook start, std::filesystem::path draftFolder)
    : start(std::move(start)), draftFolder(std::move(draftFolder)) {
    // The sizes are taken while a default look is in use, so they do not come from the starting
    // look; only then is the starting look put in use. Swapping these steps would change what
    // ReaderSizes sees.
    UseLook(Look{});
    sizes = ReaderSizes();
    // The parameter of the same name has been moved from by now, so the member must be named
    // through this.
    draft = this->start;
    UseLook(draft.look);
}

// Starts a new capture in place of the pending one, which is dropped with its unknown glyphs even
// when this call fails. Glyphs named earlier are kept.
Expected<void> CalibrationSession::Capture(PixelBuffer screen, Point area,
                                           const ScreenAnswer& answer) {
    pending.reset();
    unknown.clear();
    const Rect game = GameAreaIn(area);
    if (game.left < 0 || game.top < 0 || game.right > screen.width || game.bottom > screen.height) {
        return Fail("the game area at (" + std::to_string(area.x) + ", " + std::to_string(area.y) +
                    ") does not fit in the capture");
    }
    pending.emplace();
    pending->shotPath = "the capture";
    pending->shot = std::move(screen);
    pending->area = area;
    pending->aroundShown = true;
    pending->screen = answer.screen;
    pending->alternateLayout = answer.alternateLayout;
    pending->undoVisible = answer.undoVisible;
    pending->score = answer.score;
    if (answer.stockButtonVisible) {
        // The stock button's signs are cut from a board whose position shows the button; an
        // empty one adds no cards.
        pending->position.emplace();
        pending->position->Clear();
        pending->position->stockButtonVisible = true;
    }
    // Learning comes before the glyph search, which needs a draft and a look in use that already
    // include this screen. On failure nothing stays pending, so Confirm asks for a new capture.
    if (Expected<void> built = Rebuild(true); !built) {
        pending.reset();
        return built;
    }
    if (answer.screen == ScreenKind::Board) {
        FindUnknownGlyphs();
    }
    return {};
}

// Fills the list in the order of the card corners, each distinct glyph once, at the first place it
// was seen. It relies on a pending capture and on the look that Rebuild has just put in use.
void CalibrationSession::FindUnknownGlyphs() {
    const PixelBuffer area = CutPicture(pending->shot, GameAreaIn(pending->area));
    CExtBitmap image;
    image.Attach(area);
    const std::vector<Point> corners = BoardReader::CardCorners(
        image, pending->alternateLayout ? LayoutKind::Alternate : LayoutKind::Standard);
    const std::vector<std::uint16_t> glyphIds = GlyphIds();
    // The glyphs differ in size: an unknown one is cut at the largest, so that two glyphs
    // count as one only where every drawing of them would.
    Size largest = {0, 0};
    // Every id from GlyphIds must have an entry in sizes, as at() throws for a missing one.
    for (const std::uint16_t id : glyphIds) {
        largest.width = std::max(largest.width, sizes.at(id).width);
        largest.height = std::max(largest.height, sizes.at(id).height);
    }
    for (const Point corner : corners) {
        // A glyph under another card would be cut with that card's pixels in it. Testing the
        // largest rectangle covers whatever size is cut later, here or in NameGlyph.
        if (GlyphCovered(corner, GlyphRect(corner, largest), corners)) {
            continue;
        }
        PixelBuffer glyph = CutPicture(area, GlyphRect(corner, largest));
        // The first test cuts the card at the size of the id's own picture. An id that was not
        // named in this session has no wholes and needs only that test.
        const bool known = std::any_of(glyphIds.begin(), glyphIds.end(), [&](std::uint16_t id) {
            const auto picture = draft.pictures.find(id);
            if (picture == draft.pictures.end() ||
                !PicturesAgree(CutPicture(area, GlyphRect(corner, sizes.at(id))), picture->second,
                               id)) {
                return false;
            }
            // A picture agrees with part of a wider glyph too, a 1 with an 11, and the reader
            // would take the 1 while the 11 is unknown: a glyph named in this session must
            // agree whole with one of the cards it was named on.
            const auto wholes = namedWholes.find(id);
            return wholes == namedWholes.end() ||
                   std::any_of(wholes->second.begin(), wholes->second.end(),
                               [&](const PixelBuffer& whole) {
                                   return PicturesAgree(whole, glyph, SomeGlyphId);
                               });
        });
        const bool listed = std::any_of(unknown.begin(), unknown.end(), [&](const auto& other) {
            return PicturesAgree(other.picture, glyph, SomeGlyphId);
        });
        if (!known && !listed) {
            unknown.push_back({corner, std::move(glyph)});
        }
    }
}

// Names the first glyph in the list and keeps two cuts of it: one at the id's own size, from which
// Rebuild learns, and the whole one, by which FindUnknownGlyphs tells it from wider glyphs. Naming
// an id again replaces the first but adds to the second. The draft does not change until the next
// Rebuild. A listed glyph implies a pending capture, since Capture clears both together and
// Confirm refuses while the list has entries.
Expected<void> CalibrationSession::NameGlyph(const Card& card) {
    if (unknown.empty()) {
        return Fail("no glyph is waiting for a name");
    }
    const std::optional<std::uint16_t> id = GlyphId(card);
    if (!id) {
        return Fail("no card shows that glyph");
    }
    const PixelBuffer area = CutPicture(pending->shot, GameAreaIn(pending->area));
    named[*id] = CutPicture(area, GlyphRect(unknown.front().corner, sizes.at(*id)));
    namedWholes[*id].push_back(std::move(unknown.front().picture));
    unknown.erase(unknown.begin());
    return {};
}

// Nothing remembers the skip: a later capture lists the glyph again if the draft still does not
// know it.
Expected<void> CalibrationSession::SkipGlyph() {
    if (unknown.empty()) {
        return Fail("no glyph is waiting for a name");
    }
    unknown.erase(unknown.begin());
    return {};
}

// Relearns with the names given since Capture, reads the capture with that draft and checks the
// reading against the user's answer before keeping it. Up to the point where the shot is added, a
// failure leaves the capture pending, so Confirm can be called again.
Expected<Json> CalibrationSession::Confirm() {
    if (!pending) {
        return Fail("capture a screen first");
    }
    if (!unknown.empty()) {
        return Fail("name the " + std::to_string(unknown.size()) + " glyphs still unknown first");
    }
    if (Expected<void> built = Rebuild(true); !built) {
        return std::move(built).TakeError();
    }
    // The result is used unchecked because Test fails only for an area that does not fit, and
    // Capture has already refused those.
    Json label = *Test(pending->shot, pending->area);
    const std::string said(ScreenKindName(pending->screen));
    if (label["screen"] != said) {
        return Fail("the draft look reads this capture as " + label["screen"].dump() + ", not \"" +
                    said + "\"; capture it again when it is still");
    }
    label["area"] = {pending->area.x, pending->area.y};
    // The name follows from the number of shots kept so far, and a shot that fails below is
    // removed again, so the numbers run without gaps.
    const std::string name = ShotName(shots.size());
    Expected<LabelledShot> shot =
        LabelShot(pending->shot, label, "shots/" + name + ".bmp", "shots/" + name + ".json");
    if (!shot) {
        return std::move(shot).TakeError();
    }
    shots.push_back(std::move(*shot));
    pending.reset();
    // This time the draft is learnt from the labelled shot instead of the user's bare answer. If
    // that fails, the shot is taken out so that later rebuilds do not include it; the pending
    // capture is gone by then, and the screen must be captured anew.
    if (Expected<void> built = Rebuild(false); !built) {
        shots.pop_back();
        return std::move(built).TakeError();
    }
    return label;
}

// The draft is not passed along: the reading uses the look in use, which the constructor and
// Rebuild set. The whole screen and the anchor go with the cut area, so the reading has more than
// the game area to go by.
Expected<Json> CalibrationSession::Test(const PixelBuffer& screen, Point area) const {
    if (Expected<void> fits = CheckFits(screen, area); !fits) {
        return std::move(fits).TakeError();
    }
    CExtBitmap image;
    image.Attach(CutPicture(screen, GameAreaIn(area)));
    return ReadCaptureToJson(image, {&screen, AnchorOf(area)});
}

std::optional<PixelBuffer> CalibrationSession::AnchorMarker() const {
    const auto marker = draft.pictures.find(BitmapIds::AnchorMarker);
    if (marker == draft.pictures.end()) {
        return std::nullopt;
    }
    return marker->second;
}

// Gives nothing while the draft has no anchor marker or when the marker is not on the screen. The
// area found is not checked against the screen's edges; Capture and Test do that.
std::optional<Point> CalibrationSession::FindArea(const PixelBuffer& screen) const {
    const std::optional<PixelBuffer> marker = AnchorMarker();
    if (!marker) {
        return std::nullopt;
    }
    const std::optional<Point> anchor = FindSubImage(screen, *marker, AnchorSearchTolerance);
    if (!anchor) {
        return std::nullopt;
    }
    return Point{anchor->x + GameArea::CaptureOffset.x, anchor->y + GameArea::CaptureOffset.y};
}

// Starts from the starting look each time and not from the last draft, so a shot that was removed
// leaves no trace in the result. Named glyphs replace the starting look's pictures of the same id.
// With withPending set, a capture must be pending.
Expected<void> CalibrationSession::Rebuild(bool withPending) {
    LearntLook from = start;
    for (const auto& [id, picture] : named) {
        from.pictures[id] = picture;
    }
    // The shots hold positions, which do not copy: the pending one joins them for a moment.
    if (withPending) {
        shots.push_back(std::move(*pending));
    }
    Expected<LearntLook> learnt = LearnLook(shots, from, sizes);
    if (withPending) {
        // The capture moves back before the result is examined, so a failed learning loses neither
        // it nor the list of shots.
        pending = std::move(shots.back());
        shots.pop_back();
    }
    if (!learnt) {
        return std::move(learnt).TakeError();
    }
    learnt->look.folder = draftFolder;
    learnt->look.name = "draft";
    // The draft and the look in use change only after saving has succeeded, so a failure leaves
    // both as they were.
    if (Expected<void> saved = SaveLearntLook(*learnt); !saved) {
        return saved;
    }
    draft = std::move(*learnt);
    UseLook(draft.look);
    return {};
}

Expected<void> CalibrationSession::Save(const std::filesystem::path& folder,
                                        const std::string& name) const {
    // A copy takes the new folder and name, so the session's draft keeps its own and later
    // rebuilds still go to the draft folder.
    LearntLook look = draft;
    look.look.folder = folder;
    look.look.name = name;
    if (Expected<void> saved = SaveLearntLook(look); !saved) {
        return saved;
    }
    std::error_code error;
    // A folder that already exists is no error here, and failures come back in the error code
    // instead of as an exception.
    std::filesystem::create_directories(folder / "shots", error);
    if (error) {
        return Fail("cannot create " + Utf8FromPath(folder / "shots") + ": " + error.message());
    }
    for (const LabelledShot& shot : shots) {
        Json label = shot.reading;
        label["area"] = {shot.area.x, shot.area.y};
        // The paths that Confirm gave are relative, such as "shots/01.bmp", so the same shots can
        // be saved under several folders. The first failure ends the loop and leaves the files
        // written so far.
        if (Expected<void> written = WritePicture(shot.shot, folder / shot.shotPath); !written) {
            return written;
        }
        if (Expected<void> written = WriteText(label.dump(2) + "\n", folder / shot.labelPath);
            !written) {
            return written;
        }
    }
    return {};
}

}  // namespace tarnwick
