/*
 * Joins the site from the settings and the fixed ticker path with a single slash between them.
 */
#include "notify/TickerAddress.h"

#include "settings/ProgramOptions.h"

namespace tarnwick {

std::string TickerFileAddress(const CConfig& config) {
    std::string site = config.GetString(SettingsKeys::OptionsSection, SettingsKeys::TickerSite, "");
    while (site.ends_with('/')) {
        site.pop_back();
    }
    // A site made only of slashes is empty by now and counts as not set.
    if (site.empty()) {
        return site;
    }
    return site.append(TickerFilePath);
}

}  // namespace tarnwick
