#include "notify/TickerFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace tarnwick {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal integer at `at` after optional blanks and sign, as the C library's readers
// do; moves `at` past it. Values beyond 32 bits stick at the nearest limit, so a damaged file
// still reads as some value instead of overflowing.
std::optional<std::int32_t> ReadInt(std::string_view line, std::size_t& at) {
    std::size_t i = at;
    while (i < line.size() && IsBlank(line[i])) {
        ++i;
    }
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    if (i == line.size() || !IsDigit(line[i])) {
        return std::nullopt;
    }
    constexpr std::int64_t Limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < line.size() && IsDigit(line[i]); ++i) {
        value = std::min(value * 10 + (line[i] - '0'), Limit + 1);
    }
    at = i;
    value = negative ? -value : std::min(value, Limit);
    return static_cast<std::int32_t>(value);
}

// Reads "month/day/year": each field that cannot be read, and every one after it, is 0.
void ReadDate(std::string_view line, TickerTime& time) {
    std::size_t at = 0;
    std::int32_t* const fields[] = {&time.month, &time.day, &time.year};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0 && (at == line.size() || line[at++] != '/')) {
            return;
        }
        const auto value = ReadInt(line, at);
        if (!value) {
            return;
        }
        *fields[i] = *value;
    }
}

// A date and time line; nothing when it has neither a blank nor a "-" before the time.
std::optional<TickerTime> ReadDateTime(std::string_view line) {
    std::size_t at = line.find_first_of(" \t");
    if (at == std::string_view::npos) {
        at = line.find('-');
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    TickerTime time;
    ReadDate(line, time);
    while (at < line.size() && (IsBlank(line[at]) || line[at] == '-')) {
        ++at;
    }
    const std::size_t timeStart = at;
    if (const auto hour = ReadInt(line, at)) {
        time.hour = *hour;
        if (at < line.size() && line[at] == ':') {
            ++at;
            time.minute = ReadInt(line, at).value_or(0);
        }
    }
    const std::size_t m = line.find('M', timeStart);
    const bool afternoon = m != std::string_view::npos && m > 0 && line[m - 1] == 'P';
    if (afternoon && time.hour != 12) {
        time.hour = static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t{time.hour} + 12, std::numeric_limits<std::int32_t>::max()));
    } else if (!afternoon && time.hour == 12) {
        time.hour = 0;
    }
    return time;
}

}  // namespace

void ParseTickerFile(std::string_view text, std::vector<TickerEntry>& entries) {
    TickerEntry entry;
    std::size_t lineInEntry = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = text.find_first_not_of("\r\n", end);
        if (at == std::string_view::npos) {
            at = text.size();
        }
        if (line.empty()) {
            continue;
        }
        // Five lines an entry: start, end, duration, keyword, text.
        switch (lineInEntry++) {
            case 0:
            case 1: {
                const auto time = ReadDateTime(line);
                if (!time) {
                    return;
                }
                (lineInEntry == 1 ? entry.start : entry.end) = *time;
                break;
            }
            case 2: {
                std::size_t digits = 0;
                entry.duration = ReadInt(line, digits).value_or(0);
                break;
            }
            case 3:
                entry.keyword = line;
                break;
            default:
                entry.text = line;
                entries.push_back(std::move(entry));
                entry = {};
                lineInEntry = 0;
                break;
        }
    }
}

}  // namespace tarnwick
