// The default window processing.
#include "win32_layer/backend.h"
#include "win32_layer/gdi.h"
#include "win32_layer/menu.h"
#include "win32_layer/window.h"

#include <algorithm>
#include <cstring>

using namespace win32_layer;

namespace {

// Draws the frame as rings from the outside in, then the strip of the vertical scroll bar. Windows
// decorated by the system are left alone, as their frame is drawn outside the program's surface.
void draw_default_frame(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return;
    }
    FrameMetrics m = frame_metrics(*w);
    if (m.decorated_by_system) {
        return;
    }
    HDC dc = create_window_dc(handle, true);
    int width = w->rect.right - w->rect.left;
    int height = w->rect.bottom - w->rect.top;
    RECT r{0, 0, width, height};
    auto frame = [&](COLORREF top_left, COLORREF bottom_right) {
        HBRUSH a = CreateSolidBrush(top_left);
        HBRUSH b = CreateSolidBrush(bottom_right);
        // The light sides stop one pixel short, which leaves the top right and bottom left corners
        // to the second colour.
        RECT t{r.left, r.top, r.right - 1, r.top + 1};
        RECT l{r.left, r.top, r.left + 1, r.bottom - 1};
        RECT bo{r.left, r.bottom - 1, r.right, r.bottom};
        RECT ri{r.right - 1, r.top, r.right, r.bottom};
        FillRect(dc, &t, a);
        FillRect(dc, &l, a);
        FillRect(dc, &bo, b);
        FillRect(dc, &ri, b);
        DeleteObject(a);
        DeleteObject(b);
        // Shrinks the rectangle that the next ring and the scroll bar strip use, so the order of
        // the calls below sets the order of the rings.
        InflateRect(&r, -1, -1);
    };
    bool client_edge = (w->ex_style & WS_EX_CLIENTEDGE) != 0;
    // The client edge makes up two pixels of the border. A border of 5 with it leaves 3: two
    // raised rings and one of plain face, then the two sunken rings of the edge.
    int plain = m.border - (client_edge ? 2 : 0);
    if (plain == 1) {
        frame(GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    } else if (plain >= 3) {
        frame(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        frame(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        // Starts at 2 for the two rings already drawn.
        for (int i = 2; i < plain; ++i) {
            frame(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
        }
    }
    if (client_edge) {
        frame(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        frame(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
    if (m.scroll_v > 0) {
        RECT bar{r.right - m.scroll_v, r.top, r.right, r.bottom};
        FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    }
    DeleteDC(dc);
}

// WM_NCCALCSIZE: the window rectangle given becomes the client rectangle.
void client_area_of(const Window& w, bool with_params, LPARAM lp) {
    if (lp == 0) {
        return;
    }
    // With parameters, the first rectangle of the structure is the proposed window and receives
    // the answer; without them, lp is the rectangle itself.
    RECT* r = with_params ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
    // Measured with the width of the proposed rectangle, not of the window as it stands now.
    FrameMetrics m = frame_metrics(w, r->right - r->left);
    RECT client{r->left + m.border, r->top + m.border + m.caption + m.menu_bar,
                r->right - m.border - m.scroll_v, r->bottom - m.border};
    // A window smaller than its frame gets an empty client area, not one turned inside out.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    *r = client;
}

// WM_WINDOWPOSCHANGED: WM_SIZE when the client area changed size, WM_MOVE
// when it moved.
void send_size_and_move(HWND handle, const WINDOWPOS* pos) {
    if (pos == nullptr) {
        return;
    }
    if (!(pos->flags & swp_no_client_size)) {
        Window* w = window_of(handle);
        if (w == nullptr) {
            return;
        }
        SIZE s = client_size(*w);
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.cx, s.cy));
    }
    if (!(pos->flags & swp_no_client_move)) {
        // Looked up again: the program's handling of WM_SIZE may have destroyed the window, and
        // the earlier pointer would then be stale.
        Window* w = window_of(handle);
        if (w == nullptr) {
            return;
        }
        // A top-level window reports the screen place of its client area, a child the corner
        // stored in its rectangle.
        POINT o = is_top_level(*w) ? client_origin_on_screen(*w) : POINT{w->rect.left, w->rect.top};
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
}

// Sets the colours in the device context of the control and returns the brush for its background.
// The brush belongs to the system colours, so the receiver must not delete it.
LRESULT control_colour(HDC dc, bool window_colour) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int background = window_colour ? COLOR_WINDOW : COLOR_BTNFACE;
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

} // namespace

extern "C" LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wp, LPARAM lp) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_NCCREATE:
        // Zero here would make the creation of the window fail.
        return TRUE;
    case WM_NCCALCSIZE:
        client_area_of(*w, wp != FALSE, lp);
        return 0;
    case WM_NCHITTEST:
        // These macros keep the sign, so points left of or above the screen's origin stay
        // negative.
        return hit_code(*w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCACTIVATE:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_WINDOWPOSCHANGING: {
        // A new size of an overlapped or sizable window is held to what
        // WM_GETMINMAXINFO answers.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (pos != nullptr && !(pos->flags & SWP_NOSIZE) && has_tracking_size(*w)) {
            // Written back into the caller's structure, so the sender goes on with the size held
            // to the limits.
            SIZE held = held_to_tracking_size(handle, SIZE{pos->cx, pos->cy});
            pos->cx = held.cx;
            pos->cy = held.cy;
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        send_size_and_move(handle, reinterpret_cast<const WINDOWPOS*>(lp));
        return 0;
    case WM_ACTIVATE:
        // An activated window takes the keyboard focus.
        if (LOWORD(wp) != WA_INACTIVE) {
            SetFocus(handle);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->window_class != nullptr ? w->window_class->background : nullptr;
        COLORREF colour;
        if (!brush_colour(brush, colour)) {
            // Without a usable class brush nothing is painted, and 0 tells the sender that the
            // background is still to be erased.
            return 0;
        }
        RECT r;
        GetClientRect(handle, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the window as painted; without it WM_PAINT would keep coming back.
        BeginPaint(handle, &ps);
        EndPaint(handle, &ps);
        return 0;
    }
    case WM_NCPAINT:
        draw_default_frame(handle);
        return 0;
    case WM_SETTEXT:
        w->text = lp != 0 ? reinterpret_cast<const char*>(lp) : "";
        // Child windows, and top-level ones without a surface, have no title for the backend to
        // show.
        if (is_top_level(*w) && w->surface) {
            backend().set_title(*w);
        }
        return TRUE;
    case WM_GETTEXT: {
        // A size of 0 must be turned away here, as wp - 1 below would wrap round to a huge number.
        if (wp == 0 || lp == 0) {
            return 0;
        }
        // wp counts the closing zero: with room for 5, "Window" is copied as "Wind" and the answer
        // is 4.
        std::size_t n = std::min<std::size_t>(w->text.size(), wp - 1);
        std::memcpy(reinterpret_cast<char*>(lp), w->text.data(), n);
        reinterpret_cast<char*>(lp)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETCURSOR: {
        // The parents are asked first, and a nonzero answer from one of them ends the search, so a
        // parent can set the cursor over its children.
        if (!is_top_level(*w) && SendMessageA(w->parent, WM_SETCURSOR, wp, lp)) {
            return TRUE;
        }
        // The parent's handler may have destroyed this window, so the pointer from the start is
        // not used further.
        w = window_of(handle);
        if (w == nullptr) {
            return FALSE;
        }
        // The class cursor in the client area, the arrow on the frame.
        if (static_cast<short>(LOWORD(lp)) != HTCLIENT) {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            return TRUE;
        }
        if (w->window_class != nullptr && w->window_class->cursor != nullptr) {
            SetCursor(w->window_class->cursor);
            return TRUE;
        }
        return FALSE;
    }
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((wp & 0xFFF0) == SC_CLOSE) {
            SendMessageA(handle, WM_CLOSE, 0, 0);
        } else if ((wp & 0xFFF0) == SC_KEYMENU) {
            open_menu_by_mnemonic(top_level_of(*w)->handle, static_cast<unsigned char>(lp));
        }
        return 0;
    case WM_SYSCHAR: {
        Window* top = top_level_of(*w);
        // Alt with a letter travels from here as SC_KEYMENU to the top-level window and then to
        // open_menu_by_mnemonic, with the character in lp. A disabled window, such as one behind a
        // modal dialog, does not open its menu.
        if (top->menu != nullptr && top->enabled()) {
            SendMessageA(top->handle, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wp));
        }
        return 0;
    }
    case WM_SYSKEYDOWN:
        // The high bit of the key state says that Alt is down now; F10 or another system key falls
        // through to 0.
        if (wp == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) {
            Window* top = top_level_of(*w);
            // Posted, not sent, so the window closes after the handling of this key has returned.
            PostMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_MOUSEWHEEL:
        if (!is_top_level(*w)) {
            // Climbs from parent to parent until a window handles the wheel or the top-level one
            // ends it with 0.
            return SendMessageA(w->parent, message, wp, lp);
        }
        return 0;
    case WM_SETFONT:
        // Keeps the handle and does not repaint; the redraw flag in lp is not looked at.
        w->font = reinterpret_cast<HFONT>(wp);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_MOUSEACTIVATE:
        // The value of MA_ACTIVATE: the window is activated and the click is still passed on.
        return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
        return control_colour(reinterpret_cast<HDC>(wp), false);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return control_colour(reinterpret_cast<HDC>(wp), true);
    default:
        return 0;
    }
}
