// The menu bar and its drop-downs: layout, drawing, and the tracking of mouse
// and keys while a menu is open. Drop-downs are top-level pop-up windows, so
// they extend past a small window; a chosen command is posted as WM_COMMAND.
#include "win32_layer/backend.h"
#include "win32_layer/gdi.h"
#include "win32_layer/menu.h"
#include "win32_layer/text.h"

#include <algorithm>
#include <cctype>

namespace win32_layer {
namespace {

// Sizes in pixels. Measuring, painting and hit testing of the drop-downs share these constants, so
// a change here moves the drawn rows and the rows under the mouse together.
constexpr int item_height = 17;
constexpr int separator_height = 9;
constexpr int popup_border = 3;
constexpr int check_margin = 17;
constexpr int arrow_margin = 17;
constexpr int key_gap = 20;
constexpr int bar_padding = 7;

// One open drop-down: its menu, its pop-up window and the highlighted item, or -1 for none. It
// holds plain handles and an index, so it can be copied and used after the original has left the
// list.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int hot = -1;
};

// The state of one menu session. levels[0] hangs from the bar and each further entry is a sub-menu
// of the one before it. The list can be empty while open is true, as for a bar item without a
// drop-down.
struct Tracking {
    bool open = false;
    HWND owner = nullptr;
    int bar_item = -1;
    std::vector<Level> levels;
    // Set by the press that opens the menu and cleared by the next click or release on the bar. It
    // tells the opening press from a later press on the same item, which closes the menu.
    bool pressed_on_bar = false;
};

Tracking tracking;
HFONT menu_font_handle = nullptr;

HFONT menu_font() {
    // The font is made at first use, and again if the stored handle no longer names one.
    if (lookup<Font>(menu_font_handle) == nullptr) {
        menu_font_handle = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                       VARIABLE_PITCH, "MS Sans Serif");
        if (Font* f = lookup<Font>(menu_font_handle)) {
            f->permanent = true;
        }
    }
    return menu_font_handle;
}

// An item's text holds the caption, a tab and the shortcut: "Open\tCtrl+O" splits into "Open" and
// "Ctrl+O". Without a tab the whole text is the caption and key_part returns an empty string.
std::string caption_part(const std::string& text) {
    return text.substr(0, text.find('\t'));
}
std::string key_part(const std::string& text) {
    std::size_t tab = text.find('\t');
    return tab == std::string::npos ? "" : text.substr(tab + 1);
}

// Width of a caption without its "&" marks.
int caption_width(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps the character after it: "&File" measures as "File" and "A&&B"
        // as "A&B". An "&" at the very end is kept. draw_caption strips the same way, or the
        // measured width would not fit the drawn text.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return text_width(menu_font(), plain);
}

// Returns the lower-case letter after the first single "&", or 0 if there is none. A pair "&&" is
// a literal sign and is stepped over, so "Save && E&xit" gives 'x'.
unsigned char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

