/*
 * Learns the pictures and play-again glyph signatures that the reader matches against, by cutting
 * them from labelled shots at fixed places. LearnLook passes each shot to a Collector, which
 * gathers the cuts by picture id; once all shots are in, the cuts are checked against each other,
 * one is kept for each id, and the result is laid over the look to start from. StartingLook and
 * ReaderSizes supply the inputs, and every id that is cut needs an entry in the size map.
 * MissingPictureNotes then tells what is still lacking, and SaveLearntLook writes the look to its
 * folder.
 */
#include "calibration/LookCalibration.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "base/Utf8Path.h"
#include "image/Colour.h"
#include "image/CxImage.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "look/GlyphCodes.h"
#include "look/TemplatePlaces.h"
#include "platform/Raster.h"
#include "recognition/BoardReader.h"
#include "recognition/CardReader.h"
#include "recognition/GlyphSignatures.h"
#include "table/art/DigitArt.h"

namespace tarnwick {

namespace {

using namespace BitmapIds;
using namespace TemplatePlaces;

// The reader's tolerances and uncompared colours, by the kind of picture.
constexpr COLORREF GlyphTransparent = MakeColour(255, 0, 0);
constexpr COLORREF SignTransparent = MakeColour(255, 255, 255);
constexpr double GlyphTolerance = 128.0;
constexpr double DigitTolerance = 75.0;
constexpr double SignTolerance = 28.0;
constexpr double AnchorTolerance = 25.0;
// A card covers the columns from its left edge up to where the reader looks for the next.
constexpr std::int32_t CardSpan = 52;
constexpr std::int32_t DigitCount = 10;

// Both digit sets and the minus sign count as digits, so they share one tolerance and one
// uncompared colour.
bool IsDigitPicture(std::uint16_t id) {
    return (id >= DigitBase && id < DigitBase + DigitCount) ||
           (id >= DigitSecondBase && id < DigitSecondBase + DigitCount) || id == MinusSign;
}

bool IsGlyphPicture(std::uint16_t id) {
    // One range spans both colours, which needs the red ids to lie below the black ones; any id
    // between the two sets counts as a glyph too. The second drawings of the red 2, 4 and 8 are
    // named one by one.
    return (id >= RedGlyphBase && id <= BlackGlyphBase + WildCard) || id == RedTwoSecond ||
           id == RedFourSecond || id == RedEightSecond;
}

double ToleranceOf(std::uint16_t id) {
    if (IsGlyphPicture(id)) {
        return GlyphTolerance;
    }
    // The score screen's sign takes the digits' tolerance here, but TransparentOf still gives it
    // the signs' white.
    if (IsDigitPicture(id) || id == ScoreScreenSign) {
        return DigitTolerance;
    }
    return id == AnchorMarker ? AnchorTolerance : SignTolerance;
}

COLORREF TransparentOf(std::uint16_t id) {
    return IsGlyphPicture(id) || IsDigitPicture(id) ? GlyphTransparent : SignTransparent;
}

// One cut of a picture, with the words that name its origin when two cuts disagree.
struct Piece {
    PixelBuffer picture;
    std::string where;
    bool preferred = true;  // cut from a playable card, or not a card at all
};

std::string ValueName(std::int32_t value) {
    switch (value) {
        case FaceDown:
            return "face-down card";
        case StarCard:
            return "star";
        case WildCard:
            return "W";
        case TopCard:
            return "top card";
        default:
            return std::to_string(value);
    }
}

std::string CardName(const Card& card) {
    // A colour is named only for values from 1 to the star: a red 7 at (100, 50) becomes "red 7 at
    // 100, 50", while a W goes without one.
    const bool coloured = card.value >= 1 && card.value <= StarCard;
    return std::string(coloured ? (card.IsRed() ? "red " : "black ") : "") + ValueName(card.value) +
           " at " + std::to_string(card.x) + ", " + std::to_string(card.y);
}

// The rows' cards come first, then the waste, stock and star pile where they hold a card. Every
// node in a row is dereferenced, so none may be null.
std::vector<Card> CardsShown(const CardsData& position) {
    std::vector<Card> cards;
    for (const CardsData::Row& row : position.rows) {
        for (const auto& node : row) {
            cards.push_back(*node);
        }
    }
    for (const Card& single : {position.waste, position.stock, position.starPile}) {
        if (single.value != NoCard) {
            cards.push_back(single);
        }
    }
    return cards;
}

// Gathers cuts and signatures over many shots without judging them; Choose and SignatureTable do
// that at the end. The Add methods return nothing and report trouble through `failure`, so the
// caller must look at it after each shot. The size map is held by reference and must outlive the
// collector.
class Collector {
  public:
    explicit Collector(const std::map<std::uint16_t, Size>& sizes) : sizes(sizes) {}

