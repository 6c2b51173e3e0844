/*
 * Draws the sunken edge of a control either in the room its window keeps outside the client area
 * or, when there is none, over the client area's own rim.
 */
#include "control_frame.h"

#include "control_paint.h"
#include "control_state.h"
#include "win32_layer/gdi.h"

namespace dialogs {

bool has_sunken_border(HWND control) {
    return (style_of(control) & WS_BORDER) != 0 ||
           (static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE) != 0;
}

RECT paint_sunken_border(HWND control, HDC client_dc) {
    RECT client;
    GetClientRect(control, &client);
    if (!has_sunken_border(control)) {
        return client;
    }
    RECT window;
    GetWindowRect(control, &window);
    const int window_width = window.right - window.left;
    const int window_height = window.bottom - window.top;
    // GetClientRect gives left and top as 0, so right and bottom are the client's width and
    // height.
    if (window_width == client.right && window_height == client.bottom) {
        // No room kept outside the client area: the border takes its edge.
        draw_sunken_edge(client_dc, client);
        // Content must stay off the edge just drawn: a 100 x 20 client leaves (2, 2) to (98, 18).
        InflateRect(&client, -2, -2);
        return client;
    }
    HDC whole = win32_layer::create_window_dc(control, true);
    if (whole != nullptr) {
        draw_sunken_edge(whole, RECT{0, 0, window_width, window_height});
        ReleaseDC(control, whole);
    }
    return client;
}

} // namespace dialogs
