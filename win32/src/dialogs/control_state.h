#pragma once
// Per-window state of the dialog and control classes, kept in the window's
// slot for built-in classes.
#include "win32_layer/window.h"

#include <memory>

namespace dialogs {

template <class T>
T* state_of(HWND window) {
    win32_layer::Window* w = win32_layer::window_of(window);
    return w == nullptr ? nullptr : static_cast<T*>(w->control_state.get());
}

template <class T>
T* attach_state(HWND window) {
    win32_layer::Window* w = win32_layer::window_of(window);
    if (w == nullptr) {
        return nullptr;
    }
    auto state = std::make_shared<T>();
    T* raw = state.get();
    w->control_state = std::move(state);
    return raw;
}

inline DWORD style_of(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

// Sends a notification (WM_COMMAND with the control's id and a code) to the
// control's parent.
inline void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent != nullptr) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
    }
}

// The window's text as the layer keeps it.
inline std::string text_of(HWND window) {
    win32_layer::Window* w = win32_layer::window_of(window);
    return w == nullptr ? std::string() : w->text;
}

} // namespace dialogs
