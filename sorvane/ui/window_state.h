#pragma once
// What the window program shares between its window, its painting and its
// dialogs: the instance and the main window, the start-up flag, the drawing
// objects made once at start-up and the buffer in which texts are formatted.
#include <windows.h>

#include <cstddef>
#include <cstdint>

// The program's instance, from which resources are loaded.
extern HINSTANCE app_instance;
// The main window, or null before it exists.
extern HWND main_window;
// 1 until the first paint has done its set-up and the start-up home dialog has
// been passed.
extern std::int32_t first_paint_pending;

// Background of the about box and of the character dialog, RGB(128, 192, 255),
// made at start-up and kept for the whole run.
extern HBRUSH dialog_brush;

// One buffer in which each text is formatted just before it is drawn or shown.
inline constexpr std::size_t text_buffer_size = 1000;
extern char text_buffer[text_buffer_size];

// Drawing objects made at start-up and kept for the whole run.
extern HFONT status_font;      // "Tahoma", cell height 18: every text of the board picture
extern HBRUSH sky_brush;       // RGB(0, 160, 255): marked cell under a token of player 1
extern HBRUSH gold_brush;      // RGB(255, 210, 0): marked cell under a token of player 2
extern HBRUSH green_brush;     // RGB(128, 255, 128): marked cell without a token
extern HCURSOR wait_cursor;    // shown while the window is painted
extern HPEN grid_pen;          // solid, width 1, RGB(0, 192, 255): the grid lines
extern HDC frame_surface;      // where each frame is composed, grid_pen selected
extern HDC background_surface; // holds the background picture copied into every frame

// Both surfaces are this many pixels wide and high; the reference size of the
// board picture never exceeds it.
inline constexpr int surface_size = 660;
