#pragma once

#include <optional>
#include <string>

namespace tarnwick {

// Which desktop a program talks to: the simulated one (the practice table in memory, for
// tests and demos) or the X display.
enum class DesktopKind { Simulated, X11 };

// "sim" or "x11", as `--desktop` takes them.
std::optional<DesktopKind> DesktopKindFromName(const std::string& name);

// The desktop a program talks to when none is asked for: the X display when there is one
// (DISPLAY is set), the simulated one otherwise.
DesktopKind DefaultDesktopKind();

}  // namespace tarnwick
