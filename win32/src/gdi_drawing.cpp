// GDI drawing calls on device contexts: transfers, fills, lines, pixels and
// the colour and mode settings.
#include "win32_layer/gdi.h"
#include "win32_layer/raster.h"

using namespace win32_layer;

namespace {

// Carries out drawing calls by looking up the device context, resolving it to a pixel buffer with
// an origin and a clip, and painting there in buffer coordinates. Painting is followed by
// mark_drawn, which records the changed area of a window. A context that exists but has nothing
// visible to draw on still counts as success for fills, lines and transfers, while the pixel calls
// report failure. PatBlt and the transfers without a source end in BitBlt, and Rectangle is built
// from FillRect and FrameRect.
bool uses_source(DWORD rop) {
    std::uint8_t i = rop3_index(rop);
    // The index is a truth table in which bit 2 of the position is the source... bits two apart
    // differ by the source alone. SRCCOPY, 0xCC, gives 0x33 against 0, so it needs a source;
    // PATCOPY, 0xF0, gives 0x30 on both sides, so it does not.
    return ((i >> 2) & 0x33) != (i & 0x33);
}

std::uint32_t pattern_of(const DeviceContext& dc) {
    COLORREF c = 0;
    if (!brush_colour(dc.brush, c)) {
        // With no colour to give, as for a hollow brush, the pattern is pixel value 0.
        return 0;
    }
    return pixel_of(c);
}

RECT logical_to_pixels(const DrawTarget& t, RECT r) {
    return offset(r, t.origin.x, t.origin.y);
}

// A logical coordinate moved into the target, held to the range of an int.
int shifted(int v, int by) {
    // The sum is made in 64 bits, so a coordinate near INT_MAX stops at the limit instead of
    // wrapping round to the other side of the target.
    return saturated(static_cast<long long>(v) + by);
}

// The rectangle between x and x + extent, whichever way it goes.
RECT spanned(int x, int y, int width, int height) {
    // An x of 10 with a width of -4 gives the span 6 to 10.
    long long x2 = static_cast<long long>(x) + width;
    long long y2 = static_cast<long long>(y) + height;
    return RECT{saturated(std::min<long long>(x, x2)), saturated(std::min<long long>(y, y2)),
                saturated(std::max<long long>(x, x2)), saturated(std::max<long long>(y, y2))};
}

} // namespace

extern "C" {

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    DeviceContext* d = lookup<DeviceContext>(dest);
    if (d == nullptr) {
        return FALSE;
    }
    DrawTarget dt = resolve_target(dest);
    // An operation that ignores the source must be handled before the source is looked up, since
    // callers such as PatBlt pass null for it.
    if (!uses_source(rop)) {
        if (dt.pixels != nullptr) {
            RECT area = logical_to_pixels(dt, make_rect(x, y, width, height));
            pattern_blit(*dt.pixels, dt.clip, area, pattern_of(*d), rop);
            mark_drawn(dt, area);
        }
        return TRUE;
    }
    if (lookup<DeviceContext>(source) == nullptr) {
        return FALSE;
    }
    DrawTarget st = resolve_target(source);
    // Nothing visible on either side is not an error for the program, so the call succeeds without
    // drawing.
    if (dt.pixels == nullptr || st.pixels == nullptr) {
        return TRUE;
    }
    blit(*dt.pixels, dt.clip, shifted(x, dt.origin.x), shifted(y, dt.origin.y), width, height, *st.pixels,
         shifted(sx, st.origin.x), shifted(sy, st.origin.y), rop, pattern_of(*d));
    mark_drawn(dt, logical_to_pixels(dt, make_rect(x, y, width, height)));
    return TRUE;
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                       int sheight, DWORD rop) {
    DeviceContext* d = lookup<DeviceContext>(dest);
    if (d == nullptr) {
        return FALSE;
    }
    if (!uses_source(rop)) {
        RECT r = spanned(x, y, width, height);
        // The span is already in ascending order, so BitBlt gets extents that are not negative. A
        // width of INT_MIN at x = 0 spans 2147483648, one more than an int holds, and is held to
        // INT_MAX.
        return BitBlt(dest, r.left, r.top, saturated(static_cast<long long>(r.right) - r.left),
                      saturated(static_cast<long long>(r.bottom) - r.top), nullptr, 0, 0, rop);
    }
    if (lookup<DeviceContext>(source) == nullptr) {
        return FALSE;
    }
    DrawTarget dt = resolve_target(dest);
    DrawTarget st = resolve_target(source);
    if (dt.pixels == nullptr || st.pixels == nullptr) {
        return TRUE;
    }
    // HALFTONE alone selects smoothing; the other modes are stored and returned but all take the
    // nearest pixel.
    StretchMode mode = d->stretch_mode == HALFTONE ? StretchMode::smooth : StretchMode::nearest;
    stretch_blit(*dt.pixels, dt.clip, shifted(x, dt.origin.x), shifted(y, dt.origin.y), width, height,
                 *st.pixels, shifted(sx, st.origin.x), shifted(sy, st.origin.y), swidth, sheight, rop, mode,
                 pattern_of(*d));
    // The raw extents go to stretch_blit with their signs, but the changed area needs ordered
    // edges, hence spanned.
    mark_drawn(dt, logical_to_pixels(dt, spanned(x, y, width, height)));
    return TRUE;
}

