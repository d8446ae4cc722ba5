#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "settings/CConfig.h"
#include "settings/IniDocument.h"
#include "tests/settings/SettingsTestSupport.h"

namespace tarnwick {
namespace {

using test::SettingsFileTest;

// Pieces that INI files and damaged INI files are made of.
const char* const Pieces[] = {
    "[OPTIONS]",
    "[options",
    "[]",
    "[WINDOW]\r",
    "[OPTIONS\r\r",
    "]",
    "[",
    "=",
    "==",
    ";",
    "PlaySpeed=",
    "playspeed = 12",
    "SoundFile=a=b",
    "EXPANDED",
    "\n",
    "\r\n",
    "\r",
    " ",
    "\t",
    "-",
    "+99999999999999999999",
    "abc",
};

std::string RandomText(std::mt19937& random) {
    std::string text;
    const int pieces = static_cast<int>(random() % 40);
    for (int i = 0; i < pieces; ++i) {
        switch (random() % 4) {
            case 0:
            case 1:
                text += Pieces[random() % std::size(Pieces)];
                break;
            case 2:
                text.append(random() % 8, static_cast<char>(random() % 256));
                break;
            default:
                text.append(random() % 300, static_cast<char>('a' + random() % 3));
                break;
        }
    }
    return text;
}

std::string RandomName(std::mt19937& random) {
    const char* const names[] = {"OPTIONS", "options", "WINDOW", "PlaySpeed", "a", "SoundFile"};
    return names[random() % std::size(names)];
}

// Random and damaged documents: every read answers, and a value written reads back.
TEST(IniFuzzTest, DocumentsReadAndWriteBackWhateverTheirText) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 3000; ++round) {
        IniDocument document = IniDocument::Parse(RandomText(random));
        const std::string section = RandomName(random);
        const std::string key = RandomName(random);
        document.Find(section, key);
        document.Entries(section);
        const std::string value = std::to_string(random() % 100000) + " v=" + RandomName(random);
        ASSERT_TRUE(document.Set(section, key, value));
        const IniDocument reread = IniDocument::Parse(document.Text());
        ASSERT_EQ(reread.Find(section, key), value) << "round " << round;
    }
}

// Lines whose headers are hard to tell: carriage returns inside and at the end of a line,
// Windows line ends in some files and not in others, a byte-order mark at the start.
const char* const LinePieces[] = {
    "[OPTIONS]",
    "[OPTIONS",
    "[options\r",
    "[OPTIONS\r\r",
    " [ OPTIONS ] ",
    "[WINDOW]",
    "PlaySpeed=1",
    "playspeed = 2\r",
    "EXPANDED",
    "=",
    ";[OPTIONS]",
    "\r",
    " ",
    "\n",
    "\n",
    "\r\n",
    "\r\r\n",
};

// Names and values a caller may pass, some of which cannot be written.
const char* const Fields[] = {
    "OPTIONS", "options", "WINDOW", "PlaySpeed", "EXPANDED", "",     " a", "a b",
    "x=y",     "[x",      ";x",     "x]",        "x\r",      "x\ny", "7",
};

std::string RandomLines(std::mt19937& random) {
    std::string text = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    const int pieces = static_cast<int>(random() % 16);
    for (int i = 0; i < pieces; ++i) {
        text += LinePieces[random() % std::size(LinePieces)];
    }
    return text;
}

std::string RandomField(std::mt19937& random) {
    return Fields[random() % std::size(Fields)];
}

// A value is read back without the blanks around it.
std::string WithoutBlanks(std::string text) {
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Whatever the document, a write that reports success reads back, and writing the same key
// again replaces its line rather than adding another section; a refused write changes nothing.
TEST(IniFuzzTest, WhatSetReportsWrittenReadsBack) {
    std::mt19937 random(20260321);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = RandomLines(random);
        const std::string section = RandomField(random);
        const std::string key = RandomField(random);
        const std::string value = RandomField(random);
        SCOPED_TRACE(testing::PrintToString(text) + " [" + testing::PrintToString(section) + "] " +
                     testing::PrintToString(key) + "=" + testing::PrintToString(value));
        IniDocument document = IniDocument::Parse(text);
        const std::string before = document.Text();
        if (!document.Set(section, key, value)) {
            ASSERT_EQ(document.Text(), before);
            continue;
        }
        IniDocument reread = IniDocument::Parse(document.Text());
        ASSERT_EQ(reread.Find(section, key), WithoutBlanks(value));
        const std::size_t lines = LineCount(reread.Text());
        ASSERT_TRUE(reread.Set(section, key, "again"));
        ASSERT_EQ(LineCount(reread.Text()), lines);
        ASSERT_EQ(IniDocument::Parse(reread.Text()).Find(section, key), "again");
    }
}

class IniFileFuzzTest : public SettingsFileTest {};

TEST_F(IniFileFuzzTest, DamagedFilesReadAsSomethingAndStayWritable) {
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        WriteIni(RandomText(random));
        const CConfig config(ini);
        config.GetInt("OPTIONS", "PlaySpeed", 3);
        config.GetString("OPTIONS", "SoundFile", "d");
        std::vector<std::string> keys;
        std::vector<std::string> values;
        config.GetSection("OPTIONS", keys, values);
        ASSERT_EQ(keys.size(), values.size());
        config.WriteInt("OPTIONS", "PlaySpeed", round);
        ASSERT_EQ(config.GetInt("OPTIONS", "PlaySpeed", -1), round);
    }
}

}  // namespace
}  // namespace tarnwick
