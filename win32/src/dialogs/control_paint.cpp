/*
 * Holds the drawing and measuring helpers that the controls share. A painter usually selects its
 * font, calls request_colours to let the parent set up the DC, and then draws edges, glyphs and
 * text with that DC's font and colours. Edges are built from one-pixel rings of solid fills,
 * whereas draw_argb goes past GDI and blends straight into the target's pixels. Right and bottom
 * coordinates are exclusive throughout.
 */
#include "control_paint.h"

#include "win32_layer/gdi.h"
#include "win32_layer/raster.h"
#include "win32_layer/window.h"

#include <algorithm>

namespace dialogs {

// The returned function keeps the DC handle, so it must not outlive the DC, and it measures with
// the font selected at the time of each call. Empty text is 0 wide.
TextWidth text_width_of(HDC dc) {
    return [dc](std::string_view text) {
        SIZE size{0, 0};
        if (!text.empty()) {
            GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        }
        return static_cast<int>(size.cx);
    };
}

int line_height_of(HDC dc) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The fallback keeps lines apart when no metrics are available.
    return metrics.tmHeight > 0 ? static_cast<int>(metrics.tmHeight) : 13;
}

int tab_stop_width(HDC dc) {
    static const char small_letters[] = "abcdefghijklmnopqrstuvwxyz";
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, small_letters, 26, &size);
    // Eight average letter widths, rounded to the nearest pixel: an alphabet 150 wide gives 163 /
    // 26 = 6 and a stop of 48. The lower limit of 1 keeps the result from being zero.
    return 8 * std::max(1, static_cast<int>((size.cx + 13) / 26));
}

