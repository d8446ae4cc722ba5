#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "notify/TickerEntry.h"

namespace tarnwick {

// One run of the status line's news strip once its file is downloaded: the file's items and
// the text they make at each second of the run. Both windows keep the time (a rebuild every
// TickerRebuildPeriod, the local wall clock) and draw; the run says what to show and when
// to end.
class TickerRun {
  public:
    // Takes the downloaded file and works out the text for second 0 of the run (it may be
    // empty: no item applies now). False, with nothing taken, when the file holds no item.
    bool Start(std::string_view downloaded, std::int64_t wallClockNow);
    // The next second of the run: false when nothing is left to show, which ends the run.
    bool Rebuild(std::int64_t wallClockNow);
    // The text to show now, UTF-8.
    const std::string& Text() const { return text; }

  private:
    void BuildText(std::int64_t wallClockNow);

    std::vector<TickerEntry> entries;
    // Seconds of the run counted by the rebuilds: an item shows while it is below its duration.
    std::int32_t elapsedSeconds = 0;
    std::string text;
};

}  // namespace tarnwick
