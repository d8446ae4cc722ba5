/*
 * Defines the --strategy option once for the sub-commands that offer it; the template leaves the
 * type of the stored strategy to the caller.
 */
#pragma once

#include <string_view>

#include "assistant/StrongHint.h"
#include "tools/cli/CommandLine.h"

namespace tarnwick {

// `--strategy NAME`, the assistant's hint strategy.
template <typename Target>
void AddStrategyOption(CommandLine& commandLine, Target& strategy, std::string_view text) {
    commandLine.AddChoice("--strategy", strategy, HintEngineFromName, "specified or strong", "NAME",
                          text);
}

}  // namespace tarnwick
