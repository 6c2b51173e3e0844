#include "display_geometry.h"

#include "board_picture.h"
#include "display_area.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"

#include <limits>

std::int32_t reference_width = 0;
std::int32_t reference_height = 0;
std::int32_t layout_call_count = 1;
RECT client_rect = {0, 0, 0, 0};
std::int32_t display_width = 0;
std::int32_t display_height = 0;
std::int32_t offset_x = 0;
std::int32_t offset_y = 0;

namespace {

// The reference size follows the client area during the calls before this
// count; the call that reaches it also redraws the background at that size.
constexpr std::int32_t measuring_calls = 10;

// Before the first paint the surfaces do not exist yet and the window has
// shown nothing: the first paint's set-up draws the background then. After
// a change of the reference size, the frame on screen was composed at the
// previous size: the window is painted again.
void redraw_background(bool size_changed) {
    if (background_surface == nullptr) {
        return;
    }
    PatBlt(background_surface, 0, 0, surface_size, surface_size, BLACKNESS);
    draw_bitmap(background_surface, IDB_BACKGROUND, 0, 0, reference_width, reference_height, SRCCOPY);
    if (size_changed) {
        InvalidateRect(main_window, nullptr, FALSE);
    }
}

} // namespace

void update_display_geometry() {
    GetClientRect(main_window, &client_rect);
    const std::int32_t client_width = client_rect.right - client_rect.left;
    const std::int32_t client_height = client_rect.bottom - client_rect.top;

    const std::int32_t n = layout_call_count;
    // Counting stops short of overflow: only the first calls matter.
    if (n < std::numeric_limits<std::int32_t>::max()) {
        layout_call_count = n + 1;
    }
    bool size_changed = false;
    if (n < measuring_calls) {
        // A client larger than the surfaces is clamped to them, so nothing is
        // composed or copied outside a surface.
        const std::int32_t width = reference_extent(client_width, surface_size);
        const std::int32_t height = reference_extent(client_height, surface_size);
        size_changed = width != reference_width || height != reference_height;
        reference_width = width;
        reference_height = height;
    }
    // No frame is composed on a background of another size.
    if (size_changed || n == measuring_calls - 1) {
        redraw_background(size_changed);
    }

    const DisplayArea area =
        fit_display_area(client_width, client_height, reference_width, reference_height, keep_square != 0);
    display_width = area.width;
    display_height = area.height;
    offset_x = area.x;
    offset_y = area.y;
}
