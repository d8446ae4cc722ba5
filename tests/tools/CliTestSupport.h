#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarnwick::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs tarnwick-cli (or another of our programs) in a temporary folder of the test's own.
class CliTest : public testing::Test {
  protected:
    // Unique to this process and test: other test runs may use the temporary folder too.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tarnwick-cli-test-" + std::to_string(::getpid()) + "-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }

    // Arguments are fixed test strings and temporary paths without quotes; `environment`
    // goes before the program, as in "env -u DISPLAY" or "DISPLAY=:5".
    CliRun Run(const std::string& args, const std::string& environment = "") const {
        return RunProgram(TARNWICK_CLI_PATH, args, environment);
    }

    CliRun RunProgram(const std::string& program, const std::string& args,
                      const std::string& environment = "") const {
        const std::string command = environment + " '" + program + "' " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        CliRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(dir / "out");
        run.err = ReadAll(dir / "err");
        return run;
    }
};

}  // namespace tarnwick::test
