/*
 * Wraps CLI11 to read a program's or a command's arguments and writes the help and the refusals
 * itself. Each Add method registers an option with CLI11 and also records a HelpRow, from which
 * Usage and Help build their text, so the two must be kept in step. Declarations come first, then
 * Read or Parse: Read fills the callers' variables through stored references and turns CLI11's
 * exceptions into a request or a reason, and Parse prints what that calls for. Commands bypass
 * CLI11: Read recognizes their names and passes their arguments on unread.
 */
#include "tools/cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "tools/cli/SubCommand.h"

namespace tarnwick {

namespace {

// One row of the help's tables; the strings are owned here, FormatColumns only views them.
struct HelpRow {
    // The bare name, which Require and the lookup of commands compare with.
    std::string name;
    std::string term;  // the name with its value's name, as the help and the usage show it
    std::string text;
    // Set by Require for options only; positional arguments are required by CLI11 without this
    // mark.
    bool required = false;
};

constexpr std::string_view HelpText = "show this text";
constexpr std::string_view VersionText = "show the program's version";

// CLI11 takes the argument after an option as its value whatever it is, so a value is missing
// only when the option is the last argument: its name is that argument up to an "=" ("--seed="
// gives nothing and is followed by nothing).
std::string MissingValue(const std::vector<std::string>& args, const CLI::Error& error) {
    if (args.empty()) {
        return error.what();
    }
    const std::string& last = args.back();
    // Both "--seed" and "--seed=" give "--seed needs a value": without an "=" find returns npos,
    // and substr then takes the whole argument.
    return last.substr(0, last.find('=')) + " needs a value";
}

// The result points into the strings of the rows, so it must not outlive them.
std::vector<TextRow> Views(const std::vector<HelpRow>& rows) {
    std::vector<TextRow> views;
    for (const HelpRow& row : rows) {
        views.push_back({row.term, row.text});
    }
    return views;
}

}  // namespace

// Everything that needs CLI11's types, kept behind a pointer so that the header does without them.
struct CommandLine::Parser {
    std::string program;
    std::string command;
    std::string description;
    std::string closingText;
    std::string versionLine;  // empty: no --version
    CLI::App app;
    std::vector<HelpRow> arguments;
    std::vector<HelpRow> commands;
    std::vector<HelpRow> options;  // without --help and --version, which close the table
    // Where AddCommands puts the command named and its arguments.
    std::string* chosenCommand = nullptr;
    std::vector<std::string>* commandArgs = nullptr;

    // Gives "tarnwick-cli: capture: " for a command and "tarnwick-cli: " for a program's own
    // options.
    std::string Prefix() const { return program + ": " + (command.empty() ? "" : command + ": "); }

    // What an argument nobody takes is called in its refusal.
    std::string Unexpected(const std::string& arg) const {
        // A lone "-" doesn't count as an option; it is refused as a command or an argument.
        if (arg.size() > 1 && arg.front() == '-') {
            return "unknown option " + arg + " (try --help)";
        }
        if (!commands.empty()) {
            return "unknown command '" + arg + "' (try --help)";
        }
        return "unexpected argument " + arg + " (try --help)";
    }

    // Why CLI11 refused the arguments, as our refusals say it.
    std::string Reason(const CLI::ParseError& error, const std::vector<std::string>& args) const {
        // An argument nobody takes goes first: it may be why something else looks missing.
        if (const std::vector<std::string> left = app.remaining(); !left.empty()) {
            return Unexpected(left.front());
        }
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
            return MissingValue(args, error);
        }
        if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
            return std::string(error.what()) + " (try --help)";
        }
        // This includes the reasons given by the value readers, which AddValue throws as
        // validation errors and which need no rewording.
        return error.what();
    }

    // Required options are spelled out and the others summed up, as in "usage: tarnwick-cli
    // calibrate --out DIR [OPTIONS] SHOT LABEL".
    std::string Usage() const {
        std::string usage = "usage: " + program + (command.empty() ? "" : " " + command);
        for (const HelpRow& option : options) {
            if (option.required) {
                usage += " " + option.term;
            }
        }
        const auto optional = [](const HelpRow& option) { return !option.required; };
        if (std::any_of(options.begin(), options.end(), optional)) {
            usage += " [OPTIONS]";
        }
        for (const HelpRow& argument : arguments) {
            usage += " " + argument.term;
        }
        return usage + (commands.empty() ? "" : " COMMAND [ARGS]") + "\n";
    }
};

