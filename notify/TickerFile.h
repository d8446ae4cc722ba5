#pragma once

#include <string_view>
#include <vector>

#include "notify/TickerEntry.h"

namespace tarnwick {

// Appends the entries of a ticker file's text to `entries`. The non-empty lines (lines end at
// any run of CR and LF) form entries of five: start, end ("12/24/2019 9:00 AM"; a "-" may
// stand for the blank), duration in seconds, keyword, text. An incomplete last entry is
// dropped, and a date line with neither a blank nor a "-" ends the file there. A number that
// is missing where a field should start reads as 0.
void ParseTickerFile(std::string_view text, std::vector<TickerEntry>& entries);

}  // namespace tarnwick
