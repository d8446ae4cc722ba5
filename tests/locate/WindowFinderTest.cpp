/*
 * Runs the window search against a simulated desktop instead of real windows. Each test builds a
 * small window tree in the fixture's SimDesktop, then asks which windows count as candidates,
 * which child carries a wanted title, or where a window lies in the tree and on the screen. Two
 * tests are parameterised: a table holds the setups and one body runs per row. gtest creates a new
 * fixture for every test, so no case sees the windows of another.
 */
#include "locate/WindowFinder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/sim/SimDesktop.h"

namespace tarnwick {
namespace {

class WindowFinderTest : public ::testing::Test {
  protected:
    SimDesktop desktop;
};

struct CandidateCase {
    const char* what;
    SimWindowSetup setup;
    CandidateCheck check;
};

class CandidateFilterTest : public WindowFinderTest,
                            public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(CandidateFilterTest, AcceptsOnlyShownTitledLargeBrowserWindowsAndNamesTheRule) {
    const WindowId id = desktop.AddWindow(GetParam().setup);
    const bool candidate = GetParam().check == CandidateCheck::Candidate;
    std::vector<WindowId> list;
    const std::size_t count = ListCandidateWindows(desktop, list);
    EXPECT_EQ(count, candidate ? 1u : 0u);
    EXPECT_EQ(list, candidate ? std::vector<WindowId>{id} : std::vector<WindowId>{});
    // The list shows only whether the window was accepted. Checking the verdict too keeps a row
    // from passing because a different rule refused its window.
    EXPECT_EQ(CheckCandidate(*desktop.QueryWindow(id)), GetParam().check);
}

// Moves the store name to offset 249 of the title, where the title rule does not find it, so that
// row expects Candidate.
const std::string LongTitle(249, 'x');

// Both size limits are exclusive: 451 x 401 is accepted, a width of 450 or a height of 400 is not.
// The height row ends at 410 but starts at 10, so a check on the bottom edge instead of the
// difference would let it through. A skipped class name also counts inside a longer one, and only
// in its exact case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CandidateFilterTest,
    ::testing::Values(
        CandidateCase{"smallest",
                      {"Pogo", "Chrome_WidgetWin_1", {0, 0, 451, 401}},
                      CandidateCheck::Candidate},
        CandidateCase{"width 450",
                      {"Pogo", "Chrome_WidgetWin_1", {0, 0, 450, 800}},
                      CandidateCheck::TooSmall},
        CandidateCase{"height 400",
                      {"Pogo", "Chrome_WidgetWin_1", {10, 10, 810, 410}},
                      CandidateCheck::TooSmall},
        CandidateCase{"hidden",
                      {"Pogo", "MozillaWindowClass", {0, 0, 800, 600}, false},
                      CandidateCheck::Hidden},
        CandidateCase{"minimised",
                      {"Pogo", "MozillaWindowClass", {0, 0, 800, 600}, true, true},
                      CandidateCheck::Minimised},
        CandidateCase{
            "untitled", {"", "MozillaWindowClass", {0, 0, 800, 600}}, CandidateCheck::NoTitle},
        CandidateCase{"Button after a browser class",
                      {"Pogo", "Chrome_WidgetWin_1Button", {0, 0, 800, 600}},
                      CandidateCheck::SkippedClass},
        CandidateCase{"dialog", {"Save", "#32770", {0, 0, 800, 600}}, CandidateCheck::SkippedClass},
        CandidateCase{"last skip entry",
                      {"Qt", "Qt5QWindowIcon", {0, 0, 800, 600}},
                      CandidateCheck::SkippedClass},
        CandidateCase{"case of a skip entry differs",
                      {"Pogo", "button", {0, 0, 800, 600}},
                      CandidateCheck::Candidate},
        CandidateCase{"store",
                      {"Microsoft Store", "ApplicationFrameWindow", {0, 0, 800, 600}},
                      CandidateCheck::SkippedTitle},
        CandidateCase{"store past the title buffer",
                      {LongTitle + "Microsoft Store", "ApplicationFrameWindow", {0, 0, 800, 600}},
                      CandidateCheck::Candidate}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores here, so "width 450" becomes
        // width_450. Names must also be unique, so two labels may not differ in punctuation alone.
        // The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(WindowFinderTest, ListsCandidatesTopToBottomAfterWhatTheListAlreadyHeld) {
    const WindowId lower = desktop.AddWindow({"A", "MozillaWindowClass", {0, 0, 800, 600}});
    desktop.AddWindow({"tray", "Shell_TrayWnd", {0, 0, 1920, 1080}});
    const WindowId upper = desktop.AddWindow({"B", "Chrome_WidgetWin_1", {0, 0, 800, 600}});
    std::vector<WindowId> list = {NoWindow};
    // The result counts the windows added, not the length of the list: it is 2 while the list ends
    // up with 3 entries. The window created last is on top and so comes first.
    EXPECT_EQ(ListCandidateWindows(desktop, list), 2u);
    EXPECT_EQ(list, (std::vector<WindowId>{NoWindow, upper, lower}));
}

struct ChildCase {
    const char* what;
    std::vector<std::string> titles;  // children of the parent, in creation order
    std::vector<std::string> mustContain;
    std::vector<std::string> mustNotContain;
    bool caseSensitive;
    int expected;  // index into titles, -1 for none
};

class ChildTitleTest : public WindowFinderTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ChildTitleTest, FindsTheFirstChildWhoseTitleMatches) {
    const ChildCase& c = GetParam();
    const WindowId parent = desktop.AddWindow({"Frame", "ApplicationFrameWindow", {}});
    std::vector<WindowId> children;
    for (const std::string& title : c.titles) {
        children.push_back(desktop.AddChildWindow(parent, {title, "child", {}}));
    }
    // Children are created in the order of the titles, so an index into titles also picks the
    // window. The -1 has to be caught before it is used as a subscript.
    const WindowId expected = c.expected < 0 ? NoWindow : children[c.expected];
    EXPECT_EQ(
        FindChildWindowWithTitle(desktop, parent, c.mustContain, c.mustNotContain, c.caseSensitive),
        expected)
        << c.what;
}

// With case ignored, the excluded parts ignore it too: "inprivate" rules out "Edge InPrivate", and
// the search goes on to child 1. An empty title or a title with only some of the wanted parts is
// passed over in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildTitleTest,
    ::testing::Values(
        ChildCase{"lower case after other text",
                  {"", "Games - microsoft edge"},
                  {"Microsoft Edge"},
                  {},
                  false,
                  1},
        ChildCase{"case-sensitive", {"Games - microsoft edge"}, {"Microsoft Edge"}, {}, true, -1},
        ChildCase{"all parts needed",
                  {"Microsoft", "Microsoft Edge Pogo"},
                  {"Microsoft", "Pogo"},
                  {},
                  true,
                  1},
        ChildCase{"excluded part", {"Edge InPrivate", "Edge"}, {"edge"}, {"inprivate"}, false, 1},
        ChildCase{"no children", {}, {"Edge"}, {}, false, -1}));