// Tells whether an item may be chosen. Highlighting is a looser matter: a grey item can be hot,
// and move_hot passes over separators alone.
bool selectable(const MenuItem& m) {
    return !(m.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// An item of the bar: its left and right ends in the bar, and its row.
struct BarItem {
    int left;
    int right;
    int row;
};

// Gives one entry per item, in the menu's order, so an index fits both lists. An item that would
// pass the width starts a new row, unless it is the first in its row. With width 100, items of 60,
// 50 and 30 land at 0 to 60 in row 0, then 0 to 50 and 50 to 80 in row 1.
std::vector<BarItem> bar_layout(Menu& menu, int width) {
    std::vector<BarItem> out;
    int x = 0;
    int row = 0;
    for (const MenuItem& m : menu.items) {
        int w = caption_width(m.text) + 2 * bar_padding;
        if (x > 0 && x + w > width) {
            ++row;
            x = 0;
        }
        out.push_back({x, x + w, row});
        x += w;
    }
    return out;
}

// The menu bar's rectangle in window coordinates, all its rows.
RECT bar_rect(Window& w) {
    FrameMetrics m = frame_metrics(w);
    int width = w.rect.right - w.rect.left;
    return RECT{m.border, m.border + m.caption, width - m.border, m.border + m.caption + m.menu_bar};
}

// Lays the items out at the bar's real width. Drawing, hit testing and the placing of drop-downs
// go through this overload, so they agree on where rows break.
std::vector<BarItem> bar_layout(Window& w, Menu& menu) {
    RECT br = bar_rect(w);
    return bar_layout(menu, br.right - br.left);
}

int popup_item_height(const MenuItem& m) {
    return (m.flags & MF_SEPARATOR) ? separator_height : item_height;
}

// Captions and shortcuts form two columns, so the widest of each is found separately. A caption of
// 80 and a shortcut of 40 give 17 + 80 + 20 + 40 + 17 = 174, and 180 with both borders. The
// shortcut column disappears when no item has one.
SIZE popup_size(Menu& menu) {
    int caption = 0;
    int key = 0;
    int height = 0;
    for (const MenuItem& m : menu.items) {
        caption = std::max(caption, caption_width(caption_part(m.text)));
        key = std::max(key, text_width(menu_font(), key_part(m.text)));
        height += popup_item_height(m);
    }
    int width = check_margin + caption + (key > 0 ? key_gap + key : 0) + arrow_margin;
    return SIZE{width + 2 * popup_border, height + 2 * popup_border};
}

// Takes y from the top of the drop-down's window. The frame gives -1, while a separator is
// returned like any other item, so callers must test what they got.
int popup_item_at(Menu& menu, int y) {
    int top = popup_border;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        int h = popup_item_height(menu.items[i]);
        if (y >= top && y < top + h) {
            return static_cast<int>(i);
        }
        top += h;
    }
    return -1;
}

// The inverse of popup_item_at. The index must not exceed the number of items.
int popup_item_top(Menu& menu, int index) {
    int top = popup_border;
    for (int i = 0; i < index; ++i) {
        top += popup_item_height(menu.items[static_cast<std::size_t>(i)]);
    }
    return top;
}

void draw_caption(HDC dc, int x, int y, const std::string& text) {
    std::string plain;
    std::vector<int> marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') {
                // The position is counted in the stripped text, which is what gets drawn: for
                // "Save && E&xit" the drawn text is "Save & Exit" and the mark is 8.
                marks.push_back(static_cast<int>(plain.size()));
            }
        }
        plain += text[i];
    }
    draw_text_run(dc, x, y, plain, marks, nullptr);
}

void paint_popup(HWND handle, HDC dc) {
    Window* w = window_of(handle);
    Level* level = nullptr;
    // The window is matched to its level by handle. A drop-down already taken off the list finds
    // none, and nothing is painted.
    for (Level& l : tracking.levels) {
        if (l.window == handle) {
            level = &l;
        }
    }
    Menu* menu = level != nullptr ? lookup<Menu>(level->menu) : nullptr;
    if (w == nullptr || menu == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(handle, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
    // Raised frame.
    auto edge = [&](RECT e, int colour) { FillRect(dc, &e, GetSysColorBrush(colour)); };
    edge(RECT{0, 0, r.right, 1}, COLOR_3DLIGHT);
    edge(RECT{0, 0, 1, r.bottom}, COLOR_3DLIGHT);
    edge(RECT{1, 1, r.right - 1, 2}, COLOR_BTNHIGHLIGHT);
    edge(RECT{1, 1, 2, r.bottom - 1}, COLOR_BTNHIGHLIGHT);
    edge(RECT{0, r.bottom - 1, r.right, r.bottom}, COLOR_3DDKSHADOW);
    edge(RECT{r.right - 1, 0, r.right, r.bottom}, COLOR_3DDKSHADOW);
    edge(RECT{1, r.bottom - 2, r.right - 1, r.bottom - 1}, COLOR_BTNSHADOW);
    edge(RECT{r.right - 2, 1, r.right - 1, r.bottom - 1}, COLOR_BTNSHADOW);
    SelectObject(dc, menu_font());
    SetBkMode(dc, TRANSPARENT);
    int key_x = check_margin;
    // Finds the same shortcut column that popup_size reserved room for. The border is left out
    // here and added when the text is drawn.
    for (const MenuItem& m : menu->items) {
        key_x = std::max(key_x, check_margin + caption_width(caption_part(m.text)) + key_gap);
    }
    int top = popup_border;
    TextMetrics tm = font_metrics(menu_font());
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& m = menu->items[i];
        int h = popup_item_height(m);
        if (m.flags & MF_SEPARATOR) {
            // A dark line with a light one under it looks like a groove. They sit at rows 3 and 4
            // of the separator's 9.
            edge(RECT{popup_border + 1, top + 3, r.right - popup_border - 1, top + 4}, COLOR_BTNSHADOW);
            edge(RECT{popup_border + 1, top + 4, r.right - popup_border - 1, top + 5}, COLOR_BTNHIGHLIGHT);
            top += h;
            continue;
        }
        // A grey item that is hot gets the highlight bar but keeps its grey text.
        bool hot = static_cast<int>(i) == level->hot;
        RECT item{popup_border, top, r.right - popup_border, top + h};
        if (hot) {
            FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        COLORREF colour = !selectable(m) ? GetSysColor(COLOR_GRAYTEXT)
                                         : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        SetTextColor(dc, colour);
        int text_y = top + (h - tm.height) / 2;
        draw_caption(dc, popup_border + check_margin, text_y, caption_part(m.text));
        std::string key = key_part(m.text);
        if (!key.empty()) {
            draw_text_run(dc, popup_border + key_x, text_y, key, {}, nullptr);
        }
        // The tick and the arrow take the colour of the text, so they follow the highlight and the
        // grey state. The brush is made for each item and deleted before the next.
        HBRUSH mark = CreateSolidBrush(colour);
        if (m.flags & MF_CHECKED) {
            // A tick: two strokes, three pixels thick.
            int cx = popup_border + 4;
            int cy = top + h / 2;
            // Three columns step down from cy - 1, then four step up again starting at cy + 1. The
            // last falling column and the first rising one cover the same rows, which makes the
            // turn of the tick.
            for (int k = 0; k < 3; ++k) {
                for (int s = 0; s < 3; ++s) {
                    RECT p{cx + k, cy - 1 + k + s, cx + k + 1, cy + k + s};
                    FillRect(dc, &p, mark);
                }
                for (int j = 0; j < 4; ++j) {
                    for (int s = 0; s < 3; ++s) {
                        RECT p{cx + 3 + j, cy + 1 - j + s, cx + 4 + j, cy + 2 - j + s};
                        FillRect(dc, &p, mark);
                    }
                }
            }
        }
        if (m.popup != nullptr) {
            // A small arrow pointing right.
            int ax = r.right - popup_border - 10;
            int ay = top + h / 2;
            // Columns of 7, 5, 3 and 1 pixels, centred on ay, narrow to the point.
            for (int k = 0; k < 4; ++k) {
                RECT p{ax + k, ay - 3 + k, ax + k + 1, ay + 4 - k};
                FillRect(dc, &p, mark);
            }
        }
        DeleteObject(mark);
        top += h;
    }
}

LRESULT CALLBACK popup_procedure(HWND handle, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle, &ps);
        paint_popup(handle, dc);
        EndPaint(handle, &ps);
        return 0;
    }
    // Reported as done, since painting fills the whole client area itself; a separate erase would
    // only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return 3; // no activation
    default:
        return DefWindowProcA(handle, message, w, l);
    }
}

