/*
 * Copies the options between the struct and the OPTIONS section, one key at a time through a
 * CConfig. Loading and saving spell out the same keys separately, so a new field needs a line in
 * both. Each key is its own access to the file: a save is a series of small rewrites, and if one
 * fails, the keys written before it stay.
 */
#include "settings/ProgramOptions.h"

namespace tarnwick {

namespace {

using SettingsKeys::OptionsSection;

}  // namespace

void ProgramOptions::LoadOptions(const CConfig& config) {
    // A fresh object supplies the defaults, so a missing key resets its field instead of leaving
    // the value this object held before.
    const ProgramOptions defaults;
    auto read = [&config](std::string_view key, std::int32_t defaultValue) {
        // Numbers are taken as found, without a range check; a PlaySpeed below LeastPlaySpeed
        // comes through unchanged.
        return config.GetInt(OptionsSection, key, defaultValue);
    };
    nPredict = read("nPredict", defaults.nPredict);
    bMeldImmediately = read("bMeldImmediately", defaults.bMeldImmediately);
    bSaveGoldCards = read("bSaveGoldCards", defaults.bSaveGoldCards);
    bTreasureChests = read("bTreasureChests", defaults.bTreasureChests);
    AlwaysOnTop = read("AlwaysOnTop", defaults.AlwaysOnTop);
    AlwaysHint = read("AlwaysHint", defaults.AlwaysHint);
    MinimizeToTray = read("MinimizeToTray", defaults.MinimizeToTray);
    AlwaysPlayAgain = read("AlwaysPlayAgain", defaults.AlwaysPlayAgain);
    PlayTime = read("PlayTime", defaults.PlayTime);
    PlaySoundStartup2 = read("PlaySoundStartup2", defaults.PlaySoundStartup2);
    // An empty text value is kept, unlike an empty number: "SoundFile=" gives "", while
    // "PlaySpeed=" gives 3500.
    SoundFile = config.GetString(OptionsSection, "SoundFile", defaults.SoundFile);
    PlaySpeed = read("PlaySpeed", defaults.PlaySpeed);
    SplitAAOnly = read("SplitAAOnly", defaults.SplitAAOnly);
    BuyInsurance = read("BuyInsurance", defaults.BuyInsurance);
    HintEngine = config.GetString(OptionsSection, "HintEngine", defaults.HintEngine);
    Look = config.GetString(OptionsSection, "Look", defaults.Look);
}

void ProgramOptions::SaveOptions(const CConfig& config) const {
    auto write = [&config](std::string_view key, std::int32_t value) {
        config.WriteInt(OptionsSection, key, value);
    };
    // The order of the calls matters only for missing keys, which are added after the section's
    // last entry; existing ones keep their place.
    write("nPredict", nPredict);
    write("bTreasureChests", bTreasureChests);
    write("bMeldImmediately", bMeldImmediately);
    write("bSaveGoldCards", bSaveGoldCards);
    write("AlwaysOnTop", AlwaysOnTop);
    write("AlwaysHint", AlwaysHint);
    write("MinimizeToTray", MinimizeToTray);
    write("AlwaysPlayAgain", AlwaysPlayAgain);
    write("PlayTime", PlayTime);
    write("PlaySoundStartup2", PlaySoundStartup2);
    config.WriteString(OptionsSection, "SoundFile", SoundFile);
    write("PlaySpeed", PlaySpeed);
    write("SplitAAOnly", SplitAAOnly);
    write("BuyInsurance", BuyInsurance);
    config.WriteString(OptionsSection, "HintEngine", HintEngine);
    config.WriteString(OptionsSection, "Look", Look);
}

}  // namespace tarnwick
