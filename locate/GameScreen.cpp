#include "locate/GameScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "image/ImageSearch.h"
#include "locate/PlayAgainButton.h"
#include "locate/ScaleSearch.h"
#include "locate/WindowFinder.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"

namespace tarnwick {

namespace {

// Unlocked passes cycle through six regions that together cover the window.
constexpr std::int32_t RegionCount = 6;
constexpr std::int32_t LockedRegion = 7;
constexpr std::int32_t StripHalfWidth = 30;
constexpr std::int32_t LockedMargin = 25;

// Per-channel tolerances of the picture searches.
constexpr std::int32_t AnchorTolerance = 25;
constexpr std::int32_t BlankOutTolerance = 15;

// What the reader and the locked search look at beside the game area, relative to the
// anchor: the play-again button with its label and rim, the score above it, the small
// marker below and the locked search region with the marker's reach.
constexpr Rect AroundAnchor = {-190, -160, 300, 210};

// Where the small marker beside the game area may be, relative to the anchor.
constexpr Rect BlankOutArea = {-80, 185, -67, 195};

// The browsers' zoom reset is sent only to a window that has been chosen this long.
constexpr std::uint32_t ZoomResetDelayMs = 3000;
// Windows' class names, then the class part of WM_CLASS under X11 (Chromium, Google Chrome,
// Firefox as it named itself before and after version 93, Firefox ESR through "firefox",
// Microsoft Edge).
constexpr const char* BrowserClasses[] = {"IEFrame",  "Chrome_WidgetWin_1", "MozillaWindowClass",
                                          "Chromium", "Google-chrome",      "Firefox",
                                          "firefox",  "Microsoft-edge"};
constexpr const char* StoreAppFrameClass = "ApplicationFrameWindow";
constexpr const char* EdgeChildTitle = "Microsoft Edge";

// Whether the class marks a browser that understands Ctrl+0 as "zoom to 100 %".
bool IsBrowserWindow(const Desktop& desktop, WindowId window) {
    const std::string className = ReadClassName(desktop, window);
    for (const char* browser : BrowserClasses) {
        if (className.find(browser) != std::string::npos) {
            return true;
        }
    }
    return className.find(StoreAppFrameClass) != std::string::npos &&
           FindChildWindowWithTitle(desktop, window, {EdgeChildTitle}, {}, false) != NoWindow;
}

// The search region of an unlocked pass (1 to 6) or of a locked one (7), inclusive.
Rect SearchRegion(std::int32_t counter, std::int32_t width, std::int32_t height, Point anchor) {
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
            return {w2 - StripHalfWidth, 0, w2 + StripHalfWidth, height};
        case 6:
            return {0, h2 - StripHalfWidth, width, h2 + StripHalfWidth};
        default:
            return {anchor.x - LockedMargin, anchor.y - LockedMargin, anchor.x + LockedMargin,
                    anchor.y + LockedMargin};
    }
}

}  // namespace

GameScreen::GameScreen(Desktop& desktop) : desktop(desktop) {}

bool GameScreen::SelectGameWindow() {
    const WindowId root = desktop.DesktopWindow();
    window = NoWindow;

    if (lockedWindow != root) {
        const std::optional<WindowInfo> info = desktop.QueryWindow(lockedWindow);
        if (info && info->visible && !info->minimised) {
            window = lockedWindow;
            return true;
        }
    }

    std::vector<WindowId> candidates;
    ListCandidateWindows(desktop, candidates);
    for (WindowId candidate : candidates) {
        if (candidate == ownWindow || candidate == root) {
            continue;
        }
        window = candidate;
        if (IsLocated()) {
            // A game seen before is taken back only where its anchor is really visible.
            if (lockedWindow == NoWindow) {
                const WindowId atAnchor = desktop.WindowFromPoint(tarnwick::WindowPointToScreen(
                    desktop, candidate, scale.MiddleToScreen(anchor)));
                if (TopLevelOf(desktop, atAnchor) == candidate) {
                    lockedWindow = candidate;
                }
            }
            if (lockedWindow != candidate) {
                lockedWindow = NoWindow;
                window = NoWindow;
                return false;
            }
        }
        break;
    }
    return window != NoWindow;
}

bool GameScreen::LocateGameArea() {
    if (!SelectGameWindow() || desktop.IsPrimaryButtonHeld()) {
        anchorLocked = false;
        anchor = {};
        return false;
    }

    const std::optional<WindowInfo> info = desktop.QueryWindow(window);
    const Rect rect = info ? info->rect : Rect{};
    if (rect.Width() != previousWindowRect.Width() ||
        rect.Height() != previousWindowRect.Height()) {
        // A move keeps the page layout; a resize does not, and may come from a display
        // of another scale.
        anchorLocked = false;
        scaleSettled = false;
        seenPercent = 0;
    }
    previousWindowRect = rect;
    if (window != lastLocatedWindow) {
        anchorLocked = false;
        scaleSettled = false;
        seenPercent = 0;
        zoomResetPending = true;
        windowChangeTick = desktop.TickCount();
    }
    ResetZoomIfDue();
    lastLocatedWindow = window;

    ++regionCounter;
    if (regionCounter > RegionCount) {
        regionCounter = 1;
    }
    if (anchorLocked) {
        regionCounter = LockedRegion;
    }
    const Rect region = SearchRegion(regionCounter, rect.Width(), rect.Height(), anchor);
    std::optional<Point> found;
    if (anchorLocked && !scale.IsUnit()) {
        found = FindAroundLockedAnchor(rect, region);
    } else {
        CaptureWindowArea(desktop, window, windowCapture);
        found = FindAnchor(region);
    }
    anchor = found.value_or(Point{});
    anchorLocked = found.has_value();
    seenPercent = found ? 0 : seenPercent;
    return anchorLocked;
}

