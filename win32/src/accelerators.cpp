// Accelerator tables.
#include "win32_layer/objects.h"
#include "win32_layer/resources.h"
#include "win32_layer/window.h"

#include <vector>

namespace win32_layer {

struct AcceleratorTable : Object {
    static constexpr ObjectKind object_kind = ObjectKind::accelerators;
    std::vector<ACCEL> entries;
};

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    const AcceleratorTemplate* t = find_accelerators(name);
    if (t == nullptr) {
        return nullptr;
    }
    auto table = std::make_unique<AcceleratorTable>();
    table->entries.assign(t->entries, t->entries + t->count);
    return register_as<HACCEL>(std::move(table));
}

int WINAPI TranslateAcceleratorA(HWND window, HACCEL handle, LPMSG msg) {
    AcceleratorTable* table = lookup<AcceleratorTable>(handle);
    Window* w = window_of(window);
    if (table == nullptr || w == nullptr || msg == nullptr) {
        return 0;
    }
    bool key_message = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool char_message = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key_message && !char_message) {
        return 0;
    }
    // A disabled window takes no accelerators (a modal dialog is in front).
    if (!top_level_of(*w)->enabled()) {
        return 0;
    }
    BYTE modifiers = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) {
        modifiers |= FSHIFT;
    }
    if (GetKeyState(VK_CONTROL) & 0x8000) {
        modifiers |= FCONTROL;
    }
    if (GetKeyState(VK_MENU) & 0x8000) {
        modifiers |= FALT;
    }
    for (const ACCEL& a : table->entries) {
        bool virtual_key = (a.fVirt & FVIRTKEY) != 0;
        if (virtual_key) {
            if (!key_message || a.key != (msg->wParam & 0xFFFF)) {
                continue;
            }
            if ((a.fVirt & (FSHIFT | FCONTROL | FALT)) != modifiers) {
                continue;
            }
        } else {
            // Character entries match the typed character; FALT asks for Alt.
            if (!char_message || a.key != (msg->wParam & 0xFF)) {
                continue;
            }
            if (((a.fVirt & FALT) != 0) != ((modifiers & FALT) != 0)) {
                continue;
            }
        }
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

} // extern "C"