HFONT control_font(HWND control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Returns the background brush and leaves text and background colours set in the DC. The caller
// must not delete the brush, which belongs to the parent or the system.
HBRUSH request_colours(HWND control, UINT message, HDC dc, bool* answered) {
    // Known starting values for the parent's handler: whatever it does not set stays black on
    // opaque white.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    HWND parent = GetParent(control);
    HBRUSH brush = nullptr;
    if (parent != nullptr) {
        brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    }
    if (answered != nullptr) {
        *answered = brush != nullptr;
    }
    if (brush != nullptr) {
        return brush;
    }
    // Nobody answered: the system's colours.
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    return GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
}

void fill_solid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

namespace {

void horizontal(HDC dc, int x0, int x1, int y, COLORREF colour) {
    if (x1 > x0) {
        fill_solid(dc, RECT{x0, y, x1, y + 1}, colour);
    }
}

void vertical(HDC dc, int x, int y0, int y1, COLORREF colour) {
    if (y1 > y0) {
        fill_solid(dc, RECT{x, y0, x + 1, y1}, colour);
    }
}

// One ring of an edge: `top_left` along the top and left, `bottom_right` along
// the bottom and right.
void ring(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
    // The top and left strokes stop one pixel short, so the top right and bottom left corners take
    // the `bottom_right` colour.
    horizontal(dc, r.left, r.right - 1, r.top, top_left);
    vertical(dc, r.left, r.top, r.bottom - 1, top_left);
    horizontal(dc, r.left, r.right, r.bottom - 1, bottom_right);
    vertical(dc, r.right - 1, r.top, r.bottom - 1, bottom_right);
}

} // namespace

// Two rings deep in either state, so the area inside keeps its size when the button is pressed;
// only the colours change.
void draw_raised_edge(HDC dc, RECT rect, bool pressed) {
    if (pressed) {
        ring(dc, rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW));
        InflateRect(&rect, -1, -1);
        ring(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    ring(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    InflateRect(&rect, -1, -1);
    ring(dc, rect, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void draw_sunken_edge(HDC dc, RECT rect) {
    ring(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&rect, -1, -1);
    ring(dc, rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void draw_etched_frame(HDC dc, RECT rect) {
    RECT inner = rect;
    inner.left += 1;
    inner.top += 1;
    // The highlight ring lies one pixel right and down of the shadow ring and is drawn first, so
    // the shadow stays on top where they cross.
    ring(dc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
    rect.right -= 1;
    rect.bottom -= 1;
    ring(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
}

void draw_focus_rect(HDC dc, RECT rect) {
    const COLORREF colour = RGB(0, 0, 0);
    // Sets every second pixel to black and does not invert, so drawing it a second time does not
    // remove it.
    for (int x = rect.left; x < rect.right; x += 2) {
        SetPixel(dc, x, rect.top, colour);
        SetPixel(dc, x, rect.bottom - 1, colour);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        SetPixel(dc, rect.left, y, colour);
        SetPixel(dc, rect.right - 1, y, colour);
    }
}

void draw_glyph(HDC dc, int x, int y, const Glyph& glyph, COLORREF mark, COLORREF field) {
    for (std::size_t row = 0; row < glyph.size(); ++row) {
        for (std::size_t column = 0; column < glyph[row].size(); ++column) {
            COLORREF colour;
            switch (glyph[row][column]) {
            case 's':
                colour = GetSysColor(COLOR_BTNSHADOW);
                break;
            case 'd':
                colour = GetSysColor(COLOR_3DDKSHADOW);
                break;
            case 'h':
                colour = GetSysColor(COLOR_BTNHIGHLIGHT);
                break;
            case 'l':
                colour = GetSysColor(COLOR_3DLIGHT);
                break;
            case 'w':
                colour = field;
                break;
            case 'k':
                colour = mark;
                break;
            default:
                // Continues the column loop, leaving the background visible at this pixel.
                continue;
            }
            SetPixel(dc, x + static_cast<int>(column), y + static_cast<int>(row), colour);
        }
    }
}

void draw_text_lines(HDC dc, const std::vector<TextLine>& lines, int left, int top, int width, int align,
                     int line_height) {
    int y = top;
    for (const TextLine& line : lines) {
        int x = left;
        // 1 centres and 2 aligns right; other values start at `left` and ignore `width`. In a
        // width of 100, a line of 40 moves by 30 or 60.
        if (align == 1) {
            x += (width - line.width) / 2;
        } else if (align == 2) {
            x += width - line.width;
        }
        for (const TextRun& run : line.runs) {
            TextOutA(dc, x + run.x, y, run.text.data(), static_cast<int>(run.text.size()));
        }
        // A negative position means that the line has no underlined letter.
        if (line.underline_x >= 0) {
            TEXTMETRICA metrics{};
            GetTextMetricsA(dc, &metrics);
            const int base = y + static_cast<int>(metrics.tmAscent) + 1;
            fill_solid(
                dc, RECT{x + line.underline_x, base, x + line.underline_x + line.underline_width, base + 1},
                GetTextColor(dc));
        }
        y += line_height;
    }
}

void draw_argb(HDC dc, int x, int y, int width, int height, const std::vector<std::uint32_t>& pixels) {
    const win32_layer::DrawTarget target = win32_layer::resolve_target(dc);
    // The pixels are read row by row without gaps, so a buffer shorter than width * height is
    // refused before anything is drawn.
    if (target.pixels == nullptr || pixels.size() < static_cast<std::size_t>(width) * height) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(row) * width + column];
            // The top byte is the opacity and the low 24 bits are the colour; fully transparent
            // pixels are skipped.
            const int alpha = static_cast<int>(p >> 24);
            if (alpha == 0) {
                continue;
            }
            win32_layer::blend_pixel(*target.pixels, target.clip, target.origin.x + x + column,
                                     target.origin.y + y + row, p & 0xFFFFFF, alpha);
        }
    }
    // Reports the whole rectangle in target coordinates, including pixels that were skipped as
    // transparent.
    win32_layer::mark_drawn(target, RECT{target.origin.x + x, target.origin.y + y,
                                         target.origin.x + x + width, target.origin.y + y + height});
}

} // namespace dialogs