// UpdateWindow paints at once instead of waiting for the message loop, so the highlight keeps up
// with the mouse.
void repaint_level(const Level& level) {
    if (window_of(level.window) != nullptr) {
        InvalidateRect(level.window, nullptr, FALSE);
        UpdateWindow(level.window);
    }
}

// WM_MENUSELECT for an item of a menu (a drop-down's item opening a sub-menu
// is named by its position, any other by its command).
void send_menu_select(HMENU menu, int index, bool by_mouse) {
    Menu* m = lookup<Menu>(menu);
    // An index of -1, meaning no item is hot, ends here, so moving onto the frame of a drop-down
    // sends no message.
    if (m == nullptr || index < 0 || static_cast<std::size_t>(index) >= m->items.size() ||
        window_of(tracking.owner) == nullptr) {
        return;
    }
    const MenuItem& item = m->items[static_cast<std::size_t>(index)];
    // Of the item's own flags just the state bits pass through; the rest of the high word is added
    // here.
    UINT flags = (item.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) | MF_HILITE;
    if (item.popup != nullptr) {
        flags |= MF_POPUP;
    }
    if (by_mouse) {
        flags |= MF_MOUSESELECT;
    }
    UINT named = item.popup != nullptr ? static_cast<UINT>(index) : item.id;
    SendMessageA(tracking.owner, WM_MENUSELECT, MAKEWPARAM(named, flags), reinterpret_cast<LPARAM>(menu));
}

