#pragma once
// Painting helpers shared by the controls, the dialogs and the message boxes:
// colour requests to the parent, classic three-dimensional edges, glyphs, and
// text laid out by text_layout.
#include "control_glyphs.h"
#include "text_layout.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace dialogs {

// Measures text with the font selected into `dc`.
TextWidth text_width_of(HDC dc);
// The height of a line of text in the font selected into `dc`.
int line_height_of(HDC dc);
// The distance between tab stops: eight average character widths, the
// average taken over the small letters as Windows fonts state it.
int tab_stop_width(HDC dc);
// The font a control draws with: the one given by WM_SETFONT, else the default.
HFONT control_font(HWND control);

// Asks the parent of `control` for the brush and colours of `message`
// (WM_CTLCOLORSTATIC and the like) with the context reset to black text on an
// opaque white background first, as Windows hands it over. When the parent
// does not answer, the context gets the system's colours and the system's
// brush is given; `answered` tells which happened.
HBRUSH request_colours(HWND control, UINT message, HDC dc, bool* answered = nullptr);

void fill_solid(HDC dc, const RECT& rect, COLORREF colour);
// Classic edges: raised (buttons) or sunken (edit and list boxes), two pixels.
void draw_raised_edge(HDC dc, RECT rect, bool pressed);
void draw_sunken_edge(HDC dc, RECT rect);
// An etched frame (group boxes).
void draw_etched_frame(HDC dc, RECT rect);
// A dotted focus rectangle.
void draw_focus_rect(HDC dc, RECT rect);
void draw_glyph(HDC dc, int x, int y, const Glyph& glyph, COLORREF mark, COLORREF field);

// Draws laid-out text lines with the context's colours and background mode,
// each line aligned in `width` (0 left, 1 centred, 2 right), the first at `top`.
void draw_text_lines(HDC dc, const std::vector<TextLine>& lines, int left, int top, int width, int align,
                     int line_height);

// Blends 0xAARRGGBB pixels (rows from the top) into the context at (x, y).
void draw_argb(HDC dc, int x, int y, int width, int height, const std::vector<std::uint32_t>& pixels);

} // namespace dialogs
