/*
 * Sends mouse and key input through X11Desktop and reads, over a second connection, the events a
 * real client window receives from the X server. This covers the whole way from the call to an
 * application, including coordinates, button numbers, the pointer mapping and modifier state. The
 * position of a click comes from the move sent before it, and keys go to the window that was given
 * the focus first.
 */
#include <gtest/gtest.h>

#include <xcb/xcb_keysyms.h>

#include "tests/platform/x11/XvfbFixture.h"

namespace tarnwick::test {
namespace {

using X11InputTest = XvfbFixture;

// The button is the number X reports, after the server has applied its pointer mapping.
struct Click {
    std::uint8_t button = 0;
    Point at;
};

// The button event the test client's window got, in window coordinates.
std::optional<Click> NextClick(XcbTestClient& client, std::uint8_t type) {
    const auto event = client.NextEvent(type);
    if (!event) {
        return std::nullopt;
    }
    // Press and release events share one layout in xcb, so the same cast serves both types.
    const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event.get());
    return Click{button->detail, {button->event_x, button->event_y}};
}

TEST_F(X11InputTest, ClicksLandWhereTheyWereSentWithTheButtonAsked) {
    const Rect where{300, 200, 700, 600};
    client->CreateWindow({where});
    struct Case {
        Point screen;
        MouseButton button;
        std::uint8_t xButton;
    };
    // The points include the window's first pixel (300, 200) and its last (699, 599), where an
    // error of one pixel would miss the window. X numbers the buttons left 1, middle 2, right 3.
    for (const Case& c :
         {Case{{350, 260}, MouseButton::Left, 1}, Case{{699, 599}, MouseButton::Right, 3},
          Case{{300, 200}, MouseButton::Middle, 2}}) {
        ASSERT_TRUE(desktop->SendMouse({MouseAction::Move, MouseButton::Left, c.screen}));
        EXPECT_EQ(desktop->CursorPosition(), c.screen);
        ASSERT_TRUE(desktop->SendMouse({MouseAction::ButtonDown, c.button, {}}));
        // The middle and right buttons must not count as primary while they are down.
        EXPECT_EQ(desktop->IsPrimaryButtonHeld(), c.button == MouseButton::Left);
        ASSERT_TRUE(desktop->SendMouse({MouseAction::ButtonUp, c.button, {}}));
        EXPECT_FALSE(desktop->IsPrimaryButtonHeld());

        // For example, the screen point (350, 260) less the window's corner (300, 200) is (50,
        // 60).
        const Point local{c.screen.x - where.left, c.screen.y - where.top};
        const std::optional<Click> press = NextClick(*client, XCB_BUTTON_PRESS);
        const std::optional<Click> release = NextClick(*client, XCB_BUTTON_RELEASE);
        ASSERT_TRUE(press && release);
        EXPECT_EQ(press->button, c.xButton);
        EXPECT_EQ(press->at, local);
        EXPECT_EQ(release->button, c.xButton);
    }
}

TEST_F(X11InputTest, SwappedButtonsFollowThePointerMapping) {
    client->CreateWindow({{0, 0, 400, 400}});
    EXPECT_FALSE(desktop->AreButtonsSwapped());
    client->SwapButtons(true);
    EXPECT_TRUE(desktop->AreButtonsSwapped());

    // The physical right button is now the primary one, and applications see button 1.
    ASSERT_TRUE(desktop->SendMouse({MouseAction::Move, MouseButton::Left, {40, 50}}));
    ASSERT_TRUE(desktop->SendMouse({MouseAction::ButtonDown, MouseButton::Right, {}}));
    EXPECT_TRUE(desktop->IsPrimaryButtonHeld());
    ASSERT_TRUE(desktop->SendMouse({MouseAction::ButtonUp, MouseButton::Right, {}}));
    EXPECT_FALSE(desktop->IsPrimaryButtonHeld());
    const std::optional<Click> press = NextClick(*client, XCB_BUTTON_PRESS);
    // The mapping is state of the X server, not of this test, so it is put back before the
    // assertion below, which ends the test if no press arrived.
    client->SwapButtons(false);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->button, 1);
    EXPECT_EQ(press->at, (Point{40, 50}));
}

TEST_F(X11InputTest, ControlZeroReachesTheFocusedWindowByItsKeySymbols) {
    const xcb_window_t window = client->CreateWindow({{0, 0, 400, 400}});
    // Key events go to the window with the focus, so this has to come before the keys are sent.
    desktop->BringToFront(window);
    for (const KeyInput& key : {KeyInput{keys::Control, true}, KeyInput{keys::Digit0, true},
                                KeyInput{keys::Digit0, false}, KeyInput{keys::Control, false}}) {
        ASSERT_TRUE(desktop->SendKey(key));
    }
    EXPECT_FALSE(desktop->SendKey({0x7B, true})) << "a key this backend does not know";

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(client->Raw());
    std::vector<xcb_keysym_t> pressed;
    std::uint16_t stateAtDigit = 0;
    // The loop ends when no further key press comes. The releases sent above are not among the
    // events asked for.
    while (const auto event = client->NextEvent(XCB_KEY_PRESS)) {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
        // Column 0 is the key's symbol without Shift. Comparing symbols rather than key codes
        // keeps the test independent of the keyboard layout's numbering.
        pressed.push_back(xcb_key_symbols_get_keysym(symbols, key->detail, 0));
        // X reports the modifiers as they were just before the event. Each press overwrites the
        // value, so the one from the digit, the last press, remains, and it must show Control
        // already down.
        stateAtDigit = key->state;
    }
    xcb_key_symbols_free(symbols);
    EXPECT_EQ(pressed, (std::vector<xcb_keysym_t>{0xFFE3, '0'}));
    EXPECT_NE(stateAtDigit & XCB_MOD_MASK_CONTROL, 0);
}

}  // namespace
}  // namespace tarnwick::test
