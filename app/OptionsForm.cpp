/*
 * Converts between the stored options and what the dialog's controls hold. FormValuesFor fills the
 * controls and TakeFormValues writes them back, except for the speed, which goes through
 * PlaySpeedForStep. Both speed conversions need the same unit, which ReadPlaySpeedMin supplies.
 */
#include "app/OptionsForm.h"

#include <algorithm>
#include <limits>

#include "assistant/StrongHint.h"
#include "settings/CConfig.h"

namespace tarnwick {

namespace {

// The flag is repaired in place: 3 becomes 0 in the caller's options and shows as clear, while 2
// stays 2 and shows as ticked.
bool ShownFlag(std::int32_t& flag) {
    if (flag < 0 || flag > 2) {
        flag = 0;
    }
    return flag != 0;
}

}  // namespace

OptionsFormValues FormValuesFor(ProgramOptions& options, std::int32_t playSpeedMin) {
    OptionsFormValues values;
    values.alwaysOnTop = ShownFlag(options.AlwaysOnTop);
    values.alwaysHint = ShownFlag(options.AlwaysHint);
    values.minimizeToTray = ShownFlag(options.MinimizeToTray);
    values.alwaysPlayAgain = ShownFlag(options.AlwaysPlayAgain);
    values.playSoundStartup = ShownFlag(options.PlaySoundStartup2);
    values.strongHints = HintEngineFromName(options.HintEngine) == HintEngine::Strong;
    const bool listed =
        options.PlayTime >= 0 && options.PlayTime < static_cast<int>(PlayTimeChoices.size());
    // An index outside the list selects nothing, but the stored value is left as it is until
    // TakeFormValues writes -1 over it.
    values.playTime = listed ? options.PlayTime : -1;
    values.soundFile = options.SoundFile;
    // The unit must not be zero. The division drops the remainder: speed 700 with unit 200 gives
    // step 3, which converts back to 600.
    values.speedStep = options.PlaySpeed / playSpeedMin;
    return values;
}

OptionsFormEnabling EnabledControls(const OptionsFormValues& values) {
    return {.playTime = values.alwaysPlayAgain, .sound = values.playSoundStartup};
}

void TakeFormValues(const OptionsFormValues& values, ProgramOptions& options) {
    // A ticked box is stored as 1, so a flag that was 2 does not keep that value.
    options.AlwaysOnTop = values.alwaysOnTop ? 1 : 0;
    options.AlwaysHint = values.alwaysHint ? 1 : 0;
    options.MinimizeToTray = values.minimizeToTray ? 1 : 0;
    options.AlwaysPlayAgain = values.alwaysPlayAgain ? 1 : 0;
    options.PlaySoundStartup2 = values.playSoundStartup ? 1 : 0;
    options.HintEngine =
        HintEngineName(values.strongHints ? HintEngine::Strong : HintEngine::Specified);
    options.PlayTime = values.playTime;
    options.SoundFile = values.soundFile;
}

std::int32_t PlaySpeedForStep(int step, std::int32_t playSpeedMin) {
    // The product is formed in 64 bits before it is clamped: a unit of 1000000000 at step 10 makes
    // 10000000000, which becomes 2147483647.
    const std::int64_t playSpeed = std::int64_t{playSpeedMin} * step;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(playSpeed, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

std::string SpeedCaption(int step) {
    return "Play Speed      " + std::to_string(step);
}

ProgramOptions DefaultOptionsKeepingHidden(const ProgramOptions& current) {
    ProgramOptions defaults;
    // These two have no control in the form, so resetting them would change settings the user
    // cannot see there.
    defaults.nPredict = current.nPredict;
    defaults.bMeldImmediately = current.bMeldImmediately;
    return defaults;
}

std::int32_t ReadPlaySpeedMin(const std::filesystem::path& iniPath) {
    const std::int32_t step =
        CConfig(iniPath).GetInt(SettingsKeys::OptionsSection, SettingsKeys::PlaySpeedMin,
                                SettingsKeys::DefaultPlaySpeedMin);
    return step > 0 ? step : SettingsKeys::DefaultPlaySpeedMin;
}

}  // namespace tarnwick
