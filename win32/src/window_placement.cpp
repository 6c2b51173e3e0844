// Placing windows: SetWindowPos, MoveWindow and ShowWindow with the messages a
// window gets from them, in Windows' order:
//
//   WM_SHOWWINDOW                      (ShowWindow only)
//   WM_WINDOWPOSCHANGING               DefWindowProcA asks WM_GETMINMAXINFO and
//                                      holds a new size to the tracking sizes
//   WM_NCCALCSIZE                      when the size or the frame changes
//   activation                         WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
//                                      WM_SETFOCUS when the window is activated
//   WM_NCPAINT, WM_ERASEBKGND          a visible top-level window that was shown
//                                      or resized is redrawn at once
//   WM_WINDOWPOSCHANGED                DefWindowProcA sends WM_SIZE and WM_MOVE
//                                      when the client area changed
//   activation of another window       when the active window was hidden
//   WM_SIZE, WM_MOVE                   ShowWindow, at the first show of a
//                                      top-level window
//
// Any of these messages may destroy the window: every step looks its handle
// up again and stops when it is gone.
#include "win32_layer/backend.h"
#include "win32_layer/gdi.h"
#include "win32_layer/menu.h"
#include "win32_layer/messages.h"
#include "win32_layer/window.h"

#include <algorithm>

namespace win32_layer {
namespace {

constexpr int min_track_width = 112;
constexpr int min_track_height = 27;
constexpr int max_track_margin = 12;

bool alive(HWND handle) {
    return window_of(handle) != nullptr;
}

void invalidate_after_resize(HWND handle, SIZE old_client, SIZE new_client) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return;
    }
    UINT class_style = w->window_class != nullptr ? w->window_class->style : 0;
    bool redraw_all = ((class_style & CS_HREDRAW) && new_client.cx != old_client.cx) ||
                      ((class_style & CS_VREDRAW) && new_client.cy != old_client.cy);
    if (redraw_all) {
        InvalidateRect(handle, nullptr, TRUE);
    } else {
        // Only what the new size uncovers needs painting.
        if (new_client.cx > old_client.cx) {
            RECT r{old_client.cx, 0, new_client.cx, new_client.cy};
            InvalidateRect(handle, &r, TRUE);
        }
        if (new_client.cy > old_client.cy) {
            RECT r{0, old_client.cy, new_client.cx, new_client.cy};
            InvalidateRect(handle, &r, TRUE);
        }
    }
    // The update area never reaches beyond the client area.
    if (w->needs_paint) {
        w->update = intersect(w->update, make_rect(0, 0, new_client.cx, new_client.cy));
        if (is_empty(w->update)) {
            w->needs_paint = false;
        }
    }
}

// WM_NCPAINT and WM_ERASEBKGND of a top-level window drawn again at once.
void redraw_frame_and_background(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr || !is_visible_on_screen(*w)) {
        return;
    }
    call_procedure(handle, WM_NCPAINT, 1, 0);
    w = window_of(handle);
    if (w == nullptr || !w->needs_paint || !w->erase_pending) {
        return;
    }
    HDC dc = create_window_dc(handle, false);
    if (auto* context = lookup<DeviceContext>(dc)) {
        context->from_begin_paint = true;
        context->paint_clip = w->update;
    }
    LRESULT erased = call_procedure(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    DeleteDC(dc);
    if (Window* again = window_of(handle); again != nullptr && erased != 0) {
        again->erase_pending = false;
    }
}

// The geometry a WINDOWPOS asks for, with SWP_NOSIZE / SWP_NOMOVE set where
// nothing changes.
WINDOWPOS normalised(const Window& w, WINDOWPOS pos) {
    if (pos.flags & SWP_NOMOVE) {
        pos.x = w.rect.left;
        pos.y = w.rect.top;
    }
    if (pos.flags & SWP_NOSIZE) {
        pos.cx = w.rect.right - w.rect.left;
        pos.cy = w.rect.bottom - w.rect.top;
    }
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    if (pos.x == w.rect.left && pos.y == w.rect.top) {
        pos.flags |= SWP_NOMOVE;
    }
    if (pos.cx == w.rect.right - w.rect.left && pos.cy == w.rect.bottom - w.rect.top) {
        pos.flags |= SWP_NOSIZE;
    }
    if ((pos.flags & SWP_SHOWWINDOW) && w.visible()) {
        pos.flags &= ~SWP_SHOWWINDOW;
    }
    if ((pos.flags & SWP_HIDEWINDOW) && !w.visible()) {
        pos.flags &= ~SWP_HIDEWINDOW;
    }
    return pos;
}

