#include "platform/x11/X11Input.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <memory>

#include "platform/x11/XcbReply.h"

namespace tarnwick {

namespace {

// Key symbols of the virtual keys the assistant sends (X's keysym numbering).
constexpr xcb_keysym_t ControlLeftSymbol = 0xFFE3;
constexpr std::uint16_t FirstDigit = 0x30;
constexpr std::uint16_t LastDigit = 0x39;

// The keysym of a virtual key: digits are their own symbols; 0 for a key we do not send.
xcb_keysym_t SymbolOf(std::uint16_t key) {
    if (key == keys::Control) {
        return ControlLeftSymbol;
    }
    if (key >= FirstDigit && key <= LastDigit) {
        return key;
    }
    return 0;
}

std::uint8_t PhysicalButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return 1;
        case MouseButton::Middle:
            return 2;
        case MouseButton::Right:
            return 3;
    }
    return 1;
}

struct KeySymbolsFree {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

}  // namespace

X11Input::X11Input(X11Connection& connection) : x(connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x.Raw(), &xcb_test_id);
    haveXTest = extension != nullptr && extension->present != 0;
}

bool X11Input::Fake(std::uint8_t type, std::uint8_t detail, Point at) {
    if (!haveXTest) {
        return false;
    }
    xcb_test_fake_input(x.Raw(), type, detail, XCB_CURRENT_TIME, x.Root(),
                        static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y), XCB_NONE);
    // Returns once the display has acted on the event, as the system's input call does, so
    // that a capture taken next sees its effect.
    x.Sync();
    return xcb_connection_has_error(x.Raw()) == 0;
}

bool X11Input::SendMouse(const MouseInput& input) {
    switch (input.action) {
        case MouseAction::Move:
            return Fake(XCB_MOTION_NOTIFY, 0, input.position);
        case MouseAction::ButtonDown:
            return Fake(XCB_BUTTON_PRESS, PhysicalButton(input.button), {});
        case MouseAction::ButtonUp:
            return Fake(XCB_BUTTON_RELEASE, PhysicalButton(input.button), {});
    }
    return false;
}

bool X11Input::SendKey(const KeyInput& input) {
    const xcb_keysym_t symbol = SymbolOf(input.key);
    if (symbol == 0) {
        return false;
    }
    // Read afresh each time: the user may switch layouts while the assistant runs.
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsFree> symbols(
        xcb_key_symbols_alloc(x.Raw()));
    if (!symbols) {
        return false;
    }
    const XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols.get(), symbol));
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL) {
        return false;
    }
    return Fake(input.down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes.get()[0], {});
}

Point X11Input::CursorPosition() const {
    const auto pointer = TakeReply<xcb_query_pointer_reply_t>(
        x.Raw(), xcb_query_pointer(x.Raw(), x.Root()), xcb_query_pointer_reply);
    return pointer ? Point{pointer->root_x, pointer->root_y} : Point{};
}

bool X11Input::IsPrimaryButtonHeld() const {
    // The state carries logical buttons, after the mapping: button 1 is the primary one
    // whichever physical button gives it.
    const auto pointer = TakeReply<xcb_query_pointer_reply_t>(
        x.Raw(), xcb_query_pointer(x.Raw(), x.Root()), xcb_query_pointer_reply);
    return pointer && (pointer->mask & XCB_BUTTON_MASK_1) != 0;
}

bool X11Input::AreButtonsSwapped() const {
    // Swapped, as a left-handed user sets it: the physical right button gives button 1.
    const auto mapping = TakeReply<xcb_get_pointer_mapping_reply_t>(
        x.Raw(), xcb_get_pointer_mapping(x.Raw()), xcb_get_pointer_mapping_reply);
    if (!mapping || xcb_get_pointer_mapping_map_length(mapping.get()) < 3) {
        return false;
    }
    return xcb_get_pointer_mapping_map(mapping.get())[2] == 1;
}

}  // namespace tarnwick
