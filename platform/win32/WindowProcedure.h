#pragma once

#include <windows.h>

namespace tarnwick {

// The window procedure of a window whose state object arrives with its creation: as the
// creation parameter (WM_NCCREATE) of a window made by CreateWindowEx, or, with `Dialog`, as
// the initialisation parameter (WM_INITDIALOG) of one made from a dialog template that names
// the window's class. The object is kept in the window's user data, and every message after
// that goes to its Handle once it has taken its window handle; the ones before go to the
// default procedure (a dialog's keeps the dialog's inner state from its first message).
template <class State, bool Dialog = false>
LRESULT CALLBACK WindowProcedureOf(HWND window, UINT message, WPARAM w, LPARAM l) {
    if constexpr (Dialog) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(l));
        }
    } else if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr || state->window == nullptr) {
        return Dialog ? DefDlgProcW(window, message, w, l) : DefWindowProcW(window, message, w, l);
    }
    return state->Handle(message, w, l);
}

}  // namespace tarnwick
