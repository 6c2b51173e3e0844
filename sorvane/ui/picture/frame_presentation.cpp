#include "display_geometry.h"

#include "settings.h"
#include "window_state.h"

namespace {

// The margins are painted over this fixed extent from their corner; a window
// wider or taller keeps whatever lies beyond it.
constexpr int margin_extent = 1000;

} // namespace

// One stretching transfer puts the whole frame on screen, then the margins
// around it are painted black.
void present_frame(HDC paint_context) {
    SetStretchBltMode(paint_context, smooth_stretch != 0 ? HALFTONE : COLORONCOLOR);
    StretchBlt(paint_context, offset_x, offset_y, display_width, display_height, frame_surface, 0, 0,
               reference_width, reference_height, SRCCOPY);
    if (offset_x > 1) {
        PatBlt(paint_context, 0, 0, offset_x, margin_extent, BLACKNESS);
    }
    if (offset_y > 1) {
        PatBlt(paint_context, 0, 0, margin_extent, offset_y, BLACKNESS);
    }
    PatBlt(paint_context, offset_x + display_width, 0, margin_extent, margin_extent, BLACKNESS);
    PatBlt(paint_context, 0, offset_y + display_height, margin_extent, margin_extent, BLACKNESS);
}
