#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/PixelColour.h"

namespace tarnwick {

// What the Windows shell does for a program beyond its windows. The header names no Windows
// type.

// Hands `target` (a web address or a file) to the program the user chose for it; false when
// the shell could not.
bool OpenWithShell(const std::string& target);
bool OpenWithShell(const std::filesystem::path& target);

// Plays a WAV file without waiting for it to end; quietly nothing when it cannot.
void PlaySoundFile(const std::filesystem::path& file);

// The local wall clock.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
LocalTime LocalNow();

// Whether a Ctrl key is held down now.
bool ControlKeyHeld();

// Draws `text` into `target`'s own rows with the system's text renderer: one line of
// `fontPixels` high Arial (negative: character height), left and top aligned in `box` and
// clipped to it, the background left as it is.
void DrawTextIntoPixels(PixelBuffer& target, const Rect& box, std::string_view text,
                        COLORREF colour, int fontPixels, bool bold);

}  // namespace tarnwick
