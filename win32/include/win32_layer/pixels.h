#pragma once
// Pixel buffers: 32 bits per pixel, 0x00RRGGBB, rows top-down.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace win32_layer {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    void resize(int w, int h, std::uint32_t fill = 0);
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline std::uint32_t pixel_of(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF colorref_of(std::uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Rectangles are half-open: [left, right) x [top, bottom).
RECT intersect(const RECT& a, const RECT& b);
RECT unite(const RECT& a, const RECT& b);
inline bool is_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
// Coordinate arithmetic held to the range of an int: extreme but legal
// arguments (a position near INT_MAX plus a width) never overflow.
inline LONG saturated(long long v) {
    return static_cast<LONG>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
}
inline RECT make_rect(int x, int y, int w, int h) {
    return RECT{x, y, saturated(static_cast<long long>(x) + w), saturated(static_cast<long long>(y) + h)};
}
inline RECT offset(RECT r, int dx, int dy) {
    return RECT{saturated(static_cast<long long>(r.left) + dx), saturated(static_cast<long long>(r.top) + dy),
                saturated(static_cast<long long>(r.right) + dx),
                saturated(static_cast<long long>(r.bottom) + dy)};
}

} // namespace win32_layer
