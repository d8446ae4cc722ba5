#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Expected.h"
#include "platform/Desktop.h"
#include "platform/DesktopKind.h"

namespace tarnwick {

class CommandLine;

// Declares the `--desktop sim|x11|win32` option, which chooses `kind`.
void AddDesktopOption(CommandLine& commandLine, DesktopKind& kind, std::string_view text);

// The option's text for the commands that look at the desktop as it is.
#ifdef _WIN32
inline constexpr std::string_view DesktopOptionText =
    "win32 (this desktop; the default) or sim (the simulated screen that 'play' uses)";
#else
inline constexpr std::string_view DesktopOptionText =
    "x11 (the display in DISPLAY; the default when it is set) or sim (the simulated screen "
    "that 'play' uses; the default otherwise)";
#endif

// The desktop a command talks to, open for as long as the object lives: the X display or the
// Windows desktop, or
// the simulated screen that 'play' uses (the practice table in a browser-like window beside
// other windows).
class CommandDesktop {
  public:
    // The desktop, or the one-line reason it cannot be opened.
    static Expected<std::unique_ptr<CommandDesktop>> Open(DesktopKind kind);

    virtual ~CommandDesktop() = default;
    virtual Desktop& Get() = 0;
    // Empty while the desktop works; why it stopped working otherwise (a lost display).
    virtual std::string Failure() const = 0;
};

}  // namespace tarnwick
