#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "assistant/ReadingJson.h"
#include "look/CExtBitmap.h"
#include "table/PracticeTable.h"
#include "table/TableDriver.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"

namespace tarnwick {

namespace {

// Colour noise (+-N on each channel) up to which every reading must be exact: the face
// probe and the star pile's marker take a distance below 20, so +-11 is the most.
constexpr std::array<std::int32_t, 3> JitterLevels = {4, 8, 11};
// Noise costs more to paint than a reading; one position in JitterEvery gets it.
constexpr int JitterEvery = 4;
// One step in MovingEvery is also read halfway through its card's flight.
constexpr int MovingEvery = 5;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers make painting slow: one game per layout.
constexpr std::uint64_t SeedsPerLayout = 1;
constexpr int MinimumBoards = 60;
#else
constexpr std::uint64_t SeedsPerLayout = 5;
constexpr int MinimumBoards = 500;
#endif

class RoundTrip : public testing::Test {
  protected:
    // Paints the game area, reads it with a freshly built board and compares with the
    // table's truth; reports the first few differences in full.
    void Check(const TableView& view, std::int32_t jitter, std::uint32_t jitterSeed,
               const std::string& where) {
        CExtBitmap image;
        image.Attach(TablePainter::PaintGameArea(view, jitter, jitterSeed));
        const Json reading = ReadCaptureToJson(image);
        const Json truth = TableTruth(view, false);
        ++checked[truth["screen"].get<std::string>()];
        if (reading == truth) {
            return;
        }
        ++failed;
        if (failed <= 3) {
            ADD_FAILURE() << where << ", jitter " << jitter << "\ntruth:   " << truth.dump()
                          << "\nreading: " << reading.dump();
        }
    }

    std::map<std::string, int> checked;  // by the screen the truth names
    int failed = 0;
};

TEST_F(RoundTrip, EveryStepOfGamesInEveryLayoutIsReadExactly) {
    int position = 0;
    for (TableLayout layout : AllTableLayouts) {
        for (std::uint64_t seed = 100; seed < 100 + SeedsPerLayout; ++seed) {
            TableSettings settings;
            settings.seed = seed;
            settings.layout = layout;
            PracticeTable table(settings, 0);
            TableDriver driver(table, 0);
            driver.SkipToBoard();
            for (int step = 0; table.Phase() != TablePhase::GameOver && step < 300; ++step) {
                driver.CloseDialog();
                const std::string where = std::string(TableLayoutName(layout)) + " seed " +
                                          std::to_string(seed) + " step " + std::to_string(step);
                ++position;
                const std::int32_t jitter =
                    position % JitterEvery == 0
                        ? JitterLevels[(position / JitterEvery) % JitterLevels.size()]
                        : 0;
                Check(table.View(), jitter, static_cast<std::uint32_t>(position), where);
                if (step % MovingEvery != 0) {
                    driver.Step();
                    continue;
                }
                const std::uint32_t half = PracticeTable::FlightMs / 2;
                if (!driver.Step(half)) {
                    break;
                }
                if (table.IsFlying()) {
                    Check(table.View(), 0, 0, where + " in flight");
                }
                driver.Wait(PracticeTable::FlightMs - half);
            }
        }
    }
    EXPECT_EQ(failed, 0);
    EXPECT_GE(checked["board"], MinimumBoards);
    EXPECT_GT(checked["moving"], 0);
}

TEST_F(RoundTrip, EveryScreenOfTheGameIsRecognisedAsItself) {
    for (ScreenKind screen :
         {ScreenKind::Splash, ScreenKind::Loading, ScreenKind::Board, ScreenKind::Moving,
          ScreenKind::OkDialog, ScreenKind::ScoreScreen, ScreenKind::Interlude}) {
        for (TableLayout layout : {TableLayout::Columns, TableLayout::Alternate}) {
            if (screen == ScreenKind::Moving && layout == TableLayout::Alternate) {
                continue;  // cards land at once there
            }
            TableSettings settings;
            settings.seed = 31;
            settings.layout = layout;
            PracticeTable table(settings, 0);
            TableDriver driver(table, 0);
            const Expected<void> driven = driver.DriveTo(screen, 3);
            ASSERT_TRUE(driven) << driven.ErrorText();
            const std::string name(ScreenKindName(screen));
            ASSERT_EQ(TableTruth(table.View(), false)["screen"], name);
            Check(table.View(), 0, 0, name + " " + std::string(TableLayoutName(layout)));
        }
    }
    EXPECT_EQ(failed, 0);
}

}  // namespace

}  // namespace tarnwick
