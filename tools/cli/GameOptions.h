#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/TableLayout.h"
#include "table/art/TableSkin.h"
#include "tools/cli/CommandLine.h"

namespace tarnwick {

// Options that several programs and commands share, with one wording for each; the
// practice table reads them too, so only what the table knows belongs here.

// `--layout NAME`, the practice table's layout; `byDefault` says what holds without it, and
// `scope`, when given, where the option applies, as "(sim) ".
inline void AddLayoutOption(CommandLine& commandLine, std::optional<TableLayout>& layout,
                            std::string_view byDefault, std::string_view scope = {}) {
    constexpr std::string_view Layouts = "columns, pyramid, mixed or alternate";
    commandLine.AddChoice(
        "--layout", layout, TableLayoutFromName, Layouts, "NAME",
        std::string(scope) + std::string(Layouts) + " (default: " + std::string(byDefault) + ")");
}

// `--skin NAME`, how the practice table draws the pictures a reader compares against;
// `scope` as for --layout.
inline void AddSkinOption(CommandLine& commandLine, TableSkin& skin, std::string_view scope = {}) {
    commandLine.AddChoice("--skin", skin, TableSkinFromName, TableSkinNames, "NAME",
                          std::string(scope) + std::string(TableSkinNames) +
                              " (default: practice); the second skin has pictures of its own");
}

}  // namespace tarnwick
