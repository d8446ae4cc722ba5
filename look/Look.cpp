/*
 * Reads, writes and activates a look: a folder of replacement pictures described by look.json,
 * with optional glyph signatures. LoadLook parses the JSON and has ParseLook check it, and
 * SaveLookDescription writes the same fields back. Loading alone changes nothing for the readers;
 * UseLook does that, by setting the bitmap override folder and storing the signatures that
 * LookGlyphSignatures hands out. MissingTemplateIds tells which of the readers' pictures a look
 * does not list.
 */
#include "look/Look.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/Utf8Path.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "look/GlyphCodes.h"

namespace tarnwick {

namespace {

using Json = nlohmann::json;

constexpr const char* DescriptionName = "look.json";
// The largest value of a 16-bit id, so a number that passed IsCount fits both std::uint16_t and
// std::int32_t.
constexpr std::int64_t LargestId = 65535;

// Guards activeSignatures, which UseLook replaces and LookGlyphSignatures copies.
std::mutex activeMutex;
std::vector<std::int32_t> activeSignatures;

// MissingTemplateIds reports against this list. The glyph and digit ids are written as plain
// numbers, so they must be kept in step with the bases in BitmapIds.
constexpr std::uint16_t ReaderIds[] = {
    // The locator's pictures.
    BitmapIds::AnchorMarker, BitmapIds::PlayAgainEdge, BitmapIds::PlayAgainEdgeShaded,
    BitmapIds::BlankOutMarker,
    // Card glyphs: the black set, the top card, the red set and the second drawings.
    213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, BitmapIds::TopCardGlyph,
    201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, BitmapIds::RedEightSecond,
    BitmapIds::RedTwoSecond, BitmapIds::RedFourSecond,
    // The screens' signatures.
    BitmapIds::AlternateLayoutSign, BitmapIds::UndoButtonSign, BitmapIds::StockButtonSign,
    BitmapIds::StockButtonSignAlt, BitmapIds::SplashSign, BitmapIds::InterludeSign,
    BitmapIds::InterludeSign2, BitmapIds::InterludeSign3, BitmapIds::LoadingSign,
    BitmapIds::OkDialogSign, BitmapIds::ScoreScreenSign, BitmapIds::BoardSign,
    // The score screen's digits and minus sign.
    2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 5208, 5209, 5210, 5211, 5212, 5213,
    5214, 5215, 5216, 5217, BitmapIds::MinusSign};

// Looks for the same two file names that LoadBitmapResource tries. Only the presence of a file is
// tested, not whether it decodes, and the error code turns a failed lookup into false instead of
// an exception.
bool HasPicture(const std::filesystem::path& folder, std::uint16_t id) {
    std::error_code error;
    for (const char* extension : {".bmp", ".png"}) {
        if (std::filesystem::is_regular_file(folder / (std::to_string(id) + extension), error)) {
            return true;
        }
    }
    return false;
}

// Accepts whole numbers from 0 to 65535; 3.0 is refused because JSON holds it as a floating-point
// number.
bool IsCount(const Json& value) {
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
           value.get<std::int64_t>() <= LargestId;
}

// The glyph signatures as the table the text reader takes: the section's head, every glyph's
// rows each closed by 0 and its code, and the table's end.
Expected<std::vector<std::int32_t>> SignatureTable(const Json& glyphs) {
    // The object test must come first, as value() throws on anything else. A missing key yields
    // null, which then fails the test for its type.
    if (!glyphs.is_object() || !IsCount(glyphs.value("font", Json())) ||
        !IsCount(glyphs.value("tolerance", Json())) ||
        !IsCount(glyphs.value("rowMismatches", Json())) ||
        !glyphs.value("glyphs", Json()).is_array()) {
        return Fail(
            "\"playAgainGlyphs\" needs \"font\", \"tolerance\", \"rowMismatches\" and a "
            "\"glyphs\" list");
    }
    std::vector<std::int32_t> table = {glyphs["font"].get<std::int32_t>(),
                                       glyphs["tolerance"].get<std::int32_t>(),
                                       glyphs["rowMismatches"].get<std::int32_t>()};
    // Font 2001, tolerance 10, one mismatch and a "7" with rows [5] and [1, 2] give 2001, 10, 1,
    // 5, 0, 1, 2, 0, -7, 2000.
    for (const Json& glyph : glyphs["glyphs"]) {
        const Json character = glyph.is_object() ? glyph.value("char", Json()) : Json();
        const Json rows = glyph.is_object() ? glyph.value("rows", Json()) : Json();
        // The size is counted in bytes, so a character that takes several bytes in UTF-8 is
        // refused.
        if (!character.is_string() || character.get<std::string>().size() != 1 ||
            !rows.is_array() || rows.empty()) {
            return Fail("a play-again glyph needs a one-character \"char\" and its \"rows\"");
        }
        for (const Json& row : rows) {
            if (!row.is_array() || row.empty() ||
                !std::all_of(row.begin(), row.end(), [](const Json& run) {
                    // A run of 0 would be read as the end of its row, so it cannot be allowed in
                    // the table.
                    return IsCount(run) && run.get<std::int64_t>() > 0;
                })) {
                return Fail("a play-again glyph's row must be a list of run lengths above 0");
            }
            for (const Json& run : row) {
                table.push_back(run.get<std::int32_t>());
            }
            table.push_back(0);
        }
        table.push_back(GlyphCodes::FromCharacter(character.get<std::string>().front()));
    }
    table.push_back(GlyphCodes::SectionEnd);
    return table;
}

// The reverse of SignatureTable, for writing a look.
Json GlyphsJson(const std::vector<std::int32_t>& table) {
    // The three head values are read without a check, so the table must hold at least those. The
    // sign of each later entry tells what it is: a run, the end of a row or a glyph's code.
    Json glyphs = Json::array();
    Json rows = Json::array();
    Json row = Json::array();
    for (std::size_t entry = 3; entry < table.size(); ++entry) {
        const std::int32_t value = table[entry];
        // The closing SectionEnd is positive and lands here too, but no 0 follows it, so its row
        // is never added to the output.
        if (value > 0) {
            row.push_back(value);
        } else if (value == 0) {
            rows.push_back(row);
            row = Json::array();
        } else {
            // Undoes FromCharacter: -45 gives "-", the character with code 45. Zero and the codes
            // -1 to -9 are replaced below; for -7, '0' - value gives '7'.
            char character = static_cast<char>(-value);
            if (value == GlyphCodes::Zero) {
                character = '0';
            } else if (value >= -9) {
                character = static_cast<char>('0' - value);
            }
            glyphs.push_back({{"char", std::string(1, character)}, {"rows", rows}});
            // The rows belong to the glyph just written, so the next one must start with none.
            rows = Json::array();
        }
    }
    return {{"font", table[0]},
            {"tolerance", table[1]},
            {"rowMismatches", table[2]},
            {"glyphs", glyphs}};
}

// The error texts leave out the file's path, which LoadLook puts in front.
Expected<Look> ParseLook(const Json& description, const std::filesystem::path& folder) {
    if (!description.is_object() || !description.value("name", Json()).is_string() ||
        !description.value("ids", Json()).is_array()) {
        return Fail("needs a \"name\" and an \"ids\" list");
    }
    Look look;
    look.folder = folder;
    look.name = description["name"].get<std::string>();
    for (const Json& id : description["ids"]) {
        // IsCount lets 0 through, so it is refused separately.
        if (!IsCount(id) || id.get<std::int64_t>() == 0) {
            return Fail("\"ids\" holds " + id.dump() + ", which is no picture id");
        }
        const auto number = id.get<std::uint16_t>();
        // A listed id must have its file, because LoadBitmapResource would otherwise fall back to
        // the embedded picture without a word.
        if (!HasPicture(folder, number)) {
            return Fail("lists " + std::to_string(number) + " but the folder has no " +
                        std::to_string(number) + ".bmp or .png");
        }
        look.ids.push_back(number);
    }
    // The section may be absent, but once the key is there, even as null, it must be complete.
    if (description.contains("playAgainGlyphs")) {
        Expected<std::vector<std::int32_t>> table = SignatureTable(description["playAgainGlyphs"]);
        if (!table) {
            return std::move(table).TakeError();
        }
        look.glyphSignatures = std::move(*table);
    }
    // A missing key counts as an empty list.
    const Json screens = description.value("screens", Json::array());
    if (!screens.is_array() ||
        !std::all_of(screens.begin(), screens.end(), [](const Json& s) { return s.is_string(); })) {
        return Fail("\"screens\" must be a list of screen names");
    }
    for (const Json& screen : screens) {
        look.screens.push_back(screen.get<std::string>());
    }
    return look;
}

}  // namespace

Expected<Look> LoadLook(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / DescriptionName;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail("cannot read " + Utf8FromPath(path) + ": a look is a folder with look.json");
    }
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    const Json description = Json::parse(file, nullptr, false);
    if (description.is_discarded()) {
        return Fail(Utf8FromPath(path) + " is not JSON");
    }
    Expected<Look> look = ParseLook(description, folder);
    if (!look) {
        return Fail(Utf8FromPath(path) + ": " + look.ErrorText());
    }
    return look;
}

