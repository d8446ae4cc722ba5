#include "notify/TickerRun.h"

#include "notify/TickerFile.h"
#include "notify/TickerFileText.h"
#include "notify/TickerText.h"

namespace tarnwick {

bool TickerRun::Start(std::string_view downloaded, std::int64_t wallClockNow) {
    std::vector<TickerEntry> parsed;
    ParseTickerFile(TickerFileText(downloaded), parsed);
    if (parsed.empty()) {
        return false;
    }
    entries = std::move(parsed);
    // The first rebuild, a period from now, still counts as second 0 of the run.
    elapsedSeconds = 0;
    BuildText(wallClockNow);
    return true;
}

bool TickerRun::Rebuild(std::int64_t wallClockNow) {
    BuildText(wallClockNow);
    ++elapsedSeconds;
    return !text.empty();
}

void TickerRun::BuildText(std::int64_t wallClockNow) {
    text.clear();
    BuildTickerText(entries, TickerKeywords, wallClockNow, elapsedSeconds, text);
}

}  // namespace tarnwick
