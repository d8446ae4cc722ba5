#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

// One line of a help text's table: a command or an option, and what it does.
struct TextRow {
    std::string_view term;
    std::string_view text;
};

inline constexpr std::size_t TerminalWidth = 80;

// The rows as a two-column table: each term indented by two spaces and padded to the
// widest term (or to `termWidth` when that is wider, so that tables printed one after
// another share their column) plus two spaces, its text wrapped at spaces into the column
// that follows so that lines keep within `width` (a single word longer than the column
// overruns it).
std::string FormatColumns(std::span<const TextRow> rows, std::size_t width = TerminalWidth,
                          std::size_t termWidth = 0);

// The text with each paragraph (lines up to a blank or an indented one) joined and wrapped
// at spaces within `width`; indented lines, such as examples, are kept as they are.
std::string WrapParagraphs(std::string_view text, std::size_t width = TerminalWidth);

// `number` right-aligned in the width of `total`, so that numbered lines up to the total
// keep their columns.
std::string PadNumber(std::uint64_t number, std::uint64_t total);

}  // namespace tarnwick