    void Add(std::uint16_t id, const PixelBuffer& source, Point at, std::string where,
             bool preferred = true) {
        // Throws std::out_of_range when the map has no size for the id.
        const Size size = sizes.at(id);
        pieces[id].push_back(
            {CutPicture(source, {at.x, at.y, at.x + size.width, at.y + size.height}),
             std::move(where), preferred});
    }

    // Cuts the glyph of each card that the label places on the board. The outlines of all cards
    // are checked in a pass of their own, so a label that does not match its shot adds no glyph at
    // all, rather than those of the cards before the first mismatch.
    void AddCards(const LabelledShot& shot, const PixelBuffer& area) {
        const std::vector<Card> cards = CardsShown(*shot.position);
        std::vector<Point> corners;
        // Every card goes in here, also one without a glyph picture, because it can still cover
        // another card's glyph.
        for (const Card& card : cards) {
            corners.push_back({card.x, card.y});
        }
        CExtBitmap image;
        image.Attach(area);
        for (const Card& card : cards) {
            if (!CardReader::OutlineCornerAt(image, card.x, card.y)) {
                failure = Utf8FromPath(shot.labelPath) + " does not match " + shot.Name() +
                          ": no card's outline where it puts the " + CardName(card);
                return;
            }
        }
        for (const Card& card : cards) {
            const std::optional<std::uint16_t> id = GlyphId(card);
            if (!id) {
                continue;
            }
            const Size size = sizes.at(*id);
            const Point at = {card.x + GlyphOffset.x, card.y + GlyphOffset.y};
            // A covered glyph's cut would hold pixels of the card on top and then disagree with
            // clean cuts of the same picture.
            if (GlyphCovered({card.x, card.y}, {at.x, at.y, at.x + size.width, at.y + size.height},
                             corners)) {
                continue;
            }
            // A locked card's glyph is still gathered, but it is kept only if no unlocked card
            // shows the same picture.
            Add(*id, area, at, shot.Name() + " (the " + CardName(card) + ")", !card.locked);
        }
    }

    // Cuts the digits from left to right at fixed steps. A score of 52 takes 5 and 2 from the
    // first digit set, starting at ScoreDigitsAt; -52 takes the minus sign there, then 5 and 2
    // from the second set, moved right by ScoreMinusAdvance.
    void AddScore(const LabelledShot& shot, const PixelBuffer& area) {
        // Widened before negating, because the lowest 32-bit score, -2147483648, has no positive
        // counterpart in 32 bits.
        const std::string digits =
            std::to_string(shot.score < 0 ? -static_cast<std::int64_t>(shot.score) : shot.score);
        const bool negative = shot.score < 0;
        std::int32_t x = ScoreDigitsAt.x;
        if (negative) {
            Add(MinusSign, area, ScoreDigitsAt, shot.Name() + " (the score's minus sign)");
            x += ScoreMinusAdvance;
        }
        for (const char digit : digits) {
            const auto id =
                static_cast<std::uint16_t>((negative ? DigitSecondBase : DigitBase) + digit - '0');
            Add(id, area, {x, ScoreDigitsAt.y},
                shot.Name() + " (the score's " + std::string(1, digit) + ")");
            x += ScoreDigitAdvance;
        }
    }

