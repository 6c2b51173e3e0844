// Input routing: backend events become the messages of the window they belong
// to. Open menus see input first; then mouse capture; then the window under
// the pointer (mouse) or the focus (keys). Disabled windows get no input.
#include "win32_layer/input.h"

#include "win32_layer/backend.h"
#include "win32_layer/menu.h"
#include "win32_layer/messages.h"
#include "win32_layer/window.h"

#include <array>

namespace win32_layer {
namespace {

// The pointer's last known place on the screen. The mouse handlers store it before they offer the
// event to a menu, so GetCursorPos is right even when no window gets a message.
POINT cursor{0, 0};
bool left_down = false;
bool right_down = false;
bool middle_down = false;
// Keys held down as of the latest event, indexed by virtual key. This runs ahead of the state kept
// through set_key_state, which for a posted key is left to the message path.
std::array<bool, 256> async_keys{};

// The button handler updates the button state before calling this, so a WM_LBUTTONDOWN carries
// MK_LBUTTON and the matching WM_LBUTTONUP does not.
WPARAM mouse_flags() {
    WPARAM f = 0;
    if (left_down) {
        f |= MK_LBUTTON;
    }
    if (right_down) {
        f |= MK_RBUTTON;
    }
    if (middle_down) {
        f |= MK_MBUTTON;
    }
    if (async_keys[VK_SHIFT]) {
        f |= MK_SHIFT;
    }
    if (async_keys[VK_CONTROL]) {
        f |= MK_CONTROL;
    }
    return f;
}

// A disabled top-level window passes activation on to the enabled window it
// owns (the modal dialog in front of it).
void activate_for_click(Window& top) {
    if (top.enabled()) {
        if (active_window() != top.handle) {
            change_activation(top.handle, WA_CLICKACTIVE, true);
        }
        return;
    }
    // The first visible, enabled window owned by the clicked one is activated. If there is none,
    // activation stays where it is.
    for (HWND h : top_level_windows()) {
        Window* w = window_of(h);
        if (w != nullptr && w->owner == top.handle && w->visible() && w->enabled()) {
            change_activation(h, WA_CLICKACTIVE, true);
            return;
        }
    }
}

// Walks from the window up to its top-level window, so a control inside a disabled dialog is
// refused though it is enabled itself. The walk stops there: whether the owner is enabled plays no
// part.
bool accepts_input(Window& w) {
    for (Window* c = &w; c != nullptr; c = window_of(c->parent)) {
        if (!c->enabled()) {
            return false;
        }
        if (is_top_level(*c)) {
            break;
        }
    }
    return true;
}

// The hit code counts when client is false, that is when the point lies on the frame or the scroll
// bar. A null window means there is nobody to send to.
struct MouseTarget {
    HWND window = nullptr;
    bool client = true;
    int hit = HTCLIENT;
    POINT client_point{0, 0};
};

MouseTarget mouse_target(POINT screen) {
    MouseTarget t;
    HWND captured = capture_window();
    // Capture beats position. A captured window is always treated as hit in its client area, so
    // its point may be negative or beyond its size, as a drag out of the window needs.
    t.window = captured != nullptr ? captured : window_at(screen);
    Window* w = window_of(t.window);
    if (w == nullptr) {
        t.window = nullptr;
        return t;
    }
    POINT o = client_origin_on_screen(*w);
    t.client_point = POINT{screen.x - o.x, screen.y - o.y};
    if (captured == nullptr) {
        SIZE s = client_size(*w);
        if (t.client_point.x < 0 || t.client_point.y < 0 || t.client_point.x >= s.cx ||
            t.client_point.y >= s.cy) {
            t.client = false;
            FrameMetrics m = frame_metrics(*w);
            // With a client area of 200 by 100 and a vertical scroll bar, the point (205, 50)
            // gives HTVSCROLL. (205, -3) gives HTBORDER, as does the rest of the frame, caption
            // included.
            t.hit = (m.scroll_v > 0 && t.client_point.x >= s.cx && t.client_point.y >= 0 &&
                     t.client_point.y < s.cy)
                        ? HTVSCROLL
                        : HTBORDER;
        }
    }
    return t;
}

// Each coordinate passes through short so that a negative one keeps its sign in 16 bits: -5
// becomes 0xFFFB. A receiver must read the words back as signed.
LPARAM point_param(POINT p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)), static_cast<WORD>(static_cast<short>(p.y)));
}

} // namespace

