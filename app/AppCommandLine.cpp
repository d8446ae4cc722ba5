#include "app/AppCommandLine.h"

namespace tarnwick {

std::variant<AppCommandLine, std::string> ParseAppCommandLine(
    const std::vector<std::string_view>& arguments) {
    AppCommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--no-ticker") {
            options.noTicker = true;
        } else if (argument == "--config") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return std::string("--config needs a file name");
            }
            options.configFile = std::string(arguments[++i]);
        } else {
            return "unknown argument '" + std::string(argument) + "' (see --help)";
        }
    }
    return options;
}

}  // namespace tarnwick
