/*
 * Picks a window, finds the game's anchor picture in it and measures every other area and click
 * from that point. A locating pass chooses the window, captures it once and searches one region of
 * the capture; the process-wide values below carry its progress to the next pass. The marker and
 * play-again checks search that same capture, so they show the screen as it was at the last pass
 * and need a located anchor. Each picture search sets SearchTolerance first and puts it back to 0
 * afterwards.
 */
#include "capture/GameScreen.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "capture/BitmapIds.h"
#include "capture/CExtBitmap.h"
#include "capture/Colour.h"
#include "capture/ImageSearch.h"
#include "capture/WindowFinder.h"
#include "platform/CurrentDesktop.h"
#include "recognition/GlyphSignatures.h"

namespace tarnwick {

bool AnchorLocked = false;
bool ZoomResetPending = false;
std::uint32_t WindowChangeTick = 0;
WindowId LastLocatedWindow = kNoWindow;
Rect PreviousWindowRect;
// Starts at 0 because a pass increments it before use, so the first pass searches region 1.
std::int32_t RegionCounter = 0;

// Also clears values that the window finder and the image search own. The window and anchor of an
// existing GameScreen are not touched.
void ResetLocatorState() {
    LockedWindow = kNoWindow;
    OwnWindow = kNoWindow;
    AnchorLocked = false;
    ZoomResetPending = false;
    WindowChangeTick = 0;
    LastLocatedWindow = kNoWindow;
    PreviousWindowRect = {};
    RegionCounter = 0;
    // This is a process-wide flag, not the bitmap id of the same name in BitmapIds.
    BlankOutMarker = false;
    SearchTolerance = 0;
    LastWindowCapture = PixelBuffer{};
}

namespace {

// Unlocked passes cycle through six regions that together cover the window.
constexpr std::int32_t kRegionCount = 6;
// Lies outside 1 to 6, so SearchRegion takes its default case, and the pass after a lost lock
// counts 7 to 8 and wraps to region 1.
constexpr std::int32_t kLockedRegion = 7;
// The two middle strips are 61 pixels across. They hold pictures that straddle the border between
// two quarters and so are whole in neither.
constexpr std::int32_t kStripHalfWidth = 30;
// Gives a 51 x 51 square. The 11 x 11 anchor picture must fit in it whole, so its centre may shift
// by up to 20 pixels between passes before the lock is lost.
constexpr std::int32_t kLockedMargin = 25;

// Per-channel tolerances of the picture searches.
constexpr std::int32_t kAnchorTolerance = 25;
constexpr std::int32_t kPlayAgainTolerance = 35;
constexpr std::int32_t kBlankOutTolerance = 15;

// The play-again button: its dark label right of the left edge, its orange rim below (or,
// in the other layout, above) it, and the clickable face, all relative to the found edge.
constexpr COLORREF kLabelColour = 0x212121;
constexpr COLORREF kLabelColourBlack = 0x000000;
// Takes channels 28 to 38 for the dark grey (0x21 is 33) and 0 to 5 for black. The two ranges
// don't overlap, and one of them must reach the minimum count alone.
constexpr std::int32_t kLabelTolerance = 5;
constexpr std::int32_t kLabelMinPixels = 50;
constexpr Rect kLabelArea = {35, -8, 140, 10};
constexpr COLORREF kRimColour = MakeColour(255, 150, 0);
constexpr std::int32_t kRimTolerance = 35;
constexpr std::int32_t kRimMinPixels = 10;
constexpr Rect kRimBelow = {20, 12, 30, 28};
constexpr Rect kRimAbove = {20, -23, 30, -7};
// Unlike the areas above, its right and bottom edges are exclusive, as ClickRandomInRect expects.
constexpr Rect kButtonFace = {11, -6, 123, 21};

// Regions relative to the anchor (inclusive corners).
constexpr Rect kPlayAgainArea = {-69, -24, 142, 69};
// Covers 14 x 11 pixels for a 10 x 7 picture, which leaves 5 x 5 possible positions.
constexpr Rect kBlankOutArea = {-80, 185, -67, 195};
constexpr Rect kGameOverScoreArea = {-176, -146, -107, -126};

// The play-again screen's score: white digits on black.
constexpr COLORREF kScoreTextColour = 0xFFFFFF;
constexpr COLORREF kScoreBackground = 0x000000;
constexpr std::int32_t kScoreTolerance = 25;
constexpr std::int32_t kScoreGlyphGap = 1;

// The browsers' zoom reset is sent only to a window that has been chosen this long.
constexpr std::uint32_t kZoomResetDelayMs = 3000;
constexpr const char* kBrowserClasses[] = {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"};
constexpr const char* kStoreAppFrameClass = "ApplicationFrameWindow";
constexpr const char* kEdgeChildTitle = "Microsoft Edge";

// A click holds the button down for 8 to 15 ms; a double click pauses 10 ms between.
constexpr std::uint32_t kMinButtonHoldMs = 8;
constexpr std::uint32_t kButtonHoldSpreadMs = 8;
constexpr std::uint32_t kDoubleClickGapMs = 10;

Rect Offset(const Rect& area, Point by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

std::int32_t CountColour(WindowId window, COLORREF colour, const Rect& area,
                         std::int32_t tolerance) {
    return CountColourInRegion(window, colour, area.left, area.top, area.right, area.bottom,
                               tolerance);
}

// Compares with whatever SearchTolerance the caller has set. On success `found` is the picture's
// centre in window coordinates; on failure it keeps its value.
bool FindImage(WindowId window, std::uint16_t id, const Rect& area, Point& found) {
    return FindImageInRegion(window, id, found, area.left, area.top, area.right, area.bottom);
}

// Whether the class marks a browser that understands Ctrl+0 as "zoom to 100 %".
bool IsBrowserWindow(WindowId window) {
    const std::string className = ReadClassName(window);
    for (const char* browser : kBrowserClasses) {
        if (className.find(browser) != std::string::npos) {
            return true;
        }
    }
    // The store-app frame class alone doesn't tell which app is inside, so a child window with the
    // browser's title must confirm it.
    return className.find(kStoreAppFrameClass) != std::string::npos &&
           FindChildWindowWithTitle(window, {kEdgeChildTitle}, {}, false) != kNoWindow;
}

// The search region of an unlocked pass (1 to 6) or of a locked one (7), inclusive.
Rect SearchRegion(std::int32_t counter, std::int32_t width, std::int32_t height, Point anchor) {
    // For a window of 1000 x 800, region 1 is (0, 0) to (500, 400), region 5 spans columns 470 to
    // 530 at full height and region 6 spans rows 370 to 430 at full width.
    const std::int32_t w2 = width / 2;
    const std::int32_t h2 = height / 2;
    switch (counter) {
        case 1:
            return {0, 0, w2, h2};
        case 2:
            return {w2, 0, width, h2};
        case 3:
            return {0, h2, w2, height};
        case 4:
            return {w2, h2, width, height};
        case 5:
            return {w2 - kStripHalfWidth, 0, w2 + kStripHalfWidth, height};
        case 6:
            return {0, h2 - kStripHalfWidth, width, h2 + kStripHalfWidth};
        default:
            return {anchor.x - kLockedMargin, anchor.y - kLockedMargin, anchor.x + kLockedMargin,
                    anchor.y + kLockedMargin};
    }
}

// Click positions vary a little, as a hand's would; each thread draws its own sequence,
// the same in every run.
std::uint32_t RandomBelow(std::uint32_t bound) {
    // `bound` must not be 0; RandomOffset checks its span before calling.
    thread_local std::minstd_rand generator;
    return static_cast<std::uint32_t>(generator() % bound);
}

// A random offset in [0, to - from); 0 when that range is empty.
std::int32_t RandomOffset(std::int32_t from, std::int32_t to) {
    // Subtracted in 64 bits, since the difference of two 32-bit coordinates may not fit in 32.
    const std::int64_t span = std::int64_t{to} - from;
    return span > 0 ? static_cast<std::int32_t>(RandomBelow(static_cast<std::uint32_t>(span))) : 0;
}

}  // namespace

// The capture is shared by the whole process, so the end of any GameScreen empties it for all
// users until the next capture.
GameScreen::~GameScreen() {
    LastWindowCapture = PixelBuffer{};
}

bool GameScreen::SelectGameWindow() {
    Desktop& desktop = CurrentDesktop();
    const WindowId root = desktop.DesktopWindow();
    window = kNoWindow;

    // A locked window that is still visible and not minimised wins without looking at the
    // candidates.
    const WindowId locked = LockedWindow;
    if (locked != root) {
        const std::optional<WindowInfo> info = desktop.QueryWindow(locked);
        if (info && info->visible && !info->minimised) {
            window = locked;
            return true;
        }
    }

    std::vector<WindowId> candidates;
    ListCandidateWindows(candidates);
    for (WindowId candidate : candidates) {
        if (candidate == OwnWindow || candidate == root) {
            continue;
        }
        // Only the first candidate that is neither our own window nor the desktop is considered,
        // so the order of the list decides.
        window = candidate;
        if (!IsZeroPoint(anchor)) {
            // A game seen before is taken back only where its anchor is really visible.
            if (LockedWindow == kNoWindow) {
                const WindowId atAnchor =
                    desktop.WindowFromPoint(WindowPointToScreen(candidate, anchor));
                if (TopLevelOf(atAnchor) == candidate) {
                    LockedWindow = candidate;
                }
            }
            // Gives up for this pass. LocateGameArea then zeroes the anchor, so the next pass
            // skips this test and accepts the first candidate freely.
            if (LockedWindow != candidate) {
                LockedWindow = kNoWindow;
                window = kNoWindow;
                return false;
            }
        }
        break;
    }
    return window != kNoWindow;
}

bool GameScreen::LocateGameArea() {
    Desktop& desktop = CurrentDesktop();
    // Without a usable window, or while the primary button is held down, the pass ends at once and
    // the anchor is forgotten, so a later pass starts from the six regions again.
    if (!SelectGameWindow() || desktop.IsPrimaryButtonHeld()) {
        AnchorLocked = false;
        anchor = {};
        return false;
    }

    const std::optional<WindowInfo> info = desktop.QueryWindow(window);
    const Rect rect = info ? info->rect : Rect{};
    if (rect.Width() != PreviousWindowRect.Width() ||
        rect.Height() != PreviousWindowRect.Height()) {
        AnchorLocked = false;  // a move keeps the page layout; a resize does not
    }
    PreviousWindowRect = rect;
    // A new window loses the lock and restarts the delay that ResetZoomIfDue waits for, so this
    // must run before LastLocatedWindow is updated below.
    if (window != LastLocatedWindow) {
        AnchorLocked = false;
        ZoomResetPending = true;
        WindowChangeTick = desktop.TickCount();
    }
    ResetZoomIfDue();
    LastLocatedWindow = window;

    ++RegionCounter;
    if (RegionCounter > kRegionCount) {
        RegionCounter = 1;
    }
    if (AnchorLocked) {
        RegionCounter = kLockedRegion;
    }
    // Uses the anchor of the previous pass, so it must come before the anchor is overwritten at
    // the end.
    const Rect region = SearchRegion(RegionCounter, rect.Width(), rect.Height(), anchor);

    // One capture serves all searches of this pass and the checks made after it; a search before
    // this line would look at the previous pass's picture.
    CaptureWindowArea(window, LastWindowCapture);
    Point found;
    SearchTolerance = kAnchorTolerance;
    bool located = FindImage(window, BitmapIds::AnchorMarker, region, found);
    if (!located) {
        // The screens between games hide the anchor; their play-again button stands in.
        SearchTolerance = kPlayAgainTolerance;
        // The anchor then holds the centre of the button's edge. kPlayAgainArea includes offset
        // (0, 0), so FindPlayAgainButton still finds the button from there.
        located = FindConfirmedPlayAgainEdge(region, found);
    }
    SearchTolerance = 0;
    // Zero doubles as "not located": SelectGameWindow tests for it to decide whether a window must
    // prove itself.
    anchor = located ? found : Point{};
    AnchorLocked = located;
    return located;
}

bool GameScreen::CheckBlankOutMarker() {
    Point found;
    SearchTolerance = kBlankOutTolerance;
    const bool present =
        FindImage(window, BitmapIds::BlankOutMarker, Offset(kBlankOutArea, anchor), found);
    SearchTolerance = 0;
    return present;
}

bool GameScreen::FindPlayAgainButton(bool click) {
    Point edge;
    SearchTolerance = kPlayAgainTolerance;
    const bool found = FindConfirmedPlayAgainEdge(Offset(kPlayAgainArea, anchor), edge);
    if (found && click) {
        // With the edge found at (400, 300), clicks fall on columns 411 to 522 and rows 294 to
        // 320.
        const Rect face = Offset(kButtonFace, edge);
        ClickRandomInRect(window, face.left, face.top, face.right, face.bottom, MouseButton::Left,
                          true, false, 0, 0);
    }
    SearchTolerance = 0;
    return found;
}

std::int32_t GameScreen::ReadGameOverScore() {
    // The reader needs its window, origin and font before ReadText. For an anchor at (700, 300)
    // the area read is (524, 154) to (593, 174), corners included.
    textRecog.SetTarget(window, anchor.x, anchor.y, GlyphCodes::PlayAgainScoreFont);
    const Rect score = Offset(kGameOverScoreArea, anchor);
    return ParseNumber(textRecog.ReadText(score.left, score.top, score.right, score.bottom,
                                          kScoreTextColour, kScoreBackground, false,
                                          kScoreTolerance, kScoreGlyphGap, true));
}

Rect GameScreen::CaptureRect() const {
    // For an anchor at (700, 300) the capture starts at window point (115, 258). The right and
    // bottom edges of the result are exclusive.
    const Point topLeft = WindowPointToScreen(
        window, {anchor.x + GameArea::CaptureOffset.x, anchor.y + GameArea::CaptureOffset.y});
    return {topLeft.x, topLeft.y, topLeft.x + GameArea::Width, topLeft.y + GameArea::Height};
}

Point GameScreen::ClickPointToScreen(Point click) const {
    return WindowPointToScreen(window, {anchor.x + click.x + GameArea::ClickOffset.x,
                                        anchor.y + click.y + GameArea::ClickOffset.y});
}

// The shaded edge is tried only when the plain one is not found at all, not when the colours
// beside the plain one fail. `edge` may be overwritten even on false, so use it only on true.
bool GameScreen::FindConfirmedPlayAgainEdge(const Rect& region, Point& edge) {
    if (!FindImage(window, BitmapIds::PlayAgainEdge, region, edge) &&
        !FindImage(window, BitmapIds::PlayAgainEdgeShaded, region, edge)) {
        return false;
    }
    const Rect label = Offset(kLabelArea, edge);
    const bool labelShown =
        CountColour(window, kLabelColour, label, kLabelTolerance) >= kLabelMinPixels ||
        CountColour(window, kLabelColourBlack, label, kLabelTolerance) >= kLabelMinPixels;
    // Either side is enough, because the rim lies below the label in one layout and above it in
    // the other.
    const bool rimShown =
        CountColour(window, kRimColour, Offset(kRimBelow, edge), kRimTolerance) >= kRimMinPixels ||
        CountColour(window, kRimColour, Offset(kRimAbove, edge), kRimTolerance) >= kRimMinPixels;
    return labelShown && rimShown;
}

void GameScreen::ResetZoomIfDue() {
    Desktop& desktop = CurrentDesktop();
    // Keys go to the foreground window, so the game window must be that one. Until then the
    // request stays pending and later passes ask again. The unsigned subtraction stays right when
    // the tick counter wraps: from 0xFFFFFF00 to 0x00000C00 is 3328 ms.
    if (!ZoomResetPending || desktop.ForegroundWindow() != window ||
        desktop.TickCount() - WindowChangeTick < kZoomResetDelayMs) {
        return;
    }
    // Tried once per window change: a window that is no browser gets no keys at all.
    ZoomResetPending = false;
    if (!IsBrowserWindow(window)) {
        return;
    }
    // Control goes down first and up last, so that the 0 arrives as a shortcut and the key isn't
    // left held.
    desktop.SendKey({keys::kControl, true});
    desktop.SendKey({keys::kDigit0, true});
    desktop.SendKey({keys::kDigit0, false});
    desktop.SendKey({keys::kControl, false});
}

bool ClickRandomInRect(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom, MouseButton button, bool restoreCursor,
                       bool doubleClick, std::uint32_t waitAfter, std::uint32_t waitBefore) {
    Desktop& desktop = CurrentDesktop();
    // Sent events name physical buttons, so with swapped buttons a logical left click has to be
    // sent as a right one.
    if (button != MouseButton::Middle && desktop.AreButtonsSwapped()) {
        button = button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
    }
    // An empty rectangle gets its corner instead of a division by zero.
    const Point point = {left + RandomOffset(left, right), top + RandomOffset(top, bottom)};
    if (!desktop.IsWindow(window)) {
        return false;
    }
    // Must be read before the move below, or the cursor would be restored to the click point.
    const Point saved = restoreCursor ? desktop.CursorPosition() : Point{};
    const Point screen = WindowPointToScreen(window, point);
    MoveCursorTo(screen.x, screen.y);
    desktop.Sleep(waitBefore);

    const int presses = doubleClick ? 2 : 1;
    for (int press = 0; press < presses; ++press) {
        if (press > 0) {
            desktop.Sleep(kDoubleClickGapMs);
        }
        // No position is sent; the press lands where the cursor was just moved.
        desktop.SendMouse({MouseAction::ButtonDown, button, {}});
        desktop.Sleep(kMinButtonHoldMs + RandomBelow(kButtonHoldSpreadMs));
        desktop.SendMouse({MouseAction::ButtonUp, button, {}});
    }

    // `waitAfter` takes effect only when the cursor is put back; otherwise the call returns right
    // after the last release.
    if (restoreCursor) {
        desktop.Sleep(waitAfter);
        MoveCursorTo(saved.x, saved.y);
    }
    return true;
}

bool MoveCursorTo(std::int32_t x, std::int32_t y) {
    return CurrentDesktop().SendMouse({MouseAction::Move, MouseButton::Left, {x, y}});
}

}  // namespace tarnwick
