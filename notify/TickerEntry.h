#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// A moment on the local wall clock as a ticker file writes it. Fields are kept as read, out of
// range or not (month 13 is January of the next year when compared).
struct TickerTime {
    std::int32_t year = 0;
    std::int32_t month = 0;  // 1 to 12
    std::int32_t day = 0;
    std::int32_t hour = 0;  // 0 to 23
    std::int32_t minute = 0;

    friend bool operator==(const TickerTime&, const TickerTime&) = default;
};

// One news item of the ticker file.
struct TickerEntry {
    TickerTime start;  // shown from this moment on
    TickerTime end;    // up to this moment, inclusive
    // Shown during the first `duration` seconds of the ticker's run.
    std::int32_t duration = 0;
    // Compared exactly, case included, with the program's keyword list.
    std::string keyword;
    std::string text;

    friend bool operator==(const TickerEntry&, const TickerEntry&) = default;
};

}  // namespace tarnwick
