/*
 * Starts the look wizard. It reads the options, loads the starting look, opens the desktop to
 * capture and settles the draft folder, and only then creates the Qt application and the window.
 * Each of these steps can end the program with an exit status before Qt starts. The desktop stays
 * in `main` for the whole run, because the window captures through a reference to it.
 */
#include <QApplication>
#include <random>
#include <string>
#include <system_error>

#include "ProjectVersion.h"
#include "app/AppDesktop.h"
#include "base/Utf8Path.h"
#include "calibration/LookCalibration.h"
#include "tools/cli/CommandLine.h"
#include "tools/wizard/WizardWindow.h"

namespace {

const char* const Description =
    "Learns a game's look with a person at the screen: give the game area's top-left once,\n"
    "bring the game to each screen and Capture it, name each card glyph not yet known by\n"
    "keyboard, Test the draft on the live game and Save the folder that --look takes. Each\n"
    "capture is saved with its label under shots/, so 'tarnwick-cli calibrate' replays it.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnwick;
    std::filesystem::path startFolder;
    std::filesystem::path draftFolder;
    DesktopKind desktopKind = DefaultDesktopKind();
    CommandLine commandLine("tarnwick-wizard", "", Description);
    commandLine.AddFileName("--look", startFolder, "DIR",
                            "start from this look: its pictures stay until captures replace them");
    commandLine.AddFileName("--draft", draftFolder, "DIR",
                            "keep the draft look here (default: a folder in the temporary one)");
    commandLine.AddChoice(
        "--desktop", desktopKind, [](const std::string& name) { return DesktopKindFromName(name); },
        "x11 or sim", "KIND", "the screen to capture: x11 (the default with DISPLAY) or sim");
    commandLine.AddVersion(VersionLine("tarnwick-wizard"));
    // A value is an exit status and ends the program here; an empty result means carry on. The
    // first argument is skipped because it is the program's name.
    if (const std::optional<int> status = commandLine.Parse({argv + 1, argv + argc})) {
        return *status;
    }
    // Without --look the path is still empty, and StartingLook is called all the same.
    Expected<LearntLook> start = StartingLook(startFolder);
    if (!start) {
        return commandLine.Refuse(start.ErrorText());
    }
    Expected<AppDesktop> desktop = MakeAppDesktop(desktopKind);
    if (!desktop) {
        return commandLine.Refuse(desktop.ErrorText());
    }
    // Only the default folder is created here; a folder given with --draft is passed on as it is.
    if (draftFolder.empty()) {
        // A fresh folder of its own that no one else could have prepared.
        draftFolder = std::filesystem::temp_directory_path() /
                      ("tarnwick-draft-" + std::to_string(std::random_device{}()));
        std::error_code error;
        // create_directory returns false on an error and also when the folder already exists, so a
        // name already taken is refused and not shared. With `error` passed, a failure does not
        // throw.
        if (!std::filesystem::create_directory(draftFolder, error)) {
            return commandLine.Refuse("cannot create a draft folder " + Utf8FromPath(draftFolder));
        }
    }

    // QApplication keeps a reference to this count, so the variable must live as long as the
    // application does.
    int qtArgc = 1;  // the options are ours; Qt takes its settings from the environment
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName("tarnwick-wizard");
    Desktop& screen = *desktop->desktop;
    WizardWindow window(
        [&screen] {
            // The size is asked for at each capture, so a change of resolution while the wizard
            // runs is picked up by the next picture.
            const Size size = screen.ScreenSize();
            PixelBuffer picture;
            screen.CaptureScreen({0, 0, size.width, size.height}, picture);
            return picture;
        },
        std::move(*start), draftFolder);
    window.show();
    return QApplication::exec();
}
