/*
 * Drives a TableWidget with real Qt mouse events while time stands still between steps.
 * ClockedTable owns both the clock and the widget: a test moves the clock, lets the widget
 * advance, clicks in game-area pixels and then looks at the table's state or at the picture.
 * ExpectShowsPage compares that picture with a fresh painting of the same view, so the widget may
 * add no scaling or colour change of its own.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstdint>

#include "table/SimplePlayer.h"
#include "table/TableGeometry.h"
#include "tools/table/TableWidget.h"

namespace tarnwick {
namespace {

using namespace TableGeometry;

// A widget on a clock the test moves by hand.
struct ClockedTable {
    // Declared before the widget, whose clock reads it: members are built in this order, so the
    // value is set even if the widget asks for the time while it is being constructed.
    std::uint32_t now = 5000;
    TableWidget widget;

    explicit ClockedTable(TableSettings settings) : widget(settings, [this] { return now; }) {}

    // The clock moves first, so that Advance sees the new time.
    void Wait(std::uint32_t ms) {
        now += ms;
        widget.Advance();
    }
    // One jump across the splash, the loading screen and a flight leaves the table ready for
    // clicks.
    void SkipToBoard() {
        Wait(PracticeTable::SplashMs + PracticeTable::LoadingMs + PracticeTable::FlightMs);
    }
    void Click(Point gameAreaPixel, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&widget, button, {},
                          widget.GameAreaOrigin() + QPoint(gameAreaPixel.x, gameAreaPixel.y));
    }
};

TEST(TableWidgetTest, AClickReachesTheTableAtThePixelUnderThePointer) {
    // The stock card takes clicks on exactly its 38 x 52 pixels: one pixel off at any edge
    // shows a mapping that is shifted or rounded.
    struct Case {
        std::int32_t x;
        std::int32_t y;
        Qt::MouseButton button;
        bool deals;
    };
    // The far corner is the last pixel inside: with a width of 38, StockX + 37 deals and StockX +
    // 38 doesn't. The right button is tried well inside the card, so only the button can be the
    // reason that nothing is dealt.
    const Case cases[] = {
        {StockX, StockY, Qt::LeftButton, true},
        {StockX + CardWidth - 1, StockY + CardHeight - 1, Qt::LeftButton, true},
        {StockX - 1, StockY, Qt::LeftButton, false},
        {StockX, StockY - 1, Qt::LeftButton, false},
        {StockX + CardWidth, StockY + 10, Qt::LeftButton, false},
        {StockX + 10, StockY + CardHeight, Qt::LeftButton, false},
        {StockX + 10, StockY + 10, Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " button " << c.button);
        // A new table for each case keeps an earlier deal from changing the count.
        ClockedTable table(TableSettings{1, TableLayout::Columns});
        table.SkipToBoard();
        const std::int32_t stockBefore = table.widget.Table().Game()->StockLeft();
        table.Click({c.x, c.y}, c.button);
        EXPECT_EQ(table.widget.Table().Game()->StockLeft(), stockBefore - (c.deals ? 1 : 0));
    }
}

// The widget shows exactly the page the painter draws for the table's moment.
void ExpectShowsPage(TableWidget& widget, const PageOptions& options) {
    const PixelBuffer page = TablePainter::PaintPage(widget.Table().View(), options);
    ASSERT_EQ(widget.size(), QSize(page.width, page.height));
    // Format_RGB32 stores each pixel as one 32-bit QRgb, which is what lets the rows below be read
    // through a QRgb pointer.
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(page.width, page.height));
    for (std::int32_t y = 0; y < page.height; ++y) {
        const auto* expected = page.Row(y);
        const auto* actual = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        // The page has four bytes a pixel in the order blue, green, red; the fourth is not
        // compared.
        for (std::int32_t x = 0; x < page.width; ++x, expected += 4) {
            ASSERT_EQ(qBlue(actual[x]), expected[0]) << "at " << x << "," << y;
            ASSERT_EQ(qGreen(actual[x]), expected[1]) << "at " << x << "," << y;
            ASSERT_EQ(qRed(actual[x]), expected[2]) << "at " << x << "," << y;
        }
    }
}

TEST(TableWidgetTest, ShowsThePagePixelForPixel) {
    ClockedTable table(TableSettings{3, TableLayout::Pyramid});
    table.SkipToBoard();
    table.Click(*SimplePlayerPixel(table.widget.Table()));
    table.Wait(PracticeTable::FlightMs / 2);  // a card in flight over the board
    ExpectShowsPage(table.widget, PageOptions{});
}

TEST(TableWidgetTest, ThePlayAgainButtonShadesUnderThePointer) {
    ClockedTable table(TableSettings{2, TableLayout::Columns});
    // Bounds the game at 3000 steps of 100 ms, or 300 seconds on the test's clock, so a stuck game
    // fails the check below instead of hanging. Where the player offers no pixel, time alone moves
    // on.
    for (int step = 0; step < 3000 && table.widget.Table().Phase() != TablePhase::PlayAgain;
         ++step) {
        if (const auto pixel = SimplePlayerPixel(table.widget.Table())) {
            table.Click(*pixel);
        }
        table.Wait(100);
    }
    ASSERT_EQ(table.widget.Table().Phase(), TablePhase::PlayAgain);
    const Rect button = PracticeTable::PlayAgainArea();
    const QPoint origin = table.widget.GameAreaOrigin();
    table.widget.show();  // the pointer moves over shown windows only
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table.widget));

    QTest::mouseMove(&table.widget, origin + QPoint(button.left + 5, button.top + 5));
    PageOptions shaded;
    shaded.playAgainShaded = true;
    {
        SCOPED_TRACE("over the button");
        ExpectShowsPage(table.widget, shaded);
    }
    // Five pixels left of the button in the same row: the shade must go again once the pointer
    // leaves.
    QTest::mouseMove(&table.widget, origin + QPoint(button.left - 5, button.top + 5));
    SCOPED_TRACE("beside the button");
    ExpectShowsPage(table.widget, PageOptions{});
}

}  // namespace
}  // namespace tarnwick
