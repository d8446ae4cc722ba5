/*
 * Reads the arguments from left to right in one pass and fills an options record, ending with a
 * one-line error at the first argument it cannot use.
 */
#include "app/AppCommandLine.h"

namespace tarnwick {

Expected<AppCommandLine> ParseAppCommandLine(const std::vector<std::string_view>& arguments) {
    AppCommandLine options;
    // A repeated option overwrites the earlier one: after `--config a --config b` the file is b.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The value of an option that takes one, or nothing when it is missing or empty.
        const auto value = [&]() -> std::optional<std::string> {
            // An empty value counts as missing, so an empty file name is refused here and never
            // reaches configFile, where empty means the usual place.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return std::nullopt;
            }
            // Moving `i` on consumes the value, so the loop does not take it for an option: with
            // {--config, a.ini} `i` goes from 0 to 1 here.
            return std::string(arguments[++i]);
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--no-ticker") {
            options.noTicker = true;
        } else if (argument == "--start") {
            options.start = true;
        } else if (argument == "--config" || argument == "--report") {
            const std::optional<std::string> file = value();
            if (!file) {
                return Fail(std::string(argument) + " needs a file name");
            }
            (argument == "--config" ? options.configFile : options.reportFile) = *file;
        } else if (argument == "--desktop") {
            const std::optional<std::string> name = value();
            // A missing name leaves the option empty, as does a name that gives no kind, so the
            // one check below answers both.
            options.desktop = name ? DesktopKindFromName(*name) : std::nullopt;
            if (!options.desktop) {
                return Fail("--desktop must be sim, x11 or win32");
            }
        } else {
            return Fail("unknown argument '" + std::string(argument) + "' (see --help)");
        }
    }
    return options;
}

}  // namespace tarnwick
