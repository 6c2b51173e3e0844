#pragma once
// The sunken border of edit and list boxes, drawn around the client area when
// the layer keeps one outside it, or just inside the client area otherwise.
#include <windows.h>

namespace dialogs {

bool has_sunken_border(HWND control);
// Draws the border; gives the client-area rectangle left for the content.
RECT paint_sunken_border(HWND control, HDC client_dc);

} // namespace dialogs
