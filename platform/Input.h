#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace tarnwick {

// Physical mouse buttons. When the user has swapped the buttons, the physical right
// button is the primary one; callers that mean "the primary button" swap themselves.
enum class MouseButton : std::uint8_t { Left, Right, Middle };

enum class MouseAction : std::uint8_t { Move, ButtonDown, ButtonUp };

// One synthetic mouse event. A move carries an absolute screen position; button events
// act wherever the cursor is and ignore `position`.
struct MouseInput {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::Left;
    Point position;

    friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// Virtual key codes, numbered as the browsers' keyboard shortcuts are documented.
namespace keys {
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Digit0 = 0x30;
}  // namespace keys

struct KeyInput {
    std::uint16_t key = 0;
    bool down = true;

    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

}  // namespace tarnwick
