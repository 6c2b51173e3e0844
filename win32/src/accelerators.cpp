// Accelerator tables.
#include "win32_layer/menu.h"
#include "win32_layer/objects.h"
#include "win32_layer/resources.h"
#include "win32_layer/window.h"

#include <vector>

namespace win32_layer {

struct AcceleratorTable : Object {
    static constexpr ObjectKind object_kind = ObjectKind::accelerators;
    std::vector<ACCEL> entries;
};

namespace {

// The drop-downs that lead to the item of a command, each with its position
// in its parent; false when no item of the menu has the command.
bool path_to_command(HMENU menu, UINT command, std::vector<std::pair<HMENU, int>>& path) {
    Menu* m = lookup<Menu>(menu);
    if (m == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.popup != nullptr) {
            path.emplace_back(item.popup, static_cast<int>(i));
            if (path_to_command(item.popup, command, path)) {
                return true;
            }
            path.pop_back();
        } else if (!(item.flags & MF_SEPARATOR) && item.id == command) {
            return true;
        }
    }
    return false;
}

// An accelerator of a menu item: the window is told as if its menu were
// opened (WM_INITMENU, WM_INITMENUPOPUP), and the command is given only when
// the item, after that, is neither grey nor disabled.
bool menu_allows_command(HWND window, UINT command) {
    Window* w = window_of(window);
    if (w == nullptr || w->menu == nullptr || capture_window() != nullptr) {
        return true;
    }
    HMENU menu = w->menu;
    std::vector<std::pair<HMENU, int>> path;
    if (!path_to_command(menu, command, path)) {
        return true;
    }
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    for (const auto& [popup, position] : path) {
        if (window_of(window) == nullptr) {
            return false;
        }
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, FALSE));
    }
    if (window_of(window) == nullptr) {
        return false;
    }
    UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

} // namespace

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
        if (menu_allows_command(window, a.cmd)) {
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        }
        return 1;
    }
    return 0;
}

} // extern "C"
