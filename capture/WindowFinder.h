#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace tarnwick {

// The window in which the game area was last confirmed. While it is still a visible,
// restored window it is taken again without any search.
extern std::atomic<WindowId> LockedWindow;
// The program's own main window, registered at start-up; it is never taken for the game.
extern std::atomic<WindowId> OwnWindow;

// Whether a top-level window could hold the game, or the first rule that rules it out.
enum class CandidateCheck {
    Candidate,
    Hidden,
    Minimised,
    NoTitle,
    SkippedClass,
    SkippedTitle,
    TooSmall
};
CandidateCheck CheckCandidate(const WindowInfo& window);

// Appends to `list`, top to bottom, every top-level window that could hold the game: shown,
// titled, not one of the known non-browser window classes and large enough for the game.
// Returns the number appended.
std::size_t ListCandidateWindows(std::vector<WindowId>& list);

// The first descendant of `parent` whose title is not empty, contains every string of
// `mustContain` and none of `mustNotContain`; kNoWindow when there is none.
WindowId FindChildWindowWithTitle(WindowId parent, const std::vector<std::string>& mustContain,
                                  const std::vector<std::string>& mustNotContain,
                                  bool caseSensitive);

// The window itself, or its highest ancestor below the desktop window.
WindowId TopLevelOf(WindowId window);

// The window's class name as the candidate filter and the zoom reset read it (its first
// 99 characters); empty when the window is gone.
std::string ReadClassName(WindowId window);

// Window coordinates (relative to the window rectangle, frame included) to the screen.
Point WindowPointToScreen(WindowId window, Point point);

bool IsZeroPoint(Point point);

}  // namespace tarnwick
