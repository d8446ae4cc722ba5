/*
 * Picks the news items due at a given moment and joins their texts into one line. BuildTickerText
 * compares periods as plain seconds from WallClockSeconds, which carries odd months into the year
 * before DaysToMonth counts the days.
 */
#include "notify/TickerText.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Rounds down where the / operator rounds toward zero: month 0 gives FloorDiv(-1, 12) = -1, the
// year before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Days from 1 January 1970 to the first of a month of the proleptic Gregorian calendar
// (month 1 to 12).
std::int64_t DaysToMonth(std::int64_t year, std::int64_t month) {
    // Counted in years that begin in March, so that the leap day ends the year.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // March counts as 0 and gives day 0; April gives (153 + 2) / 5 = 31, the length of March.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 Gregorian years have 146097 days; 719468 days lie between 1 March of year 0 and 1
    // January 1970.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int64_t WallClockSeconds(const TickerTime& time) {
    const std::int64_t monthsFromZero = static_cast<std::int64_t>(time.month) - 1;
    const std::int64_t year = time.year + FloorDiv(monthsFromZero, 12);
    const std::int64_t month = monthsFromZero - FloorDiv(monthsFromZero, 12) * 12 + 1;
    const std::int64_t days = DaysToMonth(year, month) + time.day - 1;
    return ((days * 24 + time.hour) * 60 + time.minute) * 60;
}

void BuildTickerText(std::span<const TickerEntry> entries,
                     std::span<const std::string_view> keywords, std::int64_t now,
                     std::int32_t elapsedSeconds, std::string& text) {
    // Follows the items added here, not whether `text` is empty: text already in it gets no
    // separator after it.
    bool first = true;
    for (const TickerEntry& entry : entries) {
        const bool meantForUs =
            std::find(keywords.begin(), keywords.end(), entry.keyword) != keywords.end();
        const bool inPeriod =
            WallClockSeconds(entry.start) <= now && now <= WallClockSeconds(entry.end);
        if (!meantForUs || !inPeriod || elapsedSeconds >= entry.duration) {
            continue;
        }
        if (!first) {
            text += TickerSeparator;
        }
        text += entry.text;
        first = false;
    }
}

}  // namespace tarnwick
