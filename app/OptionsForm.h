#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "settings/ProgramOptions.h"

namespace tarnwick {

// The Program Options dialog's rules, apart from the controls that show them: what each
// control shows for a set of options, which controls take input, and the options the
// controls make. The Qt dialog and the Windows dialog resource both follow them.

// The Play Time list, its index the PlayTime setting.
inline constexpr std::array<const char*, 7> PlayTimeChoices = {
    "never stop", "1 hour", "2 hours", "4 hours", "8 hours", "16 hours", "24 hours"};
// The speed slider runs from 1 (fast) to this step (slow); a step is PlaySpeedMin apart.
inline constexpr int SlowestSpeedStep = 10;

// What the dialog's controls hold.
struct OptionsFormValues {
    bool alwaysOnTop = false;
    bool alwaysHint = false;
    bool minimizeToTray = false;
    bool strongHints = false;
    bool alwaysPlayAgain = false;
    bool playSoundStartup = false;
    int playTime = -1;  // index into PlayTimeChoices; -1 selects none
    std::string soundFile;
    int speedStep = 1;  // may lie past the slider's ends, which then shows its nearest end
};

// Which controls take input: the Play Time list only while every game is played again, the
// sound file and its buttons only while a sound is played at start-up.
struct OptionsFormEnabling {
    bool playTime = false;
    bool sound = false;
};

// The controls for `options`. A box shows 0 clear and 1 or 2 ticked; a flag with any other
// value is set to 0 in `options`, as the box could not show it.
OptionsFormValues FormValuesFor(ProgramOptions& options, std::int32_t playSpeedMin);

OptionsFormEnabling EnabledControls(const OptionsFormValues& values);

// `options` as the controls set them, the speed apart (see PlaySpeedForStep).
void TakeFormValues(const OptionsFormValues& values, ProgramOptions& options);

// The play speed of slider step `step`. A hand-set unit can be so large that unit times step
// leaves 32 bits: the nearest speed the setting can hold stands in rather than a wrapped one.
std::int32_t PlaySpeedForStep(int step, std::int32_t playSpeedMin);

// The speed box's caption for slider step `step`.
std::string SpeedCaption(int step);

// The Default button: every option at its default but the ones the dialog does not show.
ProgramOptions DefaultOptionsKeepingHidden(const ProgramOptions& current);

// The speed unit set by hand in the settings file, read at every use; a value of zero or
// less (it would divide by zero) gives the default.
std::int32_t ReadPlaySpeedMin(const std::filesystem::path& iniPath);

}  // namespace tarnwick