// The size that WM_WINDOWPOSCHANGING left, held once more: a size from
// outside (a window manager, a tool) of a window that has no tracking sizes
// to the default ones, and every size to what the layer can make pixels for
// (a procedure may answer WM_WINDOWPOSCHANGING without the default
// processing).
WINDOWPOS held_to_what_can_be_shown(const Window& w, WINDOWPOS pos, bool from_system) {
    if (!is_top_level(w) || (pos.flags & SWP_NOSIZE)) {
        return pos;
    }
    const SIZE most = largest_window_size();
    POINT largest{most.cx, most.cy};
    if (from_system && !has_tracking_size(w)) {
        const MINMAXINFO info = default_min_max_info(w);
        largest.x = std::min<LONG>(largest.x, info.ptMaxTrackSize.x);
        largest.y = std::min<LONG>(largest.y, info.ptMaxTrackSize.y);
    }
    pos.cx = std::min<int>(pos.cx, largest.x);
    pos.cy = std::min<int>(pos.cy, largest.y);
    return pos;
}

void show_or_hide(Window& w, bool show) {
    HWND handle = w.handle;
    if (show) {
        w.style |= WS_VISIBLE;
    } else {
        w.style &= ~WS_VISIBLE;
    }
    if (is_top_level(w)) {
        if (show) {
            raise_top_level(handle);
        }
        backend().show_window(w, show);
        if (show) {
            InvalidateRect(handle, nullptr, TRUE);
        }
        return;
    }
    if (show) {
        InvalidateRect(handle, nullptr, TRUE);
    } else {
        if (Window* parent = window_of(w.parent)) {
            RECT r = w.rect;
            InvalidateRect(parent->handle, &r, TRUE);
        }
        drop_focus_from(handle);
    }
}

} // namespace

bool has_tracking_size(const Window& w) {
    if (!is_top_level(w)) {
        return false;
    }
    return (w.style & WS_THICKFRAME) != 0 || (w.style & WS_POPUP) == 0;
}

MINMAXINFO default_min_max_info(const Window& w) {
    FrameMetrics m = frame_metrics(w);
    SIZE screen = backend().screen_size();
    MINMAXINFO info{};
    info.ptMaxSize = POINT{screen.cx + 2 * m.border, screen.cy + 2 * m.border};
    info.ptMaxPosition = POINT{-m.border, -m.border};
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        info.ptMinTrackSize = POINT{min_track_width, min_track_height};
    } else {
        info.ptMinTrackSize = POINT{2 * m.border, 2 * m.border};
    }
    info.ptMaxTrackSize = POINT{screen.cx + max_track_margin, screen.cy + max_track_margin};
    return info;
}

SIZE largest_window_size() {
    constexpr LONG largest_side = 16384;
    const SIZE screen = backend().screen_size();
    return SIZE{std::min(largest_side, 2 * (screen.cx + max_track_margin)),
                std::min(largest_side, 2 * (screen.cy + max_track_margin))};
}

