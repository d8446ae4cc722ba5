#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

// One INI file's text, read and edited line by line so that a write changes only the line
// it concerns and keeps everything else (comments, unknown sections, blank lines, the line
// ending) as the user left it.
//
// Reading rules: a line whose first non-blank character is '[' starts a section named by
// the text up to ']'; a line starting with ';' is a comment; any other non-blank line is an
// entry, key before the first '=', value after it (a line without '=' is a key with an
// empty value). Section names, keys and values lose their surrounding blanks (spaces, tabs,
// carriage returns). Section and key names compare without regard to case; the first of
// several equal sections or keys counts. A UTF-8 byte-order mark at the start is skipped.
class IniDocument {
  public:
    using Entry = std::pair<std::string, std::string>;

    static IniDocument Parse(std::string_view text);

    // The value of `key` in `section`; nothing when the section or the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // The entries of `section` in file order.
    std::vector<Entry> Entries(std::string_view section) const;
    // Sets `key` in `section` to `value`, adding the section at the end of the file and the
    // key after the section's last entry when they are missing. False, with nothing changed,
    // for a name or value that would not read back as written (a line break or a NUL in any
    // of them, '=' in the key, a key that starts with '[' or ';', ']' in the section, blanks
    // around a name). Blanks around a value are written, and read back without them.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

  private:
    // The lines [begin, end) of the first section named `section`, header excluded.
    std::optional<std::pair<std::size_t, std::size_t>> SectionLines(std::string_view section) const;

    std::string byteOrderMark;  // the file's UTF-8 mark, when it starts with one
    std::vector<std::string> lines;
    std::string newline = "\n";
    bool endsWithNewline = true;
};

}  // namespace tarnwick
