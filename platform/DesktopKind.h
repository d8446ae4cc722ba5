#pragma once

#include <optional>
#include <string>

namespace tarnwick {

// Which desktop a program talks to: the simulated one (the practice table in memory, for
// tests and demos), the X display, or the Windows desktop.
enum class DesktopKind { Simulated, X11, Win32 };

// "sim", "x11" or "win32", as `--desktop` takes them.
std::optional<DesktopKind> DesktopKindFromName(const std::string& name);

// The desktop a program talks to when none is asked for: on Windows its own desktop; else
// the X display when there is one (DISPLAY is set), the simulated one otherwise.
DesktopKind DefaultDesktopKind();

}  // namespace tarnwick
