#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameJson.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SearchCommandTest : public testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tarnwick-cli-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }

    // Arguments are fixed test strings and temporary paths without quotes.
    CliRun Run(const std::string& args) {
        const std::string command = std::string("'") + TARNWICK_CLI_PATH + "' " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        CliRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(dir / "out");
        run.err = ReadAll(dir / "err");
        return run;
    }
};

const char* const ThreePlayColumn = R"({"rows": [[{"value": 5, "suit": 4, "x": 100, "y": 227}],
    [{"value": 4, "suit": 4, "x": 100, "y": 217}], [{"value": 3, "suit": 4, "x": 100, "y": 207}]],
    "waste": {"value": 6, "suit": 4}})";

TEST_F(SearchCommandTest, PrintsTheSearchResultAsOneJsonObject) {
    const fs::path position = Write("column.json", ThreePlayColumn);
    struct DepthCase {
        std::string options;
        int result;
        size_t plays;
    };
    const DepthCase cases[] = {{"", 0, 0}, {"--max-depth 2", 1, 3}, {"--max-depth 0", 1, 1}};
    for (const DepthCase& c : cases) {
        CliRun run = Run("search " + c.options + " " + position.string());
        ASSERT_EQ(run.status, 0) << run.err;
        const Json answer = Json::parse(run.out);
        EXPECT_EQ(answer.begin().key(), "result");
        EXPECT_EQ(answer.at("result"), c.result) << c.options;
        EXPECT_EQ(answer.at("lineCount"), c.result) << c.options;
        EXPECT_EQ(answer.at("revealLineCount"), 0) << c.options;
        ASSERT_EQ(answer.at("line").size(), c.plays) << c.options;
        if (c.plays > 0) {
            EXPECT_EQ(answer.at("line")[0].at("clickX"), 123);
            EXPECT_EQ(answer.at("line")[0].at("card").at("value"), 5);
        }
    }
}

TEST_F(SearchCommandTest, BadInputGivesOneLineOnStderrAndStatusTwo) {
    const fs::path good = Write("good.json", ThreePlayColumn);
    const fs::path broken = Write("broken.json", R"({"rows": [[{"value": 5}]], "waste": )");
    const fs::path outOfRange =
        Write("range.json", R"({"rows": [[{"value": 99}]], "waste": {"value": 6}})");
    const std::string cases[] = {
        "search " + (dir / "missing.json").string(),
        "search " + broken.string(),
        "search " + outOfRange.string(),
        "search",
        "search --max-depth 9 " + good.string(),
        "search --max-depth x " + good.string(),
        "search --max-depth",
        "search --fast " + good.string(),
        "search " + good.string() + " " + good.string(),
        "frobnicate",
    };
    for (const std::string& args : cases) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        ASSERT_FALSE(run.err.empty()) << args;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    }
}

TEST_F(SearchCommandTest, HelpExplainsEachCommand) {
    for (const std::string args : {"--help", "search --help"}) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_NE(run.out.find("search"), std::string::npos) << args;
        EXPECT_NE(run.out.find("usage"), std::string::npos) << args;
    }
    EXPECT_NE(Run("search --help").out.find("--max-depth"), std::string::npos);
}

}  // namespace

}  // namespace tarnwick
