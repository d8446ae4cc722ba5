#pragma once

#include <windows.h>

namespace tarnwick {

// The window procedure of a window whose state object was passed as its creation parameter:
// the object is kept in the window's user data from WM_NCCREATE on, and every message after
// that goes to its Handle once it has taken its window handle.
template <class State>
LRESULT CALLBACK WindowProcedureOf(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr || state->window == nullptr) {
        return DefWindowProcW(window, message, w, l);
    }
    return state->Handle(message, w, l);
}

}  // namespace tarnwick