// Closes the deepest drop-downs until the given number is left; 0 closes them all. The handles are
// copied and the level removed before the window goes, because destroying it and telling the owner
// can both run code that looks at the list. Callers must look their pointers up again afterwards.
void close_from(std::size_t depth) {
    while (tracking.levels.size() > depth) {
        HWND w = tracking.levels.back().window;
        HMENU menu = tracking.levels.back().menu;
        tracking.levels.pop_back();
        if (window_of(w) != nullptr) {
            DestroyWindow(w);
        }
        if (window_of(tracking.owner) != nullptr) {
            SendMessageA(tracking.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        }
    }
}

// Opens a drop-down; `position` is the item's position in its parent menu.
void open_level(HMENU menu, int position, int x, int y, bool select_first) {
    Menu* m = lookup<Menu>(menu);
    if (m == nullptr || m->items.empty()) {
        return;
    }
    if (window_of(tracking.owner) != nullptr) {
        // The owner may change the items, or end the menu, while it handles this message. That is
        // why the open flag and the menu are checked again below and the size is measured only
        // afterwards.
        SendMessageA(tracking.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(position, FALSE));
    }
    if (!tracking.open) {
        return;
    }
    m = lookup<Menu>(menu);
    if (m == nullptr) {
        return;
    }
    SIZE s = popup_size(*m);
    // Keep the drop-down on the screen.
    SIZE screen = backend().screen_size();
    // On a screen 640 wide, a drop-down of 180 wanted at 600 moves to 460. One larger than the
    // screen starts at 0, because the upper limit is applied first.
    x = std::max(0, std::min<int>(x, screen.cx - s.cx));
    y = std::max(0, std::min<int>(y, screen.cy - s.cy));
    Level level;
    level.menu = menu;
    // The keyboard path highlights the first item that is no separator, even a grey one.
    if (select_first) {
        for (std::size_t i = 0; i < m->items.size(); ++i) {
            if (!(m->items[i].flags & MF_SEPARATOR)) {
                level.hot = static_cast<int>(i);
                break;
            }
        }
    }
    tracking.levels.push_back(level);
    HWND popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, menu_popup_class_name, "", WS_POPUP, x, y,
                                 s.cx, s.cy, tracking.owner, nullptr, nullptr, nullptr);
    if (popup == nullptr) {
        tracking.levels.pop_back();
        return;
    }
    // The handle must be in the level before the window is shown: paint_popup finds its menu by
    // this handle and would draw nothing without it.
    tracking.levels.back().window = popup;
    ShowWindow(popup, SW_SHOWNA);
    UpdateWindow(popup);
    if (level.hot >= 0) {
        send_menu_select(menu, level.hot, false);
    }
}

