#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/OptionsForm.h"
#include "tests/settings/SettingsTestSupport.h"

namespace tarnwick {
namespace {

// The slider's step from the stored speed and back: the stored speed is the unit times the
// step, the step the stored speed divided by the unit, truncated.
TEST(OptionsFormTest, SpeedStepsAndTheStoredSpeed) {
    struct Case {
        std::int32_t playSpeed;
        std::int32_t unit;
        int step;  // what the dialog opens with
    };
    const Case opening[] = {{3500, 500, 7}, {3500, 300, 11}, {200, 500, 0}, {5000, 500, 10}};
    for (const Case& c : opening) {
        SCOPED_TRACE(std::to_string(c.playSpeed) + " / " + std::to_string(c.unit));
        ProgramOptions options;
        options.PlaySpeed = c.playSpeed;
        EXPECT_EQ(FormValuesFor(options, c.unit).speedStep, c.step);
    }
    EXPECT_EQ(PlaySpeedForStep(2, 500), 1000);
    EXPECT_EQ(PlaySpeedForStep(10, 300), 3000);
    // A unit so large that unit times step leaves 32 bits stores the largest speed, never a
    // wrapped negative one.
    EXPECT_EQ(PlaySpeedForStep(10, std::numeric_limits<std::int32_t>::max() / 2),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(SpeedCaption(7), "Play Speed      7");
}

// A box shows 0 clear and 1 or 2 ticked; any other value is set to 0, as the box could not
// show it. A Play Time outside the list selects nothing.
TEST(OptionsFormTest, ControlsShowWhatTheyCanAndClearTheRest) {
    ProgramOptions options;
    options.AlwaysOnTop = 2;
    options.AlwaysHint = 5;
    options.MinimizeToTray = -1;
    options.AlwaysPlayAgain = 0;
    options.PlaySoundStartup2 = 1;
    options.PlayTime = 7;
    options.HintEngine = "strong";
    options.SoundFile = "ding.wav";
    const OptionsFormValues values = FormValuesFor(options, 500);
    EXPECT_TRUE(values.alwaysOnTop);
    EXPECT_FALSE(values.alwaysHint);
    EXPECT_FALSE(values.minimizeToTray);
    EXPECT_FALSE(values.alwaysPlayAgain);
    EXPECT_TRUE(values.playSoundStartup);
    EXPECT_TRUE(values.strongHints);
    EXPECT_EQ(values.playTime, -1);
    EXPECT_EQ(values.soundFile, "ding.wav");
    EXPECT_EQ(options.AlwaysOnTop, 2);
    EXPECT_EQ(options.AlwaysHint, 0);
    EXPECT_EQ(options.MinimizeToTray, 0);

    // Read back, a ticked box is 1 and no selection is -1, which means no play-time limit.
    ProgramOptions taken;
    TakeFormValues(values, taken);
    EXPECT_EQ(taken.AlwaysOnTop, 1);
    EXPECT_EQ(taken.AlwaysHint, 0);
    EXPECT_EQ(taken.PlayTime, -1);
    EXPECT_EQ(taken.HintEngine, "strong");
    EXPECT_EQ(taken.SoundFile, "ding.wav");
}

TEST(OptionsFormTest, TheListAndTheSoundControlsFollowTheirBoxes) {
    for (const bool playAgain : {false, true}) {
        for (const bool sound : {false, true}) {
            OptionsFormValues values;
            values.alwaysPlayAgain = playAgain;
            values.playSoundStartup = sound;
            const OptionsFormEnabling enabled = EnabledControls(values);
            EXPECT_EQ(enabled.playTime, playAgain);
            EXPECT_EQ(enabled.sound, sound);
        }
    }
}

TEST(OptionsFormTest, DefaultKeepsOnlyTheOptionsWithoutControls) {
    ProgramOptions current;
    current.nPredict = 4;
    current.bMeldImmediately = 1;
    current.bTreasureChests = 1;
    current.bSaveGoldCards = 1;
    current.AlwaysPlayAgain = 0;
    current.PlaySpeed = 900;
    const ProgramOptions defaults = DefaultOptionsKeepingHidden(current);
    EXPECT_EQ(defaults.nPredict, 4);
    EXPECT_EQ(defaults.bMeldImmediately, 1);
    EXPECT_EQ(defaults.bTreasureChests, 0);
    EXPECT_EQ(defaults.bSaveGoldCards, 0);
    EXPECT_EQ(defaults.AlwaysPlayAgain, 1);
    EXPECT_EQ(defaults.PlaySpeed, 3500);
}

class PlaySpeedUnitTest : public test::SettingsFileTest {};

// Only a hand-edited file sets the unit; one that would divide by zero gives the default.
TEST_F(PlaySpeedUnitTest, ReadFromTheFileWithASafeFallback) {
    EXPECT_EQ(ReadPlaySpeedMin(ini), 500);  // no file
    const std::pair<const char*, std::int32_t> cases[] = {
        {"300", 300}, {"0", 500}, {"-20", 500}, {"x", 500}};
    for (const auto& [text, unit] : cases) {
        SCOPED_TRACE(text);
        WriteIni(std::string("[OPTIONS]\nPlaySpeedMin=") + text + "\n");
        EXPECT_EQ(ReadPlaySpeedMin(ini), unit);
    }
}

}  // namespace
}  // namespace tarnwick
