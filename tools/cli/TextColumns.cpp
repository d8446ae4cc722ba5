/*
 * Lays out help text as two-column tables, wrapped paragraphs and padded numbers. FormatColumns
 * and WrapParagraphs both go through AppendWrapped, the first with a term at the start of the
 * line, the second with an empty start and column 0. Widths are counted in chars.
 */
#include "tools/cli/TextColumns.h"

#include <algorithm>

namespace tarnwick {

namespace {

constexpr std::string_view Indent = "  ";
constexpr std::size_t Gap = 2;

// Appends `text` wrapped at spaces: its first line begins with `line`, every word line
// starts at `column`, and lines keep within `width` but for a word longer than the room.
void AppendWrapped(std::string& out, std::string line, std::size_t column, std::string_view text,
                   std::size_t width) {
    bool lineHasWords = false;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Skipping empty words makes a run of spaces count as one.
        if (word.empty()) {
            continue;
        }
        // The 1 is the joining space: at width 10, a line of 6 takes a word of 3 but not of 4. The
        // first word is never moved down, so an overlong one stays beside its term.
        if (lineHasWords && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
            lineHasWords = false;
        }
        if (lineHasWords) {
            line += ' ';
        } else {
            // resize would also cut a start longer than `column`, so callers must pass a column
            // that is wide enough.
            line.resize(column, ' ');
        }
        line += word;
        lineHasWords = true;
    }
    out += line + '\n';
}

}  // namespace

std::string FormatColumns(std::span<const TextRow> rows, std::size_t width, std::size_t termWidth) {
    std::size_t widest = termWidth;
    for (const TextRow& row : rows) {
        widest = std::max(widest, row.term.size());
    }
    // A widest term of 6 puts the texts at column 2 + 6 + 2 = 10.
    const std::size_t column = Indent.size() + widest + Gap;
    std::string out;
    for (const TextRow& row : rows) {
        AppendWrapped(out, std::string(Indent) + std::string(row.term), column, row.text, width);
    }
    return out;
}

std::string WrapParagraphs(std::string_view text, std::size_t width) {
    std::string out;
    std::string paragraph;
    const auto flush = [&] {
        if (!paragraph.empty()) {
            AppendWrapped(out, "", 0, paragraph, width);
            paragraph.clear();
        }
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The empty test comes first because front() needs a character.
        if (line.empty() || line.front() == ' ') {
            flush();
            out += std::string(line) + '\n';
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + std::string(line);
        }
    }
    // Writes the last paragraph when no blank or indented line follows it.
    flush();
    return out;
}

std::string PadNumber(std::uint64_t number, std::uint64_t total) {
    const std::string digits = std::to_string(number);
    const std::size_t width = std::to_string(total).size();
    // The comparison keeps the unsigned subtraction from wrapping when the number is longer than
    // the total. 7 of 120 gets two spaces.
    return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

}  // namespace tarnwick
