/*
 * Checks the parts of the skinned window that need no real window: which picture a button shows,
 * how it reacts to pointer, focus and capture events, and the sizes taken from the skin.
 * BitmapButtonState keeps the highlight between events and returns what its caller should do,
 * namely take or release the capture or repaint. The order of events therefore matters in the
 * button tests, and each independent sequence starts with a new button.
 */
#include <gtest/gtest.h>

#include "panel/BitmapButtonState.h"
#include "panel/SkinLayout.h"

namespace tarnwick {
namespace {

TEST(BitmapButtonTest, PictureOrderOfPrecedence) {
    struct Case {
        bool pressed;
        bool hover;
        bool disabled;
        ButtonPicture expected;
    };
    // Pressed wins over hover and hover over disabled, so a disabled button shows its disabled
    // picture only while it is neither pressed nor hovered.
    const Case cases[] = {
        {false, false, false, ButtonPicture::Normal}, {false, true, false, ButtonPicture::Hover},
        {true, true, false, ButtonPicture::Pressed},  {true, false, true, ButtonPicture::Pressed},
        {false, true, true, ButtonPicture::Hover},    {false, false, true, ButtonPicture::Disabled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseButtonPicture(c.pressed, c.hover, c.disabled), c.expected)
            << c.pressed << c.hover << c.disabled;
    }
}

TEST(BitmapButtonTest, PointerEntersAndLeaves) {
    BitmapButtonState button;
    // Entering: lit, capture taken, repainted.
    ButtonReaction entered = button.OnPointerMove({.programActive = true});
    EXPECT_TRUE(button.Hover());
    EXPECT_TRUE(entered.takeCapture && entered.repaint && !entered.releaseCapture);
    // Moving inside while holding the capture changes nothing.
    ButtonReaction inside =
        button.OnPointerMove({.programActive = true, .buttonHoldsCapture = true});
    EXPECT_TRUE(button.Hover());
    EXPECT_FALSE(inside.takeCapture || inside.releaseCapture || inside.repaint);
    // Leaving: dark again, capture released.
    ButtonReaction left = button.OnPointerMove(
        {.programActive = true, .buttonHoldsCapture = true, .pointerOnButton = false});
    EXPECT_FALSE(button.Hover());
    EXPECT_TRUE(left.repaint && left.releaseCapture);
}

TEST(BitmapButtonTest, NoHighlightWhenDraggingOnOrWhileInactive) {
    BitmapButtonState dragged;
    // The primary button is already down as the pointer arrives, so the press began elsewhere and
    // the button must not react.
    EXPECT_FALSE(dragged.OnPointerMove({.primaryDown = true, .programActive = true}).takeCapture);
    EXPECT_FALSE(dragged.Hover());
    BitmapButtonState inactive;
    EXPECT_FALSE(inactive.OnPointerMove({.programActive = false}).takeCapture);
    EXPECT_FALSE(inactive.Hover());
    // Pressed on the button and dragged off: dark, but the capture stays until release.
    BitmapButtonState held;
    held.OnPointerMove({.programActive = true});
    // Keeping the capture lets the button receive the release even when it happens outside its
    // area.
    ButtonReaction off = held.OnPointerMove({.primaryDown = true,
                                             .programActive = true,
                                             .buttonHoldsCapture = true,
                                             .pointerOnButton = false});
    EXPECT_FALSE(held.Hover());
    EXPECT_TRUE(off.repaint);
    EXPECT_FALSE(off.releaseCapture);
}

TEST(BitmapButtonTest, FocusLossCaptureLossAndNewPictures) {
    BitmapButtonState button;
    button.StartAsDefault();
    EXPECT_TRUE(button.OnFocusLost().repaint);
    EXPECT_FALSE(button.Hover());

    button.OnPointerMove({.programActive = true});
    ButtonReaction lost = button.OnCaptureLost();
    EXPECT_TRUE(lost.releaseCapture && lost.repaint);
    EXPECT_TRUE(button.Hover());  // the state stays; the next move settles it

    ButtonReaction swapped = button.OnNewPictures();
    EXPECT_FALSE(button.Hover());
    EXPECT_TRUE(swapped.releaseCapture);
    // The same event asked for a repaint above while the button was lit; now it is dark and
    // nothing on screen would change.
    EXPECT_FALSE(button.OnCaptureLost().repaint);
}

TEST(SkinLayoutTest, PanesCollapseAndFontHeights) {
    const auto panes = StatusPaneRects({227, 328});
    // The panes hang from the bottom edge: 328 - 22 = 306 and 328 - 2 = 326. They overlap between
    // 158 and 167.
    EXPECT_EQ(panes[0].left, 9);
    EXPECT_EQ(panes[0].top, 306);
    EXPECT_EQ(panes[0].right, 167);
    EXPECT_EQ(panes[0].bottom, 326);
    EXPECT_EQ(panes[1].left, 158);
    EXPECT_EQ(panes[1].right, 227);
    EXPECT_EQ(SkinSourceTop(true, SkinLayout::CollapseOffset), 0);
    // With the flag false the skin is read from 234 rows down instead of from its top.
    EXPECT_EQ(SkinSourceTop(false, SkinLayout::CollapseOffset), 234);
    // Points become pixels at 96 per inch, rounded to nearest: 10 * 96 / 72 = 13.3 gives 13, and 8
    // gives 10.7, so 11. Windows takes a negative height as character height, without internal
    // leading.
    EXPECT_EQ(FontPixelHeight(10), -13);
    EXPECT_EQ(FontPixelHeight(8), -11);
    EXPECT_EQ(FontPixelHeight(9), -12);
}

}  // namespace
}  // namespace tarnwick
