#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace tarnwick {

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
std::size_t ListCandidateWindows(const Desktop& desktop, std::vector<WindowId>& list);

// The first descendant of `parent` whose title is not empty, contains every string of
// `mustContain` and none of `mustNotContain`; NoWindow when there is none.
WindowId FindChildWindowWithTitle(const Desktop& desktop, WindowId parent,
                                  const std::vector<std::string>& mustContain,
                                  const std::vector<std::string>& mustNotContain,
                                  bool caseSensitive);

// The window itself, or its highest ancestor below the desktop window.
WindowId TopLevelOf(const Desktop& desktop, WindowId window);

// The window's class name as the candidate filter and the zoom reset read it (its first
// 99 characters); empty when the window is gone.
std::string ReadClassName(const Desktop& desktop, WindowId window);

// Window coordinates (relative to the window rectangle, frame included) to the screen.
Point WindowPointToScreen(const Desktop& desktop, WindowId window, Point point);

bool IsZeroPoint(Point point);

}  // namespace tarnwick