// The way in for mouse, arrow keys and mnemonics, both to start a session and to move along the
// bar. WM_ENTERMENULOOP and WM_INITMENU go out once, at the start; WM_MENUSELECT follows for each
// item opened. Any of these can destroy the owner or change its menu, hence the repeated lookups.
void open_bar_item(HWND owner, int index, bool select_first, bool by_mouse) {
    Window* w = window_of(owner);
    Menu* bar = w != nullptr ? lookup<Menu>(w->menu) : nullptr;
    if (bar == nullptr || index < 0 || static_cast<std::size_t>(index) >= bar->items.size()) {
        return;
    }
    // Takes down the drop-down of the previous bar item. The session itself stays open, so the
    // owner sees no end and new start of the menu loop.
    close_from(0);
    if (!tracking.open) {
        tracking.open = true;
        tracking.owner = owner;
        SendMessageA(owner, WM_ENTERMENULOOP, FALSE, 0);
        // If the owner has gone, or its handler closed the menu, the session is dropped on the
        // spot and no further messages are sent.
        if ((w = window_of(owner)) == nullptr || !tracking.open) {
            tracking = Tracking{};
            return;
        }
        SendMessageA(owner, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
        w = window_of(owner);
        if (w == nullptr) {
            tracking = Tracking{};
            return;
        }
        bar = lookup<Menu>(w->menu);
        if (bar == nullptr) {
            tracking = Tracking{};
            return;
        }
    }
    tracking.bar_item = index;
    // Drawn after bar_item is set, since draw_menu_bar takes the highlighted item from there.
    draw_menu_bar(*w);
    send_menu_select(w->menu, index, by_mouse);
    // The handler of WM_MENUSELECT may have removed items, so the index is checked against the
    // menu as it is now.
    if ((w = window_of(owner)) == nullptr || !tracking.open || (bar = lookup<Menu>(w->menu)) == nullptr ||
        static_cast<std::size_t>(index) >= bar->items.size()) {
        return;
    }
    {
        std::vector<BarItem> layout = bar_layout(*w, *bar);
        POINT o = client_origin_on_screen(*w);
        RECT br = bar_rect(*w);
        RECT client = client_rect_in_window(*w);
        const BarItem& place = layout[static_cast<std::size_t>(index)];
        // The client area's place on the screen less its place in the window gives the window's
        // corner. With 103 on the screen and 3 in the window that is 100; a bar starting at 3 and
        // an item at 50 make 153.
        int x = o.x - client.left + br.left + place.left;
        // Under the item's own row of the bar.
        int y = o.y - client.top + br.top + (place.row + 1) * menu_bar_height;
        const MenuItem& item = bar->items[static_cast<std::size_t>(index)];
        // A bar item without a drop-down just stays highlighted, and the session goes on with no
        // levels.
        if (item.popup != nullptr) {
            open_level(item.popup, index, x, y, select_first);
        }
    }
}

void end_tracking() {
    HWND owner = tracking.owner;
    // Must come before the reset, because close_from needs the stored owner to send
    // WM_UNINITMENUPOPUP. The later messages go out after the reset, so their handlers already
    // find the menu closed.
    close_from(0);
    tracking = Tracking{};
    if (window_of(owner) != nullptr) {
        // A high word of 0xFFFF with a null menu is how Windows tells a program that the menu has
        // closed. The owner is looked up anew for each step, since a handler may destroy it.
        SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    }
    if (window_of(owner) != nullptr) {
        SendMessageA(owner, WM_EXITMENULOOP, FALSE, 0);
    }
    if (Window* w = window_of(owner)) {
        // With the session reset, this redraw removes the highlight from the bar.
        draw_menu_bar(*w);
        backend().take_focus(*w);
    }
}

// The owner is read before end_tracking clears it. The command is posted, so it is handled after
// the messages that end the menu loop have been.
void choose(UINT id) {
    HWND owner = tracking.owner;
    end_tracking();
    if (window_of(owner) != nullptr) {
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
}

// The level and item under a screen point; false when outside every drop-down.
bool popup_at(POINT screen, std::size_t& depth, int& item) {
    // Searches from the deepest level up, because a sub-menu overlaps its parent and lies above
    // it. The decrement sits in the condition so that the unsigned counter can stop at 0. A point
    // on a frame still counts as inside, with item -1.
    for (std::size_t d = tracking.levels.size(); d-- > 0;) {
        Window* w = window_of(tracking.levels[d].window);
        Menu* m = lookup<Menu>(tracking.levels[d].menu);
        if (w == nullptr || m == nullptr) {
            continue;
        }
        if (screen.x >= w->rect.left && screen.x < w->rect.right && screen.y >= w->rect.top &&
            screen.y < w->rect.bottom) {
            depth = d;
            item = popup_item_at(*m, screen.y - w->rect.top);
            return true;
        }
    }
    return false;
}

void set_hot(std::size_t depth, int item, bool by_mouse) {
    if (depth >= tracking.levels.size()) {
        return;
    }
    Level& level = tracking.levels[depth];
    // Nothing happens when the item is already hot, so small mouse moves do not flood the owner
    // with WM_MENUSELECT.
    if (level.hot != item) {
        level.hot = item;
        // A copy, because the repaint or the owner's handler may close levels, after which the
        // reference would point at nothing.
        Level shown = level;
        repaint_level(shown);
        send_menu_select(shown.menu, item, by_mouse);
    }
}

// Opens the sub-menu of the hot item of a level, if it has one.
void open_submenu(std::size_t depth, bool select_first) {
    // A message handler may have closed the menu meanwhile.
    if (depth >= tracking.levels.size()) {
        return;
    }
    Level level = tracking.levels[depth];
    Menu* m = lookup<Menu>(level.menu);
    Window* w = window_of(level.window);
    if (m == nullptr || w == nullptr || level.hot < 0) {
        return;
    }
    const MenuItem& item = m->items[static_cast<std::size_t>(level.hot)];
    if (item.popup == nullptr || !selectable(item)) {
        return;
    }
    // The sub-menu is already showing. Leaving it alone keeps mouse moves over its parent item
    // from closing and opening it again.
    if (tracking.levels.size() > depth + 1 && tracking.levels[depth + 1].menu == item.popup) {
        return;
    }
    close_from(depth + 1);
    // Closing deeper levels sends messages, so the level count, the menu and the window are tested
    // again before they are used.
    if (tracking.levels.size() != depth + 1 || (m = lookup<Menu>(level.menu)) == nullptr ||
        (w = window_of(level.window)) == nullptr) {
        return;
    }
    // Overlaps the parent by 3 pixels and lines the rows up. For the second of two 17-pixel items
    // the row starts at 20; less the border of 3 the window starts at 17, and its own first row is
    // at 20 again.
    open_level(item.popup, level.hot, w->rect.right - 3,
               w->rect.top + popup_item_top(*m, level.hot) - popup_border, select_first);
}

// Acts on the hot item: opens its sub-menu, or ends the session and posts its command. by_key also
// makes the sub-menu start with an item highlighted. A mouse click on a grey item leaves the menu
// open.
void activate_item(std::size_t depth, bool by_key) {
    if (depth >= tracking.levels.size()) {
        return;
    }
    Level& level = tracking.levels[depth];
    Menu* m = lookup<Menu>(level.menu);
    if (m == nullptr || level.hot < 0) {
        return;
    }
    const MenuItem& item = m->items[static_cast<std::size_t>(level.hot)];
    if (!selectable(item)) {
        // Return on a grey item closes the menu without a command.
        if (by_key && !(item.flags & MF_SEPARATOR)) {
            end_tracking();
        }
        return;
    }
    if (item.popup != nullptr) {
        open_submenu(depth, by_key);
    } else {
        choose(item.id);
    }
}

void move_hot(int direction) {
    if (tracking.levels.empty()) {
        return;
    }
    std::size_t depth = tracking.levels.size() - 1;
    Level& level = tracking.levels[depth];
    Menu* m = lookup<Menu>(level.menu);
    if (m == nullptr || m->items.empty()) {
        return;
    }
    int n = static_cast<int>(m->items.size());
    int i = level.hot;
    for (int step = 0; step < n; ++step) {
        // Wraps at both ends. With five items and none hot, down starts at 0 and up at 4; down
        // from 4 returns to 0. At most n steps are taken, so a menu made of separators alone ends
        // the search without a choice.
        i = ((i < 0 ? (direction > 0 ? -1 : 0) : i) + direction + n) % n;
        if (!(m->items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR)) {
            set_hot(depth, i, false);
            return;
        }
    }
}

} // namespace

int menu_bar_rows(HMENU handle, int width) {
    Menu* menu = lookup<Menu>(handle);
    if (menu == nullptr || menu->items.empty()) {
        return 1;
    }
    // Rows only grow along the layout, so the last item has the highest one. A missing or empty
    // menu still counts as one row.
    return bar_layout(*menu, width).back().row + 1;
}

void draw_menu_bar(Window& w) {
    if (!is_top_level(w) || !w.surface || w.menu == nullptr) {
        return;
    }
    Menu* menu = lookup<Menu>(w.menu);
    if (menu == nullptr) {
        return;
    }
    RECT br = bar_rect(w);
    POINT origin = window_origin_in_surface(w);
    // The window's place in the surface is added, since the pixels copied below are addressed in
    // the surface.
    RECT area = offset(br, origin.x, origin.y);
    // Draw on a memory context, then copy into the surface: the bar is drawn
    // even while the window is hidden.
    HDC dc = CreateCompatibleDC(nullptr);
    // At least one pixel each way, so that a bar with no area still gets a bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, std::max<int>(1, area.right - area.left),
                                            std::max<int>(1, area.bottom - area.top));
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, area.right - area.left, area.bottom - area.top};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    SelectObject(dc, menu_font());
    SetBkMode(dc, TRANSPARENT);
    TextMetrics tm = font_metrics(menu_font());
    std::vector<BarItem> layout = bar_layout(w, *menu);
    bool owner_tracking = tracking.open && tracking.owner == w.handle;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        bool hot = owner_tracking && static_cast<int>(i) == tracking.bar_item;
        const int top = layout[i].row * menu_bar_height;
        RECT r{layout[i].left, top, layout[i].right, top + menu_bar_height};
        if (hot) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        SetTextColor(dc, !selectable(item) ? GetSysColor(COLOR_GRAYTEXT)
                                           : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        draw_caption(dc, r.left + bar_padding, top + (menu_bar_height - tm.height) / 2, item.text);
    }
    Bitmap* b = lookup<Bitmap>(bitmap);
    PixelBuffer& pixels = w.surface->pixels;
    // Limited to the surface, since the window's rectangle and the surface can differ in size. The
    // source position is taken from the unclipped corner, so a cut-off bar keeps its place.
    for (int y = std::max<LONG>(0, area.top); y < std::min<LONG>(area.bottom, pixels.height); ++y) {
        for (int x = std::max<LONG>(0, area.left); x < std::min<LONG>(area.right, pixels.width); ++x) {
            pixels.at(x, y) = b->buffer->at(x - area.left, y - area.top);
        }
    }
    w.surface->dirty = unite(w.surface->dirty, intersect(area, make_rect(0, 0, pixels.width, pixels.height)));
    // The old bitmap goes back in first; GDI does not delete one that is still selected into a
    // context.
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

