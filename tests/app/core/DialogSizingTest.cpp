#include <gtest/gtest.h>

#include <string>

#include "app/AppIds.h"
#include "app/DialogSizing.h"

namespace tarnwick {
namespace {

// Collapsed, the window shows the skin from the collapse offset down: the buttons move up by
// that much and the client area loses as much height.
TEST(DialogLayoutTest, ButtonsAndClientFollowTheCollapse) {
    struct Case {
        int button;
        Point expanded;
    };
    const Case cases[] = {{AppButtons::ShowHint, {16, 236}},
                          {AppButtons::AutoPlay, {120, 236}},
                          {AppButtons::PlayHint, {16, 270}},
                          {AppButtons::Collapse, {120, 270}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(ButtonPosition(c.button, true), c.expanded);
        EXPECT_EQ(ButtonPosition(c.button, false), (Point{c.expanded.x, c.expanded.y - 234}));
    }
    EXPECT_EQ(ClientSize({227, 328}, true), (Size{227, 328}));
    EXPECT_EQ(ClientSize({227, 328}, false), (Size{227, 94}));
    // Stretched for a larger screen, the collapsed window keeps the stretched strip.
    EXPECT_EQ(ClientSize({233, 396}, false), (Size{233, 162}));
}

}  // namespace
}  // namespace tarnwick
