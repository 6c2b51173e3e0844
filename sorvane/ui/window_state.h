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
