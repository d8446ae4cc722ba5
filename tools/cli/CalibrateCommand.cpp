/*
 * Learns a look from labelled screenshots, saves it, and checks it by reading the same shots
 * again. RunCalibrateCommand loads all the shots, learns on top of a starting look, writes the
 * result and only then puts it to use for ReadBack. Each failure before the save ends in a
 * one-line refusal, while a shot that reads back wrongly changes only the exit status and leaves
 * the written look in place.
 */
#include "tools/cli/CalibrateCommand.h"

#include <iostream>
#include <optional>

#include "assistant/ReadingJson.h"
#include "calibration/LabelledShot.h"
#include "calibration/LookCalibration.h"
#include "look/CExtBitmap.h"
#include "look/Look.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

const char* const Description =
    "Learns the game's look from labelled screenshots and writes it to DIR as a folder the\n"
    "reader takes with --look: <id>.bmp for every picture the shots show, cut where and at\n"
    "the size the reader compares it, and look.json. A SHOT is a 570 x 380 capture of the\n"
    "game area, or a larger one whose LABEL gives \"area\": [X, Y], the game area's top-left\n"
    "in it. A LABEL is the JSON 'tarnwick-cli read' prints for the shot (as 'render --truth'\n"
    "writes it). It prints the pictures still missing and what would give each, then reads\n"
    "every shot with the new look and prints how many read back to their labels.\n";

const char* const ClosingText =
    "Exit status 0 when every shot reads back to its label, 1 when some do not, 2 for a\n"
    "malformed shot or label or two cuts of one picture that disagree (nothing is written\n"
    "then).\n";

// Reads every shot with the look now in use; the number that read back to their labels.
std::size_t ReadBack(const std::vector<LabelledShot>& shots) {
    // Counts whole matches only: the reading and the label are compared as complete JSON values,
    // so one differing field makes a shot inexact and prints what was read.
    std::size_t exact = 0;
    for (const LabelledShot& shot : shots) {
        CExtBitmap area;
        area.Attach(shot.GameAreaPicture());
        AroundGameArea around;
        // Stays at its default when the shot shows nothing beyond the game area; otherwise it
        // points into the shot, which the caller's vector keeps alive during the reading.
        if (shot.aroundShown) {
            around = {&shot.shot, shot.Anchor()};
        }
        const Json reading = ReadCaptureToJson(area, around);
        if (reading == shot.reading) {
            ++exact;
        } else {
            std::cout << "  " << shot.Name() << " reads as " << reading.dump() << '\n';
        }
    }
    return exact;
}

}  // namespace

int RunCalibrateCommand(const std::vector<std::string>& args) {
    std::filesystem::path outFolder;
    std::filesystem::path fromFolder;
    std::string name;
    // A flat list in which shots and labels alternate, as they come from the command line.
    std::vector<std::filesystem::path> pairs;
    CommandLine commandLine("tarnwick-cli", "calibrate", Description);
    commandLine.AddFileName("--out", outFolder, "DIR", "the folder to write the look to");
    commandLine.Require("--out");
    commandLine.AddFileName("--from", fromFolder, "LOOK",
                            "start from this look: its pictures stay where no shot gives one");
    commandLine.AddText("--name", name, "TEXT", "the look's name (default: DIR's name)");
    commandLine.AddPositionalList("SHOT LABEL", pairs, "screenshots, each with its label");
    commandLine.SetClosingText(ClosingText);
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }
    // The parser only ensures that at least one file is given, so the pairing is checked here,
    // before the loop below reads pairs[i + 1].
    if (pairs.size() % 2 != 0) {
        return commandLine.Refuse("give each SHOT with its LABEL: " + std::to_string(pairs.size()) +
                                  " files is an odd number");
    }

    const std::map<std::uint16_t, Size> sizes = ReaderSizes();
    std::vector<LabelledShot> shots;
    // Four files give two shots, from entries 0 and 1 and from 2 and 3. The first one that fails
    // to load ends the command before anything is learnt or written.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        Expected<LabelledShot> shot = LoadLabelledShot(pairs[i], pairs[i + 1]);
        if (!shot) {
            return commandLine.Refuse(shot.ErrorText());
        }
        shots.push_back(std::move(*shot));
    }
    Expected<LearntLook> start = StartingLook(fromFolder);
    if (!start) {
        return commandLine.Refuse(start.ErrorText());
    }
    Expected<LearntLook> learnt = LearnLook(shots, *start, sizes);
    if (!learnt) {
        return commandLine.Refuse(learnt.ErrorText());
    }
    // Folder and name are set after the learning, so they replace whatever the learnt look came
    // with. Without --name, an output folder "looks/dark" gives the name "dark".
    learnt->look.folder = outFolder;
    learnt->look.name = name.empty() ? Utf8FromPath(outFolder.filename()) : name;
    if (const Expected<void> saved = SaveLearntLook(*learnt); !saved) {
        return commandLine.Refuse(saved.ErrorText());
    }

    std::cout << "calibrate: " << learnt->look.ids.size() << " pictures from " << shots.size()
              << " shots written to " << Utf8FromPath(outFolder) << '\n';
    // Missing pictures are only reported; they don't affect the exit status.
    const std::vector<std::string> missing = MissingPictureNotes(*learnt);
    if (!missing.empty()) {
        std::cout << "still missing (the built-in pictures stand in):\n";
        for (const std::string& note : missing) {
            std::cout << "  " << note << '\n';
        }
    }
    // Must come before ReadBack, which passes no look to the reader and so tests whichever one is
    // in use.
    UseLook(learnt->look);
    const std::size_t exact = ReadBack(shots);
    std::cout << "read back: " << exact << "/" << shots.size() << " shots exact\n";
    // Three exact shots of three give ExitOk, two of three give ExitFailure.
    return exact == shots.size() ? ExitOk : ExitFailure;
}

}  // namespace tarnwick
