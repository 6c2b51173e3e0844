/*
 * Measures and paints the border around a control's client area: one pixel for WS_BORDER and two
 * more for WS_EX_CLIENTEDGE, 3 with both. The painter must use up exactly the width that
 * border_width reports.
 */
#include "control_frame.h"

#include "control_paint.h"
#include "control_state.h"
#include "win32_layer/gdi.h"

namespace dialogs {

bool has_sunken_border(HWND control) {
    return (static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE) != 0;
}

int border_width(HWND control) {
    const DWORD style = style_of(control);
    return (has_sunken_border(control) ? 2 : 0) + ((style & WS_BORDER) != 0 ? 1 : 0);
}

void paint_sunken_border(HWND control) {
    const int border = border_width(control);
    if (border == 0) {
        return;
    }
    RECT window;
    GetWindowRect(control, &window);
    HDC whole = win32_layer::create_window_dc(control, true);
    if (whole == nullptr) {
        return;
    }
    // Window coordinates start at the control's own corner, so the screen position is subtracted.
    RECT r{0, 0, window.right - window.left, window.bottom - window.top};
    if ((style_of(control) & WS_BORDER) != 0) {
        HBRUSH black = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(whole, &r, black);
        DeleteObject(black);
        // The sunken edge goes inside the black frame.
        InflateRect(&r, -1, -1);
    }
    if (has_sunken_border(control)) {
        draw_sunken_edge(whole, r);
    }
    DeleteDC(whole);
}

} // namespace dialogs
