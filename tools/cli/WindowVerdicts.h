#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/GameJson.h"
#include "platform/Desktop.h"

namespace tarnwick {

// A window's id as the lists show it: 0x and hex digits.
std::string HexId(WindowId id);

// Top-level windows as the game's window search judges them: each with its id, rectangle
// (frame included), shown or hidden, minimised, class and title, and whether it could hold
// the game or which rule rules it out.
void PrintWindowVerdicts(std::ostream& out, const std::vector<WindowInfo>& windows);
// The same as a JSON array, one object per window with id, title, class, rect, visible,
// minimised, candidate, rejectedBy.
Json WindowVerdictsToJson(const std::vector<WindowInfo>& windows);

}  // namespace tarnwick