void input_mouse_move(int x, int y) {
    cursor = POINT{x, y};
    if (menu_mouse_move(cursor)) {
        return;
    }
    MouseTarget t = mouse_target(cursor);
    Window* w = window_of(t.window);
    if (w == nullptr) {
        return;
    }
    // A window that holds the capture still gets its moves when disabled, so that a drag under way
    // can end.
    if (!accepts_input(*w) && capture_window() == nullptr) {
        // The arrow over a disabled window.
        backend().set_cursor(CursorShape::arrow);
        return;
    }
    bool hit_test = capture_window() == nullptr;
    // Client messages carry the held buttons and a point relative to the client area; frame
    // messages carry the hit code and a screen point.
    if (t.client) {
        post_mouse_message(t.window, WM_MOUSEMOVE, mouse_flags(), point_param(t.client_point), cursor,
                           hit_test);
    } else {
        post_mouse_message(t.window, WM_NCMOUSEMOVE, static_cast<WPARAM>(t.hit), point_param(cursor), cursor,
                           hit_test);
    }
}

void input_mouse_button(int x, int y, MouseButton button, bool down, bool double_click) {
    cursor = POINT{x, y};
    // Recorded before the menu can take the event; otherwise a button pressed or released over a
    // menu would leave the flags wrong for later messages.
    if (button == MouseButton::left) {
        left_down = down;
    } else if (button == MouseButton::right) {
        right_down = down;
    } else {
        middle_down = down;
    }
    // The middle button produces no message of its own, but the menu is asked first, so a middle
    // press outside an open menu still closes it.
    if (menu_mouse_button(cursor, down) || button == MouseButton::middle) {
        return;
    }
    MouseTarget t = mouse_target(cursor);
    Window* w = window_of(t.window);
    if (w == nullptr) {
        return;
    }
    if (down && capture_window() == nullptr) {
        // Comes before the test for a disabled window, so a click on a window behind a dialog
        // brings the dialog forward although the click itself is dropped. Activation can run
        // window procedures, hence the second lookup of the target.
        activate_for_click(*top_level_of(*w));
        w = window_of(t.window);
        if (w == nullptr) {
            return;
        }
    }
    if (!accepts_input(*w) && capture_window() == nullptr) {
        return;
    }
    // Classes without CS_DBLCLKS get a second plain press instead. Of the two buttons, the left
    // one alone has a double-click message here.
    bool dbl = double_click && down && w->window_class != nullptr && (w->window_class->style & CS_DBLCLKS);
    UINT message;
    if (button == MouseButton::left) {
        message = !down ? WM_LBUTTONUP : (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
    } else {
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    }
    bool hit_test = capture_window() == nullptr;
    // On the frame only the left button is reported; a right click there ends without a message.
    if (t.client) {
        post_mouse_message(t.window, message, mouse_flags(), point_param(t.client_point), cursor, hit_test);
    } else if (button == MouseButton::left) {
        UINT nc = !down ? WM_NCLBUTTONUP : (dbl ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN);
        post_mouse_message(t.window, nc, static_cast<WPARAM>(t.hit), point_param(cursor), cursor, hit_test);
    }
}

void input_mouse_wheel(int x, int y, int delta) {
    cursor = POINT{x, y};
    if (menu_is_open()) {
        return;
    }
    // The wheel goes to the window under the pointer, whatever holds the capture or the focus.
    HWND target = window_at(cursor);
    Window* w = window_of(target);
    if (w == nullptr || !accepts_input(*w)) {
        return;
    }
    // The high word of wParam is the signed distance, so -120 is sent as 0xFF88; the low word
    // holds the button and key flags.
    post_input_message(target, WM_MOUSEWHEEL,
                       MAKEWPARAM(mouse_flags(), static_cast<WORD>(static_cast<short>(delta))),
                       point_param(cursor), cursor);
}

// A negative digit stands for the decimal key. Digit 7 gives VK_NUMPAD0 + 7 with Num Lock and
// VK_HOME without. The digit's upper limit is checked only for the navigation keys, so callers
// must pass at most 9.
int keypad_virtual_key(int digit, bool num_lock) {
    if (digit < 0) {
        return num_lock ? VK_DECIMAL : VK_DELETE;
    }
    if (num_lock) {
        return VK_NUMPAD0 + digit;
    }
    static constexpr int navigation[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                           VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    return digit <= 9 ? navigation[digit] : 0;
}

void input_key(int virtual_key, bool down, unsigned char character) {
    // Keeps the value inside the 256 entries of async_keys.
    virtual_key &= 0xFF;
    async_keys[static_cast<std::size_t>(virtual_key)] = down;
    // The general Shift, Control and Alt entries are worked out from both sides, so letting go of
    // the left Shift while the right one is held keeps VK_SHIFT down.
    if (virtual_key == VK_LSHIFT || virtual_key == VK_RSHIFT) {
        async_keys[VK_SHIFT] =
            async_keys[VK_LSHIFT] || async_keys[VK_RSHIFT] || (virtual_key == VK_SHIFT && down);
    }
    if (virtual_key == VK_LCONTROL || virtual_key == VK_RCONTROL) {
        async_keys[VK_CONTROL] = async_keys[VK_LCONTROL] || async_keys[VK_RCONTROL];
    }
    if (virtual_key == VK_LMENU || virtual_key == VK_RMENU) {
        async_keys[VK_MENU] = async_keys[VK_LMENU] || async_keys[VK_RMENU];
    }
    // A key that no message carries (taken by a menu, or without a window to
    // go to) changes the keyboard state at once.
    if (menu_key(virtual_key, down, character)) {
        set_key_state(virtual_key, down);
        return;
    }
    HWND target = focus_window();
    if (target == nullptr) {
        target = active_window();
    }
    Window* w = window_of(target);
    if (w == nullptr || !accepts_input(*w)) {
        set_key_state(virtual_key, down);
        return;
    }
    // Alt together with Control does not count as Alt here, so such keys arrive as ordinary
    // WM_KEYDOWN messages.
    bool alt = async_keys[VK_MENU] && !async_keys[VK_CONTROL];
    // The Alt keys are named one by one because async_keys already shows Alt as up when its own
    // release arrives; without them that release would be a WM_KEYUP.
    bool system = alt || virtual_key == VK_F10 || virtual_key == VK_MENU || virtual_key == VK_LMENU ||
                  virtual_key == VK_RMENU;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The lParam layout of key messages: a repeat count of 1, bit 29 for Alt held, and bits 30 and
    // 31 for a key that was down and is being released.
    LPARAM l = 1;
    if (alt) {
        l |= LPARAM{1} << 29;
    }
    if (!down) {
        l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    post_key_message(target, message, virtual_key, l, down ? character : 0);
}

// Closes nothing but menus itself. The request is posted as SC_CLOSE, so the window's own
// procedure decides. With a menu open, the first request closes the menu and leaves the window
// alone.
void input_close(HWND window) {
    Window* w = window_of(window);
    if (w == nullptr || !is_top_level(*w) || menu_is_open()) {
        close_menus();
        return;
    }
    if (!w->enabled() || !(w->style & WS_SYSMENU)) {
        return;
    }
    post_input_message(window, WM_SYSCOMMAND, SC_CLOSE, point_param(cursor), cursor);
}

void input_window_destroyed(HWND window) {
    // A drop-down gone closes its menus; a menu open over a window that goes
    // would stay open over nothing.
    close_menus();
    Window* w = window_of(window);
    // The menus had to be closed by now, since input_close, called at the end, would otherwise
    // stop at the open menu and post no close request.
    if (w == nullptr || !is_top_level(*w) || !w->surface) {
        return;
    }
    // Made again at its next paint, should it still be there then: its close
    // request refused, or none possible (disabled behind a dialog, no close
    // box). A window that closes is never painted again.
    w->surface->remake = true;
    InvalidateRect(window, nullptr, TRUE);
    input_close(window);
}

void input_client_resized(HWND window, int width, int height) {
    Window* w = window_of(window);
    if (w == nullptr || !is_top_level(*w)) {
        return;
    }
    // Turns the backend's client size into a window size. With system decoration, a border of 3
    // and a caption of 20, a client of 200 by 100 gives a window of 206 by 126. Otherwise the two
    // sizes are the same.
    FrameMetrics m = frame_metrics(*w);
    RECT r = w->rect;
    if (m.decorated_by_system) {
        r.right = r.left + width + 2 * m.border;
        r.bottom = r.top + height + 2 * m.border + m.caption;
    } else {
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    set_window_position(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, true);
}

void input_client_moved(HWND window, int x, int y) {
    Window* w = window_of(window);
    if (w == nullptr || !is_top_level(*w)) {
        return;
    }
    // Steps back from the client's corner to the window's: the border to the left, the border and
    // caption above.
    FrameMetrics m = frame_metrics(*w);
    int left = m.decorated_by_system ? x - m.border : x;
    int top = m.decorated_by_system ? y - m.border - m.caption : y;
    set_window_position(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, true);
}

void input_focus_lost(HWND) {
    close_menus();
}

// Resets what this code keeps itself; the state written through set_key_state is not touched.
void reset_input() {
    cursor = POINT{0, 0};
    left_down = right_down = middle_down = false;
    async_keys.fill(false);
}

} // namespace win32_layer

// Reports the place of the latest backend event, which can be newer than the message a window is
// handling.
extern "C" BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = win32_layer::cursor;
    return TRUE;
}
