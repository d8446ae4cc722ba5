#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/CConfig.h"

namespace tarnwick {

// Sections and keys of the settings file besides the options' own keys.
namespace SettingsKeys {
inline constexpr std::string_view OptionsSection = "OPTIONS";
inline constexpr std::string_view WindowSection = "WINDOW";
inline constexpr std::string_view RoomsSection = "PogoRooms";
inline constexpr std::string_view Expanded = "EXPANDED";
// Milliseconds per step of the Options dialog's speed slider; set by hand only, read at use.
inline constexpr std::string_view PlaySpeedMin = "PlaySpeedMin";
inline constexpr std::int32_t DefaultPlaySpeedMin = 500;
}  // namespace SettingsKeys

// The program's options, each field the value of the key of the same name in section
// OPTIONS. Six of them (nPredict, bMeldImmediately, bTreasureChests, bSaveGoldCards,
// SplitAAOnly, BuyInsurance) change nothing in this game; they are kept and written back so
// that a file shared with other tools loses nothing.
struct ProgramOptions {
    // The least pacing of automatic play; applying the options raises a smaller PlaySpeed.
    static constexpr std::int32_t LeastPlaySpeed = 200;

    std::int32_t nPredict = 0;
    std::int32_t bMeldImmediately = 0;
    std::int32_t bTreasureChests = 0;
    std::int32_t bSaveGoldCards = 0;
    std::int32_t AlwaysOnTop = 1;
    std::int32_t AlwaysHint = 1;
    std::int32_t MinimizeToTray = 0;
    std::int32_t AlwaysPlayAgain = 1;
    // Index of the play-time list: 0 never stop, 1 to 6 one to 24 hours; others no limit.
    std::int32_t PlayTime = 0;
    std::int32_t PlaySoundStartup2 = 0;
    // Absolute, or relative to the executable's folder (MakeFullPath).
    std::string SoundFile = "Morvane.wav";
    // Milliseconds per cycle of automatic play.
    std::int32_t PlaySpeed = 3500;
    std::int32_t SplitAAOnly = 0;
    std::int32_t BuyInsurance = 0;
    // The hint strategy: "specified" (the nine-play line) or "strong" (sampled deals solved
    // exactly); any other value counts as "specified".
    std::string HintEngine = "specified";
    // The folder of the game's look (as tarnwick-cli calibrate writes it); empty for the
    // practice table's. Taken when the program starts.
    std::string Look;

    // Reads every field, the defaults above standing in for missing keys.
    void LoadOptions(const CConfig& config);
    // Writes every field, the six idle ones included.
    void SaveOptions(const CConfig& config) const;

    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

}  // namespace tarnwick
