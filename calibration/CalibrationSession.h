#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Expected.h"
#include "calibration/LabelledShot.h"
#include "calibration/LookCalibration.h"
#include "game/Card.h"
#include "game/GameJson.h"
#include "game/ScreenKind.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// What the person says a capture shows; the rest of its label the reader finds.
struct ScreenAnswer {
    ScreenKind screen = ScreenKind::Board;
    bool alternateLayout = false;
    bool undoVisible = false;
    bool stockButtonVisible =
        false;               // the board's button that ends the game, once the stock is out
    std::int32_t score = 0;  // the number the score screen or the play-again screen shows
};

// A card's glyph that no picture of the draft look matches, waiting for its name.
struct UnknownGlyph {
    Point corner;  // the card's top-left corner in the game area
    PixelBuffer picture;
};

// A glyph's name as the person types it: a colour letter and a value ("r7", "b11", "rs" for
// a red star), or a letter alone: "w" the W, "t" the top card, "d" a face-down card.
std::optional<Card> ParseGlyphName(std::string_view text);

// A look learnt a capture at a time, as the wizard asks for it. Each capture is a picture of
// the screen with the game area's top-left in it; the person says which screen it is and
// names each card glyph the draft look does not know yet; the draft then reads the capture,
// and that reading, as `tarnwick-cli read` prints it with "area", is the capture's label. The
// draft is written to a working folder and made the look in use, so that the reader sees it.
class CalibrationSession {
  public:
    // `start`: the look to build on (empty: nothing); `draftFolder`: where the draft lives.
    CalibrationSession(LearntLook start, std::filesystem::path draftFolder);

    // Starts a capture, dropping one still pending: cuts the pictures that the screen says
    // are there and finds the board's glyphs the draft lacks. An answer the picture cannot
    // hold (a game area outside it, a play-again score of another length) is an error.
    Expected<void> Capture(PixelBuffer screen, Point area, const ScreenAnswer& answer);
    // The pending capture's glyphs still to name, the next first.
    const std::vector<UnknownGlyph>& UnknownGlyphs() const { return unknown; }
    // Names the next unknown glyph.
    Expected<void> NameGlyph(const Card& card);
    // Drops the next unknown glyph: what the outline rules took for a card is none.
    Expected<void> SkipGlyph();
    // Ends the pending capture once every glyph is named: reads it with the draft and keeps
    // it with that reading as its label, which it returns. A reading of another screen than
    // the person said is an error, and the capture stays pending.
    Expected<Json> Confirm();
    bool CapturePending() const { return pending.has_value(); }

    // Reads a capture with the draft look, as `read` would print it; a game area outside
    // the capture is an error.
    Expected<Json> Test(const PixelBuffer& screen, Point area) const;
    // The pictures the draft lacks, each with what would give it.
    std::vector<std::string> Missing() const { return MissingPictureNotes(draft); }
    std::size_t ShotCount() const { return shots.size(); }
    // The anchor marker the draft holds, to find the game area again; none before a capture.
    std::optional<PixelBuffer> AnchorMarker() const;
    // The game area's top-left in `screen`, found through the draft's anchor marker; none
    // without a marker or where it is not seen.
    std::optional<Point> FindArea(const PixelBuffer& screen) const;

    // Writes the look to `folder` named `name`, and each capture beside it as shots/NN.bmp
    // with its label shots/NN.json, so that `tarnwick-cli calibrate` can learn it again.
    Expected<void> Save(const std::filesystem::path& folder, const std::string& name) const;

  private:
    // Learns the draft from the kept shots, the named glyphs and, when asked, the pending
    // capture; writes it to the working folder and puts it in use.
    Expected<void> Rebuild(bool withPending);
    void FindUnknownGlyphs();

    LearntLook start;
    std::filesystem::path draftFolder;
    std::map<std::uint16_t, Size> sizes;
    std::map<std::uint16_t, PixelBuffer> named;
    // Each named glyph as cut at the largest glyph's size on every card it was named on.
    std::map<std::uint16_t, std::vector<PixelBuffer>> namedWholes;
    std::vector<LabelledShot> shots;
    LearntLook draft;
    // The pending capture as a shot whose label holds the person's answer alone.
    std::optional<LabelledShot> pending;
    std::vector<UnknownGlyph> unknown;
};

}  // namespace tarnwick