    // Pairs each signature read from the screen with the character at the same place in the
    // label's score. A minus sign counts as a character, so -105 needs four signatures; with any
    // other number the pairing would be wrong, and nothing is added. The reading starts from the
    // anchor in the whole shot, not from the game area's cut.
    void AddPlayAgainGlyphs(const LabelledShot& shot) {
        const std::string text = std::to_string(shot.score);
        const auto signatures = BoardReader::PlayAgainScoreSignatures(shot.shot, shot.Anchor());
        if (signatures.size() != text.size()) {
            failure = shot.Name() + ": the play-again score shows " +
                      std::to_string(signatures.size()) + " glyphs, its label's score " + text +
                      " has " + std::to_string(text.size());
            return;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            glyphs.push_back({signatures[i], text[i], shot.Name()});
        }
    }

    void AddShot(const LabelledShot& shot) {
        const PixelBuffer area = shot.GameAreaPicture();
        const std::string screen =
            shot.Name() + " (the " + std::string(ScreenKindName(shot.screen)) + " screen)";
        switch (shot.screen) {
            case ScreenKind::Board:
            // A moving board gives the same signs as a resting one. Its cards are cut only if the
            // shot has a position, which LabelShot fills in for a resting board alone.
            case ScreenKind::Moving:
                Add(BoardSign, area, BoardAt, screen);
                if (shot.alternateLayout) {
                    Add(AlternateLayoutSign, area, AlternateLayoutAt, screen);
                }
                if (shot.undoVisible) {
                    Add(UndoButtonSign, area, UndoButtonAt, screen);
                }
                // The one button yields two pictures, cut at two places.
                if (shot.position && shot.position->stockButtonVisible) {
                    Add(StockButtonSign, area, StockButtonAt, screen);
                    Add(StockButtonSignAlt, area, StockButtonAltAt, screen);
                }
                if (shot.position) {
                    AddCards(shot, area);
                }
                break;
            case ScreenKind::Splash:
                Add(SplashSign, area, SplashAt, screen);
                break;
            case ScreenKind::Interlude:
                Add(InterludeSign, area, InterludeAt, screen);
                Add(InterludeSign2, area, Interlude2At, screen);
                Add(InterludeSign3, area, Interlude3At, screen);
                break;
            case ScreenKind::Loading:
                Add(LoadingSign, area, LoadingAt, screen);
                break;
            case ScreenKind::OkDialog:
                Add(OkDialogSign, area, OkDialogAt, screen);
                break;
            case ScreenKind::ScoreScreen:
                Add(ScoreScreenSign, area, ScoreScreenAt, screen);
                AddScore(shot, area);
                break;
            // This screen gives signatures instead of a picture of its own; a failure here is left
            // for LearnLook to find.
            case ScreenKind::PlayAgain:
                AddPlayAgainGlyphs(shot);
                break;
            case ScreenKind::None:
                break;
        }
        // The marker is centred on the anchor and cut from the whole shot, in whose coordinates
        // the anchor is given. Halves round down: a marker 9 wide starts 4 to the left. Any screen
        // kind can supply it, None included.
        if (shot.aroundShown) {
            const Size marker = sizes.at(AnchorMarker);
            const Point anchor = shot.Anchor();
            Add(AnchorMarker, shot.shot,
                {anchor.x - marker.width / 2, anchor.y - marker.height / 2},
                shot.Name() + " (the anchor marker)");
        }
        if (shot.screen != ScreenKind::None) {
            screens.insert(std::string(ScreenKindName(shot.screen)));
        }
    }

    // The first preferred cut of each picture, after checking the others against it.
    Expected<void> Choose(LearntLook& look) const {
        // When all cuts come from locked cards, the first one is kept. Each cut is compared with
        // the kept one only, not with every other. Pictures that no shot shows stay as they were
        // in `look`; after an error `look` may be partly updated, so the caller must drop it.
        for (const auto& [id, cuts] : pieces) {
            const auto chosen = std::find_if(cuts.begin(), cuts.end(),
                                             [](const Piece& piece) { return piece.preferred; });
            const Piece& keep = chosen != cuts.end() ? *chosen : cuts.front();
            for (const Piece& other : cuts) {
                if (!PicturesAgree(keep.picture, other.picture, id)) {
                    return Fail(keep.where + " and " + other.where + " disagree on picture " +
                                std::to_string(id));
                }
            }
            look.pictures[id] = keep.picture;
        }
        return {};
    }

    // One character of a play-again score as a shot showed it.
    struct Glyph {
        std::vector<std::int32_t> signature;  // rows closed by 0, then -1
        char character;
        std::string where;
    };

