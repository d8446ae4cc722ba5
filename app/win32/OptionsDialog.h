#pragma once

#include <cstdint>
#include <filesystem>

#include "settings/ProgramOptions.h"

namespace tarnwick {

// The Program Options dialog from the program's resource template, run modally over the
// window `owner` on a copy of `options`; on OK the copy replaces `options` and the answer is
// true. `iniPath` is where the hand-set speed unit is read, at every use.
bool RunOptionsDialog(ProgramOptions& options, const std::filesystem::path& iniPath,
                      std::uint64_t owner);

}  // namespace tarnwick
