#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assistant/CReruZidavodovBoard.h"
#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"

namespace tarnwick {
namespace {

constexpr Rect BrowserRect = {0, 0, 1900, 1060};
constexpr Point PageOrigin = {0, 88};

// The table drawn at a scale, each pixel then blended a quarter with its right neighbour,
// as a browser that smooths the page blends the edges.
class SmoothedTable final : public SimWindowContent {
  public:
    explicit SmoothedTable(std::shared_ptr<TableContent> table) : table(std::move(table)) {}
    void Render(PixelBuffer& target) override {
        table->Render(target);
        for (std::int32_t y = 0; y < target.height; ++y) {
            std::uint8_t* pixel = target.Row(y);
            for (std::int32_t x = 0; x + 1 < target.width; ++x, pixel += 4) {
                for (int channel = 0; channel < 3; ++channel) {
                    pixel[channel] =
                        static_cast<std::uint8_t>((3 * pixel[channel] + pixel[channel + 4]) / 4);
                }
            }
        }
    }

  private:
    std::shared_ptr<TableContent> table;
};

struct ScaledDesktop {
    explicit ScaledDesktop(const PageScale& scale, bool smoothed = false) {
        TableSettings settings;
        settings.seed = 5;
        table = std::make_shared<TableContent>(desktop, settings, PageOptions{}, PageOrigin, scale);
        std::shared_ptr<SimWindowContent> content = table;
        if (smoothed) {
            content = std::make_shared<SmoothedTable>(table);
        }
        game = desktop.AddWindow({"Golf Solitaire - Pogo", "Chrome_WidgetWin_1", BrowserRect},
                                 content);
        desktop.AdvanceTime(PracticeTable::SplashMs + PracticeTable::LoadingMs +
                            PracticeTable::FlightMs);
    }

    // Refreshes until the board is seen, at most a pass per search region.
    bool Refresh(Board& board) {
        for (int pass = 0; pass < 7; ++pass) {
            if (board.EnsureGameWindow() && board.RefreshBoard()) {
                return true;
            }
        }
        return false;
    }

    SimDesktop desktop;
    std::shared_ptr<TableContent> table;
    WindowId game = NoWindow;
};

// At 175 and 200 % (125 and 150 % play whole games in the auto-play tests) the board reads
// the game, keeps the scale with the lock, and every click lands on the game-area pixel it
// means, in the middle of its scaled block.
TEST(BoardScaleTest, ReadsTheGameAtAScaleAndClicksWhereItMeans) {
    for (const PageScale& scale : {PageScale{7, 4, 3, 0}, PageScale{2, 1, 1, 2}}) {
        SCOPED_TRACE(scale.Percent());
        ScaledDesktop screen(scale);
        CReruZidavodovBoard board(screen.desktop);
        ASSERT_TRUE(screen.Refresh(board)) << board.StatusText();
        EXPECT_EQ(board.StatusText(), "Monitoring game");
        EXPECT_EQ(board.Screen().Scale().Percent(), scale.Percent());
        EXPECT_FALSE(board.State()->tracker.LastGood().rows[0].empty());
        for (const Point click : {Point{130, 240}, Point{321, 314}, Point{500, 100}}) {
            const Point onScreen = board.ToScreenPoint(click);
            EXPECT_EQ(screen.table->WindowToGameArea(onScreen), (Point{click.x - 8, click.y - 6}));
        }
        // The next passes keep the scale and search only around the anchor.
        ASSERT_TRUE(board.RefreshBoard());
        EXPECT_EQ(board.Screen().SearchedRegion(), 7);
        EXPECT_EQ(board.Screen().Scale().Percent(), scale.Percent());
    }
}

// A page drawn smoothed at 150 % cannot be read exactly: the status says at which scale the
// game is shown, nothing is read as a board and nothing is clicked.
TEST(BoardScaleTest, ASmoothedPageIsNamedByItsScaleAndNeverRead) {
    ScaledDesktop screen({3, 2, 0, 2}, true);
    CReruZidavodovBoard board(screen.desktop);
    EXPECT_FALSE(screen.Refresh(board));
    EXPECT_EQ(board.StatusText(), "Game shown at 150 %");
    EXPECT_EQ(board.Status(), BoardStatus::GameShownScaled);
    board.playMoves = true;
    EXPECT_FALSE(board.ComputeHint(true));
    for (const SimInputRecord& record : screen.desktop.InputLog()) {
        EXPECT_EQ(std::get_if<MouseInput>(&record.input), nullptr);
    }
}

}  // namespace
}  // namespace tarnwick
