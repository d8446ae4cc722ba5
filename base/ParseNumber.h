#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tarnwick {

// Reads a whole text as a number: no sign or space around it, nothing after it. Floating
// point accepts what from_chars does, "inf" and "nan" included, so callers that need a
// finite value bound it themselves (ParseNumberIn does).
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [last, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

// As ParseNumber, and within [min, max]; NaN is never within.
template <typename Number>
std::optional<Number> ParseNumberIn(std::string_view text, Number min, Number max) {
    const std::optional<Number> value = ParseNumber<Number>(text);
    if (!value || !(*value >= min && *value <= max)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tarnwick
