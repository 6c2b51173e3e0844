/*
 * Computes dialog frames by centring a size in a work area or shifting a frame back into one,
 * widening to long long so that differences of extreme coordinates do not overflow.
 */
#include "dialog_placement.h"

namespace dialogs {

RECT centred_in(SIZE frame_size, const RECT& work_area) {
    const long long left =
        work_area.left + (static_cast<long long>(work_area.right) - work_area.left - frame_size.cx) / 2;
    const long long top =
        work_area.top + (static_cast<long long>(work_area.bottom) - work_area.top - frame_size.cy) / 2;
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + frame_size.cx),
                static_cast<LONG>(top + frame_size.cy)};
}

RECT kept_within(RECT frame, const RECT& work_area) {
    long long dx = 0;
    long long dy = 0;
    if (frame.right > work_area.right) {
        dx = static_cast<long long>(work_area.right) - frame.right;
    }
    // The left edge is tested after the shift from the right and has the last word: a frame from
    // 50 to 950 in an area from 0 to 800 first gets -150, then -50, and ends at 0 to 900.
    if (frame.left + dx < work_area.left) {
        dx = static_cast<long long>(work_area.left) - frame.left;
    }
    if (frame.bottom > work_area.bottom) {
        dy = static_cast<long long>(work_area.bottom) - frame.bottom;
    }
    if (frame.top + dy < work_area.top) {
        dy = static_cast<long long>(work_area.top) - frame.top;
    }
    return RECT{static_cast<LONG>(frame.left + dx), static_cast<LONG>(frame.top + dy),
                static_cast<LONG>(frame.right + dx), static_cast<LONG>(frame.bottom + dy)};
}

} // namespace dialogs
