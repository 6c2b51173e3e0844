// The first paint's set-up: the first game, the grid pen and the two
// surfaces on which every frame is composed.
#include "board_picture.h"
#include "display_geometry.h"
#include "game_lifecycle.h"
#include "resource.h"
#include "start_up.h"
#include "window_state.h"

bool first_paint_setup_done = false;

namespace {

constexpr COLORREF grid_colour = RGB(0, 192, 255);

// A memory context compatible with the screen, holding a bitmap of the
// surface size compatible with the paint context.
HDC create_surface(HDC paint_context) {
    HDC surface = CreateCompatibleDC(nullptr);
    SelectObject(surface, CreateCompatibleBitmap(paint_context, surface_size, surface_size));
    return surface;
}

} // namespace

void first_paint_setup(HDC paint_context) {
    first_paint_setup_done = true;
    start_new_game();
    grid_pen = CreatePen(PS_SOLID, 1, grid_colour);
    frame_surface = create_surface(paint_context);
    SelectObject(frame_surface, grid_pen);
    background_surface = create_surface(paint_context);
    draw_bitmap(background_surface, IDB_BACKGROUND, 0, 0, reference_width, reference_height, SRCCOPY);
}
