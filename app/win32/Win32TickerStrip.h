#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "notify/TickerRun.h"
#include "platform/Geometry.h"
#include "platform/win32/HttpFetch.h"
#include "platform/win32/SkinnedWindow.h"

namespace tarnwick {

// The status line's news strip in the Windows window: downloads the ticker file (http and
// https only, at most 64 KiB, 10 s, 5 redirects) and scrolls the items meant for this
// program that apply now, white on red, in `area` of the window; when none is left the strip
// hides and ends. Its timers are the window's; the run's rules are TickerRun's and
// TickerFrameAt's, as in the Qt strip.
class Win32TickerStrip {
  public:
    Win32TickerStrip(SkinnedWindow& window, Rect area) : window(window), area(area) {}

    // Downloads the ticker file at `url` and then scrolls its items; an empty address shows
    // nothing, one that is not http or https is refused.
    void Start(const std::string& url);
    void Stop();
    // The duty of timer `id`; false for a timer that is not the strip's.
    bool OnTimer(int id);
    // Shows the strip in `area` from now on (the window was sized anew).
    void MoveTo(Rect newArea);
    // The last failure, for diagnosis; nothing in the window shows it.
    const std::string& LastError() const { return lastError; }

  private:
    void OnDownloaded();
    void SetText(const std::string& utf8);
    void Draw();

    SkinnedWindow& window;
    Rect area;
    HttpFetch fetch;
    TickerRun run;
    bool shown = false;
    std::string text;
    std::u32string characters;
    std::size_t fitChars = 0;  // how many leading characters fit in the strip
    // The character at the left edge when the current text was taken, and since when.
    std::size_t firstIndex = 0;
    std::chrono::steady_clock::time_point shownSince;
    std::string lastError;
};

}  // namespace tarnwick