int WINAPI SetStretchBltMode(HDC handle, int mode) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    // Zero is no valid mode, so it can stand for failure in the return value.
    if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    int old = dc->stretch_mode;
    dc->stretch_mode = mode;
    return old;
}

int WINAPI GetStretchBltMode(HDC handle) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    return dc == nullptr ? 0 : dc->stretch_mode;
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // Refused here because the call has no source to offer, and BitBlt would otherwise look up the
    // null one.
    if (uses_source(rop)) {
        return FALSE;
    }
    // Negative extents count from the other edge.
    RECT r = spanned(x, y, width, height);
    return BitBlt(dc, r.left, r.top, saturated(static_cast<long long>(r.right) - r.left),
                  saturated(static_cast<long long>(r.bottom) - r.top), nullptr, 0, 0, rop);
}

int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    COLORREF colour;
    // A hollow brush has no colour and ends here with 0 and nothing painted. Rectangle relies on
    // this to leave its inside untouched.
    if (lookup<DeviceContext>(handle) == nullptr || rect == nullptr || !brush_colour(brush, colour)) {
        return 0;
    }
    DrawTarget t = resolve_target(handle);
    if (t.pixels != nullptr) {
        RECT area = logical_to_pixels(t, *rect);
        fill_rect(*t.pixels, t.clip, area, pixel_of(colour));
        mark_drawn(t, area);
    }
    return 1;
}

int WINAPI FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    COLORREF colour;
    if (lookup<DeviceContext>(handle) == nullptr || rect == nullptr || !brush_colour(brush, colour)) {
        return 0;
    }
    // Without this test an empty rectangle would still leave marks: with left and right both 5,
    // the left strip would cover column 5 to 6.
    if (rect->right <= rect->left || rect->bottom <= rect->top) {
        return 1;
    }
    DrawTarget t = resolve_target(handle);
    if (t.pixels != nullptr) {
        RECT r = logical_to_pixels(t, *rect);
        std::uint32_t p = pixel_of(colour);
        // Four strips one pixel thick, drawn inside the rectangle because right and bottom are
        // exclusive. The corners are painted twice in the same colour.
        fill_rect(*t.pixels, t.clip, RECT{r.left, r.top, r.right, r.top + 1}, p);
        fill_rect(*t.pixels, t.clip, RECT{r.left, r.bottom - 1, r.right, r.bottom}, p);
        fill_rect(*t.pixels, t.clip, RECT{r.left, r.top, r.left + 1, r.bottom}, p);
        fill_rect(*t.pixels, t.clip, RECT{r.right - 1, r.top, r.right, r.bottom}, p);
        mark_drawn(t, r);
    }
    return 1;
}

BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    // The corners may come in any order.
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    Pen* pen = lookup<Pen>(dc->pen);
    bool outline = pen != nullptr && pen->style != PS_NULL;
    RECT inner = r;
    if (outline) {
        // The outline takes the outer pixel on each side whatever the pen's width, so the fill
        // covers the rest. A rectangle 2 pixels wide has no inside left.
        InflateRect(&inner, -1, -1);
    }
    if (!is_empty(inner)) {
        FillRect(handle, &inner, dc->brush);
    }
    if (outline) {
        // FrameRect takes its colour from a brush, so the pen's colour is lent to a temporary one.
        // It is never selected into a context, so DeleteObject can release it at once.
        HBRUSH b = CreateSolidBrush(pen->colour);
        FrameRect(handle, &r, b);
        DeleteObject(b);
    }
    return TRUE;
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->position;
    }
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    POINT from = dc->position;
    // The position moves before the pen and the target are checked, so a chain of LineTo calls
    // stays connected even when a segment is not drawn.
    dc->position = POINT{x, y};
    Pen* pen = lookup<Pen>(dc->pen);
    if (pen == nullptr || pen->style == PS_NULL) {
        return TRUE;
    }
    DrawTarget t = resolve_target(handle);
    if (t.pixels != nullptr) {
        draw_line(*t.pixels, t.clip, shifted(from.x, t.origin.x), shifted(from.y, t.origin.y),
                  shifted(x, t.origin.x), shifted(y, t.origin.y), pixel_of(pen->colour));
        // The line may run either way, and a RECT excludes its right and bottom edges. From (2, 3)
        // to (7, 3) the area is {2, 3, 8, 4}; without the added 1 it would have no height.
        RECT area{std::min<LONG>(from.x, x), std::min<LONG>(from.y, y),
                  saturated(static_cast<long long>(std::max<LONG>(from.x, x)) + 1),
                  saturated(static_cast<long long>(std::max<LONG>(from.y, y)) + 1)};
        mark_drawn(t, logical_to_pixels(t, area));
    }
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
    DrawTarget t = resolve_target(handle);
    POINT p{shifted(x, t.origin.x), shifted(y, t.origin.y)};
    // The clip lies within the buffer, so this test also keeps the access below in bounds. An
    // unknown handle resolves to no pixels and fails here too.
    if (t.pixels == nullptr || !PtInRect(&t.clip, p)) {
        return static_cast<COLORREF>(-1);
    }
    t.pixels->at(p.x, p.y) = pixel_of(colour);
    // The point is already in buffer coordinates, so it must not be shifted again.
    mark_drawn(t, make_rect(p.x, p.y, 1, 1));
    return colour & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
    DrawTarget t = resolve_target(handle);
    POINT p{shifted(x, t.origin.x), shifted(y, t.origin.y)};
    // Reading obeys the same clip as drawing: during a paint, a pixel outside the paint area gives
    // -1.
    if (t.pixels == nullptr || !PtInRect(&t.clip, p)) {
        return static_cast<COLORREF>(-1);
    }
    return colorref_of(t.pixels->at(p.x, p.y));
}

int WINAPI SetBkMode(HDC handle, int mode) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    int old = dc->background_mode;
    dc->background_mode = mode;
    return old;
}

int WINAPI GetBkMode(HDC handle) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    return dc == nullptr ? 0 : dc->background_mode;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF colour) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return static_cast<COLORREF>(-1);
    }
    COLORREF old = dc->background_colour;
    // Dropping the top byte keeps a stored colour from ever equaling the -1 that reports failure.
    dc->background_colour = colour & 0xFFFFFF;
    return old;
}

COLORREF WINAPI GetBkColor(HDC handle) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    return dc == nullptr ? static_cast<COLORREF>(-1) : dc->background_colour;
}

COLORREF WINAPI SetTextColor(HDC handle, COLORREF colour) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return static_cast<COLORREF>(-1);
    }
    COLORREF old = dc->text_colour;
    // Text drawn later takes this colour; what is already drawn does not change.
    dc->text_colour = colour & 0xFFFFFF;
    return old;
}

COLORREF WINAPI GetTextColor(HDC handle) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    return dc == nullptr ? static_cast<COLORREF>(-1) : dc->text_colour;
}

} // extern "C"