CommandLine::CommandLine(std::string program, std::string command, std::string description)
    : parser(std::make_unique<Parser>()) {
    parser->program = std::move(program);
    parser->command = std::move(command);
    parser->description = std::move(description);
    // Replaces CLI11's own help flag so that its text matches the row Help adds.
    parser->app.set_help_flag("-h,--help", std::string(HelpText));
}

// Defined here because unique_ptr can destroy a Parser only where the type is complete.
CommandLine::~CommandLine() = default;

void CommandLine::AddFlag(std::string_view name, bool& value, std::string_view text) {
    parser->app.add_flag(std::string(name), value, std::string(text));
    parser->options.push_back({std::string(name), std::string(name), std::string(text)});
}

// The base of the options that take a value: the header's templates all come down to this with a
// reader of their own. The reader runs during Read, so what it refers to must still exist then.
void CommandLine::AddValue(std::string_view name, std::string_view valueName, std::string_view text,
                           ValueReader read) {
    CLI::Option* option = parser->app.add_option(
        std::string(name),
        [read = std::move(read)](const CLI::results_t& values) {
            for (const std::string& value : values) {
                // A bad value stops the parse, but those before it have already been taken: with
                // "--seed 3 --seed x" the variable holds 3 when x is refused. The exception
                // carries the reason through CLI11 to Read.
                if (const Expected<void> taken = read(value); !taken) {
                    throw CLI::ValidationError(taken.ErrorText());
                }
            }
            return true;
        },
        std::string(text));
    // Every value given is checked, and the last one stays, as the readers run in order.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    parser->options.push_back(
        {std::string(name), std::string(name) + " " + std::string(valueName), std::string(text)});
}

void CommandLine::AddPositional(std::string_view name, std::filesystem::path& value,
                                std::string_view text) {
    parser->app
        .add_option_function<std::string>(
            std::string(name), [&value](const std::string& given) { value = PathFromUtf8(given); },
            std::string(text))
        ->required();
    parser->arguments.push_back({std::string(name), std::string(name), std::string(text)});
}

void CommandLine::AddPositionalList(std::string_view name,
                                    std::vector<std::filesystem::path>& values,
                                    std::string_view text) {
    parser->app
        .add_option_function<std::vector<std::string>>(
            std::string(name),
            [&values](const std::vector<std::string>& given) {
                // Drops what the caller's list held before, so that it ends up with exactly the
                // given files.
                values.clear();
                for (const std::string& one : given) {
                    values.push_back(PathFromUtf8(one));
                }
            },
            std::string(text))
        ->required();
    parser->arguments.push_back({std::string(name), std::string(name), std::string(text)});
}

// Call it after the option is declared: CLI11 throws for a name it doesn't know. Both records are
// marked, CLI11's to enforce the rule and the HelpRow to show it in the usage line.
void CommandLine::Require(std::string_view name) {
    parser->app.get_option(std::string(name))->required();
    for (HelpRow& option : parser->options) {
        option.required = option.required || option.name == name;
    }
}

void CommandLine::AddVersion(std::string line) {
    // The line is copied here and moved only afterwards; the other order would hand CLI11 an
    // emptied string.
    parser->app.set_version_flag("--version", line, std::string(VersionText));
    parser->versionLine = std::move(line);
}

void CommandLine::AddCommands(std::span<const TextRow> commands, std::string& command,
                              std::vector<std::string>& commandArgs) {
    for (const TextRow& row : commands) {
        parser->commands.push_back(
            {std::string(row.term), std::string(row.term), std::string(row.text)});
    }
    // Only the addresses are kept, so both variables must live until Read has run.
    parser->chosenCommand = &command;
    parser->commandArgs = &commandArgs;
}

