#include <gtest/gtest.h>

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
const char* const kPieces[] = {
    "[OPTIONS]",
    "[options",
    "[]",
    "[WINDOW]\r",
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
                text += kPieces[random() % std::size(kPieces)];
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
