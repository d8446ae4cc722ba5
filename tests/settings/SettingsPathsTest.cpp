/*
 * Checks how the program finds its own folder, resolves a file named in the settings, and chooses
 * where the settings file lives. Apart from one look at the running test's real folder, the tests
 * feed fixed strings to functions that work on text. ChooseIniPath gets the program folder,
 * whether it can be written, and the environment's folders in one IniLocationFacts value, so each
 * kind of installation can be staged without touching the machine. The tables name or trace each
 * case, so a failure tells which row broke.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/SettingsPaths.h"

namespace tarnwick {
namespace {

TEST(SettingsPathsTest, FolderOfAnExecutable) {
    // Both separators count: everything from the last one on is cut off, and a bare file name has
    // no folder, so the result is empty.
    EXPECT_EQ(DirectoryOf("C:\\Prog\\tool.exe"), "C:\\Prog");
    EXPECT_EQ(DirectoryOf("/opt/tarnwick/bin/tarnwick"), "/opt/tarnwick/bin");
    EXPECT_EQ(DirectoryOf("tarnwick"), "");
    // The test program itself lives in a folder that exists.
    const std::string folder = GetExeDirectory();
    // Has to stop the test, since back() on an empty string below is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_NE(folder.back(), '/');
}

TEST(SettingsPathsTest, FullPathOfAConfiguredFile) {
    struct Case {
        const char* base;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/prog", "Morvane.wav", "/opt/prog/Morvane.wav"},
        {"/opt//prog/", "Morvane.wav", "/opt/prog/Morvane.wav"},
        {"\\opt\\\\prog\\", "Morvane.wav", "/opt/prog/Morvane.wav"},
        {"/opt/prog", "sounds\\ding.wav", "/opt/prog/sounds/ding.wav"},
        {"/opt/prog", "sounds/ding.wav", "/opt/prog/sounds/ding.wav"},
        {"/opt/prog", "/snd/a.wav", "/snd/a.wav"},
        {"/opt/prog", "D:\\snd\\a.wav", "D:\\snd\\a.wav"},
        {"", "Morvane.wav", "Morvane.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.file);
        // Backslashes and doubled separators come out as single forward slashes, so "\opt\\prog\"
        // plus "Morvane.wav" gives "/opt/prog/Morvane.wav". A file that starts at a root or a
        // drive replaces the base and stays as written.
        EXPECT_EQ(MakeFullPath(c.base, c.file), c.expected);
    }
}

TEST(SettingsPathsTest, WhereTheSettingsFileLives) {
    struct Case {
        const char* name;
        IniLocationFacts facts;
        const char* expected;
    };
    const Case cases[] = {
        {"writable program folder",
         {"/opt/t", true, "/x", "/home/u", std::nullopt},
         "/opt/t/ReruZidavodov.ini"},
        {"installed, XDG folder",
         {"/usr/bin", false, "/home/u/cfg", "/home/u", std::nullopt},
         "/home/u/cfg/tarnwick/ReruZidavodov.ini"},
        {"installed, no XDG folder",
         {"/usr/bin", false, std::nullopt, "/home/u", std::nullopt},
         "/home/u/.config/tarnwick/ReruZidavodov.ini"},
        {"relative XDG folder is ignored",
         {"/usr/bin", false, "cfg", "/home/u", std::nullopt},
         "/home/u/.config/tarnwick/ReruZidavodov.ini"},
        {"empty XDG folder is ignored",
         {"/usr/bin", false, "", "/home/u", std::nullopt},
         "/home/u/.config/tarnwick/ReruZidavodov.ini"},
        {"no home at all",
         {"/usr/bin", false, std::nullopt, std::nullopt, std::nullopt},
         "/usr/bin/ReruZidavodov.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An XDG folder counts only when it is absolute: with "cfg" and home "/home/u" the choice
        // falls through to "/home/u/.config/tarnwick". Without a home the program folder is used
        // although it cannot be written.
        EXPECT_EQ(ChooseIniPath(c.facts), std::filesystem::path(c.expected));
    }
}

// On Windows the user's settings folder is %APPDATA%; the program's own folder still comes
// first when it can be written.
TEST(SettingsPathsTest, WhereTheSettingsFileLivesOnWindows) {
    const std::string appData = "C:\\Users\\u\\AppData\\Roaming";
    struct Case {
        const char* name;
        IniLocationFacts facts;
        // A path joined with operator/, not a literal, because the separator put before the file
        // name depends on the system the test runs on.
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"writable program folder",
         {"C:\\Tools\\Tarnwick", true, std::nullopt, std::nullopt, appData},
         std::filesystem::path("C:\\Tools\\Tarnwick") / "ReruZidavodov.ini"},
        {"installed",
         {"C:\\Program Files\\Tarnwick", false, std::nullopt, std::nullopt, appData},
         std::filesystem::path(appData) / "Tarnwick" / "ReruZidavodov.ini"},
        {"no settings folder",
         {"C:\\Program Files\\Tarnwick", false, std::nullopt, std::nullopt, ""},
         std::filesystem::path("C:\\Program Files\\Tarnwick") / "ReruZidavodov.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseIniPath(c.facts), c.expected);
    }
}

}  // namespace
}  // namespace tarnwick
