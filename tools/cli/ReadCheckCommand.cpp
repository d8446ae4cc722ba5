/*
 * Measures how often and how fast the live screen is read correctly, against the truth file the
 * table's page keeps. Each pass loads the truth, locates and captures the game area, turns the
 * capture into JSON, waits and loads the truth again. The counters narrow step by step: passes,
 * located, compared, then exact or wrongBoards. Pass times are kept for each located pass, even
 * one that is not compared. The totals go to stdout and the first mismatch to stderr.
 */
#include "tools/cli/ReadCheckCommand.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "assistant/ReadingJson.h"
#include "locate/GameScreen.h"
#include "look/CExtBitmap.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/DesktopChoice.h"
#include "tools/cli/LookOption.h"
#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

constexpr std::int32_t MaxPasses = 100000;
constexpr std::int32_t MaxSettleMs = 5000;
// Pause after a failed locate or capture. The failed pass is still used up, so 100 passes that
// find nothing end after about 5 seconds of sleeping.
constexpr std::uint32_t RetryMs = 50;

const char* const Description =
    "Reads the game on the display N times as the assistant does (locate the game area,\n"
    "capture it, read it) and compares each reading with the truth that the practice\n"
    "table's page keeps in FILE (tarnwick-table --serve --truth FILE): the reading of the\n"
    "frame the page shows, with its version. A pass is compared only when the version is\n"
    "the same before the capture and MS milliseconds after it, so that the picture cannot\n"
    "have changed under it. It clicks nothing. Prints the passes, how many were located,\n"
    "compared and read exactly, and the read pass time (locate, capture, read).\n";

// The reading has the JSON shape that ReadCaptureToJson gives, so the two can be compared with ==.
struct Truth {
    std::uint64_t version = 0;
    Json reading;
};

// The truth file as it is now; nullopt while it is missing or being replaced.
std::optional<Truth> LoadTruth(const std::filesystem::path& path) {
    std::ifstream file(path);
    // With exceptions turned off, a missing, empty or half-written file gives a discarded value
    // instead of a throw.
    const Json parsed = Json::parse(file, nullptr, false);
    // The order matters: the value must be an object before its keys are looked up, and operator[]
    // on a const object needs the key to exist. A negative or fractional version is rejected here.
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("version") ||
        !parsed["version"].is_number_unsigned() || !parsed.contains("reading")) {
        return std::nullopt;
    }
    return Truth{parsed["version"].get<std::uint64_t>(), parsed["reading"]};
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

int RunReadCheckCommand(const std::vector<std::string>& args) {
    DesktopKind kind = DefaultDesktopKind();
    std::filesystem::path truthPath;
    std::int32_t passes = 100;
    std::int32_t settleMs = 150;
    bool json = false;
    std::filesystem::path lookFolder;
    CommandLine commandLine("tarnwick-cli", "read-check", Description);
    commandLine.AddFileName("--truth", truthPath, "FILE", "the page's truth file");
    commandLine.Require("--truth");
    AddDesktopOption(commandLine, kind,
                     "the desktop to read: sim or x11 (default: x11 when DISPLAY is set)");
    commandLine.AddNumber("--passes", passes, 1, MaxPasses, "N",
                          "read passes, 1 to 100000 (default 100)");
    commandLine.AddNumber("--settle", settleMs, 0, MaxSettleMs, "MS",
                          "wait after each capture before the version is checked again, 0 to 5000 "
                          "(default 150)");
    commandLine.AddFlag("--json", json, "print one JSON object instead");
    AddLookOption(commandLine, lookFolder);
    commandLine.SetClosingText("Exit status 0 when it ran, 2 for bad options or a bad look.");
    if (const std::optional<int> status = commandLine.Parse(args)) {
        return *status;
    }
    if (const Expected<void> applied = ApplyLookOption(lookFolder, "read-check"); !applied) {
        return commandLine.Refuse(applied.ErrorText());
    }

    const Expected<std::unique_ptr<CommandDesktop>> opened = CommandDesktop::Open(kind);
    if (!opened) {
        std::cerr << "tarnwick-cli: read-check: " << opened.ErrorText() << '\n';
        return ExitFailure;
    }
    // The desktop comes from the object that `opened` owns and the screen is built on it, so
    // `opened` has to stay alive for the whole loop.
    Desktop& desktop = (*opened)->Get();
    GameScreen screen(desktop);
    std::int32_t located = 0;
    std::int32_t compared = 0;
    std::int32_t exact = 0;
    // Compared readings of a board frame that saw another board: wrong cards, where a reading
    // that is not sure must give no board at all. A board seen while the page reports a card
    // in flight is the frame before it, which the browser had not yet replaced on the screen.
    std::int32_t wrongBoards = 0;
    bool mismatchShown = false;
    std::vector<double> passMs;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        // Loaded before the capture, since this is the reading the capture is compared with; the
        // later load only confirms its version.
        const std::optional<Truth> before = LoadTruth(truthPath);
        // The clock starts after the truth file is parsed, which keeps that work out of the pass
        // time.
        const auto start = std::chrono::steady_clock::now();
        CExtBitmap image;
        int depth = 0;
        // The capture rectangle and scale come from the locate step, so it has to succeed first;
        // || skips the capture when it fails.
        if (!screen.LocateGameArea() ||
            !image.CaptureScreenRect(desktop, screen.CaptureRect(), depth, MarkerCover::None,
                                     screen.GameAreaScale())) {
            desktop.Sleep(RetryMs);
            continue;
        }
        const Json reading = ReadCaptureToJson(image);
        passMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++located;
        desktop.Sleep(static_cast<std::uint32_t>(settleMs));
        const std::optional<Truth> after = LoadTruth(truthPath);
        // Version 7 before and 8 after drops the pass, even if the reading happens to match; so
        // does a truth that could not be loaded either time.
        if (!before || !after || before->version != after->version) {
            continue;
        }
        ++compared;
        if (reading == before->reading) {
            // Other mismatches, such as a board read as moving, only lower the exact share. The
            // lookups need "screen" in both objects.
            ++exact;
        } else if (reading["screen"] == "board" && before->reading["screen"] == "board") {
            ++wrongBoards;
        }
        if (reading != before->reading && !mismatchShown) {
            // The first difference, for a bug report.
            mismatchShown = true;
            std::cerr << "read-check: frame " << before->version << " read as " << reading.dump()
                      << "\n  the truth: " << before->reading.dump() << '\n';
        }
    }
    // A fraction from 0 to 1, and 0 when nothing was compared. With 90 exact of 95 compared the
    // JSON gives about 0.947 and the text 94.7 %.
    const double share = compared > 0 ? static_cast<double>(exact) / compared : 0.0;
    const double maxMs = passMs.empty() ? 0.0 : *std::max_element(passMs.begin(), passMs.end());
    if (json) {
        std::cout << Json{{"passes", passes},
                          {"located", located},
                          {"compared", compared},
                          {"exact", exact},
                          {"wrongBoards", wrongBoards},
                          {"exactShare", share},
                          {"passP50Ms", Median(passMs)},
                          {"passMaxMs", maxMs}}
                         .dump()
                  << '\n';
    } else {
        std::printf(
            "read-check: %d passes, %d located, %d compared, %d exact (%.1f %%); read "
            "pass p50 %.2f ms, max %.2f ms\n",
            passes, located, compared, exact, share * 100.0, Median(passMs), maxMs);
    }
    // Mismatches do not change the exit status; a caller has to look at the printed counts.
    return ExitOk;
}

}  // namespace tarnwick
