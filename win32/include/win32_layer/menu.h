#pragma once
// Menus: the objects behind HMENU, the menu bar drawn by the layer at the top
// of a window's surface, and the drop-downs (top-level pop-up windows of the
// layer's class "#32768", so a small window never clips them).
#include "objects.h"
#include "window.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win32_layer {

struct MenuItem {
    UINT flags = 0; // MF_ bits: MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED
    UINT id = 0;
    std::string text; // code page 1252, "&" marks the mnemonic, "\t" separates the key text
    HMENU popup = nullptr;
};

struct Menu : Object {
    static constexpr ObjectKind object_kind = ObjectKind::menu;
    std::vector<MenuItem> items;
    ~Menu() override;
};

inline constexpr const char* menu_popup_class_name = "#32768";
inline constexpr int menu_bar_height = 19;

// The rows of a menu bar `width` pixels wide: its items from left to right,
// an item that would pass the right end starting the next row (a row holds
// one item at least). One row for a menu without items.
int menu_bar_rows(HMENU menu, int width);
// Draws the menu bar of a top-level window into its surface.
void draw_menu_bar(Window& w);
// Input while a menu is open or for the menu bar; each gives true when the menu
// code took the event.
bool menu_mouse_move(POINT screen);
bool menu_mouse_button(POINT screen, bool down);
bool menu_key(int virtual_key, bool down, unsigned char character);
// Opens the drop-down of the menu bar item whose mnemonic is `character`
// (Alt + letter); true when there is one.
bool open_menu_by_mnemonic(HWND window, unsigned char character);
bool menu_is_open();
void close_menus();
// Menu bar hit test: the index of the bar item at a point, or -1.
int menu_bar_item_at(Window& w, POINT screen);
void reset_menus();

} // namespace win32_layer
