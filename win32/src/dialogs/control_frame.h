#pragma once
// The non-client parts of edit and list boxes: the sunken border (kept outside
// the client area by the layer) and the list box's vertical scroll bar.
#include <windows.h>

namespace dialogs {

bool has_sunken_border(HWND control);
// Width of the border around the client area, 0 when there is none.
int border_width(HWND control);
// Draws the sunken border in the window's non-client area.
void paint_sunken_border(HWND control);

} // namespace dialogs
