#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Windows speaks UTF-16; the rest of the program speaks UTF-8. Invalid sequences become the
// replacement character rather than failing, as a window title is shown, never trusted.
std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

}  // namespace tarnwick
