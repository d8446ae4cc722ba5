/*
 * Checks the parts of the app that need no window: dialog sizes, command line parsing and the run
 * report, each by calling the function and comparing its result. The version test is the
 * exception, as it starts the built program and reads what it prints.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "ProjectVersion.h"
#include "app/AppCommandLine.h"
#include "app/DialogSizing.h"
#include "app/RunReport.h"

namespace tarnwick {
namespace {

TEST(DialogSizingTest, StretchesTheSkinByTheScreensDpi) {
    struct Case {
        int dpi;
        Size expected;
    };
    const Size skin = {227, 328};
    // The size moves in steps, so the cases sit on both sides of each limit: 96 and 97, 120 and
    // 121, 144 and 145. Below 96 the skin keeps its own size, and 192 gives the same as 145.
    for (const Case& c : {Case{96, skin}, Case{72, skin}, Case{97, {233, 387}},
                          Case{120, {233, 387}}, Case{121, {233, 396}}, Case{144, {233, 396}},
                          Case{145, {233, 455}}, Case{192, {233, 455}}}) {
        EXPECT_EQ(DialogSizeForDpi(skin, c.dpi), c.expected) << "dpi " << c.dpi;
    }
    // The mean of the two axes is taken in integers.
    EXPECT_EQ(MeanDpi(120, 121), 120);
    EXPECT_EQ(MeanDpi(96, 97), 96);
}

TEST(AppCommandLineTest, ParsesOptionsAndRefusesBadOnes) {
    const Expected<AppCommandLine> options =
        ParseAppCommandLine({"--config", "/tmp/x.ini", "--no-ticker"});
    // ASSERT rather than EXPECT, because the lines below read the parsed value and there is none
    // after a refusal.
    ASSERT_TRUE(options) << options.ErrorText();
    EXPECT_EQ(options->configFile, "/tmp/x.ini");
    EXPECT_TRUE(options->noTicker);
    EXPECT_FALSE(options->help);
    EXPECT_FALSE(options->start);
    EXPECT_FALSE(options->desktop.has_value());

    const Expected<AppCommandLine> run =
        ParseAppCommandLine({"--start", "--desktop", "sim", "--report", "/tmp/run.json"});
    ASSERT_TRUE(run) << run.ErrorText();
    EXPECT_TRUE(run->start);
    EXPECT_EQ(run->desktop, DesktopKind::Simulated);
    EXPECT_EQ(run->reportFile, "/tmp/run.json");

    const Expected<AppCommandLine> help = ParseAppCommandLine({"--help"});
    ASSERT_TRUE(help) << help.ErrorText();
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(help->version);

    // In turn: a value left out, an empty value, an unknown option, a bare word, a desktop without
    // its kind, an unknown kind, and a report without its file.
    for (const auto& bad : std::vector<std::vector<std::string_view>>{{"--config"},
                                                                      {"--config", ""},
                                                                      {"--verbose"},
                                                                      {"game.ini"},
                                                                      {"--desktop"},
                                                                      {"--desktop", "wayland"},
                                                                      {"--report"}}) {
        const Expected<AppCommandLine> result = ParseAppCommandLine(bad);
        ASSERT_FALSE(result) << bad.front();
        // A refusal has to fit on one line.
        EXPECT_EQ(result.ErrorText().find('\n'), std::string::npos);
    }
}

// --version answers before any window or display is needed.
TEST(AppCommandLineTest, VersionNamesTheProgramAndTheProjectVersion) {
    QProcess program;
    program.start(QStringLiteral(TARNWICK_APP_PATH), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(),
              "tarnwick " + std::string(ProjectVersion) + "\n");
    // The version goes to standard output alone, so a script can read it without filtering.
    EXPECT_TRUE(program.readAllStandardError().isEmpty());
}

TEST(RunReportTest, CountersAsThePanelShowsThemAndHowTheRunEnded) {
    RunSummary summary;
    summary.end = RunEnd::ButtonHeld;
    summary.elapsedMs = 61'000;
    summary.cycles = 240;
    summary.counters.gamesPlayed = 3;
    summary.counters.tokens = 41;
    summary.counters.lastScore = 53;  // not banked yet: the panel's Tokens include it
    summary.counters.bestTokens = 94;
    EXPECT_EQ(RunReportJson(summary),
              R"({"end":"mouse button held","elapsedMs":61000,"cycles":240,"games":3,)"
              R"("tokens":94,"best":94})");
    // 61'000 ms is one minute and one second, hence 00:01:01. The 94 tokens are the 41 banked plus
    // the last score of 53.
    EXPECT_EQ(RunSummaryLine(summary),
              "Run ended (mouse button held) after 00:01:01: 3 games, 94 tokens, best 94.");
    summary.end = RunEnd::None;
    EXPECT_NE(RunReportJson(summary).find(R"("end":"stopped")"), std::string::npos);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(RunSummaryLine(summary).rfind("Run ended (stopped)", 0), 0u);
}

// 2'147'000'000 + 900'000 = 2'147'900'000, which is past the signed 32-bit limit of 2'147'483'647,
// so the sum has to be made in a wider type.
TEST(RunReportTest, TokensBeyond32BitsAddUpAsOnThePanel) {
    RunSummary summary;
    summary.counters.tokens = 2'147'000'000;
    summary.counters.lastScore = 900'000;
    summary.counters.bestTokens = 2'147'000'000;
    EXPECT_NE(RunReportJson(summary).find(R"("tokens":2147900000,)"), std::string::npos)
        << RunReportJson(summary);
}

}  // namespace
}  // namespace tarnwick
