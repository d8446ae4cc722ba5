#pragma once

#include <string>
#include <string_view>

#include "settings/CConfig.h"

namespace tarnwick {

namespace SettingsKeys {
// Section OPTIONS: the web site that publishes the ticker file, such as
// "https://example.org"; set by hand. Without it the program shows no ticker.
inline constexpr std::string_view TickerSite = "TickerSite";
}  // namespace SettingsKeys

// Where the ticker file lies on its site.
inline constexpr std::string_view TickerFilePath = "/tickertext/ticker.txt";

// The ticker file's address: the site from the settings file with TickerFilePath after it;
// empty when no site is set. Whether the address may be fetched is the downloader's call.
std::string TickerFileAddress(const CConfig& config);

}  // namespace tarnwick
