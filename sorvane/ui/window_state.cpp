#include "window_state.h"

HINSTANCE app_instance = nullptr;
HWND main_window = nullptr;
std::int32_t first_paint_pending = 1;
HBRUSH dialog_brush = nullptr;
char text_buffer[text_buffer_size] = {};
