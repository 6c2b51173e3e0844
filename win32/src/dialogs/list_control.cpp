// The "ListBox" class, single selection and not sorted: entries added by the
// program, selection with the mouse and the keyboard, a vertical scroll bar,
// the mouse wheel, and the notifications of the notify style.
#include "control_classes.h"
#include "control_frame.h"
#include "control_paint.h"
#include "control_state.h"
#include "list_model.h"
#include "win32_layer/gdi.h"

#include <cstring>
#include <memory>

namespace dialogs {

namespace {

// Kept per window, attached in WM_NCCREATE. The model is replaced as a whole when the font
// changes, so don't hold a reference to it, or to one of its entries, across
// set_row_height_from_font.
struct ListState {
    std::unique_ptr<ListModel> model;
    // Has to be remembered apart from the window style, because update_scroll_bar clears
    // WS_VSCROLL while the bar is hidden and could not tell later that one was wanted.
    bool wants_scroll_bar = false; // created with WS_VSCROLL: shown when the entries need it
    bool focused = false;
    bool selecting = false; // the mouse button is down over the entries
    ScrollPart pressed = ScrollPart::none;
    int drag_offset = 0; // pointer to thumb top while dragging
};

// The scroll bar in window coordinates (it lies outside the client area).
RECT scroll_bar_rect(HWND list) {
    RECT window;
    GetWindowRect(list, &window);
    const int border = border_width(list);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // In a window 100 by 80 with a border of 2 and a bar 16 wide, this gives left 82, top 2, right
    // 98 and bottom 78. The max keeps the left side from passing the border in a very narrow list.
    return RECT{std::max(border, width - border - GetSystemMetrics(SM_CXVSCROLL)), border, width - border,
                height - border};
}

// Each arrow gets at most half the bar, so the two never overlap: a bar 20 pixels high has arrows
// of at most 10.
int arrow_height(const RECT& bar) {
    return std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (bar.bottom - bar.top) / 2);
}

bool notifies(HWND list) {
    return (style_of(list) & LBS_NOTIFY) != 0;
}

// ListNotice::none falls through and sends nothing, so callers can pass on whatever the model
// returned without testing it.
void tell(HWND list, ListNotice notice) {
    if (!notifies(list)) {
        return;
    }
    if (notice == ListNotice::selection_changed) {
        notify_parent(list, LBN_SELCHANGE);
    } else if (notice == ListNotice::double_click) {
        notify_parent(list, LBN_DBLCLK);
    }
}

// Shows the scroll bar when the entries do not fit, hides it otherwise.
void update_scroll_bar(HWND list, ListState& state) {
    if (!state.wants_scroll_bar) {
        return;
    }
    const DWORD style = style_of(list);
    const bool shown = (style & WS_VSCROLL) != 0;
    const bool needed = state.model->needs_scroll_bar();
    // The style bit is the record of whether the bar shows: WM_NCPAINT tests it before drawing the
    // bar. It is written only when it has to flip.
    if (shown != needed) {
        SetWindowLongA(list, GWL_STYLE, static_cast<LONG>(needed ? style | WS_VSCROLL : style & ~WS_VSCROLL));
    }
    InvalidateRect(list, nullptr, FALSE);
}

// Setting the height also limits the top row again, so making the box taller can scroll the list
// back to fill it.
void refresh_view_height(HWND list, ListState& state) {
    RECT client;
    GetClientRect(list, &client);
    state.model->set_view_height(client.bottom - client.top);
}

// Draws through a window DC of its own, since the bar lies outside the client area that BeginPaint
// covers. The geometry comes from the same model function that scroll_part_at uses, so what is
// drawn matches what a press hits.
void paint_scroll_bar(HWND list, const ListModel& model, ScrollPart pressed) {
    HDC dc = win32_layer::create_window_dc(list, true);
    if (dc == nullptr) {
        return;
    }
    const RECT bar = scroll_bar_rect(list);
    const int height = bar.bottom - bar.top;
    const ScrollBarGeometry geometry = model.scroll_bar(height, arrow_height(bar));
    fill_solid(dc, bar, GetSysColor(COLOR_3DLIGHT));
    const auto button = [&](RECT r, bool is_pressed) {
        fill_solid(dc, r, GetSysColor(COLOR_BTNFACE));
        draw_raised_edge(dc, r, is_pressed);
    };
    const RECT up{bar.left, bar.top, bar.right, bar.top + geometry.arrow};
    const RECT down{bar.left, bar.bottom - geometry.arrow, bar.right, bar.bottom};
    button(up, pressed == ScrollPart::up_arrow);
    button(down, pressed == ScrollPart::down_arrow);
    // Setting the lowest bit makes the width odd, which gives the arrow a middle column. A bar 16
    // wide gives 7, one 18 wide gives 9, and 3 is the smallest.
    const int glyph_width = std::max(3, ((bar.right - bar.left) / 2 - 1) | 1);
    const Glyph up_glyph = arrow_glyph(true, glyph_width);
    const Glyph down_glyph = arrow_glyph(false, glyph_width);
    const int gx = bar.left + (bar.right - bar.left - glyph_width) / 2;
    const COLORREF mark = GetSysColor(COLOR_BTNTEXT);
    draw_glyph(dc, gx, up.top + (geometry.arrow - static_cast<int>(up_glyph.size())) / 2, up_glyph, mark,
               mark);
    draw_glyph(dc, gx, down.top + (geometry.arrow - static_cast<int>(down_glyph.size())) / 2, down_glyph,
               mark, mark);
    // A size of 0 means there is nothing to scroll or no room for a thumb. The thumb's top is
    // counted from the top of the bar, so bar.top is added.
    if (geometry.thumb_size > 0) {
        button(RECT{bar.left, bar.top + geometry.thumb_top, bar.right,
                    bar.top + geometry.thumb_top + geometry.thumb_size},
               false);
    }
    DeleteDC(dc);
}

void paint(HWND list, ListState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(list, &ps);
    if (dc == nullptr) {
        EndPaint(list, &ps);
        return;
    }
    const ListModel& model = *state.model;
    RECT client;
    GetClientRect(list, &client);
    HBRUSH brush = request_colours(list, WM_CTLCOLORLISTBOX, dc);
    FillRect(dc, &client, brush);
    HGDIOBJ old_font = SelectObject(dc, control_font(list));
    // Has to follow the colour request, so that the grey of a disabled list wins over a text
    // colour set while answering it.
    if (!IsWindowEnabled(list)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // Saved after the request and the grey, to be put back after the highlighted row. Otherwise
    // the rows below it would take on the highlight's text colour.
    const COLORREF text_colour = GetTextColor(dc);
    const int mode = GetBkMode(dc);
    const int row = model.row_height();
    // Goes on while a row's top is inside the client area, so a row cut off at the bottom is drawn
    // too: 40 pixels with rows of 13 show four rows, the last by one pixel. Space below the last
    // entry keeps the brush from FillRect.
    for (int index = model.top(), y = client.top; index < model.count() && y < client.bottom;
         ++index, y += row) {
        const RECT item{client.left, y, client.right, y + row};
        const std::string& text = model.entry(index);
        if (index == model.selection()) {
            fill_solid(dc, item, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, item.left + 2, y, text.data(), static_cast<int>(text.size()));
            SetTextColor(dc, text_colour);
            SetBkMode(dc, mode);
        } else {
            // An item is filled with the background colour the colour request
            // left in the context, whatever its brush and background mode.
            fill_solid(dc, item, GetBkColor(dc));
            TextOutA(dc, item.left + 2, y, text.data(), static_cast<int>(text.size()));
        }
        // Drawn after the row's fill, which would cover it. The focus can be on a row that is not
        // selected, because clearing the selection leaves the focus where it was.
        if (state.focused && index == model.focus()) {
            draw_focus_rect(dc, item);
        }
    }
    // The context must not keep the list's font selected when it is handed back.
    SelectObject(dc, old_font);
    EndPaint(list, &ps);
}

// The row height goes in through the model's constructor, so a new font means a new model filled
// from the old one. A null font is measured with control_font instead.
void set_row_height_from_font(HWND list, ListState& state, HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font != nullptr ? font : control_font(list));
    const int height = line_height_of(dc);
    DeleteDC(dc);
    auto fresh = std::make_unique<ListModel>(height, state.model->view_height());
    for (int i = 0; i < state.model->count(); ++i) {
        fresh->add(state.model->entry(i));
    }
    // The order matters: both calls check against the number of entries, so these must be in
    // first, and set_selection may scroll, so the old top row is restored after it.
    fresh->set_selection(state.model->selection());
    fresh->set_top(state.model->top());
    state.model = std::move(fresh);
}

// A press on the scroll bar at `y` pixels from the bar's top.
void scroll_bar_down(HWND list, ListState& state, int y) {
    ListModel& model = *state.model;
    const RECT bar = scroll_bar_rect(list);
    const int height = bar.bottom - bar.top;
    // Kept until the button is released or the capture is lost. It tells mouse_move whether a
    // thumb is being dragged, and paint_scroll_bar which arrow to draw pressed.
    state.pressed = model.scroll_part_at(y, height, arrow_height(bar));
    if (state.pressed == ScrollPart::thumb) {
        // Where in the thumb it was grabbed: a press at 30 on a thumb that starts at 24 gives 6.
        // Without it the thumb's top would jump to the pointer on the first move.
        state.drag_offset = y - model.scroll_bar(height, arrow_height(bar)).thumb_top;
    } else {
        // One step for each press; holding the button down does not repeat it.
        model.scroll_by_part(state.pressed);
    }
    // With the capture, the moves and the release arrive as client messages even though the press
    // was outside the client area, and also when the pointer leaves the window.
    SetCapture(list);
    InvalidateRect(list, nullptr, FALSE);
}

LRESULT mouse_down(HWND list, ListState& state, LPARAM l, bool double_click) {
    // Taken before the click is handled, so the parent hears LBN_SETFOCUS before any change of
    // selection.
    if (GetFocus() != list) {
        SetFocus(list);
    }
    // Fetched after SetFocus, which runs the parent's handler; that could set a font and so
    // replace the model.
    ListModel& model = *state.model;
    RECT client;
    GetClientRect(list, &client);
    const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    if (!PtInRect(&client, p)) {
        return 0;
    }
    const ListNotice notice = model.click(p.y, double_click);
    InvalidateRect(list, nullptr, FALSE);
    // A double click starts no drag, so moving the pointer before the second release leaves the
    // selection alone.
    if (!double_click) {
        state.selecting = true;
        SetCapture(list);
    }
    // Comes last, when the new selection is stored, because the parent may ask for it while
    // handling the notice.
    tell(list, notice);
    return 0;
}

LRESULT mouse_move(HWND list, ListState& state, LPARAM l) {
    ListModel& model = *state.model;
    const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    if (state.pressed == ScrollPart::thumb) {
        // Client to window coordinates, then to the bar's.
        const RECT bar = scroll_bar_rect(list);
        const int y = p.y + border_width(list) - bar.top;
        // The pointer may be far above or below the bar during a drag. The model limits the
        // position, so the thumb then stays at that end.
        const int top = model.top_for_thumb(y - state.drag_offset, bar.bottom - bar.top, arrow_height(bar));
        if (top != model.top()) {
            model.set_top(top);
            InvalidateRect(list, nullptr, FALSE);
        }
    } else if (state.selecting) {
        // Dragging over the entries moves the selection, scrolling at the edges.
        RECT client;
        GetClientRect(list, &client);
        int y = p.y;
        // Each move outside the client area scrolls one row, and y is pulled back to the nearest
        // pixel inside, so the click picks the row at that edge. With a client height of 65, y =
        // 80 scrolls down one row and clicks at 64. A pointer held still does not scroll.
        if (y < 0) {
            model.set_top(model.top() - 1);
            y = 0;
        } else if (y >= client.bottom) {
            model.set_top(model.top() + 1);
            y = client.bottom - 1;
        }
        const int before = model.selection();
        model.click(y, false);
        InvalidateRect(list, nullptr, FALSE);
        // Only reaching another entry is told. Otherwise the parent would get LBN_SELCHANGE for
        // mouse moves within one row.
        if (model.selection() != before) {
            tell(list, ListNotice::selection_changed);
        }
    }
    return 0;
}

// Everything past the two early returns can rely on a state with a model. Changes go to the model
// first, then a repaint is asked for, and the parent is told last.
LRESULT CALLBACK list_proc(HWND list, UINT message, WPARAM w, LPARAM l) {
    ListState* state = state_of<ListState>(list);
    if (message == WM_NCCREATE) {
        state = attach_state<ListState>(list);
        if (state != nullptr) {
            // Stand-by sizes: WM_CREATE replaces this model with one measured from the font and
            // then sets the real view height.
            state->model = std::make_unique<ListModel>(13, 0);
            state->wants_scroll_bar = (style_of(list) & WS_VSCROLL) != 0;
        }
        return DefWindowProcA(list, message, w, l);
    }
    // Messages that come before WM_NCCREATE, or after attaching the state failed, get the default
    // handling.
    if (state == nullptr || state->model == nullptr) {
        return DefWindowProcA(list, message, w, l);
    }
    // Out of date once set_row_height_from_font has run, so the WM_CREATE and WM_SETFONT cases go
    // through the state instead.
    ListModel& model = *state->model;
    switch (message) {
    case WM_CREATE:
        // Row height first, then view height, then the scroll bar, which depends on both.
        set_row_height_from_font(list, *state, nullptr);
        refresh_view_height(list, *state);
        update_scroll_bar(list, *state);
        return 0;
    case WM_SIZE:
        refresh_view_height(list, *state);
        update_scroll_bar(list, *state);
        return 0;
    case WM_PAINT:
        paint(list, *state);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased, because paint fills the whole client area itself;
        // erasing first would flicker.
        return 1;
    case WM_NCPAINT:
        paint_sunken_border(list);
        if ((style_of(list) & WS_VSCROLL) != 0) {
            paint_scroll_bar(list, model, state->pressed);
        }
        return 0;
    case WM_NCLBUTTONDOWN:
    // Handled like a single press, so that two quick clicks on an arrow scroll two rows.
    case WM_NCLBUTTONDBLCLK:
        if (w == HTVSCROLL) {
            RECT window;
            GetWindowRect(list, &window);
            // The message carries screen coordinates. A pointer at y = 150, with the window at 100
            // and the bar 2 below its top, is 48 pixels down the bar.
            scroll_bar_down(list, *state, GET_Y_LPARAM(l) - window.top - scroll_bar_rect(list).top);
            return 0;
        }
        return DefWindowProcA(list, message, w, l);
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between its controls and from taking
        // typed characters as mnemonics before the list sees them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        if (win32_layer::Window* window = win32_layer::window_of(list)) {
            window->font = reinterpret_cast<HFONT>(w);
        }
        set_row_height_from_font(list, *state, reinterpret_cast<HFONT>(w));
        refresh_view_height(list, *state);
        update_scroll_bar(list, *state);
        if (LOWORD(l) != 0) {
            InvalidateRect(list, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT: {
        win32_layer::Window* window = win32_layer::window_of(list);
        return window == nullptr ? 0 : reinterpret_cast<LRESULT>(window->font);
    }
    case WM_ENABLE:
        InvalidateRect(list, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(list, nullptr, FALSE);
        if (notifies(list)) {
            notify_parent(list, LBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        InvalidateRect(list, nullptr, FALSE);
        if (notifies(list)) {
            notify_parent(list, LBN_KILLFOCUS);
        }
        return 0;
    case WM_KEYDOWN: {
        ListNotice notice = ListNotice::none;
        switch (w) {
        case VK_UP:
        case VK_LEFT:
            notice = model.key(ListKey::up);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            notice = model.key(ListKey::down);
            break;
        case VK_HOME:
            notice = model.key(ListKey::home);
            break;
        case VK_END:
            notice = model.key(ListKey::end);
            break;
        case VK_PRIOR:
            notice = model.key(ListKey::page_up);
            break;
        case VK_NEXT:
            notice = model.key(ListKey::page_down);
            break;
        default:
            return 0;
        }
        // Needed even without a notice: a key that leaves the selection as it is can still scroll
        // it back into view.
        InvalidateRect(list, nullptr, FALSE);
        tell(list, notice);
        return 0;
    }
    case WM_CHAR: {
        const ListNotice notice = model.type_char(static_cast<unsigned char>(w));
        if (notice != ListNotice::none) {
            InvalidateRect(list, nullptr, FALSE);
            tell(list, notice);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        return mouse_down(list, *state, l, false);
    case WM_LBUTTONDBLCLK:
        return mouse_down(list, *state, l, true);
    case WM_MOUSEMOVE:
        return mouse_move(list, *state, l);
    case WM_LBUTTONUP:
        if (state->selecting || state->pressed != ScrollPart::none) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to this window at once.
            state->selecting = false;
            state->pressed = ScrollPart::none;
            ReleaseCapture();
            InvalidateRect(list, nullptr, FALSE);
        }
        return 0;
    // Ends a drag when another window takes the capture, in which case no button release arrives
    // here.
    case WM_CAPTURECHANGED:
        state->selecting = false;
        state->pressed = ScrollPart::none;
        return 0;
    case WM_MOUSEWHEEL: {
        const int before = model.top();
        model.wheel(GET_WHEEL_DELTA_WPARAM(w));
        if (model.top() != before) {
            InvalidateRect(list, nullptr, FALSE);
        }
        return 0;
    }
    case LB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(l);
        const int index = model.add(text != nullptr ? text : "");
        update_scroll_bar(list, *state);
        return index;
    }
    case LB_RESETCONTENT:
        model.clear();
        update_scroll_bar(list, *state);
        return 0;
    case LB_SETCURSEL: {
        // An index of -1, or one out of range, clears the selection and returns LB_ERR. The parent
        // is not notified, since the program made the change itself.
        const bool ok = model.set_selection(static_cast<int>(w));
        InvalidateRect(list, nullptr, FALSE);
        return ok ? static_cast<LRESULT>(w) : LB_ERR;
    }
    case LB_GETCURSEL:
        return model.selection() < 0 ? LB_ERR : model.selection();
    case LB_GETCOUNT:
        return model.count();
    case LB_GETTEXTLEN: {
        const int index = static_cast<int>(w);
        return index < 0 || index >= model.count() ? LB_ERR : static_cast<LRESULT>(model.entry(index).size());
    }
    case LB_GETTEXT: {
        const int index = static_cast<int>(w);
        if (index < 0 || index >= model.count() || l == 0) {
            return LB_ERR;
        }
        const std::string& text = model.entry(index);
        // Copies the closing zero too, so the caller's buffer needs one byte more than
        // LB_GETTEXTLEN returns.
        std::memcpy(reinterpret_cast<char*>(l), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETTOPINDEX:
        return model.top();
    case LB_SETTOPINDEX:
        if (static_cast<int>(w) < 0 || static_cast<int>(w) >= model.count()) {
            return LB_ERR;
        }
        // A valid index can still be more than the list can scroll to: with 10 entries and 4 whole
        // rows, asking for 9 gives 6.
        model.set_top(static_cast<int>(w));
        InvalidateRect(list, nullptr, FALSE);
        return 0;
    case LB_GETITEMHEIGHT:
        return model.row_height();
    default:
        return DefWindowProcA(list, message, w, l);
    }
}

} // namespace

void register_list_class() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and LBN_DBLCLK
    // would never be sent.
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = list_proc;
    wc.lpszClassName = "ListBox";
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    win32_layer::register_builtin_class(wc);
}

} // namespace dialogs