int menu_bar_item_at(Window& w, POINT screen) {
    Menu* menu = lookup<Menu>(w.menu);
    if (menu == nullptr || !is_top_level(w) || !w.visible()) {
        return -1;
    }
    RECT br = bar_rect(w);
    int x = screen.x - w.rect.left;
    int y = screen.y - w.rect.top;
    if (y < br.top || y >= br.bottom || x < br.left || x >= br.right) {
        return -1;
    }
    std::vector<BarItem> layout = bar_layout(w, *menu);
    // The row has to be settled first, because items in different rows cover the same x range.
    // Grey items are found as well; it is up to callers to test them.
    const int row = (y - br.top) / menu_bar_height;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].row == row && x - br.left >= layout[i].left && x - br.left < layout[i].right) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool menu_is_open() {
    return tracking.open;
}

// Does nothing without an open menu, so it can be called at any time.
void close_menus() {
    if (tracking.open) {
        end_tracking();
    }
}

// Returns true whenever a menu is open, even for a point outside it, which keeps the windows
// behind from seeing the move.
bool menu_mouse_move(POINT screen) {
    if (!tracking.open) {
        return false;
    }
    std::size_t depth;
    int item;
    if (popup_at(screen, depth, item)) {
        // Over the hot item the sub-menu it opened is kept; over another item or the frame
        // everything deeper closes. With two levels open and the mouse on the first, close_from
        // gets 2 in the one case and 1 in the other.
        close_from(depth + 1 + ((item >= 0 && tracking.levels[depth].hot == item) ? 1 : 0));
        if (item >= 0) {
            set_hot(depth, item, true);
            open_submenu(depth, false);
        }
        return true;
    }
    Window* owner = window_of(tracking.owner);
    if (owner != nullptr) {
        int bar = menu_bar_item_at(*owner, screen);
        // Once a menu is open, sliding along the bar switches drop-downs without a click.
        if (bar >= 0 && bar != tracking.bar_item) {
            open_bar_item(tracking.owner, bar, false, true);
        }
    }
    return true;
}

