/*
 * Checks that the program's options are loaded from and saved to the [OPTIONS] section of an INI
 * file. Loading fills an existing ProgramOptions and uses defaults for missing values. Saving
 * writes the keys in a fixed order and leaves unrelated keys in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ProgramOptions.h"
#include "tests/settings/SettingsTestSupport.h"

namespace tarnwick {
namespace {

using test::SettingsFileTest;

class ProgramOptionsTest : public SettingsFileTest {};

// GetSection lists entries as they stand in the file, so the keys alone show the order in which
// they were written.
std::vector<std::string> KeysInFileOrder(const CConfig& config) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    config.GetSection("OPTIONS", keys, values);
    return keys;
}

TEST_F(ProgramOptionsTest, NoFileGivesTheDefaults) {
    ProgramOptions options;
    // These fields start away from their defaults, so the test fails if loading skips a key that
    // is missing from the file.
    options.PlaySpeed = 1;
    options.SoundFile = "x";
    options.HintEngine = "strong";
    options.Look = "looks/real";
    options.LoadOptions(CConfig(ini));
    const ProgramOptions& o = options;
    EXPECT_EQ((std::vector<std::int32_t>{
                  o.nPredict, o.bMeldImmediately, o.bTreasureChests, o.bSaveGoldCards,
                  o.AlwaysOnTop, o.AlwaysHint, o.MinimizeToTray, o.AlwaysPlayAgain, o.PlayTime,
                  o.PlaySoundStartup2, o.PlaySpeed, o.SplitAAOnly, o.BuyInsurance}),
              (std::vector<std::int32_t>{0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 3500, 0, 0}));
    EXPECT_EQ(o.SoundFile, "Morvane.wav");
    EXPECT_EQ(o.HintEngine, "specified");
    EXPECT_EQ(o.Look, "");
    // Loading only reads; it must not create the settings file.
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(ProgramOptionsTest, PlaySpeedTextAndEmptyValue) {
    ProgramOptions options;
    WriteIni("[OPTIONS]\nPlaySpeed=abc\n");
    options.LoadOptions(CConfig(ini));
    EXPECT_EQ(options.PlaySpeed, 0);
    // The same object still holds 0 from the first load. An empty value must bring back the
    // default 3500, not keep the old number.
    WriteIni("[OPTIONS]\nPlaySpeed=\n");
    options.LoadOptions(CConfig(ini));
    EXPECT_EQ(options.PlaySpeed, 3500);
}

TEST_F(ProgramOptionsTest, SaveWritesEveryKeyInItsOrderAndReadsBack) {
    WriteIni("[OPTIONS]\nPlaySpeedMin=250\n");
    ProgramOptions saved;
    // Every value differs from what loading without a file gives, so a field that is not saved
    // would come back as its default. Values such as -1, 2 and 3 show that the flags are kept as
    // whole numbers and not reduced to 0 or 1.
    saved.nPredict = 7;
    saved.bMeldImmediately = -1;
    saved.bTreasureChests = 2;
    saved.bSaveGoldCards = 3;
    saved.AlwaysOnTop = 0;
    saved.AlwaysHint = 0;
    saved.MinimizeToTray = 1;
    saved.AlwaysPlayAgain = 0;
    saved.PlayTime = 4;
    saved.PlaySoundStartup2 = 1;
    saved.SoundFile = "sounds/ding.wav";
    saved.PlaySpeed = 150;
    saved.SplitAAOnly = 5;
    saved.BuyInsurance = 6;
    saved.HintEngine = "strong";
    saved.Look = "looks/the game";
    const CConfig config(ini);
    saved.SaveOptions(config);

    // The key already in the file stays first and the saved keys follow it.
    EXPECT_EQ(KeysInFileOrder(config),
              (std::vector<std::string>{"PlaySpeedMin", "nPredict", "bTreasureChests",
                                        "bMeldImmediately", "bSaveGoldCards", "AlwaysOnTop",
                                        "AlwaysHint", "MinimizeToTray", "AlwaysPlayAgain",
                                        "PlayTime", "PlaySoundStartup2", "SoundFile", "PlaySpeed",
                                        "SplitAAOnly", "BuyInsurance", "HintEngine", "Look"}));
    ProgramOptions loaded;
    loaded.LoadOptions(config);
    EXPECT_EQ(loaded, saved);
    // A key set by hand stays.
    EXPECT_EQ(config.GetInt("OPTIONS", "PlaySpeedMin", 0), 250);
}

}  // namespace
}  // namespace tarnwick
