/*
 * Turns a desktop's name into its kind and picks the kind to use by default.
 */
#include "platform/DesktopKind.h"

#include <cstdlib>

namespace tarnwick {

// The match is exact, case included: "X11" gives nullopt.
std::optional<DesktopKind> DesktopKindFromName(const std::string& name) {
    if (name == "sim") {
        return DesktopKind::Simulated;
    }
    if (name == "x11") {
        return DesktopKind::X11;
    }
    if (name == "win32") {
        return DesktopKind::Win32;
    }
    return std::nullopt;
}

DesktopKind DefaultDesktopKind() {
#ifdef _WIN32
    return DesktopKind::Win32;
#else
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none; the null test must precede the read of display[0].
    return display != nullptr && display[0] != '\0' ? DesktopKind::X11 : DesktopKind::Simulated;
#endif
}

}  // namespace tarnwick
