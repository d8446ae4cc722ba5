#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/DesktopKind.h"

namespace tarnwick {

// Reads the value of a `--desktop` option at args[i], stepping i over it; the error to
// report (naming `command`) when it is missing or unknown.
std::optional<std::string> ParseDesktopOption(const std::vector<std::string>& args, std::size_t& i,
                                              const std::string& command, DesktopKind& kind);

// The desktop a command talks to, open for as long as the object lives: the X display, or
// the simulated screen that 'play' uses (the practice table in a browser-like window beside
// other windows).
class CommandDesktop {
  public:
    // nullptr with a one-line reason in `error` when the desktop cannot be opened.
    static std::unique_ptr<CommandDesktop> Open(DesktopKind kind, std::string& error);

    virtual ~CommandDesktop() = default;
    virtual Desktop& Get() = 0;
    // Empty while the desktop works; why it stopped working otherwise (a lost display).
    virtual std::string Failure() const = 0;
};

}  // namespace tarnwick
