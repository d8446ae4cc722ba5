/*
 * Fetches a news text in the background and scrolls it through a strip of the window, driven
 * wholly by window timers. Start begins the download and a polling timer; once the fetch is over,
 * OnDownloaded hands the bytes to the run and starts the scroll and rebuild timers. SetText
 * measures a new text and notes when it was taken, and Draw works out the visible part from the
 * time passed since. Stop undoes all of this and is also how the strip ends when the run has
 * nothing left.
 */
#include "app/win32/Win32TickerStrip.h"

#include "app/AppIds.h"
#include "notify/TickerScroll.h"
#include "notify/TickerText.h"
#include "platform/win32/DesktopServices.h"
#include "platform/win32/WideText.h"

namespace tarnwick {

namespace {

constexpr COLORREF TextColour = MakeColour(255, 255, 255);
constexpr COLORREF BackgroundColour = MakeColour(255, 0, 0);

// Joins UTF-16 surrogate pairs so that scrolling steps over whole characters. The units D83D DE00
// become 10000 + (3D << 10) + 200 = 1F600 in hex. A half without its partner is kept as it is.
std::u32string CodePoints(const std::wstring& text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        // The increment inside the expression also skips the low half, which is used up here.
        points += pair ? 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00) : unit;
    }
    return points;
}

// The inverse of CodePoints: hex 1F600 less 10000 is F600, whose upper bits 3D give D83D and whose
// low ten bits 200 give DE00.
std::wstring Wide(std::u32string_view points) {
    std::wstring text;
    for (const char32_t point : points) {
        if (point >= 0x10000) {
            text += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(point);
        }
    }
    return text;
}

// The local wall clock, to compare with the items' periods, which are written in it.
std::int64_t WallClockNow() {
    // One reading supplies all the fields, so minute and second belong to the same moment. The
    // seconds are added apart because the conversion takes whole minutes.
    const LocalTime now = LocalNow();
    return WallClockSeconds({now.year, now.month, now.day, now.hour, now.minute}) + now.second;
}

}  // namespace

void Win32TickerStrip::Start(const std::string& url) {
    // Starting again drops the earlier download, timers and text first, so two runs never mix.
    Stop();
    lastError.clear();
    if (url.empty()) {
        return;
    }
    if (!fetch.Start(url, {})) {
        lastError = "Not an http or https address: " + url;
        return;
    }
    // The window polls for the end of the download, so it stays responsive meanwhile.
    window.SetTimer(AppTimers::TickerDownload,
                    static_cast<std::uint32_t>(AppTimers::TickerDownloadPeriod.count()));
}

void Win32TickerStrip::Stop() {
    fetch.Cancel();
    for (const int id :
         {AppTimers::TickerDownload, AppTimers::TickerScroll, AppTimers::TickerRebuild}) {
        window.KillTimer(id);
    }
    run = TickerRun();
    SetText({});
    shown = false;
    window.ShowStrip({}, {}, TextColour, BackgroundColour);
}

bool Win32TickerStrip::OnTimer(int id) {
    switch (id) {
        case AppTimers::TickerDownload:
            if (!fetch.Running()) {
                // Ends the polling before the result is handled, so one download is taken only
                // once.
                window.KillTimer(id);
                OnDownloaded();
            }
            return true;
        case AppTimers::TickerScroll:
            Draw();
            return true;
        case AppTimers::TickerRebuild:
            // False means the run is over: Stop then ends this timer too and hides the strip.
            if (!run.Rebuild(WallClockNow())) {
                Stop();
                return true;
            }
            SetText(run.Text());
            shown = true;
            Draw();
            return true;
        default:
            return false;
    }
}

void Win32TickerStrip::OnDownloaded() {
    const std::optional<HttpFetch::Result> result = fetch.Take();
    // The polling timer is already gone, so after a failure the strip stays hidden until Start is
    // called again.
    if (!result || !result->ok) {
        lastError = "Failed to download ticker file: " + (result ? result->error : std::string());
        return;
    }
    if (!run.Start(result->bytes, WallClockNow())) {
        lastError = "Ticker file is empty";
        return;
    }
    SetText(run.Text());
    // The text may be empty for now. The timers start all the same, so a later rebuild can still
    // bring the strip up.
    shown = !text.empty();
    window.SetTimer(AppTimers::TickerScroll,
                    static_cast<std::uint32_t>(TickerScrollPeriod.count()));
    window.SetTimer(AppTimers::TickerRebuild,
                    static_cast<std::uint32_t>(TickerRebuildPeriod.count()));
    Draw();
}

void Win32TickerStrip::SetText(const std::string& utf8) {
    // An unchanged text keeps its measurements and its place, so a rebuild does not make the
    // scrolling jump.
    if (utf8 == text) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Must come before the members below are replaced: it works out from the old text, and how
    // long that ran, where the new one takes up.
    firstIndex =
        ContinueIndex(characters, fitChars, firstIndex,
                      std::chrono::duration_cast<std::chrono::milliseconds>(now - shownSince));
    text = utf8;
    characters = CodePoints(WideFromUtf8(text));
    // The most leading characters that fit, found by halving: widths grow with the count.
    std::size_t low = 0;
    std::size_t high = characters.size();
    while (low < high) {
        // Rounding up keeps `middle` above `low`, or the loop would hang once they differ by one.
        // With 10 characters of which 6 fit, it tries 5, 8, 6 and 7 and ends at 6.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (window.TextWidth(Wide(std::u32string_view(characters).substr(0, middle))) <=
            area.Width()) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    fitChars = low;
    shownSince = now;
}

void Win32TickerStrip::MoveTo(Rect newArea) {
    area = newArea;
    Draw();
}

void Win32TickerStrip::Draw() {
    if (!shown || characters.empty()) {
        window.ShowStrip({}, {}, TextColour, BackgroundColour);
        return;
    }
    // The position follows from elapsed time, not from counted ticks, so late or lost timer
    // messages do not slow the text.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - shownSince);
    const TickerFrame frame = TickerFrameAt(characters, fitChars, firstIndex, elapsed,
                                            static_cast<std::size_t>(area.Width()));
    window.ShowStrip(area, Wide(frame.shown), TextColour, BackgroundColour);
}

}  // namespace tarnwick
