/*
 * Holds a file's text as a list of lines and interprets them afresh for each question. Parse
 * splits the text and notes the byte-order mark, the line end and whether the last line was
 * closed; Text joins the lines again from these three facts. Find, Entries and Set get their range
 * from SectionLines and judge lines by IsEntry and SplitEntry, so reading and writing agree on
 * what an entry is. No index of names is kept, so inserting a line leaves nothing else to update.
 */
#include "settings/IniDocument.h"

#include <algorithm>

namespace tarnwick {

namespace {

// A carriage return counts as a blank. Reading drops one at a line's end and writing puts the
// file's own line end back, so the number of them ending a line can change between the two;
// were they part of names, "[OPTIONS\r" would be another section once written and read again.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds ASCII letters only, whatever the locale; the bytes of other UTF-8 letters must match
// exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    // Without a ']' find gives npos and the rest of the line is taken, so "[OPTIONS" also names
    // OPTIONS.
    return Trim(line.substr(0, line.find(']')));
}

bool IsEntry(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() != '[' && line.front() != ';';
}

IniDocument::Entry SplitEntry(std::string_view line) {
    line = Trim(line);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {std::string(line), std::string()};
    }
    return {std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))};
}

bool HasLineBreakOrNul(std::string_view text) {
    // The length 3 is needed: taken as a plain C string, the set would end before its NUL and that
    // character would not be looked for.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsTrimmed(std::string_view text) {
    return Trim(text).size() == text.size();
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    // Editors that save UTF-8 may put a byte-order mark first; it is no part of the first
    // line, and writing puts it back so the file keeps its form.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        document.byteOrderMark = byteOrderMark;
        text.remove_prefix(byteOrderMark.size());
    }
    // One such pair anywhere settles the line end that Text uses for every line.
    if (text.find("\r\n") != std::string_view::npos) {
        document.newline = "\r\n";
    }
    // Empty text counts as closed, so the first line put into a new file gets a line end.
    document.endsWithNewline = text.empty() || text.back() == '\n';
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        document.lines.emplace_back(line);
        // "a" and "a\n" both give the single line "a"; endsWithNewline alone tells them apart.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return document;
}

std::optional<std::pair<std::size_t, std::size_t>> IniDocument::SectionLines(
    std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = HeaderName(lines[i]);
        if (!name || !SameName(*name, section)) {
            continue;
        }
        std::size_t end = i + 1;
        // A header of any name ends the range, even one that repeats this section's name, so
        // repeated sections are not merged.
        while (end < lines.size() && !HeaderName(lines[end])) {
            ++end;
        }
        // For headers at indexes 0 and 3 this is {1, 3}; a section without lines gives two equal
        // numbers.
        return std::pair{i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    const auto range = SectionLines(section);
    if (!range) {
        return std::nullopt;
    }
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (!IsEntry(lines[i])) {
            continue;
        }
        Entry entry = SplitEntry(lines[i]);
        if (SameName(entry.first, key)) {
            return std::move(entry.second);
        }
    }
    return std::nullopt;
}

std::vector<IniDocument::Entry> IniDocument::Entries(std::string_view section) const {
    std::vector<Entry> entries;
    const auto range = SectionLines(section);
    if (!range) {
        return entries;
    }
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (IsEntry(lines[i])) {
            entries.push_back(SplitEntry(lines[i]));
        }
    }
    return entries;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    // All checks come before the first change. Names must be trimmed because stored names are
    // compared without their blanks: a padded key would never be found again, and each write would
    // add another line.
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        key.empty() || key.front() == '[' || key.front() == ';' || !IsTrimmed(section) ||
        !IsTrimmed(key)) {
        return false;
    }
    std::string line = std::string(key) + "=" + std::string(value);
    const auto range = SectionLines(section);
    if (!range) {
        // A blank line sets the new section apart, unless the document is empty or already ends
        // with one.
        if (!lines.empty() && !Trim(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::move(line));
        endsWithNewline = true;
        return true;
    }
    // The insertion point starts right below the header and moves past each entry. With entries at
    // indexes 5 and 7 and a comment at 8, the new line goes in at 8, ahead of the comment.
    std::size_t after = range->first;
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (!IsEntry(lines[i])) {
            continue;
        }
        if (SameName(SplitEntry(lines[i]).first, key)) {
            // The whole line is replaced, so the spacing around '=' and the spelling of the key
            // become the caller's.
            lines[i] = std::move(line);
            return true;
        }
        after = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), std::move(line));
    // The size already counts the new line, so this holds when it became the last one. A document
    // of just "[A]" thus turns into "[A]", "k=v" and a closing line end.
    if (after == lines.size() - 1) {
        endsWithNewline = true;
    }
    return true;
}

std::string IniDocument::Text() const {
    std::string text = byteOrderMark;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // Lines are always parted; the flag matters only after the last one.
        if (i + 1 < lines.size() || endsWithNewline) {
            text += newline;
        }
    }
    return text;
}

}  // namespace tarnwick
