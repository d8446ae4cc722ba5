/*
 * Takes positions and move lists through the JSON writer and reader and back, and checks what the
 * reader does with absent fields and bad input. Positions come from MakePosition or from literal
 * JSON text, and the move list comes from a real search. Reading gives an Expected, so a test
 * asserts success before it uses the value, and a refusal is judged by its ErrorText.
 */
#include <gtest/gtest.h>

#include "game/GameJson.h"
#include "game/MoveSearch.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

TEST(GameJson, PositionRoundTripKeepsEveryFieldAndRowIndex) {
    auto state =
        MakePosition({{0, 100, "5b"}, {0, 200, "11r!"}, {3, 110, "D"}, {5, 40, "W"}}, "6b", 3);
    state->stockButtonVisible = true;
    state->stock = ParseCard("D", 230, 320);

    Expected<CardsData> read = ReadPositionJson(PositionToJson(*state));
    ASSERT_TRUE(read) << read.ErrorText();
    const CardsData& back = *read;
    // Comparing two outputs of the writer cannot show a field that the writer itself leaves out,
    // so the checks below look at the position read.
    EXPECT_EQ(PositionToJson(back), PositionToJson(*state));
    // Only rows 0, 3 and 5 hold cards: the empty rows between them must be kept for the others to
    // stay at their indices.
    EXPECT_EQ(back.rows[3].size(), 1u);
    EXPECT_TRUE(back.rows[1].empty());
    EXPECT_TRUE(back.stockButtonVisible);
    EXPECT_FALSE(back.rows[3][0]->IsFree());  // links are rebuilt on reading
}

TEST(GameJson, AbsentFieldsTakeTheirDefaults) {
    const Json input = Json::parse(R"({"rows": [[{"value": 5, "x": 107, "y": -20}]],
                                       "waste": {"value": 6}})");
    Expected<CardsData> read = ReadPositionJson(input);
    ASSERT_TRUE(read) << read.ErrorText();
    const CardsData& state = *read;
    const CardNode& node = *state.rows[0][0];
    EXPECT_EQ(node.panelX, 32);  // 107 * 0.3 = 32.1, truncated
    EXPECT_EQ(node.panelY, -68);
    EXPECT_EQ(node.suit, 0);
    EXPECT_FALSE(node.locked);
    EXPECT_EQ(state.starPile.value, NoCard);
    EXPECT_EQ(state.stock.value, NoCard);
    EXPECT_EQ(state.starCount, 0);
    EXPECT_FALSE(state.stockButtonVisible);

    const Json negative =
        Json::parse(R"({"rows": [[{"value": 5, "x": -7}]], "waste": {"value": 6}})");
    const Expected<CardsData> negativeRead = ReadPositionJson(negative);
    ASSERT_TRUE(negativeRead) << negativeRead.ErrorText();
    // -7 * 0.3 = -2.1, which rounding down would turn into -3.
    EXPECT_EQ(negativeRead->rows[0][0]->panelX, -2);  // truncated toward zero
}

TEST(GameJson, RejectsBadPositionsWithTheFaultNamed) {
    std::string tooManyRows = R"({"waste": {"value": 6}, "rows": [)";
    // Indices 0 to 40 make 41 empty rows. The first has no comma before it, so the text is valid
    // JSON and the row count is its one fault.
    for (int r = 0; r < 41; ++r) {
        tooManyRows += r ? ",[]" : "[]";
    }
    tooManyRows += "]}";
    struct BadCase {
        std::string json;
        std::string fault;
    };
    // Each text parses as JSON, so the refusal comes from ReadPositionJson. Of the two large
    // numbers, 99999999999 does not fit in 32 bits, and 18446744073709551615 is the greatest
    // unsigned 64-bit value, which would become -1 if converted to a signed one before the range
    // check.
    const BadCase cases[] = {
        {tooManyRows, "rows: 41 rows"},
        {R"([1, 2])", "position: expected an object"},
        {R"({"waste": {"value": 6}})", "rows"},
        {R"({"rows": []})", "missing field \"waste\""},
        {R"({"rows": [[{"value": 15}]], "waste": {"value": 6}})", "rows[0][0].value: 15"},
        {R"({"rows": [[{"value": -1}]], "waste": {"value": 6}})", "rows[0][0].value"},
        {R"({"rows": [[{"suit": 1}]], "waste": {"value": 6}})", "missing field \"value\""},
        {R"({"rows": [[{"value": 5, "x": 1.5}]], "waste": {"value": 6}})", "expected an integer"},
        {R"({"rows": [[{"value": 5, "x": 99999999999}]], "waste": {"value": 6}})", "out of range"},
        {R"({"rows": [[{"value": 5, "y": 18446744073709551615}]], "waste": {"value": 6}})",
         "out of range"},
        {R"({"rows": [[{"value": 5, "locked": 1}]], "waste": {"value": 6}})", "true or false"},
        {R"({"rows": [5], "waste": {"value": 6}})", "rows[0]: expected an array"},
        {R"({"rows": [], "waste": {"value": 6}, "starCount": 6})", "starCount: 6"},
        {R"({"rows": [], "waste": {"value": 6}, "starcount": 2})", "unknown field \"starcount\""},
        {R"({"rows": [], "waste": {"value": 6, "colour": 1}})", "unknown field \"colour\""},
    };
    for (const BadCase& c : cases) {
        const Expected<CardsData> read = ReadPositionJson(Json::parse(c.json));
        ASSERT_FALSE(read) << c.json;
        const std::string& error = read.ErrorText();
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(GameJson, MoveListRoundTrip) {
    auto state = MakePosition({{0, 100, "5b"}, {0, 300, "7r!"}, {1, 100, "D"}}, "6b", 1);
    std::vector<Move> line;
    int lineCount = 0;
    int revealLineCount = 0;
    // A maximum depth of 1 asks for two plays. After the 5 the 7 is still greyed and the face-down
    // card cannot be played, so a full line has to spend the star and the list holds both a card
    // play and a star play.
    ASSERT_GT(SearchMoves(*state, line, 0, 1, lineCount, revealLineCount, false), 0);
    line.push_back(UndoMove());

    const Expected<std::vector<Move>> back = ReadMovesJson(MovesToJson(line));
    ASSERT_TRUE(back) << back.ErrorText();
    EXPECT_EQ(*back, line);

    const Expected<std::vector<Move>> badRow = ReadMovesJson(Json::parse(R"([{"row": 40}])"));
    ASSERT_FALSE(badRow);
    EXPECT_NE(badRow.ErrorText().find("moves[0].row"), std::string::npos) << badRow.ErrorText();
    // A single move outside an array is refused too.
    EXPECT_FALSE(ReadMovesJson(Json::parse(R"({"row": 1})")));
}

}  // namespace

}  // namespace tarnwick
