/*
 * Checks how settings are read from and written to an INI file on disk. Each test puts a file in
 * the fixture's folder, calls CConfig on its path and compares the answer or the file's exact
 * bytes. Reading tests cover defaults, number parsing, blanks, size limits and whole sections.
 * Writing tests check that everything but the changed key stays as it was, including line ends,
 * file mode and symbolic links, and that a refused write changes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/CConfig.h"
#include "tests/settings/SettingsTestSupport.h"

namespace tarnwick {
namespace {

using test::SettingsFileTest;

class CConfigTest : public SettingsFileTest {};

// Gives a mode as octal digits, 0640 as "640", so that a failed comparison shows it in the usual
// form. The cast is needed because perms is a scoped enum without stream output.
std::string Octal(std::filesystem::perms mode) {
    std::ostringstream text;
    text << std::oct << static_cast<unsigned>(mode);
    return text.str();
}

struct IntCase {
    const char* name;
    std::optional<std::string> file;  // nothing: no file at all
    const char* section;
    const char* key;
    std::int32_t expected;  // read with the default 3500
};

// A missing or blank value gives the default, but text that is no number gives 0. Digits count up
// to the first other character, and values outside 32 bits stop at the nearest limit. Of several
// sections with one name only the first is searched, so a key in the second is not found.
TEST_F(CConfigTest, IntegerReadingRules) {
    const IntCase cases[] = {
        {"no file", std::nullopt, "OPTIONS", "PlaySpeed", 3500},
        {"no section", "[WINDOW]\nPlaySpeed=7\n", "OPTIONS", "PlaySpeed", 3500},
        {"no key", "[OPTIONS]\nOther=7\n", "OPTIONS", "PlaySpeed", 3500},
        {"empty value", "[OPTIONS]\nPlaySpeed=\n", "OPTIONS", "PlaySpeed", 3500},
        {"blank value", "[OPTIONS]\nPlaySpeed=   \n", "OPTIONS", "PlaySpeed", 3500},
        {"not a number", "[OPTIONS]\nPlaySpeed=abc\n", "OPTIONS", "PlaySpeed", 0},
        {"number then text", "[OPTIONS]\nPlaySpeed=12abc\n", "OPTIONS", "PlaySpeed", 12},
        {"signs", "[OPTIONS]\nPlaySpeed=-42\n", "OPTIONS", "PlaySpeed", -42},
        {"plus sign", "[OPTIONS]\nPlaySpeed=+42\n", "OPTIONS", "PlaySpeed", 42},
        {"blanks around", "[OPTIONS]\n  PlaySpeed =  250  \n", "OPTIONS", "PlaySpeed", 250},
        {"too large", "[OPTIONS]\nPlaySpeed=99999999999999\n", "OPTIONS", "PlaySpeed", 2147483647},
        {"too small", "[OPTIONS]\nPlaySpeed=-99999999999\n", "OPTIONS", "PlaySpeed",
         -2147483647 - 1},
        {"names without regard to case", "[options]\nPLAYSPEED=9\n", "OPTIONS", "PlaySpeed", 9},
        {"asked in other case", "[OPTIONS]\nPlaySpeed=9\n", "Options", "playspeed", 9},
        {"first of equal keys", "[OPTIONS]\nPlaySpeed=1\nplayspeed=2\n", "OPTIONS", "PlaySpeed", 1},
        {"first of equal sections", "[OPTIONS]\nA=1\n[OPTIONS]\nPlaySpeed=2\n", "OPTIONS",
         "PlaySpeed", 3500},
        {"Windows line ends", "[OPTIONS]\r\nPlaySpeed=8\r\n", "OPTIONS", "PlaySpeed", 8},
        {"comment is no key", "[OPTIONS]\n;PlaySpeed=8\n", "OPTIONS", "PlaySpeed", 3500},
        {"key of another section", "[A]\nPlaySpeed=1\n[OPTIONS]\n", "OPTIONS", "PlaySpeed", 3500},
        {"no final line end", "[OPTIONS]\nPlaySpeed=77", "OPTIONS", "PlaySpeed", 77},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before; otherwise a case without a file would read old
        // text.
        std::filesystem::remove(ini);
        if (c.file) {
            WriteIni(*c.file);
        }
        EXPECT_EQ(CConfig(ini).GetInt(c.section, c.key, 3500), c.expected);
    }
}

TEST_F(CConfigTest, TextReadingRules) {
    struct Case {
        const char* name;
        std::string file;
        std::string expected;  // read with the default "dflt"
    };
    // An empty value is a value here, whereas GetInt answers it with the default. The text with a
    // NUL needs its length of 26 spelled out, since a string built from the bare literal would end
    // at the NUL.
    const Case cases[] = {
        {"missing key", "[OPTIONS]\n", "dflt"},
        {"empty value is no default", "[OPTIONS]\nSoundFile=\n", ""},
        {"blanks removed", "[OPTIONS]\nSoundFile= \t a b.wav \t\n", "a b.wav"},
        {"further equals kept", "[OPTIONS]\nSoundFile=a=b\n", "a=b"},
        {"cut at a NUL", std::string("[OPTIONS]\nSoundFile=ab\0cd\n", 26), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(c.file);
        EXPECT_EQ(CConfig(ini).GetString("OPTIONS", "SoundFile", "dflt"), c.expected);
    }
}

TEST_F(CConfigTest, LongValuesAreCutAtTheLimit) {
    const std::string longValue(CConfig::MaxValueChars + 100, 'x');
    WriteIni("[OPTIONS]\nSoundFile=" + longValue + "\n");
    EXPECT_EQ(CConfig(ini).GetString("OPTIONS", "SoundFile", ""),
              std::string(CConfig::MaxValueChars, 'x'));
}

TEST_F(CConfigTest, SectionListsEntriesInFileOrder) {
    // Only the first '=' divides a line, so "Room A=x=y" has the value "x=y". A line without '='
    // is a key with an empty value, comment lines are left out, and the next header ends the list.
    WriteIni(
        "[Other]\nz=1\n"
        "[pogorooms]\nRoom A=x=y\n; a room put aside\nNo Equals\n Lobby = http://l/?a=1 \n"
        "[Next]\nq=2\n");
    // Old entries, of different number in the two lists, show that GetSection replaces the
    // contents rather than adding to them.
    std::vector<std::string> keys{"stale"};
    std::vector<std::string> values{"stale", "stale"};
    ASSERT_EQ(CConfig(ini).GetSection("PogoRooms", keys, values), 3u);
    EXPECT_EQ(keys, (std::vector<std::string>{"Room A", "No Equals", "Lobby"}));
    EXPECT_EQ(values, (std::vector<std::string>{"x=y", "", "http://l/?a=1"}));

    // A missing section and a missing file both count 0, and the lists are still emptied.
    EXPECT_EQ(CConfig(ini).GetSection("Missing", keys, values), 0u);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(values.empty());
    std::filesystem::remove(ini);
    EXPECT_EQ(CConfig(ini).GetSection("PogoRooms", keys, values), 0u);
}

TEST_F(CConfigTest, SectionStopsBeforeTheEntryThatDoesNotFitWhole) {
    // Two entries of 20,000 characters: only the first fits the section's limit, and the
    // second is left out rather than cut into a wrong address.
    const std::string big(20000, 'u');
    WriteIni("[PogoRooms]\nA=" + big + "\nB=" + big + "\n");
    std::vector<std::string> keys;
    std::vector<std::string> values;
    // An assertion rather than an expectation, because values[0] below needs an entry.
    ASSERT_EQ(CConfig(ini).GetSection("PogoRooms", keys, values), 1u);
    EXPECT_EQ(values[0], big);
}

TEST_F(CConfigTest, WritesCreateAndReplaceKeysKeepingTheRest) {
    // The object outlives the file being replaced below, and its later writes build on the new
    // text. It therefore works from the file as it is at each call.
    const CConfig config(ini);
    EXPECT_TRUE(config.WriteString("WINDOW", "EXPANDED", "1"));
    EXPECT_EQ(ReadIni(), "[WINDOW]\nEXPANDED=1\n");

    WriteIni("; my notes\r\n[window]\r\nexpanded=1\r\nOther=x\r\n\r\n[PogoRooms]\r\nA=b\r\n");
    // The key is found without regard to case, and its line is rewritten with the caller's
    // spelling, while the header [window] stays. A new key goes after the section's last entry,
    // before the blank line. A new section goes to the end after a blank line. All added lines
    // take the file's Windows line ends.
    config.WriteInt("WINDOW", "EXPANDED", 0);
    config.WriteInt("WINDOW", "Added", -5);
    config.WriteInt("New", "k", 7);
    EXPECT_EQ(ReadIni(),
              "; my notes\r\n[window]\r\nEXPANDED=0\r\nOther=x\r\nAdded=-5\r\n\r\n"
              "[PogoRooms]\r\nA=b\r\n\r\n[New]\r\nk=7\r\n");
    // Nothing but the settings file is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CConfigTest, ByteOrderMarkIsSkippedWhenReadAndKeptWhenWritten) {
    const std::string mark = "\xEF\xBB\xBF";
    WriteIni(mark + "[OPTIONS]\r\nPlaySpeed=6\r\n");
    const CConfig config(ini);
    // Taken as text, the mark would stand before the '[' and hide the header. The default 5 would
    // then come back instead of 6.
    EXPECT_EQ(config.GetInt("OPTIONS", "PlaySpeed", 5), 6);
    config.WriteInt("OPTIONS", "PlaySpeed", 9);
    EXPECT_EQ(ReadIni(), mark + "[OPTIONS]\r\nPlaySpeed=9\r\n");
}

TEST_F(CConfigTest, RefusedWritesLeaveTheFileAsItWas) {
    const std::string before = "[OPTIONS]\nSoundFile=a.wav\n";
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        std::string value;
    };
    // Each of these would change the file's structure or read back differently. The first value
    // would add a header and a key of its own, and "Sound=File" would read back as the key "Sound"
    // with the value "File=x".
    const Case cases[] = {
        {"line break in value", "OPTIONS", "SoundFile", "x\n[OPTIONS]\nPlaySpeed=1"},
        {"carriage return", "OPTIONS", "SoundFile", "x\ry"},
        {"NUL in value", "OPTIONS", "SoundFile", std::string("x\0y", 3)},
        {"equals in key", "OPTIONS", "Sound=File", "x"},
        {"bracket in section", "OPT]IONS", "SoundFile", "x"},
        {"empty key", "OPTIONS", "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(before);
        EXPECT_FALSE(CConfig(ini).WriteString(c.section, c.key, c.value));
        EXPECT_EQ(ReadIni(), before);
    }
}

TEST_F(CConfigTest, FailedWriteIsReportedAndLeavesNoFile) {
    // The settings file's folder cannot be made: a plain file stands in its place.
    std::ofstream(dir / "blocked") << "x";
    const CConfig config(dir / "blocked" / "ReruZidavodov.ini");
    EXPECT_FALSE(config.WriteString("OPTIONS", "PlaySpeed", "1"));
    EXPECT_EQ(config.GetInt("OPTIONS", "PlaySpeed", 5), 5);
}

TEST_F(CConfigTest, WritesKeepTheFilesModeAndWriteThroughLinks) {
    using std::filesystem::perms;
    const std::string before = "[OPTIONS]\nPlaySpeed=1\n";
    const std::string after = "[OPTIONS]\nPlaySpeed=2\n";
    struct Link {
        const char* at;  // relative to the test folder
        const char* to;  // the link's own text
    };
    struct Case {
        const char* name;
        std::vector<Link> links;
        const char* file;           // the file the links end at, relative to the test folder
        std::optional<perms> mode;  // the file's mode before; nothing: it is not there
        bool written;
        std::optional<perms> modeAfter;  // nothing: whatever new files get
    };
    const char* const iniName = "ReruZidavodov.ini";
    // A write through links must reach the file at their end and keep that file's mode. In the
    // case of a file not there yet, the folder "real" is missing too, so the write has to make it.
    // The loop ends at no file and must fail.
    const Case cases[] = {
        {"read-only file is left as it was", {}, iniName, perms(0444), false, perms(0444)},
        {"private file stays private", {}, iniName, perms(0600), true, perms(0600)},
        {"group-writable file stays so", {}, iniName, perms(0664), true, perms(0664)},
        {"link: its target is written",
         {{iniName, "real/target.ini"}},
         "real/target.ini",
         perms(0640),
         true,
         perms(0640)},
        {"chain of links, each relative to its own folder",
         {{iniName, "links/next.ini"}, {"links/next.ini", "../real/target.ini"}},
         "real/target.ini",
         perms(0600),
         true,
         perms(0600)},
        {"link to a read-only file",
         {{iniName, "real/target.ini"}},
         "real/target.ini",
         perms(0444),
         false,
         perms(0444)},
        {"link to a file not there yet",
         {{iniName, "real/target.ini"}},
         "real/target.ini",
         std::nullopt,
         true,
         std::nullopt},
        {"loop of links",
         {{iniName, "a.ini"}, {"a.ini", iniName}},
         nullptr,
         std::nullopt,
         false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const Link& link : c.links) {
            std::filesystem::create_directories((dir / link.at).parent_path());
            // A link may be made before its target exists. Its text counts from the link's own
            // folder, so "../real/target.ini" in "links" leads to "real/target.ini".
            std::filesystem::create_symlink(link.to, dir / link.at);
        }
        if (c.mode) {
            std::filesystem::create_directories((dir / c.file).parent_path());
            std::ofstream(dir / c.file, std::ios::binary) << before;
            // Set after writing, because mode 0444 could refuse the write. Setting it explicitly
            // also gives the exact bits, which the process's umask would otherwise reduce.
            std::filesystem::permissions(dir / c.file, *c.mode);
        }

        EXPECT_EQ(CConfig(ini).WriteString("OPTIONS", "PlaySpeed", "2"), c.written);

        // Replacing the link itself by a new file would also give the right text when read, so the
        // links are checked on their own.
        for (const Link& link : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir / link.at)) << link.at;
            EXPECT_EQ(std::filesystem::read_symlink(dir / link.at), link.to);
        }
        if (c.file != nullptr) {
            std::ifstream file(dir / c.file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
                      c.written ? after : before);
        }
        if (c.modeAfter) {
            EXPECT_EQ(Octal(std::filesystem::status(dir / c.file).permissions()),
                      Octal(*c.modeAfter));
        }
        // No temporary file is left behind: only the links and the file remain.
        std::size_t left = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            // symlink_status looks at the link and not at its target, so the links of the loop can
            // be counted without being followed.
            left += std::filesystem::is_directory(entry.symlink_status()) ? 0 : 1;
        }
        // The chain leaves two links and one file, 3 entries; the loop leaves its two links alone.
        EXPECT_EQ(left, c.links.size() + (c.file != nullptr ? 1 : 0));
    }
}

TEST_F(CConfigTest, OversizedFileReadsAsEmptyAndIsNotRewritten) {
    // The 5 MiB of semicolons are one comment line, so the key before them is well formed and only
    // the size keeps it from being read.
    const std::string huge = "[OPTIONS]\nPlaySpeed=9\n" + std::string(5u << 20, ';');
    WriteIni(huge);
    const CConfig config(ini);
    EXPECT_EQ(config.GetInt("OPTIONS", "PlaySpeed", 5), 5);
    // The file reads as empty, so rewriting it from that reading would lose its contents. The
    // write is refused instead.
    EXPECT_FALSE(config.WriteString("OPTIONS", "PlaySpeed", "1"));
    EXPECT_EQ(std::filesystem::file_size(ini), huge.size());
}

}  // namespace
}  // namespace tarnwick