void CommandLine::SetClosingText(std::string text) {
    parser->closingText = std::move(text);
}

Expected<CommandRequest> CommandLine::Read(const std::vector<std::string>& args) {
    // A command's name comes before its arguments and takes them all unread, "--" among them;
    // CLI11 reads only what comes without a command: --help, --version and mistakes.
    if (!parser->commands.empty() && !args.empty() && !args.front().starts_with('-')) {
        // For the arguments "capture --help" the command becomes "capture" and its arguments hold
        // "--help", so the command prints its own help and not the program's.
        const auto named = [&](const HelpRow& row) { return row.name == args.front(); };
        if (std::none_of(parser->commands.begin(), parser->commands.end(), named)) {
            return Fail(parser->Unexpected(args.front()));
        }
        *parser->chosenCommand = args.front();
        *parser->commandArgs = {args.begin() + 1, args.end()};
        return CommandRequest::Run;
    }
    CLI::App& app = parser->app;
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CLI11 reports help and version as exceptions derived from ParseError, so they must be caught
    // before it or they would come out as refusals.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return CommandRequest::Help;
    } catch (const CLI::CallForVersion&) {
        return CommandRequest::Version;
    } catch (const CLI::ParseError& error) {
        return Fail(parser->Reason(error, args));
    }
    return CommandRequest::Run;
}

// Throws for a name that was never declared, as CLI11 looks the option up first.
bool CommandLine::Given(std::string_view name) const {
    return parser->app.count(std::string(name)) > 0;
}

// A returned status means the caller should end with it at once; an empty optional means the
// variables are filled and the work can start.
std::optional<int> CommandLine::Parse(const std::vector<std::string>& args) {
    const Expected<CommandRequest> request = Read(args);
    if (!request) {
        return Refuse(request.ErrorText());
    }
    switch (*request) {
        case CommandRequest::Help:
            std::cout << Help();
            return ExitOk;
        case CommandRequest::Version:
            std::cout << parser->versionLine << '\n';
            return ExitOk;
        case CommandRequest::Run:
            break;
    }
    return std::nullopt;
}

std::string CommandLine::Help() const {
    const Parser& p = *parser;
    std::vector<HelpRow> options = p.options;
    // Added to a copy, so the Parser's own list stays as declared. Usage reads that list, so a
    // command with no options but --help shows no "[OPTIONS]".
    options.push_back({"--help", "-h, --help", std::string(HelpText)});
    if (!p.versionLine.empty()) {
        options.push_back({"--version", "--version", std::string(VersionText)});
    }
    // One column for the texts of every table.
    const std::vector<HelpRow>* const tables[] = {&p.arguments, &p.commands, &options};
    // The widest term over all tables sets the column: "--seed S" has 8 characters and "-h,
    // --help" has 10, so the texts line up after 10 or more.
    std::size_t termWidth = 0;
    for (const std::vector<HelpRow>* table : tables) {
        for (const HelpRow& row : *table) {
            termWidth = std::max(termWidth, row.term.size());
        }
    }
    std::string help = p.Usage();
    if (!p.description.empty()) {
        help += "\n" + WrapParagraphs(p.description);
    }
    // Leaves out a table without rows, title included.
    const auto table = [&](std::string_view title, const std::vector<HelpRow>& rows) {
        if (!rows.empty()) {
            help += "\n" + std::string(title) + ":\n" +
                    FormatColumns(Views(rows), TerminalWidth, termWidth);
        }
    };
    table("Arguments", p.arguments);
    table("Commands", p.commands);
    table("Options", options);
    if (!p.closingText.empty()) {
        help += "\n" + WrapParagraphs(p.closingText);
    }
    return help;
}

// Only prints and returns the status; the caller has to return it to end the command.
int CommandLine::Refuse(std::string_view reason) const {
    std::cerr << parser->Prefix() << reason << '\n';
    return ExitBadInput;
}

}  // namespace tarnwick