bool menu_mouse_button(POINT screen, bool down) {
    if (!tracking.open) {
        // A release does not start a session, so it goes on to the window it belongs to.
        if (!down) {
            return false;
        }
        HWND target = window_at(screen);
        Window* w = window_of(target);
        if (w == nullptr || !is_top_level(*w) || !w->enabled()) {
            return false;
        }
        int bar = menu_bar_item_at(*w, screen);
        if (bar < 0) {
            return false;
        }
        if (active_window() != target) {
            SetActiveWindow(target);
        }
        open_bar_item(target, bar, false, true);
        // Set after open_bar_item, which may replace the whole tracking state if the session fails
        // to start.
        tracking.pressed_on_bar = true;
        return true;
    }
    std::size_t depth;
    int item;
    if (popup_at(screen, depth, item)) {
        if (item >= 0) {
            set_hot(depth, item, true);
            // Items are chosen on release, so both a click and a press on the bar dragged down to
            // an item work. A press only highlights the item and shows its sub-menu.
            if (!down) {
                activate_item(depth, false);
            } else {
                open_submenu(depth, false);
            }
        }
        return true;
    }
    Window* owner = window_of(tracking.owner);
    int bar = owner != nullptr ? menu_bar_item_at(*owner, screen) : -1;
    if (bar >= 0) {
        if (down) {
            // The press that opened the menu sets pressed_on_bar and its release clears it. A
            // second press on the same item then finds it false and closes the menu; a press on
            // another item switches to that one.
            if (bar == tracking.bar_item && !tracking.pressed_on_bar) {
                end_tracking();
            } else {
                open_bar_item(tracking.owner, bar, false, true);
            }
        }
        tracking.pressed_on_bar = false;
        return true;
    }
    // A click anywhere else closes the menu and goes no further.
    if (down) {
        end_tracking();
    }
    return true;
}