SIZE held_to_tracking_size(HWND handle, SIZE wanted) {
    Window* w = window_of(handle);
    if (w == nullptr || !has_tracking_size(*w)) {
        return wanted;
    }
    MINMAXINFO info = default_min_max_info(*w);
    call_procedure(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The largest size first, the smallest last: the minimum wins.
    SIZE s = wanted;
    s.cx = std::min<LONG>(s.cx, info.ptMaxTrackSize.x);
    s.cy = std::min<LONG>(s.cy, info.ptMaxTrackSize.y);
    s.cx = std::max<LONG>(s.cx, info.ptMinTrackSize.x);
    s.cy = std::max<LONG>(s.cy, info.ptMinTrackSize.y);
    return s;
}

void fit_surface(Window& w) {
    if (!is_top_level(w) || !w.surface) {
        return;
    }
    SIZE s = surface_size(w);
    PixelBuffer& before = w.surface->pixels;
    if (s.cx == before.width && s.cy == before.height) {
        return;
    }
    PixelBuffer grown;
    grown.resize(s.cx, s.cy, 0);
    for (int y = 0; y < std::min<int>(s.cy, before.height); ++y) {
        for (int x = 0; x < std::min<int>(s.cx, before.width); ++x) {
            grown.at(x, y) = before.at(x, y);
        }
    }
    w.surface->pixels = std::move(grown);
    w.surface->dirty = make_rect(0, 0, s.cx, s.cy);
}

bool set_window_position(HWND handle, HWND insert_after, int x, int y, int width, int height, UINT flags,
                         bool from_system) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return false;
    }
    WINDOWPOS pos = normalised(*w, WINDOWPOS{handle, insert_after, x, y, width, height, flags});
    const RECT asked{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    call_procedure(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if ((w = window_of(handle)) == nullptr) {
        return false;
    }
    pos = held_to_what_can_be_shown(*w, pos, from_system);
    pos = normalised(*w, pos);
    const RECT old_rect = w->rect;
    const RECT old_client = client_rect_in_window(*w);
    const SIZE old_client_size = client_size(*w);
    const POINT old_client_origin = client_origin_on_screen(*w);
    const RECT new_rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};

    if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = new_rect;
        params.rgrc[1] = old_rect;
        params.rgrc[2] = offset(old_client, old_rect.left, old_rect.top);
        params.lppos = &pos;
        call_procedure(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if ((w = window_of(handle)) == nullptr) {
            return false;
        }
    }

    // The new rectangle, the pixels and the system's window follow it.
    w->rect = new_rect;
    if (is_top_level(*w) && w->surface) {
        fit_surface(*w);
        bool placed_as_asked = from_system && new_rect.left == asked.left && new_rect.top == asked.top &&
                               new_rect.right == asked.right && new_rect.bottom == asked.bottom;
        // The system's window follows what the program asked, and what the
        // system reported when the program held it to another size.
        if (!placed_as_asked && (!(pos.flags & SWP_NOSIZE) || !(pos.flags & SWP_NOMOVE) || from_system)) {
            backend().place_window(*w);
        }
        draw_menu_bar(*w);
    }
    const SIZE new_client_size = client_size(*w);
    if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
        invalidate_after_resize(handle, old_client_size, new_client_size);
    }
    if (!is_top_level(*w) && (!(pos.flags & SWP_NOSIZE) || !(pos.flags & SWP_NOMOVE))) {
        if (Window* parent = window_of(w->parent)) {
            InvalidateRect(parent->handle, &old_rect, TRUE);
        }
        InvalidateRect(handle, nullptr, TRUE);
    }
    if ((w = window_of(handle)) == nullptr) {
        return false;
    }

    const bool was_active = active_window() == handle;
    if (pos.flags & SWP_SHOWWINDOW) {
        show_or_hide(*w, true);
    } else if (pos.flags & SWP_HIDEWINDOW) {
        show_or_hide(*w, false);
    }
    if ((w = window_of(handle)) == nullptr) {
        return false;
    }
    if (!(pos.flags & SWP_NOZORDER) && is_top_level(*w)) {
        raise_top_level(handle);
    }
    if (!(pos.flags & SWP_NOACTIVATE) && !(pos.flags & SWP_HIDEWINDOW) && is_top_level(*w) && w->visible() &&
        active_window() != handle) {
        change_activation(handle, WA_ACTIVE, true);
        if ((w = window_of(handle)) == nullptr) {
            return false;
        }
    }
    bool redrawn =
        (pos.flags & SWP_SHOWWINDOW) || !(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED);
    if (redrawn && !(pos.flags & SWP_NOREDRAW) && is_top_level(*w)) {
        redraw_frame_and_background(handle);
        if ((w = window_of(handle)) == nullptr) {
            return false;
        }
    }

    POINT new_client_origin = client_origin_on_screen(*w);
    if (!is_top_level(*w)) {
        new_client_origin = POINT{w->rect.left, w->rect.top};
    }
    bool client_moved =
        new_client_origin.x != old_client_origin.x || new_client_origin.y != old_client_origin.y;
    if (!is_top_level(*w)) {
        client_moved = !(pos.flags & SWP_NOMOVE);
    }
    bool client_sized = new_client_size.cx != old_client_size.cx || new_client_size.cy != old_client_size.cy;
    if (!client_sized) {
        pos.flags |= swp_no_client_size;
    }
    if (!client_moved) {
        pos.flags |= swp_no_client_move;
    }
    call_procedure(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!alive(handle)) {
        return false;
    }
    if ((pos.flags & SWP_HIDEWINDOW) && was_active && active_window() == handle) {
        activate_other_than(handle);
    }
    return alive(handle);
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

BOOL WINAPI ShowWindow(HWND handle, int command) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    const bool was_visible = w->visible();
    const bool show = command != SW_HIDE;
    const bool activate =
        command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    if (show == was_visible) {
        if (show && is_top_level(*w) && activate) {
            SetActiveWindow(handle);
        }
        return was_visible;
    }
    call_procedure(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if ((w = window_of(handle)) == nullptr) {
        return was_visible;
    }
    UINT flags = SWP_NOSIZE | SWP_NOMOVE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (!show || !activate || !is_top_level(*w)) {
        flags |= SWP_NOACTIVATE;
    }
    if (!show) {
        flags |= SWP_NOZORDER;
    }
    // A top-level window learns its size and place when first shown, once
    // the placing is over.
    const bool first_show = show && is_top_level(*w) && !w->shown_once;
    if (!set_window_position(handle, nullptr, 0, 0, 0, 0, flags, false) || !first_show) {
        return was_visible;
    }
    if ((w = window_of(handle)) == nullptr) {
        return was_visible;
    }
    w->shown_once = true;
    const SIZE size = client_size(*w);
    call_procedure(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
    if ((w = window_of(handle)) == nullptr) {
        return was_visible;
    }
    const POINT origin = client_origin_on_screen(*w);
    call_procedure(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    return was_visible;
}

BOOL WINAPI SetWindowPos(HWND handle, HWND insert_after, int x, int y, int width, int height, UINT flags) {
    if (window_of(handle) == nullptr) {
        return FALSE;
    }
    set_window_position(handle, insert_after, x, y, width, height, flags, false);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // extern "C"
