#pragma once
// Where a dialog's frame goes on the screen: the template places its client
// area, DS_CENTER centres the whole dialog in the work area, and no dialog is
// left partly off the work area.
#include <windows.h>

namespace dialogs {

// The frame of a dialog whose frame is `frame_size` wide and high, centred in
// the work area (halves rounded toward the area's top-left corner).
RECT centred_in(SIZE frame_size, const RECT& work_area);

// The frame moved as little as possible to lie wholly in the work area; one
// larger than the area keeps its top-left corner (and so its caption) inside.
RECT kept_within(RECT frame, const RECT& work_area);

} // namespace dialogs