// Alt does not close an open menu: the SDL backend sees Alt pressed again
// whenever the keyboard focus moves between the program's windows while Alt is
// held (as when a drop-down opens on Alt + mnemonic without a window manager).
bool menu_key(int virtual_key, bool down, unsigned char character) {
    if (!tracking.open) {
        return false;
    }
    // Releases are swallowed too, so that the focused window does not see the end of a press it
    // never got.
    if (!down) {
        return true;
    }
    // Keys act on the deepest drop-down. The 0 for an empty list is no valid index, so each use
    // below tests for levels first.
    std::size_t depth = tracking.levels.empty() ? 0 : tracking.levels.size() - 1;
    switch (virtual_key) {
    case VK_ESCAPE:
        // Backs out of one sub-menu at a time; from the first drop-down, or the bare bar, it ends
        // the session.
        if (tracking.levels.size() > 1) {
            close_from(tracking.levels.size() - 1);
        } else {
            end_tracking();
        }
        return true;
    case VK_UP:
        move_hot(-1);
        return true;
    case VK_DOWN:
        move_hot(1);
        return true;
    case VK_RETURN:
        if (!tracking.levels.empty()) {
            activate_item(depth, true);
        }
        return true;
    case VK_SPACE:
        // Space chooses nothing in a menu; the menu keeps it.
        return true;
    case VK_RIGHT: {
        Menu* m = tracking.levels.empty() ? nullptr : lookup<Menu>(tracking.levels[depth].menu);
        int hot = tracking.levels.empty() ? -1 : tracking.levels[depth].hot;
        // On an item with a sub-menu the key goes into it; otherwise it moves to the next bar
        // item, from the last back to the first.
        if (m != nullptr && hot >= 0 && m->items[static_cast<std::size_t>(hot)].popup != nullptr) {
            open_submenu(depth, true);
        } else if (Window* owner = window_of(tracking.owner)) {
            Menu* bar = lookup<Menu>(owner->menu);
            if (bar != nullptr && !bar->items.empty()) {
                open_bar_item(tracking.owner, (tracking.bar_item + 1) % static_cast<int>(bar->items.size()),
                              true, false);
            }
        }
        return true;
    }
    case VK_LEFT:
        if (tracking.levels.size() > 1) {
            close_from(tracking.levels.size() - 1);
        } else if (Window* owner = window_of(tracking.owner)) {
            Menu* bar = lookup<Menu>(owner->menu);
            if (bar != nullptr && !bar->items.empty()) {
                int n = static_cast<int>(bar->items.size());
                // Adding n keeps the value from going negative: with three items, left from 0
                // gives (0 - 1 + 3) % 3 = 2.
                open_bar_item(tracking.owner, (tracking.bar_item - 1 + n) % n, true, false);
            }
        }
        return true;
    case VK_F10:
        end_tracking();
        return true;
    default:
        break;
    }
    // A zero character must not get this far, because mnemonic_of returns 0 for items without a
    // letter and the two would match.
    if (character != 0 && !tracking.levels.empty()) {
        Menu* m = lookup<Menu>(tracking.levels[depth].menu);
        unsigned char wanted = static_cast<unsigned char>(std::tolower(character));
        if (m != nullptr) {
            for (std::size_t i = 0; i < m->items.size(); ++i) {
                // The first item with the letter that can be chosen wins; grey ones are passed
                // over. Cutting the shortcut part off keeps an "&" there from counting as a mark.
                if (mnemonic_of(caption_part(m->items[i].text)) == wanted && selectable(m->items[i])) {
                    set_hot(depth, static_cast<int>(i), false);
                    activate_item(depth, true);
                    return true;
                }
            }
        }
    }
    // An unmatched key is kept by the menu as well and does not reach the focused window.
    return true;
}

// Opens the bar item whose letter matches, with the first entry of its drop-down highlighted.
// Returns false without a sound when there is no bar or the window is disabled, and beeps when no
// item fits.
bool open_menu_by_mnemonic(HWND window, unsigned char character) {
    Window* w = window_of(window);
    Menu* bar = w != nullptr ? lookup<Menu>(w->menu) : nullptr;
    if (bar == nullptr || !w->enabled()) {
        return false;
    }
    unsigned char wanted = static_cast<unsigned char>(std::tolower(character));
    for (std::size_t i = 0; i < bar->items.size(); ++i) {
        if (mnemonic_of(bar->items[i].text) == wanted && selectable(bar->items[i])) {
            open_bar_item(window, static_cast<int>(i), true, false);
            return true;
        }
    }
    MessageBeep(0);
    return false;
}

// Must run before the first menu opens: open_level creates its windows from this class, and when
// creation fails it takes the level off again and shows nothing.
void register_layer_classes() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = popup_procedure;
    wc.lpszClassName = menu_popup_class_name;
    // Window classes take a system colour as its number plus one, so that colour 0 differs from
    // having no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    register_builtin_class(wc);
}

// Drops the session without destroying windows or telling the owner, unlike end_tracking. The font
// handle is forgotten too, and menu_font makes a new one when next needed.
void reset_menus() {
    tracking = Tracking{};
    menu_font_handle = nullptr;
}

} // namespace win32_layer