    // The signature table: the built-in table's head (font and parameters), each distinct
    // glyph once, then those of `from` that the shots did not replace.
    Expected<std::vector<std::int32_t>> SignatureTable(
        const std::vector<std::int32_t>& from) const {
        // Without a play-again shot the starting table is passed on unchanged.
        if (glyphs.empty()) {
            return from;
        }
        const std::span<const std::int32_t> builtIn = GlyphSignatureTable();
        std::vector<std::int32_t> table(builtIn.begin(), builtIn.begin() + 3);
        // Pointers into `glyphs`, which stay valid because nothing is added to it during this
        // const method.
        std::vector<const Glyph*> kept;
        for (const Glyph& glyph : glyphs) {
            const auto same = std::find_if(kept.begin(), kept.end(), [&](const Glyph* other) {
                return other->signature == glyph.signature;
            });
            // One signature can stand for one character only, or the table could not tell which
            // was meant. The reverse is allowed: a character seen with two different signatures
            // gets two entries.
            if (same != kept.end()) {
                if ((*same)->character != glyph.character) {
                    return Fail((*same)->where + " and " + glyph.where +
                                " show one play-again glyph as \"" +
                                std::string(1, (*same)->character) + "\" and \"" +
                                std::string(1, glyph.character) + "\"");
                }
                continue;
            }
            kept.push_back(&glyph);
            // The closing -1 is left off and the character's code takes its place: a signature 5,
            // 0, 7, 0, -1 for "3" is written as 5, 0, 7, 0 and then the code of "3". The signature
            // must therefore not be empty.
            table.insert(table.end(), glyph.signature.begin(), glyph.signature.end() - 1);
            table.push_back(GlyphCodes::FromCharacter(glyph.character));
        }
        table.push_back(GlyphCodes::SectionEnd);
        return table;
    }

    std::map<std::uint16_t, std::vector<Piece>> pieces;
    std::vector<Glyph> glyphs;
    std::set<std::string> screens;
    std::string failure;

  private:
    const std::map<std::uint16_t, Size>& sizes;
};

struct PictureSource {
    std::uint16_t id;
    const char* note;
};

// Tells which screen would supply a picture. Numbered ids are worked out from their base, so
// DigitBase + 7 asks for a score of 0 or more holding a 7; the rest are looked up in a list.
std::string MissingNote(std::uint16_t id) {
    if (id >= DigitBase && id < DigitBase + DigitCount) {
        return "the score screen with a score of 0 or more holding a " +
               std::to_string(id - DigitBase);
    }
    if (id >= DigitSecondBase && id < DigitSecondBase + DigitCount) {
        return "the score screen with a negative score holding a " +
               std::to_string(id - DigitSecondBase);
    }
    // Covers the values 1 to 11. The base id itself is left out, as it is the face-down card and
    // has its own note below.
    if (id > BlackGlyphBase && id < BlackGlyphBase + 12) {
        return "a black " + std::to_string(id - BlackGlyphBase) + " on the board";
    }
    if (id > RedGlyphBase && id < RedGlyphBase + 12) {
        const std::int32_t value = id - RedGlyphBase;
        // GlyphId files these three reds under their second drawing, so no shot can fill the id
        // asked about here; the note says so.
        const bool second = value == 2 || value == 4 || value == 8;
        return "a red " + std::to_string(value) + " on the board" +
               (second ? " (drawn the other way; calibrate files the red " + std::to_string(value) +
                             " it sees under its second drawing)"
                       : "");
    }
    constexpr PictureSource Notes[] = {
        {AnchorMarker, "any shot of the window around the game area (with \"area\")"},
        {PlayAgainEdge, "not cut by calibrate: the play-again button's edge"},
        {PlayAgainEdgeShaded, "not cut by calibrate: the play-again button's edge under the mouse"},
        {BlankOutMarker, "not cut by calibrate: the marker beside the game"},
        {BlackGlyphBase, "a face-down card on the board"},
        {BlackGlyphBase + StarCard, "a black star on the board or the star pile"},
        {BlackGlyphBase + WildCard, "a W on the board"},
        {TopCardGlyph, "the top card on the board"},
        {RedGlyphBase + StarCard, "a red star on the board"},
        {RedEightSecond, "a red 8 on the board"},
        {RedTwoSecond, "a red 2 on the board"},
        {RedFourSecond, "a red 4 on the board"},
        {AlternateLayoutSign, "the board in the alternate layout"},
        {UndoButtonSign, "the board with its Undo button"},
        {StockButtonSign, "the board with the stock's button"},
        {StockButtonSignAlt, "the board with the stock's button"},
        {SplashSign, "the splash screen"},
        {InterludeSign, "the interlude screen"},
        {InterludeSign2, "the interlude screen"},
        {InterludeSign3, "the interlude screen"},
        {LoadingSign, "the loading screen"},
        {OkDialogSign, "the OK dialog"},
        {ScoreScreenSign, "the score screen"},
        {BoardSign, "the board"},
        {MinusSign, "the score screen with a negative score"},
    };
    for (const PictureSource& source : Notes) {
        if (source.id == id) {
            return source.note;
        }
    }
    return "no screen known";
}

}  // namespace

// Compares two cuts pixel by pixel, within the tolerance for their kind of picture. A pixel that
// has the uncompared colour in either cut is passed over, so the result is the same with the cuts
// swapped. Cuts of different sizes never agree.
bool PicturesAgree(const PixelBuffer& a, const PixelBuffer& b, std::uint16_t id) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    const COLORREF transparent = TransparentOf(id);
    const double tolerance = ToleranceOf(id);
    for (std::int32_t y = 0; y < a.height; ++y) {
        const std::uint8_t* left = a.Row(y);
        const std::uint8_t* right = b.Row(y);
        for (std::int32_t x = 0; x < a.width; ++x, left += 4, right += 4) {
            const COLORREF first = ColourFromBgr(left);
            const COLORREF second = ColourFromBgr(right);
            if (first != transparent && second != transparent &&
                !ColoursSimilar(first, second, tolerance)) {
                return false;
            }
        }
    }
    return true;
}

