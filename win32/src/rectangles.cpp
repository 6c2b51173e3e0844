// Rectangle helpers, the layer's own and the Win32 ones.
#include "win32_layer/pixels.h"

#include <algorithm>

namespace win32_layer {

// Sizes pixel buffers and provides the rectangle arithmetic behind the exported Win32 calls, which
// check for null pointers and then mostly defer to intersect, unite and offset. Right and bottom
// edges lie outside a rectangle, and an empty one covers nothing. MulDiv stands apart as plain
// integer scaling.
void PixelBuffer::resize(int w, int h, std::uint32_t fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Disjoint inputs give crossed edges: columns 0 to 10 and 20 to 30 yield left 20, right 10.
    // They become all zeros, so callers never see a negative width.
    if (is_empty(r)) {
        return RECT{0, 0, 0, 0};
    }
    return r;
}

RECT unite(const RECT& a, const RECT& b) {
    // An empty operand is skipped, or its coordinates would stretch the result towards a place
    // that covers nothing.
    if (is_empty(a)) {
        return b;
    }
    if (is_empty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
    return rect == nullptr || is_empty(*rect);
}

BOOL WINAPI PtInRect(const RECT* rect, POINT p) {
    return rect != nullptr && p.x >= rect->left && p.x < rect->right && p.y >= rect->top &&
           p.y < rect->bottom;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = offset(*rect, dx, dy);
    return TRUE;
}

// Each side moves by the full amount, so dx 2 widens by 4; negative values shrink.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) {
        return FALSE;
    }
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

// The result is written even when it is empty; FALSE then reports that. It may be the same
// rectangle as an input, as the value is complete before it is stored.
BOOL WINAPI IntersectRect(LPRECT result, const RECT* a, const RECT* b) {
    if (result == nullptr || a == nullptr || b == nullptr) {
        return FALSE;
    }
    *result = intersect(*a, *b);
    return !is_empty(*result);
}

BOOL WINAPI UnionRect(LPRECT result, const RECT* a, const RECT* b) {
    if (result == nullptr || a == nullptr || b == nullptr) {
        return FALSE;
    }
    *result = unite(*a, *b);
    return !is_empty(*result);
}

BOOL WINAPI CopyRect(LPRECT dest, const RECT* source) {
    if (dest == nullptr || source == nullptr) {
        return FALSE;
    }
    *dest = *source;
    return TRUE;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    // Rounded to the nearest, halves away from zero: the magnitudes are
    // divided, then the sign is put back.
    const long long product = static_cast<long long>(number) * numerator;
    // Widened before negating, because the lowest int has no positive counterpart in int. For -7 *
    // 1 / 2 the magnitude is (7 + 1) / 2 = 4, giving -4.
    const long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    const long long magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
    const long long q = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
    // A quotient that does not fit in int returns -1, the same value as a zero divisor or a true
    // result of -1.
    if (q > 2147483647LL || q < -2147483647LL - 1) {
        return -1;
    }
    return static_cast<int>(q);
}

} // extern "C"
