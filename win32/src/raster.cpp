// The software rasterizer.
#include "win32_layer/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace win32_layer {
namespace {

RECT clip_to(const PixelBuffer& dest, const RECT& clip, RECT area) {
    return intersect(intersect(area, clip), make_rect(0, 0, dest.width, dest.height));
}

// Fills r (inside dest) with one value: black by memset, any other value
// written once in the first row, which the library's block copy then repeats.
void fill_clipped(PixelBuffer& dest, const RECT& r, std::uint32_t value) {
    if (is_empty(r)) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint32_t);
    std::uint32_t* first = &dest.at(r.left, r.top);
    if (value == 0) {
        for (int y = r.top; y < r.bottom; ++y) {
            std::memset(&dest.at(r.left, y), 0, bytes);
        }
        return;
    }
    std::fill_n(first, r.right - r.left, value);
    for (int y = r.top + 1; y < r.bottom; ++y) {
        std::memcpy(&dest.at(r.left, y), first, bytes);
    }
}

// Combines a source row into a destination row that it does not overlap, in
// groups of eight the compiler turns into vector operations.
template <class Operation>
void combine_row(std::uint32_t* __restrict out, const std::uint32_t* __restrict src, int count,
                 Operation operation) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        for (int i = 0; i < 8; ++i) {
            out[x + i] = operation(src[x + i], out[x + i]);
        }
    }
    for (; x < count; ++x) {
        out[x] = operation(src[x], out[x]);
    }
}

} // namespace

std::uint32_t apply_rop3(std::uint8_t rop_index, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t destination) {
    switch (rop_index) {
    case 0xCC:
        return source;
    case 0x88:
        return source & destination;
    case 0xEE:
        return source | destination;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case 0xF0:
        return pattern;
    default:
        break;
    }
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if ((rop_index >> i) & 1) {
            r |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                 ((i & 1) ? destination : ~destination);
        }
    }
    return r & 0xFFFFFF;
}

void fill_rect(PixelBuffer& dest, const RECT& clip, RECT area, std::uint32_t colour) {
    fill_clipped(dest, clip_to(dest, clip, area), colour);
}

void pattern_blit(PixelBuffer& dest, const RECT& clip, RECT area, std::uint32_t pattern, DWORD rop) {
    std::uint8_t index = rop3_index(rop);
    RECT r = clip_to(dest, clip, area);
    const int width = r.right - r.left;
    // Bit i of the index is the result for destination bit i & 1: when each
    // pair of bits agrees, the destination plays no part and every pixel gets
    // the same value (BLACKNESS, WHITENESS, PATCOPY...), so rows are filled.
    if ((index & 0x55) == ((index >> 1) & 0x55)) {
        fill_clipped(dest, r, apply_rop3(index, pattern, 0, 0));
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* out = &dest.at(r.left, y);
        for (int x = 0; x < width; ++x) {
            out[x] = apply_rop3(index, pattern, 0, out[x]);
        }
    }
}

void blit(PixelBuffer& dest, const RECT& clip, int dx, int dy, int w, int h, const PixelBuffer& source,
          int sx, int sy, DWORD rop, std::uint32_t pattern) {
    if (w <= 0 || h <= 0) {
        return;
    }
    RECT r = clip_to(dest, clip, make_rect(dx, dy, w, h));
    // Only what exists in the source is transferred (the source's place in
    // destination coordinates, in 64 bits: the two may lie far apart).
    const long long shift_x = static_cast<long long>(dx) - sx;
    const long long shift_y = static_cast<long long>(dy) - sy;
    r = intersect(r, RECT{saturated(shift_x), saturated(shift_y), saturated(shift_x + source.width),
                          saturated(shift_y + source.height)});
    if (is_empty(r)) {
        return;
    }
    const std::uint8_t index = rop3_index(rop);
    const int rw = r.right - r.left;
    const std::size_t source_column = static_cast<std::size_t>(r.left - shift_x);
    auto source_row = [&](int y) {
        return &source.pixels[static_cast<std::size_t>(y - shift_y) * static_cast<std::size_t>(source.width) +
                              source_column];
    };
    // Within one buffer, a block moving down is copied from its last row up,
    // and each row goes through a copy when the two places overlap.
    const bool same = &dest == &source;
    const bool upward = same && dy > sy;
    const bool overlap =
        same && !is_empty(intersect(r, offset(r, static_cast<int>(-shift_x), static_cast<int>(-shift_y))));
    std::vector<std::uint32_t> row(overlap ? static_cast<std::size_t>(rw) : 0);
    for (int k = 0; k < r.bottom - r.top; ++k) {
        const int y = upward ? r.bottom - 1 - k : r.top + k;
        const std::uint32_t* src = source_row(y);
        if (overlap) {
            std::copy(src, src + rw, row.begin());
            src = row.data();
        }
        std::uint32_t* out = &dest.at(r.left, y);
        switch (index) {
        case 0xCC: // SRCCOPY
            std::copy(src, src + rw, out);
            break;
        case 0x88: // SRCAND
            combine_row(out, src, rw, [](std::uint32_t a, std::uint32_t b) { return a & b; });
            break;
        case 0xEE: // SRCPAINT
            combine_row(out, src, rw, [](std::uint32_t a, std::uint32_t b) { return a | b; });
            break;
        case 0x66: // SRCINVERT
            combine_row(out, src, rw, [](std::uint32_t a, std::uint32_t b) { return (a ^ b) & 0xFFFFFF; });
            break;
        default:
            for (int x = 0; x < rw; ++x) {
                out[x] = apply_rop3(index, pattern, src[x], out[x]);
            }
            break;
        }
    }
}

void draw_line(PixelBuffer& dest, const RECT& clip, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    RECT r = clip_to(dest, clip, RECT{-0x40000000, -0x40000000, 0x40000000, 0x40000000});
    long long dx = std::llabs(static_cast<long long>(x1) - x0);
    long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    int step_x = x0 < x1 ? 1 : -1;
    int step_y = y0 < y1 ? 1 : -1;
    long long error = dx + dy;
    long long x = x0;
    long long y = y0;
    // Lines reaching far outside every buffer are cut to a sane length.
    for (long long n = 0; n < (1LL << 21); ++n) {
        if (x == x1 && y == y1) {
            break; // the end point is not drawn
        }
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            dest.at(static_cast<int>(x), static_cast<int>(y)) = colour;
        }
        long long e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += step_x;
        }
        if (e2 <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void blend_pixel(PixelBuffer& dest, const RECT& clip, int x, int y, std::uint32_t colour, int coverage) {
    if (coverage <= 0 || x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom ||
        !dest.contains(x, y)) {
        return;
    }
    std::uint32_t& d = dest.at(x, y);
    if (coverage >= 255) {
        d = colour;
        return;
    }
    auto mix = [coverage](std::uint32_t a, std::uint32_t b) {
        return (a * coverage + b * (255 - coverage) + 127) / 255;
    };
    std::uint32_t r = mix((colour >> 16) & 0xFF, (d >> 16) & 0xFF);
    std::uint32_t g = mix((colour >> 8) & 0xFF, (d >> 8) & 0xFF);
    std::uint32_t b = mix(colour & 0xFF, d & 0xFF);
    d = (r << 16) | (g << 8) | b;
}

} // namespace win32_layer