// Gives the picture id under which a card's glyph is filed, or none for a value without a glyph. A
// black 2 is BlackGlyphBase + 2 and a red 7 is RedGlyphBase + 7, but a red 2, 4 or 8 goes to its
// second drawing's id.
std::optional<std::uint16_t> GlyphId(const Card& card) {
    const std::int32_t value = card.value;
    if (value == TopCard) {
        return TopCardGlyph;
    }
    // Handled before the colour is asked for: these cards have one picture whatever their colour,
    // filed among the black ids.
    if (value == FaceDown || value == WildCard) {
        return static_cast<std::uint16_t>(BlackGlyphBase + value);
    }
    if (value < 1 || value > StarCard) {
        return std::nullopt;
    }
    if (!card.IsRed()) {
        return static_cast<std::uint16_t>(BlackGlyphBase + value);
    }
    switch (value) {
        case 2:
            return RedTwoSecond;
        case 4:
            return RedFourSecond;
        case 8:
            return RedEightSecond;
        default:
            return static_cast<std::uint16_t>(RedGlyphBase + value);
    }
}

// A glyph is covered by a card that starts lower than its own card, yet above the glyph's bottom,
// and shares columns with it. For a card at (100, 50) with a glyph from x 104 to 114 and down to y
// 65, a card at (60, 60) covers it, since 60 + 52 = 112 is past 104; one at (50, 60) ends at 102
// and does not. A card never covers itself, as its y is not greater than its own, so the list may
// include it.
bool GlyphCovered(Point card, const Rect& glyph, const std::vector<Point>& cards) {
    return std::any_of(cards.begin(), cards.end(), [&](const Point& other) {
        return other.y > card.y && other.y < glyph.bottom && other.x < glyph.right &&
               other.x + CardSpan > glyph.left;
    });
}

// Measures the pictures as LoadBitmapResource gives them at the moment of the call.
std::map<std::uint16_t, Size> ReaderSizes() {
    std::map<std::uint16_t, Size> sizes;
    for (const std::uint16_t id : ReaderTemplateIds()) {
        const PixelBuffer picture = LoadBitmapResource(id);
        sizes[id] = {picture.width, picture.height};
    }
    return sizes;
}

