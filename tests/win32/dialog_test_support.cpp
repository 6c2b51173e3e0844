/*
 * Lets a test script a modal dialog from outside: input steps are queued first, then the dialog
 * opens and the steps run while its loop waits. Messages to the dialog pass through a recording
 * procedure, which logs them and hands them to the test's handler. The log, the handler and the
 * counters are globals, so start_with_owner comes first to reset them and the handler is set after
 * it. The item helpers look for their control only when their step runs, so one script can move
 * from a dialog to a message box and back.
 */
#include "dialog_test_support.h"

#include "dialog_internal.h"
#include "win32_layer/headless.h"
#include "win32_layer/input.h"

namespace dialog_test {

std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> handler;
std::vector<Received> received;
HWND dialog = nullptr;
int owner_paints = 0;
std::function<void()> after_owner_paint;
int owner_clicks = 0;

// The handle is stored before the handler runs, so the handler and later steps can use it. Without
// a handler the answer is 0, which leaves the message to the dialog's default treatment.
INT_PTR CALLBACK recording_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
        dialog = window;
    }
    Received r;
    r.message = message;
    if (message == WM_COMMAND) {
        r.id = LOWORD(w);
        r.code = HIWORD(w);
    }
    // Recorded before the handler is called: messages that the handler itself causes, such as
    // EN_CHANGE after setting a text, then come after the one that led to them.
    received.push_back(r);
    return handler ? handler(window, message, w, l) : 0;
}

namespace {

LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        ++owner_paints;
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted; without it WM_PAINT would keep coming back.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        if (after_owner_paint) {
            // The step is moved out and the slot emptied before the call, so a paint during the
            // step does not run it again, and a new step it installs is kept.
            const std::function<void()> step = std::move(after_owner_paint);
            after_owner_paint = nullptr;
            step();
        }
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        ++owner_clicks;
    }
    return DefWindowProcA(window, message, w, l);
}

// Turns a point in the control's client area into screen coordinates, which the input functions
// take. A negative coordinate means the middle on that axis: x = -1 in a control 80 pixels wide
// gives 40.
POINT screen_point(HWND control, int x, int y) {
    RECT client;
    GetClientRect(control, &client);
    POINT p{x < 0 ? client.right / 2 : x, y < 0 ? client.bottom / 2 : y};
    ClientToScreen(control, &p);
    return p;
}

} // namespace

HWND start_with_owner() {
    win32_layer::headless::start();
    handler = nullptr;
    received.clear();
    dialog = nullptr;
    owner_paints = 0;
    owner_clicks = 0;
    after_owner_paint = nullptr;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = owner_procedure;
    wc.lpszClassName = "DialogTestOwner";
    RegisterClassExA(&wc);
    HWND owner = CreateWindowExA(0, "DialogTestOwner", "Propri\xE9taire", WS_OVERLAPPEDWINDOW, 40, 40, 400,
                                 300, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOWNORMAL);
    // Forces the first paint now, so that it is not left to happen, and be counted, once a dialog
    // is open.
    UpdateWindow(owner);
    return owner;
}

dialogs::DialogTemplate make_template(int width, int height, bool system_menu) {
    dialogs::DialogTemplate t;
    // DS_SETFONT announces that the template carries a font, which the face and point size below
    // supply. Without WS_SYSMENU the caption has no close box.
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | (system_menu ? WS_SYSMENU : 0);
    t.width = width;
    t.height = height;
    t.caption = "Essai \xE9t\xE9";
    t.font_face = "MS Sans Serif";
    t.point_size = 8;
    return t;
}

void add_item(dialogs::DialogTemplate& t, const char* class_name, const char* text, int id, DWORD style,
              int x, int y, int width, int height) {
    dialogs::DialogItemTemplate item;
    item.class_name = class_name;
    item.text = text;
    item.id = id;
    item.style = style | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    t.items.push_back(item);
}

// Climbs from the focused control to the dialog around it. When the focus is nowhere or outside a
// dialog, the active window is the answer, and that may be null.
HWND focused_dialog() {
    HWND window = GetFocus();
    while (window != nullptr && !dialogs::is_dialog(window)) {
        window = GetParent(window);
    }
    return window != nullptr ? window : GetActiveWindow();
}

void later(std::function<void()> step) {
    win32_layer::headless::call(std::move(step));
}

void click_now(HWND window, int x, int y) {
    // Also covers a null handle, which is what GetDlgItem gives when the dialog has no such
    // control; the click is then dropped silently.
    if (!IsWindow(window)) {
        return;
    }
    const POINT p = screen_point(window, x, y);
    win32_layer::input_mouse_move(p.x, p.y);
    win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, true);
    win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, false);
}

void press_now(HWND window, int x, int y) {
    if (!IsWindow(window)) {
        return;
    }
    const POINT p = screen_point(window, x, y);
    win32_layer::input_mouse_move(p.x, p.y);
    win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, true);
}

// Does not move the mouse first, unlike press_now; the button simply goes up at the given point.
void release_now(HWND window, int x, int y) {
    if (!IsWindow(window)) {
        return;
    }
    const POINT p = screen_point(window, x, y);
    win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, false);
}

void click_item(int id, int x, int y) {
    // Captures by value because the step runs after this function has returned.
    later([=] { click_now(GetDlgItem(focused_dialog(), id), x, y); });
}

void double_click_item(int id, int x, int y) {
    click_item(id, x, y);
    later([=] {
        HWND control = GetDlgItem(focused_dialog(), id);
        if (control == nullptr) {
            return;
        }
        const POINT p = screen_point(control, x, y);
        // The second press carries the double-click flag itself, so the result does not depend on
        // the time between the two steps.
        win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, true, true);
        win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, false);
    });
}

void wheel_item(int id, int delta) {
    later([=] {
        HWND control = GetDlgItem(focused_dialog(), id);
        if (control == nullptr) {
            return;
        }
        const POINT p = screen_point(control, -1, -1);
        win32_layer::input_mouse_move(p.x, p.y);
        win32_layer::input_mouse_wheel(p.x, p.y, delta);
    });
}

void key(int virtual_key, unsigned char character) {
    win32_layer::headless::key(virtual_key, character);
}

void type(const std::string& text) {
    win32_layer::headless::type(text);
}

std::vector<std::pair<int, int>> commands() {
    std::vector<std::pair<int, int>> out;
    for (const Received& r : received) {
        if (r.message == WM_COMMAND) {
            out.emplace_back(r.id, r.code);
        }
    }
    return out;
}

} // namespace dialog_test
