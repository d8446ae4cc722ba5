#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "recognition/GlyphSignatures.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

// The numbers of the printed table lines, without the comments.
std::vector<std::int32_t> ParseTableLines(const std::string& text) {
    std::vector<std::int32_t> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find("//"));
        std::istringstream items(line);
        std::string item;
        while (std::getline(items, item, ',')) {
            if (item.find("GlyphCodes::Zero") != std::string::npos) {
                values.push_back(GlyphCodes::Zero);
            } else if (item.find_first_of("0123456789") != std::string::npos) {
                values.push_back(std::stoi(item));
            }
        }
    }
    return values;
}

class GlyphTableCommandTest : public test::CliTest {};

// The table must be what the command takes from the practice table's digits today; when the
// digits change, paste the command's output into recognition/GlyphSignatures.cpp.
TEST_F(GlyphTableCommandTest, SignatureTableIsTakenFromTheTableDigits) {
    const test::CliRun run = Run("glyph-table");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& output = run.out;

    const std::span<const std::int32_t> table = GlyphSignatureTable();
    ASSERT_GT(table.size(), 4u);
    const std::vector<std::int32_t> signatures(table.begin() + 3, table.end() - 1);
    EXPECT_EQ(ParseTableLines(output), signatures) << output;
}

}  // namespace
}  // namespace tarnwick
