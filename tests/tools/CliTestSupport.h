#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf8Path.h"
#include "platform/ChildProcess.h"

namespace tarnwick::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Splits a test's command line at spaces; text in single quotes is one argument (a path with
// spaces in it), as a shell would read it.
inline std::vector<std::string> SplitArguments(const std::string& line) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    bool started = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started) {
                arguments.push_back(current);
            }
            current.clear();
            started = false;
        } else {
            current.push_back(c);
            started = true;
        }
    }
    if (started) {
        arguments.push_back(current);
    }
    return arguments;
}

// Runs tarnwick-cli (or another of our programs) in a temporary folder of the test's own.
class CliTest : public testing::Test {
  protected:
    // Unique to this run and test: other test runs may use the temporary folder too.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tarnwick-cli-test-" + std::to_string(std::random_device{}()) + "-" +
         testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // `environment` changes the program's environment: "env -u NAME" removes a variable,
    // "NAME=VALUE" sets one.
    CliRun Run(const std::string& args, const std::string& environment = "") const {
        return RunProgram(TARNWICK_CLI_PATH, args, environment);
    }

    CliRun RunProgram(const std::string& program, const std::string& args,
                      const std::string& environment = "") const {
        ChildProcessRequest request;
        request.program = PathFromUtf8(program);
        request.arguments = SplitArguments(args);
        const std::vector<std::string> changes = SplitArguments(environment);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const std::string& change = changes[i];
            const std::size_t equals = change.find('=');
            if (change == "-u" && i + 1 < changes.size()) {
                request.unsetVariables.push_back(changes[++i]);
            } else if (equals != std::string::npos) {
                request.setVariables.emplace_back(change.substr(0, equals),
                                                  change.substr(equals + 1));
            }
        }
        request.outputFile = dir / "out";
        request.errorFile = dir / "err";
        CliRun run;
        const Expected<int> status = RunChildProcess(request);
        EXPECT_TRUE(status) << status.ErrorText();
        run.status = status ? *status : -1;
        run.out = ReadAll(request.outputFile);
        run.err = ReadAll(request.errorFile);
        return run;
    }
};

}  // namespace tarnwick::test
