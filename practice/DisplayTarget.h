#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "practice/AutoPlayTarget.h"
#include "practice/PressRecordingDesktop.h"

namespace tarnwick {

// The practice table in a window of its own on a real display. The table's records, when
// given, are the file it appends one JSON line to per finished game (seed, layout, won,
// cardsCleared, cardsDealt, plays, score, tokens, best); only the lines added after the run
// starts count. The plays are the table's own count, as on the simulated desktop.
class DisplayTarget final : public AutoPlayTarget {
  public:
    DisplayTarget(Desktop& display, std::optional<std::filesystem::path> tableResults,
                  std::function<bool()> stopRequested);

    Desktop& GetDesktop() override { return desktop; }
    WindowId AssistantWindow() const override { return NoWindow; }
    std::optional<std::vector<FinishedGame>> FinishedGames() override;
    void WaitForWindow(std::uint32_t milliseconds) override { desktop.Sleep(milliseconds); }
    void WatchGameWindow(std::function<WindowId()> gameWindow) override {
        desktop.WatchGameWindow(std::move(gameWindow));
    }
    std::int32_t ClicksOutside() const override { return desktop.PressesOutside(); }
    bool StopRequested() const override { return stopRequested(); }

  private:
    PressRecordingDesktop desktop;
    std::optional<std::filesystem::path> tableResults;
    std::size_t linesBefore = 0;
    std::function<bool()> stopRequested;
};

// The records in the lines of a table's results file; reading stops at the first line that
// is not a whole record (the table may be writing it at this moment).
std::vector<FinishedGame> ParseTableResults(const std::vector<std::string>& lines);

}  // namespace tarnwick
