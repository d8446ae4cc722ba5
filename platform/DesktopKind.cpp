#include "platform/DesktopKind.h"

#include <cstdlib>

namespace tarnwick {

std::optional<DesktopKind> DesktopKindFromName(const std::string& name) {
    if (name == "sim") {
        return DesktopKind::Simulated;
    }
    if (name == "x11") {
        return DesktopKind::X11;
    }
    return std::nullopt;
}

DesktopKind DefaultDesktopKind() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0' ? DesktopKind::X11 : DesktopKind::Simulated;
}

}  // namespace tarnwick
