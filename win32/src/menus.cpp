// Menu objects and the menu calls.
#include "win32_layer/menu.h"
#include "win32_layer/resources.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace win32_layer {

// A menu owns its sub-menus: destroying it releases each popup it holds, so a popup handle must
// not be released separately while an item still refers to it.
Menu::~Menu() {
    for (MenuItem& item : items) {
        if (item.popup != nullptr) {
            release_object(item.popup);
        }
    }
}

namespace {

// Builds a menu from the template's items at `index`, one level.
HMENU build_menu(const MenuTemplate& t, std::size_t& index) {
    auto menu = std::make_unique<Menu>();
    // The template is one flat list, and `index` is shared with the nested calls. For File
    // (popup), Open, Exit (MF_END), Help (MF_END), the nested call takes Open and Exit, and this
    // loop resumes at Help, giving two items at the top.
    while (index < t.count) {
        const MenuTemplateItem& item = t.items[index++];
        MenuItem m;
        // MF_END only closes a template level. It has the same value as MF_HILITE, so it must not
        // stay in the item's state.
        m.flags = item.flags & ~static_cast<unsigned>(MF_END);
        m.id = item.id;
        m.text = item.text != nullptr ? item.text : "";
        // A template writes a separator as an item with no id and no text.
        if (!(item.flags & MF_POPUP) && item.id == 0 && m.text.empty()) {
            m.flags |= MF_SEPARATOR;
        }
        if (item.flags & MF_POPUP) {
            m.popup = build_menu(t, index);
            m.id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(m.popup));
        }
        menu->items.push_back(std::move(m));
        // Tested after the popup's children are read, so a popup that is last on its own level
        // closes this level too.
        if (item.flags & MF_END) {
            break;
        }
    }
    return register_as<HMENU>(std::move(menu));
}

// Finds an item by command id (searching sub-menus) or by position.
MenuItem* find_item(HMENU handle, UINT item, UINT flags) {
    Menu* menu = lookup<Menu>(handle);
    if (menu == nullptr) {
        return nullptr;
    }
    if (flags & MF_BYPOSITION) {
        // The pointer refers into the vector, so it holds only until items are added or removed.
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    }
    // This level is searched in full before any sub-menu, so a command here wins over a deeper one
    // with the same id. Separators are skipped, otherwise id 0 would find them.
    for (MenuItem& m : menu->items) {
        if (m.popup == nullptr && !(m.flags & MF_SEPARATOR) && m.id == item) {
            return &m;
        }
    }
    for (MenuItem& m : menu->items) {
        if (m.popup != nullptr) {
            if (MenuItem* found = find_item(m.popup, item, flags)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace
} // namespace win32_layer

using namespace win32_layer;

extern "C" {

HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR name) {
    const MenuTemplate* t = find_menu(name);
    if (t == nullptr || t->count == 0) {
        return nullptr;
    }
    std::size_t index = 0;
    return build_menu(*t, index);
}

HMENU WINAPI GetMenu(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr || !is_top_level(*w)) {
        return nullptr;
    }
    // The window stores only a handle, so a menu destroyed since then is reported as none.
    return lookup<Menu>(w->menu) != nullptr ? w->menu : nullptr;
}

BOOL WINAPI SetMenu(HWND handle, HMENU menu) {
    Window* w = window_of(handle);
    // A null menu is accepted and removes the bar; a handle that names no menu changes nothing.
    // The previous menu is not released here.
    if (w == nullptr || !is_top_level(*w) || (menu != nullptr && lookup<Menu>(menu) == nullptr)) {
        return FALSE;
    }
    // The client area shrinks or grows; the window keeps its size.
    w->menu = menu;
    SIZE s = surface_size(*w);
    if (w->surface && (s.cx != w->surface->pixels.width || s.cy != w->surface->pixels.height)) {
        w->surface->pixels.resize(s.cx, s.cy, 0);
    }
    draw_menu_bar(*w);
    InvalidateRect(handle, nullptr, TRUE);
    SIZE c = client_size(*w);
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, c.cy));
    return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU handle, int position) {
    Menu* menu = lookup<Menu>(handle);
    if (menu == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) {
        return nullptr;
    }
    return menu->items[static_cast<std::size_t>(position)].popup;
}

int WINAPI GetMenuItemCount(HMENU handle) {
    Menu* menu = lookup<Menu>(handle);
    return menu == nullptr ? -1 : static_cast<int>(menu->items.size());
}

UINT WINAPI GetMenuItemID(HMENU handle, int position) {
    Menu* menu = lookup<Menu>(handle);
    if (menu == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) {
        return static_cast<UINT>(-1);
    }
    const MenuItem& m = menu->items[static_cast<std::size_t>(position)];
    // A popup's stored id is taken from its handle, so it is not given out as a command.
    return m.popup != nullptr ? static_cast<UINT>(-1) : m.id;
}

UINT WINAPI GetMenuState(HMENU handle, UINT item, UINT flags) {
    MenuItem* m = find_item(handle, item, flags);
    if (m == nullptr) {
        return static_cast<UINT>(-1);
    }
    UINT state = m->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_MENUBREAK);
    // A separator can never be chosen: Windows reports it grey and disabled.
    if (state & MF_SEPARATOR) {
        state |= MF_GRAYED | MF_DISABLED;
    }
    if (m->popup != nullptr) {
        // The item count goes above the low eight bits: a popup with 3 items gives 0x0310. The
        // separator test has to come first, because a count of 8 sets the same bit as
        // MF_SEPARATOR.
        state |= MF_POPUP | (static_cast<UINT>(GetMenuItemCount(m->popup)) << 8);
    }
    return state;
}

int WINAPI GetMenuStringA(HMENU handle, UINT item, LPSTR buffer, int size, UINT flags) {
    MenuItem* m = find_item(handle, item, flags);
    if (m == nullptr) {
        return 0;
    }
    if (buffer == nullptr || size <= 0) {
        return static_cast<int>(m->text.size());
    }
    // One byte is kept for the terminator: size 5 with "Open file" copies "Open" and returns 4.
    std::size_t n = std::min<std::size_t>(m->text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, m->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

DWORD WINAPI CheckMenuItem(HMENU handle, UINT item, UINT flags) {
    MenuItem* m = find_item(handle, item, flags);
    if (m == nullptr) {
        return static_cast<DWORD>(-1);
    }
    DWORD previous = m->flags & MF_CHECKED;
    // MF_UNCHECKED is zero, so leaving out MF_CHECKED clears the mark.
    if (flags & MF_CHECKED) {
        m->flags |= MF_CHECKED;
    } else {
        m->flags &= ~static_cast<UINT>(MF_CHECKED);
    }
    return previous;
}

BOOL WINAPI EnableMenuItem(HMENU handle, UINT item, UINT flags) {
    MenuItem* m = find_item(handle, item, flags);
    if (m == nullptr) {
        // Zero already means the item was enabled, so a missing item needs -1.
        return -1;
    }
    BOOL previous = static_cast<BOOL>(m->flags & (MF_GRAYED | MF_DISABLED));
    m->flags = (m->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL WINAPI DrawMenuBar(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    draw_menu_bar(*w);
    return TRUE;
}

BOOL WINAPI DestroyMenu(HMENU handle) {
    // The typed lookup refuses handles of other object kinds before anything is released.
    if (lookup<Menu>(handle) == nullptr) {
        return FALSE;
    }
    return release_object(handle);
}

} // extern "C"
