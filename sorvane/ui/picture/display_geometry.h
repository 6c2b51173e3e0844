#pragma once
// The mapping between the window's client area and the board picture: the
// reference size measured from the client area, the display size and offsets
// derived at every call of the window procedure, and the presentation of a
// composed frame.
#include <windows.h>

#include <cstdint>

extern std::int32_t reference_width;
extern std::int32_t reference_height;
// Counts the window procedure's calls that measure the reference size;
// reset to 0 to measure it anew over the next ten calls. Initially 1.
extern std::int32_t layout_call_count;
extern RECT client_rect;
extern std::int32_t display_width;
extern std::int32_t display_height;
extern std::int32_t offset_x;
extern std::int32_t offset_y;

// Refreshes client_rect from the main window, counts the call, measures the
// reference size during the first calls and derives the display size and
// offsets.
void update_display_geometry();

// Stretches the frame on frame_surface onto the window through the paint
// context and paints the margins black.
void present_frame(HDC paint_context);
