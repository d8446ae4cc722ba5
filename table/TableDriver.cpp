/*
 * Steps a practice table through time on its own clock, taking clicks from the simple player. Time
 * passes only in Wait; clicks happen at the current moment. Step makes one move and waits it out,
 * PlayOut repeats it to the end of a game, and DriveTo combines both with the table's phase
 * lengths to stop at a wanted screen.
 */
#include "table/TableDriver.h"

#include <string>

#include "table/SimplePlayer.h"

namespace tarnwick {

namespace {

// More clicks than any game takes: a game that runs longer is stuck.
constexpr int MaxSteps = 2000;

}  // namespace

TableDriver::TableDriver(PracticeTable& table, std::uint32_t start) : table(table), now(start) {}

void TableDriver::Wait(std::uint32_t ms) {
    now += ms;
    table.Update(now);
}

bool TableDriver::Click(Point pixel) {
    return table.ClickPixel(pixel, now);
}

bool TableDriver::ClickAt(Point clickPoint) {
    return table.ClickAt(clickPoint, now);
}

void TableDriver::SkipToBoard() {
    // 2000 + 1200 + 300 = 3500 ms with the table's constants.
    Wait(PracticeTable::SplashMs + PracticeTable::LoadingMs + PracticeTable::FlightMs);
}

bool TableDriver::Step(std::uint32_t wait) {
    if (table.Phase() != TablePhase::Playing) {
        return false;
    }
    const auto pixel = SimplePlayerPixel(table);
    if (!pixel) {
        // Nothing to click: the alternate stock deals by itself, or the game is about to end.
        Wait(PracticeTable::AutoDealMs);
        return true;
    }
    Click(*pixel);
    Wait(wait);
    return true;
}

void TableDriver::CloseDialog() {
    if (table.Phase() == TablePhase::OkDialog) {
        if (const auto pixel = SimplePlayerPixel(table)) {
            Click(*pixel);
        }
    }
}

// True means the dialog shows or the game is over, so with stopAtDialog the caller must check the
// phase.
bool TableDriver::PlayOut(bool stopAtDialog) {
    for (int step = 0; step < MaxSteps; ++step) {
        if (table.Phase() == TablePhase::OkDialog) {
            if (stopAtDialog) {
                return true;
            }
            CloseDialog();
        }
        // A step here waits at most 600 ms, less than the 1000 ms of GameOver, so that phase
        // cannot pass unseen.
        if (!Step()) {
            return table.Phase() == TablePhase::GameOver;
        }
    }
    return false;
}

Expected<void> TableDriver::DriveTo(ScreenKind screen, std::int32_t moves) {
    table.Update(now);
    if (screen == ScreenKind::Splash) {
        return {};
    }
    Wait(PracticeTable::SplashMs);
    if (screen == ScreenKind::Loading) {
        return {};
    }
    // The clock then stands 5500 ms after the start, since SkipToBoard's 3500 ms include the
    // splash again.
    SkipToBoard();
    std::int32_t made = 0;
    for (int step = 0; step < MaxSteps && made < moves && table.Phase() != TablePhase::GameOver;
         ++step) {
        CloseDialog();
        // Clicks are counted, not steps: while the alternate stock deals by itself there is no
        // pixel, and the step uses up none of `moves`.
        if (SimplePlayerPixel(table)) {
            ++made;
        }
        if (!Step()) {
            break;
        }
    }
    switch (screen) {
        case ScreenKind::Board:
            CloseDialog();
            return {};
        case ScreenKind::Moving:
            // The next click that sends a card flying (a spent star moves nothing).
            for (int step = 0; step < MaxSteps && !table.Game()->IsAlternate(); ++step) {
                CloseDialog();
                const auto pixel = SimplePlayerPixel(table);
                if (!pixel || table.Phase() != TablePhase::Playing) {
                    break;
                }
                // Clicked directly rather than through Step, whose wait would let the card land
                // before it is seen.
                table.ClickPixel(*pixel, now);
                if (table.IsFlying()) {
                    // 150 of the 300 ms: halfway through the flight.
                    Wait(PracticeTable::FlightMs / 2);
                    return {};
                }
            }
            return Fail("no card flies after that point of the game");
        case ScreenKind::OkDialog:
            if (!PlayOut(true) || table.Phase() != TablePhase::OkDialog) {
                return Fail("the game ends without its dialog");
            }
            return {};
        case ScreenKind::ScoreScreen:
        case ScreenKind::PlayAgain:
        case ScreenKind::Interlude:
            if (!PlayOut(false)) {
                return Fail("the game does not end");
            }
            Wait(PracticeTable::GameOverMs);
            if (screen == ScreenKind::ScoreScreen) {
                return {};
            }
            // The score screen gives way to PlayAgain, which waits for a click; only a request for
            // Interlude presses it.
            Wait(PracticeTable::ScoreScreenMs);
            if (screen == ScreenKind::Interlude) {
                const Rect area = PracticeTable::PlayAgainArea();
                table.ClickPixel({area.left + 1, area.top + 1}, now);
            }
            return {};
        default:
            return Fail("the table never shows the screen \"" +
                        std::string(ScreenKindName(screen)) + "\"");
    }
}

}  // namespace tarnwick