std::optional<Point> GameScreen::FindAroundLockedAnchor(const Rect& windowRect,
                                                        const Rect& region) {
    const Rect band = scale.ToScreen(AroundAnchor.Offset(anchor));
    const Rect inWindow = {std::max(band.left, 0), std::max(band.top, 0),
                           std::min(band.right, windowRect.Width()),
                           std::min(band.bottom, windowRect.Height())};
    if (inWindow.IsEmpty() ||
        !desktop.CaptureScreen(inWindow.Offset(windowRect.TopLeft()), windowCapture)) {
        return std::nullopt;
    }
    const PageScale inCapture = scale.Shifted(inWindow.TopLeft());
    std::optional<ScaledGame> game =
        FindGameAtPlacement(windowCapture, std::span<const PageScale>(&inCapture, 1), region);
    if (!game || !game->exact) {
        return std::nullopt;
    }
    pageCapture = std::move(game->page);
    return game->anchor;
}

std::optional<Point> GameScreen::FindAnchor(const Rect& region) {
    const bool scaled = scaleSettled && scale.numerator != scale.denominator;
    if (!scaled) {
        const std::optional<Point> found = FindGameAnchor(windowCapture, region, AnchorTolerance);
        if (found || scaleSettled) {
            scale = {};
            scaleSettled = found.has_value() || scaleSettled;
            return found;
        }
    }
    const ScaleRatio settled = {scale.numerator, scale.denominator};
    const std::span<const ScaleRatio> ratios = scaled ? std::span<const ScaleRatio>(&settled, 1)
                                                      : std::span<const ScaleRatio>(CommonScales);
    ScaleSearchResult result = FindScaledGame(windowCapture, region, ratios);
    if (!result.found) {
        // Kept while the passes search the other regions, until the game is found.
        seenPercent = result.seenPercent != 0 ? result.seenPercent : seenPercent;
        return std::nullopt;
    }
    scale = result.found->scale;
    scaleSettled = true;
    pageCapture = std::move(result.found->page);
    return result.found->anchor;
}

bool GameScreen::CheckBlankOutMarker() const {
    return FindImageInRegion(WindowCapture(), LoadBitmapResource(BitmapIds::BlankOutMarker),
                             BlankOutArea.Offset(anchor), BlankOutTolerance)
        .has_value();
}

void GameScreen::AssumeLocated(WindowId gameWindow, Point gameAnchor) {
    window = gameWindow;
    anchor = gameAnchor;
    scale = {};
}

void GameScreen::RestartSearch(std::int32_t afterRegion) {
    anchor = {};
    anchorLocked = false;
    regionCounter = afterRegion;
}

Rect GameScreen::CaptureRect() const {
    const Point topLeft = {anchor.x + GameArea::CaptureOffset.x,
                           anchor.y + GameArea::CaptureOffset.y};
    const Rect inWindow = scale.ToScreen(
        Rect{topLeft.x, topLeft.y, topLeft.x + GameArea::Width, topLeft.y + GameArea::Height});
    return inWindow.Offset(tarnwick::WindowPointToScreen(desktop, window, {}));
}

PageScale GameScreen::GameAreaScale() const {
    return scale.RelativeTo(
        {anchor.x + GameArea::CaptureOffset.x, anchor.y + GameArea::CaptureOffset.y});
}

Point GameScreen::ClickPointToScreen(Point click) const {
    return PagePointToScreen({anchor.x + click.x + GameArea::ClickOffset.x,
                              anchor.y + click.y + GameArea::ClickOffset.y});
}

Point GameScreen::PagePointToScreen(Point point) const {
    return tarnwick::WindowPointToScreen(desktop, window, scale.MiddleToScreen(point));
}

void GameScreen::ResetZoomIfDue() {
    if (!zoomResetPending || desktop.ForegroundWindow() != window ||
        desktop.TickCount() - windowChangeTick < ZoomResetDelayMs) {
        return;
    }
    // Tried once per window change: a window that is no browser gets no keys at all. Keys
    // the input path refused are tried again on the next pass.
    if (!IsBrowserWindow(desktop, window)) {
        zoomResetPending = false;
        return;
    }
    static const std::vector<KeyInput> ctrlZero = {
        {keys::Control, true}, {keys::Digit0, true}, {keys::Digit0, false}, {keys::Control, false}};
    if (keyPath && keyPath(ctrlZero)) {
        zoomResetPending = false;
    }
}

}  // namespace tarnwick
