#include "tools/cli/TextColumns.h"

#include <algorithm>

namespace tarnwick {

namespace {

constexpr std::string_view Indent = "  ";
constexpr std::size_t Gap = 2;

}  // namespace

std::string FormatColumns(std::span<const TextRow> rows, std::size_t width, std::size_t termWidth) {
    std::size_t widest = termWidth;
    for (const TextRow& row : rows) {
        widest = std::max(widest, row.term.size());
    }
    const std::size_t column = Indent.size() + widest + Gap;
    std::string out;
    for (const TextRow& row : rows) {
        std::string line = std::string(Indent) + std::string(row.term);
        bool lineHasWords = false;
        std::string_view rest = row.text;
        while (!rest.empty()) {
            const std::size_t end = rest.find(' ');
            const std::string_view word = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (word.empty()) {
                continue;
            }
            if (lineHasWords && line.size() + 1 + word.size() > width) {
                out += line + '\n';
                line.clear();
                lineHasWords = false;
            }
            if (lineHasWords) {
                line += ' ';
            } else {
                line.resize(column, ' ');
            }
            line += word;
            lineHasWords = true;
        }
        out += line + '\n';
    }
    return out;
}

std::string PadNumber(std::uint64_t number, std::uint64_t total) {
    const std::string digits = std::to_string(number);
    const std::size_t width = std::to_string(total).size();
    return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

}  // namespace tarnwick
