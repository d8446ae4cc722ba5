/*
 * Lets the user edit a private copy of the program options in a modal dialog and hands the copy
 * back only on OK. RunOptionsDialog wires three window events to one local object: opening fills
 * the controls from the copy, commands act on single controls, and slider moves refresh the speed
 * caption. ToControls and Values are the two directions between copy and controls, with the
 * conversion rules left to the shared form functions. Between opening and OK the controls hold the
 * newest state, so code that needs current values reads them back through Values first.
 */
#include "app/win32/OptionsDialog.h"

#include <string>
#include <vector>

#include "app/OptionsForm.h"
#include "app/win32/OptionsDialogIds.h"
#include "app/win32/Win32Services.h"
#include "platform/win32/ModalDialog.h"
#include "settings/SettingsPaths.h"

namespace tarnwick {

namespace {

// The dialog's controls over the shared form rules.
class OptionsDialog {
  public:
    // Both arguments are kept as own copies, so edits made in the dialog do not reach the caller's
    // options before Options() is copied back.
    OptionsDialog(const ProgramOptions& options, std::filesystem::path iniPath)
        : options(options), iniPath(std::move(iniPath)) {}

    const ProgramOptions& Options() const { return options; }

    // The choice list and the slider's range come before ToControls, which selects a choice and
    // sets a position within them.
    void Opened(DialogControls& controls) {
        controls.SetChoices(IDC_PLAY_TIME, {PlayTimeChoices.begin(), PlayTimeChoices.end()});
        controls.SetSlider(IDC_SPEED, 1, SlowestSpeedStep);
        controls.SetButtonIcon(IDC_PLAY_SOUND, IDI_PLAY_SOUND);
        controls.SetButtonIcon(IDC_BROWSE_SOUND, IDI_BROWSE_SOUND);
        ToControls(controls);
    }

    void Command(DialogControls& controls, int id) {
        switch (id) {
            case IDC_ALWAYS_PLAY_AGAIN:
            case IDC_PLAY_SOUND_STARTUP:
                UpdateEnabled(controls);
                return;
            case IDC_PLAY_SOUND:
                // Takes the form over first, so that the file name now in the text box is played,
                // not the one the dialog opened with. This changes only the dialog's copy; leaving
                // without OK still drops it.
                TakeFormValues(Values(controls), options);
                if (!options.SoundFile.empty()) {
                    // A relative name is completed from the program's own folder, not from the
                    // current directory.
                    PlaySettingsSound(MakeFullPath(GetExeDirectory(), options.SoundFile));
                }
                return;
            case IDC_BROWSE_SOUND:
                // A cancelled file choice gives no value and leaves the old name standing. A
                // chosen one goes to the text box as well as the copy, because OK reads the name
                // back from the box.
                if (const std::optional<std::string> file = ChooseFileToOpen("wav")) {
                    options.SoundFile = *file;
                    controls.SetText(IDC_SOUND_FILE, *file);
                }
                return;
            case IDC_DEFAULT:
                // The old options are passed in because those without a control here must survive
                // the reset. The defaults are only shown at this point; they count once OK is
                // pressed.
                options = DefaultOptionsKeepingHidden(options);
                ToControls(controls);
                return;
            case DialogControls::Ok:
                // The slider holds a step, not a speed, so it is converted here. The minimum is
                // read from the settings file again, so a value edited by hand while the dialog is
                // open is used.
                options.PlaySpeed =
                    PlaySpeedForStep(controls.SliderPosition(IDC_SPEED), ReadPlaySpeedMin(iniPath));
                TakeFormValues(Values(controls), options);
                controls.End(true);
                return;
            // Other controls need no action when clicked: their state stays in the control until
            // Values collects it.
            default:
                return;
        }
    }

    void SliderMoved(DialogControls& controls, int id) {
        if (id == IDC_SPEED) {
            controls.SetText(IDC_SPEED_BOX, SpeedCaption(controls.SliderPosition(IDC_SPEED)));
        }
    }

  private:
    // Writes the whole copy into the controls, on opening and after a reset to defaults.
    // UpdateEnabled comes last because it judges by the check boxes as they stand in the dialog.
    void ToControls(DialogControls& controls) {
        const OptionsFormValues values = FormValuesFor(options, ReadPlaySpeedMin(iniPath));
        controls.SetChecked(IDC_ALWAYS_ON_TOP, values.alwaysOnTop);
        controls.SetChecked(IDC_ALWAYS_HINT, values.alwaysHint);
        controls.SetChecked(IDC_MINIMIZE_TO_TRAY, values.minimizeToTray);
        controls.SetChecked(IDC_STRONG_HINTS, values.strongHints);
        controls.SetChecked(IDC_ALWAYS_PLAY_AGAIN, values.alwaysPlayAgain);
        controls.SetChecked(IDC_PLAY_SOUND_STARTUP, values.playSoundStartup);
        controls.SetChoice(IDC_PLAY_TIME, values.playTime);
        controls.SetText(IDC_SOUND_FILE, values.soundFile);
        // A step past the slider's ends shows at the nearest end; the caption the step.
        controls.SetSliderPosition(IDC_SPEED, values.speedStep);
        controls.SetText(IDC_SPEED_BOX, SpeedCaption(values.speedStep));
        UpdateEnabled(controls);
    }

    OptionsFormValues Values(const DialogControls& controls) const {
        OptionsFormValues values;
        values.alwaysOnTop = controls.Checked(IDC_ALWAYS_ON_TOP);
        values.alwaysHint = controls.Checked(IDC_ALWAYS_HINT);
        values.minimizeToTray = controls.Checked(IDC_MINIMIZE_TO_TRAY);
        values.strongHints = controls.Checked(IDC_STRONG_HINTS);
        values.alwaysPlayAgain = controls.Checked(IDC_ALWAYS_PLAY_AGAIN);
        values.playSoundStartup = controls.Checked(IDC_PLAY_SOUND_STARTUP);
        values.playTime = controls.Choice(IDC_PLAY_TIME);
        values.soundFile = controls.Text(IDC_SOUND_FILE);
        values.speedStep = controls.SliderPosition(IDC_SPEED);
        return values;
    }

    // Works from the controls rather than from `options`, which does not yet know of a box that
    // was just clicked.
    void UpdateEnabled(DialogControls& controls) {
        const OptionsFormEnabling enabled = EnabledControls(Values(controls));
        controls.Enable(IDC_PLAY_TIME, enabled.playTime);
        for (const int id : {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND}) {
            controls.Enable(id, enabled.sound);
        }
    }

    ProgramOptions options;
    std::filesystem::path iniPath;
};

}  // namespace

bool RunOptionsDialog(ProgramOptions& options, const std::filesystem::path& iniPath,
                      std::uint64_t owner) {
    OptionsDialog dialog(options, iniPath);
    DialogHandlers handlers;
    // The handlers hold `dialog` by reference; it is a local that lives until the modal call below
    // has returned.
    handlers.opened = [&dialog](DialogControls& controls) { dialog.Opened(controls); };
    handlers.command = [&dialog](DialogControls& controls, int id) {
        dialog.Command(controls, id);
    };
    handlers.sliderMoved = [&dialog](DialogControls& controls, int id) {
        dialog.SliderMoved(controls, id);
    };
    // On false the caller's options stay as they were, even if a sound was browsed for or the
    // defaults were shown meanwhile.
    if (!RunModalDialog(IDD_OPTIONS, owner, std::move(handlers))) {
        return false;
    }
    options = dialog.Options();
    return true;
}

}  // namespace tarnwick
