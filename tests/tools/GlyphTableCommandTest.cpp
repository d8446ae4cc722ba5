#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "recognition/GlyphSignatures.h"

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

// The table must be what the command takes from the practice table's digits today; when the
// digits change, paste the command's output into recognition/GlyphSignatures.cpp.
TEST(GlyphTableCommandTest, SignatureTableIsTakenFromTheTableDigits) {
    const std::string command = std::string("'") + TARNWICK_CLI_PATH + "' glyph-table";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe.release());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::span<const std::int32_t> table = GlyphSignatureTable();
    ASSERT_GT(table.size(), 4u);
    const std::vector<std::int32_t> signatures(table.begin() + 3, table.end() - 1);
    EXPECT_EQ(ParseTableLines(output), signatures) << output;
}

}  // namespace
}  // namespace tarnwick
