#pragma once
// Text: code page 1252 conversions, fonts found through fontconfig by face
// name (with a table of our own for the Windows faces in use), measured and
// drawn through SDL2_ttf.
#include "gdi.h"

#include <windows.h>

#include <string>
#include <string_view>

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
int text_width(HFONT font, std::string_view text);

// Draws one line of text with the context's font, colours and background mode,
// its top-left corner at (x, y) in logical coordinates; characters whose index
// is listed in `underline` get a line under them. `clip` (logical coordinates)
// narrows the drawing when not null. Gives the width drawn.
int draw_text_run(HDC dc, int x, int y, std::string_view text, const std::vector<int>& underline,
                  const RECT* clip);

void reset_text();

} // namespace win32_layer
