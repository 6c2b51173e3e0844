/*
 * Defines the handles and text buffer the window program shares. first_paint_pending starts at 1
 * so that a first paint opens the start-up dialogs.
 */
#include "window_state.h"

HINSTANCE app_instance = nullptr;
HWND main_window = nullptr;
std::int32_t first_paint_pending = 1;
HBRUSH dialog_brush = nullptr;
char text_buffer[text_buffer_size] = {};

HFONT status_font = nullptr;
HBRUSH sky_brush = nullptr;
HBRUSH gold_brush = nullptr;
HBRUSH green_brush = nullptr;
HCURSOR wait_cursor = nullptr;
HPEN grid_pen = nullptr;
HDC frame_surface = nullptr;
HDC background_surface = nullptr;
