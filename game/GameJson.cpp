/*
 * Turns cards, positions and moves into JSON and reads them back under strict checks. Reading runs
 * top down: a position or move list hands its elements to the card or move reader, which takes the
 * fields through shared integer and boolean readers. The element's path, such as rows[0][2],
 * travels along so that a message can name the spot. The first fault throws, and the public
 * readers turn that into a failed Expected, so a caller gets either a value or one line of text.
 * Loading a file adds the parsing and puts the file name in front of the message.
 */
#include "game/GameJson.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "base/Utf8Path.h"

namespace tarnwick {

namespace {

// Upper bound accepted for a position's starCount.
constexpr int MaxStars = 5;
// Panel position of a card when the position does not give one: the hint panel is drawn
// at three tenths of the game area's width, 48 pixels higher.
constexpr double PanelScale = 0.3;
constexpr int32_t PanelOffsetY = 48;

// Carries a fault from any depth of the readers up to Guarded, which catches it, so the type stays
// private to this file.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Reject(const std::string& where, const std::string& what) {
    throw FormatError(where + ": " + what);
}

// Rejecting unknown keys makes a misspelt optional field an error; otherwise it would silently
// take its default.
void ExpectObject(const Json& value, const std::string& where,
                  std::initializer_list<std::string_view> allowedKeys) {
    if (!value.is_object()) {
        Reject(where, "expected an object");
    }
    for (const auto& item : value.items()) {
        bool known = false;
        for (std::string_view key : allowedKeys) {
            known = known || item.key() == key;
        }
        if (!known) {
            Reject(where, "unknown field \"" + item.key() + "\"");
        }
    }
}

// Returns `fallback` as it is, without a range check, when the key is absent. `min` and `max` must
// lie within 32 bits, because the final cast relies on them.
int32_t ReadInt(const Json& object, const char* key, const std::string& where, int64_t min,
                int64_t max, int32_t fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    const std::string path = where + "." + key;
    // This test has to come before the signed read: 18446744073709551615 would convert to -1 there
    // and could then pass the range check.
    if (found->is_number_unsigned() &&
        found->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        Reject(path, "out of range");
    }
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // fails here.
    if (!found->is_number_integer()) {
        Reject(path, "expected an integer");
    }
    const int64_t value = found->get<int64_t>();
    if (value < min || value > max) {
        Reject(path, std::to_string(value) + " is out of range " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    return static_cast<int32_t>(value);
}

// An absent key means false, but a present one must be a real boolean: 0, 1 and null are rejected.
bool ReadBool(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return false;
    }
    if (!found->is_boolean()) {
        Reject(where + "." + key, "expected true or false");
    }
    return found->get<bool>();
}

constexpr int64_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t IntMax = std::numeric_limits<int32_t>::max();

Card ReadCard(const Json& value, const std::string& where) {
    ExpectObject(value, where, {"value", "suit", "x", "y", "locked", "panelX", "panelY"});
    if (!value.contains("value")) {
        Reject(where, "missing field \"value\"");
    }
    Card card;
    card.value = ReadInt(value, "value", where, IntMin, IntMax, 0);
    // NoCard lies outside the run from FaceDown to TopCard, so it needs its own test.
    if ((card.value < FaceDown || card.value > TopCard) && card.value != NoCard) {
        Reject(where + ".value",
               std::to_string(card.value) + " is not a card value (0 to 14, 103)");
    }
    card.suit = ReadInt(value, "suit", where, IntMin, IntMax, 0);
    // Coordinates are kept well inside 32 bits so that click and panel arithmetic cannot
    // overflow.
    constexpr int64_t CoordinateLimit = 1'000'000;
    card.x = ReadInt(value, "x", where, -CoordinateLimit, CoordinateLimit, 0);
    card.y = ReadInt(value, "y", where, -CoordinateLimit, CoordinateLimit, 0);
    card.locked = ReadBool(value, "locked", where);
    // Without panel fields, a card at x 205, y 100 gets panelX 61 (61.5 cut toward zero) and
    // panelY 52.
    card.panelX = ReadInt(value, "panelX", where, -CoordinateLimit, CoordinateLimit,
                          static_cast<int32_t>(card.x * PanelScale));
    card.panelY =
        ReadInt(value, "panelY", where, -CoordinateLimit, CoordinateLimit, card.y - PanelOffsetY);
    return card;
}

// Absence is stored as an explicit NoCard card. A key that is present goes through the full card
// checks, so null is a fault and not another way to leave the card out. The key doubles as the
// path in messages, as in "stock.value".
Card ReadOptionalCard(const Json& object, const char* key) {
    if (!object.contains(key)) {
        Card none;
        none.value = NoCard;
        return none;
    }
    return ReadCard(object.at(key), key);
}

Move ReadMove(const Json& value, const std::string& where) {
    ExpectObject(value, where,
                 {"panelX", "panelY", "clickX", "clickY", "row", "index", "isStarMove", "playedRed",
                  "playedEnd", "starsCollected", "faceDownFreed", "redFreed", "cardsFreed",
                  "starSpent", "wildsFreed", "card"});
    Move move;
    move.panelX = ReadInt(value, "panelX", where, IntMin, IntMax, 0);
    move.panelY = ReadInt(value, "panelY", where, IntMin, IntMax, 0);
    move.clickX = ReadInt(value, "clickX", where, IntMin, IntMax, 0);
    move.clickY = ReadInt(value, "clickY", where, IntMin, IntMax, 0);
    // The row is held to the rows a position can have. The index has only a lower bound, since no
    // position is at hand here to tell how long that row is.
    move.row = ReadInt(value, "row", where, 0, CardsData::MaxRows - 1, 0);
    move.index = ReadInt(value, "index", where, 0, IntMax, 0);
    move.isStarMove = ReadBool(value, "isStarMove", where);
    move.playedRed = ReadBool(value, "playedRed", where);
    move.playedEnd = ReadBool(value, "playedEnd", where);
    move.starsCollected = ReadInt(value, "starsCollected", where, 0, IntMax, 0);
    move.faceDownFreed = ReadInt(value, "faceDownFreed", where, 0, IntMax, 0);
    move.redFreed = ReadInt(value, "redFreed", where, 0, IntMax, 0);
    move.cardsFreed = ReadInt(value, "cardsFreed", where, 0, IntMax, 0);
    move.starSpent = ReadBool(value, "starSpent", where);
    move.wildsFreed = ReadInt(value, "wildsFreed", where, 0, IntMax, 0);
    // Without this field the move keeps its default-constructed card.
    if (value.contains("card")) {
        move.card = ReadCard(value.at("card"), where + ".card");
    }
    return move;
}

// What `read` makes, or the first fault it rejected.
template <typename Reader>
auto Guarded(Reader read) -> Expected<decltype(read())> {
    // The JSON library's own exceptions are caught beside FormatError, so a type or access error
    // raised inside a reader also ends as a failed result.
    try {
        return read();
    } catch (const FormatError& fault) {
        return Fail(fault.what());
    } catch (const nlohmann::json::exception& fault) {
        return Fail(fault.what());
    }
}

}  // namespace

// Writes the same seven fields that ReadCard allows; a field added here must be added to its key
// list too, or written cards will be refused when read back.
Json CardToJson(const Card& card) {
    return Json{{"value", card.value},  {"suit", card.suit},     {"x", card.x},
                {"y", card.y},          {"panelX", card.panelX}, {"panelY", card.panelY},
                {"locked", card.locked}};
}

Json PositionToJson(const CardsData& state) {
    // Trailing empty rows carry no information; rows in between keep their index.
    int usedRows = CardsData::MaxRows;
    // With cards in rows 0 and 2 only, this stops at 3, and row 1 is written as an empty array so
    // that row 2 keeps its number. An empty layout gives an empty list.
    while (usedRows > 0 && state.rows[usedRows - 1].empty()) {
        --usedRows;
    }
    Json rows = Json::array();
    for (int r = 0; r < usedRows; ++r) {
        Json row = Json::array();
        for (const auto& node : state.rows[r]) {
            row.push_back(CardToJson(*node));
        }
        rows.push_back(std::move(row));
    }
    return Json{{"rows", std::move(rows)},
                {"waste", CardToJson(state.waste)},
                {"starPile", CardToJson(state.starPile)},
                {"stock", CardToJson(state.stock)},
                {"starCount", state.starCount},
                {"stockButtonVisible", state.stockButtonVisible}};
}

// These keys must stay in step with the list in ReadMove, which refuses any other.
Json MoveToJson(const Move& move) {
    return Json{{"panelX", move.panelX},
                {"panelY", move.panelY},
                {"clickX", move.clickX},
                {"clickY", move.clickY},
                {"row", move.row},
                {"index", move.index},
                {"isStarMove", move.isStarMove},
                {"playedRed", move.playedRed},
                {"playedEnd", move.playedEnd},
                {"starsCollected", move.starsCollected},
                {"faceDownFreed", move.faceDownFreed},
                {"redFreed", move.redFreed},
                {"cardsFreed", move.cardsFreed},
                {"starSpent", move.starSpent},
                {"wildsFreed", move.wildsFreed},
                {"card", CardToJson(move.card)}};
}

Json MovesToJson(const std::vector<Move>& moves) {
    Json list = Json::array();
    for (const Move& move : moves) {
        list.push_back(MoveToJson(move));
    }
    return list;
}

Expected<CardsData> ReadPositionJson(const Json& value) {
    return Guarded([&] {
        // Once this passes, the value is known to be an object, and the contains and at calls
        // below can rely on it.
        ExpectObject(value, "position",
                     {"rows", "waste", "starPile", "stock", "starCount", "stockButtonVisible"});
        if (!value.contains("rows") || !value.at("rows").is_array()) {
            Reject("rows", "expected an array of rows");
        }
        if (!value.contains("waste")) {
            Reject("position", "missing field \"waste\"");
        }
        const Json& rows = value.at("rows");
        // Checked before any card is added, because the row number is used directly as the row
        // index in AddNode.
        if (rows.size() > static_cast<size_t>(CardsData::MaxRows)) {
            Reject("rows", std::to_string(rows.size()) + " rows given, at most " +
                               std::to_string(CardsData::MaxRows) + " are allowed");
        }
        CardsData state;
        state.Clear();
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string rowName = "rows[" + std::to_string(r) + "]";
            if (!rows[r].is_array()) {
                Reject(rowName, "expected an array of cards");
            }
            for (size_t i = 0; i < rows[r].size(); ++i) {
                // The position in the array becomes the card's place in its row, so the order of
                // the input matters.
                state.AddNode(static_cast<int>(r),
                              ReadCard(rows[r][i], rowName + "[" + std::to_string(i) + "]"));
            }
        }
        state.waste = ReadCard(value.at("waste"), "waste");
        state.starPile = ReadOptionalCard(value, "starPile");
        state.stock = ReadOptionalCard(value, "stock");
        state.starCount = ReadInt(value, "starCount", "position", 0, MaxStars, 0);
        state.stockButtonVisible = ReadBool(value, "stockButtonVisible", "position");
        // Runs after the last AddNode, so the links are made from the complete layout.
        state.RebuildLinks();
        return state;
    });
}

Expected<std::vector<Move>> ReadMovesJson(const Json& value) {
    return Guarded([&] {
        if (!value.is_array()) {
            Reject("moves", "expected an array of moves");
        }
        std::vector<Move> moves;
        for (size_t i = 0; i < value.size(); ++i) {
            // The numbered path is extended further down, so a bad card value in the third move is
            // reported at "moves[2].card.value".
            moves.push_back(ReadMove(value[i], "moves[" + std::to_string(i) + "]"));
        }
        return moves;
    });
}

Expected<CardsData> LoadPositionFile(const std::filesystem::path& path) {
    const std::string name = Utf8FromPath(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(name + ": cannot open the file");
    }
    // With exceptions off, broken text yields a discarded value, which the next test turns into a
    // failure. The parse is outside Guarded, so nothing here would catch a thrown error.
    Json parsed = Json::parse(file, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return Fail(name + ": not valid JSON");
    }
    Expected<CardsData> state = ReadPositionJson(parsed);
    if (!state) {
        // Rebuilds the failure with the file name in front, giving for example "name:
        // rows[0][1].value: ...".
        return Fail(name + ": " + state.ErrorText());
    }
    return state;
}

}  // namespace tarnwick