Expected<void> SaveLookDescription(const Look& look) {
    Json description = {{"name", look.name}, {"ids", look.ids}, {"screens", look.screens}};
    // The key is left out for an empty table, which GlyphsJson could not read and ParseLook does
    // not require.
    if (!look.glyphSignatures.empty()) {
        description["playAgainGlyphs"] = GlyphsJson(look.glyphSignatures);
    }
    const std::filesystem::path path = look.folder / DescriptionName;
    std::ofstream file(path, std::ios::binary);
    file << description.dump(2) << '\n';
    // This also catches a file that could not be opened, for instance because the folder does not
    // exist: writing to a failed stream does nothing and leaves the failure set.
    if (!file) {
        return Fail("cannot write " + Utf8FromPath(path));
    }
    return {};
}

// Replaces the earlier look as a whole: one without signatures clears the old ones, and an empty
// folder turns the override off. Pictures loaded before the call keep their pixels, so they must
// be loaded again to follow the new look.
void UseLook(const Look& look) {
    SetBitmapOverrideFolder(look.folder);
    std::lock_guard lock(activeMutex);
    activeSignatures = look.glyphSignatures;
}

std::vector<std::int32_t> LookGlyphSignatures() {
    std::lock_guard lock(activeMutex);
    // The copy is made while the lock is held, so a later UseLook does not alter what the caller
    // has.
    return activeSignatures;
}

std::span<const std::uint16_t> ReaderTemplateIds() {
    return ReaderIds;
}

// Goes by the ids the look lists, not by the files in its folder. The result follows the order of
// ReaderIds, ignores extra ids and is empty when nothing is missing.
std::vector<std::uint16_t> MissingTemplateIds(const Look& look) {
    std::vector<std::uint16_t> missing;
    for (const std::uint16_t id : ReaderIds) {
        if (std::find(look.ids.begin(), look.ids.end(), id) == look.ids.end()) {
            missing.push_back(id);
        }
    }
    return missing;
}

}  // namespace tarnwick
