#pragma once
// Text: code page 1252 conversions, fonts found by face name (with a table
// of our own for the Windows faces in use), measured and drawn through the
// build's FontFaces (font_faces.h: the system's libraries or the portable
// readers).
#include "gdi.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win32_layer {

std::string cp1252_to_utf8(std::string_view text);
// Characters without a code page 1252 form become '?'.
std::string utf8_to_cp1252(std::string_view text);
// Latin-1 (ISO 8859-1), as X's STRING properties hold: the code page's
// characters that Latin-1 lacks (0x80 to 0x9F: the euro sign, curly quotes,
// dashes...) become "?".
std::string cp1252_to_latin1(std::string_view text);

// The installed family that stands in for a Windows face name.
std::string family_for_face(const std::string& face);

struct TextMetrics {
    int height = 16; // cell height: ascent + descent
    int ascent = 13;
    int descent = 3;
    int internal_leading = 0;
    int average_width = 7;
    int max_width = 14;
};
TextMetrics font_metrics(HFONT font);

// A font file's design as Windows sizes and measures it: the em square, and
// the Windows ascent and descent of its OS/2 table (the horizontal header's
// when it has none), in font units; the ems, in pixels, of its fixed sizes.
struct FontDesign {
    int units_per_em = 0;
    int ascent = 0;
    int descent = 0;
    bool scalable = true;
    std::vector<int> strikes;
};
// Ascent and descent in pixels at an em of `em` pixels, each rounded as
// Windows rounds them; the cell height (tmHeight) is their sum.
struct CellMetrics {
    int ascent = 0;
    int descent = 0;
};
CellMetrics cell_metrics(const FontDesign& design, int em);
// The em, in pixels, that a CreateFontA height asks for: a negative height is
// the character height, that is the em; a positive one the cell height, met
// by the largest em whose cell is not taller; 0 a cell of 16.
int em_for_height(const FontDesign& design, int height);
// For a font of fixed sizes only: the index of the largest size that fits
// the height (its em for a negative height, its cell for a positive one), or
// of the smallest when none does.
int strike_for_height(const FontDesign& design, int height);
int text_width(HFONT font, std::string_view text);

// Draws one line of text with the context's font, colours and background mode,
// its top-left corner at (x, y) in logical coordinates; characters whose index
// is listed in `underline` get a line under them. `clip` (logical coordinates)
// narrows the drawing when not null. Gives the width drawn.
int draw_text_run(HDC dc, int x, int y, std::string_view text, const std::vector<int>& underline,
                  const RECT* clip);

void reset_text();

} // namespace win32_layer
