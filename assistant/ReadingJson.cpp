/*
 * Turns a tracker's last reading into JSON, either from a live tracker or from one made for a
 * single captured image.
 */
#include "assistant/ReadingJson.h"

#include <string>

#include "recognition/BoardReader.h"

namespace tarnwick {

Json ReadingToJson(const GameTracker& tracker) {
    const GameCounters& counters = tracker.Counters();
    Json reading{{"screen", std::string(ScreenKindName(tracker.LastScreen()))},
                 {"status", std::string(StatusText(tracker.Status()))},
                 {"boardVisible", tracker.BoardVisible()},
                 {"alternateLayout", tracker.AlternateLayout()},
                 {"undoVisible", tracker.UndoVisible()},
                 {"counters",
                  {{"gamesPlayed", counters.gamesPlayed},
                   {"tokens", counters.tokens},
                   {"lastScore", counters.lastScore},
                   {"bestTokens", counters.bestTokens}}}};
    // On other screens the key is left out, not set to null, so a reader must test for it.
    if (tracker.LastScreen() == ScreenKind::Board) {
        reading["position"] = PositionToJson(tracker.Live());
    }
    return reading;
}

Json ReadCaptureToJson(const CExtBitmap& image, const AroundGameArea& around) {
    const BoardReader reader;
    // A new tracker for each capture keeps earlier readings from affecting the result; the JSON is
    // built before it goes away.
    GameTracker tracker;
    tracker.Apply(reader.Read(image, around), {});
    return ReadingToJson(tracker);
}

}  // namespace tarnwick
