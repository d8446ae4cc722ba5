#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Expected.h"
#include "base/ParseNumber.h"
#include "base/Utf8Path.h"
#include "tools/cli/TextColumns.h"

namespace tarnwick {

// What a command line asks for once its arguments are read.
enum class CommandRequest { Run, Help, Version };

// The options of one of our programs, or of one of its commands, read by CLI11 with the
// conventions they all keep: bad input is refused in one line, "PROGRAM: COMMAND: reason",
// with exit status 2; the help is a usage line, the description, the arguments, commands and
// options in two columns within 80 columns, and a closing text. Numbers are plain decimal
// digits read by ParseNumber, not by CLI11, which reads "010" as octal and "-1" as the
// largest unsigned number. CLI11 is included by CommandLine.cpp alone: it is a large header.
//
// Options are declared with the variable that takes their value; the variables must outlive
// Read. An option given more than once takes its last value, each value checked.
class CommandLine {
  public:
    // Takes one given value into the option's variable, or says why it cannot.
    using ValueReader = std::function<Expected<void>(const std::string&)>;

    // `command` is empty for a program's own options.
    CommandLine(std::string program, std::string command, std::string description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    void AddFlag(std::string_view name, bool& value, std::string_view text);
    // An option with a value, shown in the help as `name valueName`.
    void AddValue(std::string_view name, std::string_view valueName, std::string_view text,
                  ValueReader read);
    template <typename Target>
    void AddText(std::string_view name, Target& value, std::string_view valueName,
                 std::string_view text);
    // As AddText, refusing an empty value.
    template <typename Target>
    void AddFileName(std::string_view name, Target& value, std::string_view valueName,
                     std::string_view text);
    // A whole number within [min, max].
    template <typename Number>
    void AddNumber(std::string_view name, Number& value, Number min, Number max,
                   std::string_view valueName, std::string_view text);
    // A whole number of `min` or more, as far as the type reaches.
    template <typename Number>
    void AddNumberAtLeast(std::string_view name, Number& value, Number min,
                          std::string_view valueName, std::string_view text);
    // One of a few names, which `fromName` turns into a value (an empty optional for any
    // other); `choices` lists them for the refusal, as "sim or x11".
    template <typename Target, typename FromName>
    void AddChoice(std::string_view name, Target& value, FromName fromName,
                   std::string_view choices, std::string_view valueName, std::string_view text);
    // An argument that is not an option, in the order declared; each one must be given.
    void AddPositional(std::string_view name, std::filesystem::path& value, std::string_view text);
    // Every argument that is not an option, at least one, after those of AddPositional.
    void AddPositionalList(std::string_view name, std::vector<std::filesystem::path>& values,
                           std::string_view text);
    // The named option must be given; the usage line shows it.
    void Require(std::string_view name);
    // A --version option that prints `line`.
    void AddVersion(std::string line);
    // The first argument, unless it is an option, names one of `commands`, which takes the
    // arguments after it unread; without a command the program's own options are read.
    void AddCommands(std::span<const TextRow> commands, std::string& command,
                     std::vector<std::string>& commandArgs);
    // The text after the tables of the help: exit statuses and such.
    void SetClosingText(std::string text);

    // Reads the arguments (those after the program's name, or after the command's) into the
    // declared variables, once; a one-line reason when they are refused.
    Expected<CommandRequest> Read(const std::vector<std::string>& args);
    // Whether the option was given, once the arguments were read.
    bool Given(std::string_view name) const;
    // Reads the arguments and does what they ask beyond the options: prints the help or the
    // version (exit status 0) or the refusal (2). Nothing when the command is to run.
    std::optional<int> Parse(const std::vector<std::string>& args);
    std::string Help() const;
    // Prints the reason as a one-line error, prefixed with the program's and the command's
    // names; returns ExitBadInput.
    int Refuse(std::string_view reason) const;

  private:
    template <typename Number>
    void AddNumberWithin(std::string_view name, Number& value, Number min, Number max,
                         std::string reason, std::string_view valueName, std::string_view text);

    struct Parser;
    std::unique_ptr<Parser> parser;
};

template <typename Target>
void CommandLine::AddText(std::string_view name, Target& value, std::string_view valueName,
                          std::string_view text) {
    AddValue(name, valueName, text, [&value](const std::string& given) -> Expected<void> {
        value = given;
        return {};
    });
}

template <typename Target>
void CommandLine::AddFileName(std::string_view name, Target& value, std::string_view valueName,
                              std::string_view text) {
    AddValue(name, valueName, text,
             [&value, reason = std::string(name) +
                               " needs a file name"](const std::string& given) -> Expected<void> {
                 if (given.empty()) {
                     return Fail(reason);
                 }
                 if constexpr (std::is_same_v<Target, std::filesystem::path>) {
                     value = PathFromUtf8(given);
                 } else {
                     value = given;
                 }
                 return {};
             });
}

template <typename Number>
void CommandLine::AddNumber(std::string_view name, Number& value, Number min, Number max,
                            std::string_view valueName, std::string_view text) {
    AddNumberWithin(name, value, min, max,
                    std::string(name) + " must be a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max),
                    valueName, text);
}

template <typename Number>
void CommandLine::AddNumberAtLeast(std::string_view name, Number& value, Number min,
                                   std::string_view valueName, std::string_view text) {
    AddNumberWithin(
        name, value, min, std::numeric_limits<Number>::max(),
        std::string(name) + " must be a whole number of " + std::to_string(min) + " or more",
        valueName, text);
}

template <typename Number>
void CommandLine::AddNumberWithin(std::string_view name, Number& value, Number min, Number max,
                                  std::string reason, std::string_view valueName,
                                  std::string_view text) {
    static_assert(std::is_integral_v<Number>, "options take whole numbers only");
    AddValue(
        name, valueName, text,
        [&value, min, max, reason = std::move(reason)](const std::string& given) -> Expected<void> {
            const std::optional<Number> read = ParseNumberIn<Number>(given, min, max);
            if (!read) {
                return Fail(reason);
            }
            value = *read;
            return {};
        });
}

template <typename Target, typename FromName>
void CommandLine::AddChoice(std::string_view name, Target& value, FromName fromName,
                            std::string_view choices, std::string_view valueName,
                            std::string_view text) {
    AddValue(name, valueName, text,
             [&value, fromName, reason = std::string(name) + " must be " + std::string(choices)](
                 const std::string& given) -> Expected<void> {
                 const auto chosen = fromName(given);
                 if (!chosen) {
                     return Fail(reason);
                 }
                 value = *chosen;
                 return {};
             });
}

}  // namespace tarnwick