TEST_F(WindowFinderTest, ChildSearchReachesGrandchildrenButNotTheParentItself) {
    const WindowId parent = desktop.AddWindow({"Microsoft Edge", "ApplicationFrameWindow", {}});
    EXPECT_EQ(FindChildWindowWithTitle(desktop, parent, {"Microsoft Edge"}, {}, false), NoWindow);
    const WindowId child = desktop.AddChildWindow(parent, {"", "host", {}});
    const WindowId grandchild = desktop.AddChildWindow(child, {"Microsoft Edge", "view", {}});
    EXPECT_EQ(FindChildWindowWithTitle(desktop, parent, {"Microsoft Edge"}, {}, false), grandchild);
}

// The climb from grandchild passes child and stops at top, whose parent is the desktop. Windows
// with nothing to climb come back unchanged: a top-level window, the desktop itself and NoWindow.
TEST_F(WindowFinderTest, TopLevelOfClimbsToTheWindowBelowTheDesktop) {
    const WindowId top = desktop.AddWindow({"top", "c", {}});
    const WindowId child = desktop.AddChildWindow(top, {"child", "c", {}});
    const WindowId grandchild = desktop.AddChildWindow(child, {"grand", "c", {}});
    EXPECT_EQ(TopLevelOf(desktop, grandchild), top);
    EXPECT_EQ(TopLevelOf(desktop, top), top);
    EXPECT_EQ(TopLevelOf(desktop, NoWindow), NoWindow);
    EXPECT_EQ(TopLevelOf(desktop, desktop.DesktopWindow()), desktop.DesktopWindow());
}

TEST_F(WindowFinderTest, WindowPointsMapToTheScreenFromTheFrameCorner) {
    const WindowId window = desktop.AddWindow({"w", "c", {100, 50, 900, 650}});
    // The frame's left and top are added to the point: 700 + 100 = 800 and 150 + 50 = 200.
    EXPECT_EQ(WindowPointToScreen(desktop, window, {700, 150}), (Point{800, 200}));
    EXPECT_TRUE(IsZeroPoint({0, 0}));
    EXPECT_FALSE(IsZeroPoint({0, 1}));
}

}  // namespace
}  // namespace tarnwick
