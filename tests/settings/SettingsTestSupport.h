/*
 * Gives each settings test a fresh folder on disk and byte-exact ways to write and read the
 * settings file in it.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarnwick::test {

// A settings file in a temporary folder of the test's own.
class SettingsFileTest : public testing::Test {
  protected:
    // Process id and test name together keep test programs running at the same time out of each
    // other's folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tarnwick-settings-test-" + std::to_string(::getpid()) + "-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay declared after dir, as members are initialised in declaration order.
    std::filesystem::path ini = dir / "ReruZidavodov.ini";

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // code under test opens the file.
    void WriteIni(const std::string& text) const { std::ofstream(ini, std::ios::binary) << text; }
    std::string ReadIni() const {
        std::ifstream file(ini, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

}  // namespace tarnwick::test