// Loads a saved look together with its pictures. An empty folder name gives an empty start, and a
// look that fails to load leaves the look in use untouched.
Expected<LearntLook> StartingLook(const std::filesystem::path& folder) {
    LearntLook start;
    if (folder.empty()) {
        return start;
    }
    Expected<Look> look = LoadLook(folder);
    if (!look) {
        return std::move(look).TakeError();
    }
    // LoadBitmapResource reads from the look in use, so this one has to be put in use before its
    // pictures are fetched.
    UseLook(*look);
    for (const std::uint16_t id : look->ids) {
        start.pictures[id] = LoadBitmapResource(id);
    }
    start.look = std::move(*look);
    // Puts a default Look in use, not the one that was in use before the call; a caller that needs
    // the earlier look must set it again.
    UseLook(Look{});
    return start;
}

// Learns from all shots or fails as a whole: the first shot that does not fit its label, or the
// first two cuts that disagree, ends it. `from` itself is not changed; the result is a copy in
// which the shots' pictures replace those with the same id.
Expected<LearntLook> LearnLook(const std::vector<LabelledShot>& shots, const LearntLook& from,
                               const std::map<std::uint16_t, Size>& sizes) {
    Collector collector(sizes);
    for (const LabelledShot& shot : shots) {
        collector.AddShot(shot);
        if (!collector.failure.empty()) {
            return Fail(collector.failure);
        }
    }
    LearntLook learnt = from;
    if (Expected<void> chosen = collector.Choose(learnt); !chosen) {
        return std::move(chosen).TakeError();
    }
    Expected<std::vector<std::int32_t>> table = collector.SignatureTable(from.look.glyphSignatures);
    if (!table) {
        return std::move(table).TakeError();
    }
    learnt.look.glyphSignatures = std::move(*table);
    // Built anew from the pictures, so that the list names exactly the ids held, in rising order.
    learnt.look.ids.clear();
    for (const auto& [id, picture] : learnt.pictures) {
        learnt.look.ids.push_back(id);
    }
    // The screens of the starting look and of the shots are joined; the set drops duplicates and
    // sorts the names.
    std::set<std::string> screens(from.look.screens.begin(), from.look.screens.end());
    screens.insert(collector.screens.begin(), collector.screens.end());
    learnt.look.screens.assign(screens.begin(), screens.end());
    return learnt;
}

std::vector<std::string> MissingPictureNotes(const LearntLook& look) {
    std::vector<std::string> notes;
    for (const std::uint16_t id : MissingTemplateIds(look.look)) {
        notes.push_back(std::to_string(id) + ": " + MissingNote(id));
    }
    const std::vector<std::int32_t>& table = look.look.glyphSignatures;
    // With no table at all, one note stands for every glyph and the digit search is left out.
    if (table.empty()) {
        notes.push_back(
            "the play-again score's glyphs: the play-again screen (a shot with \"area\")");
        return notes;
    }
    std::string digits;
    // Gathers the digits whose code is nowhere in the table: if only 0, 1 and 2 are known, the
    // note names 3456789. A minus sign is not looked for.
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (std::find(table.begin(), table.end(), GlyphCodes::FromCharacter(digit)) ==
            table.end()) {
            digits += digit;
        }
    }
    if (!digits.empty()) {
        notes.push_back("the play-again score's glyphs of " + digits +
                        ": the play-again screen with a score holding them");
    }
    return notes;
}

// Writes each picture as its id with .bmp, such as 130.bmp, into the look's own folder, which the
// caller must have set. The description comes last, so it is not written when a picture fails; the
// pictures written before the failure stay on disk.
Expected<void> SaveLearntLook(const LearntLook& look) {
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(look.look.folder, error);
    if (error) {
        return Fail("cannot create " + Utf8FromPath(look.look.folder) + ": " + error.message());
    }
    for (const auto& [id, picture] : look.pictures) {
        CxImage image;
        const std::filesystem::path path = look.look.folder / (std::to_string(id) + ".bmp");
        if (!image.CreateFromBitmap(picture) || !image.SaveFile(path, CxImage::FormatBmp)) {
            return Fail("cannot write " + Utf8FromPath(path) + ": " + image.LastError());
        }
    }
    return SaveLookDescription(look.look);
}

}  // namespace tarnwick
