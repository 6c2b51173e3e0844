// The software rasterizer.
#include "win32_layer/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace win32_layer {
namespace {

RECT clip_to(const PixelBuffer& dest, const RECT& clip, RECT area) {
    return intersect(intersect(area, clip), make_rect(0, 0, dest.width, dest.height));
}

std::uint32_t read_or_black(const PixelBuffer& b, int x, int y) {
    return b.contains(x, y) ? b.at(x, y) : 0;
}

struct Weight {
    int index;
    float weight;
};

// For each destination position along one axis, the source positions and
// weights that make it: linear interpolation when enlarging, the average of
// the covered source span when reducing.
std::vector<std::vector<Weight>> axis_weights(int source_length, int dest_length) {
    std::vector<std::vector<Weight>> result(static_cast<std::size_t>(dest_length));
    double scale = static_cast<double>(source_length) / dest_length;
    for (int i = 0; i < dest_length; ++i) {
        auto& list = result[static_cast<std::size_t>(i)];
        if (dest_length >= source_length) {
            double centre = (i + 0.5) * scale - 0.5;
            int j0 = static_cast<int>(std::floor(centre));
            double f = centre - j0;
            int a = std::clamp(j0, 0, source_length - 1);
            int b = std::clamp(j0 + 1, 0, source_length - 1);
            list.push_back({a, static_cast<float>(1.0 - f)});
            list.push_back({b, static_cast<float>(f)});
        } else {
            double start = i * scale;
            double end = (i + 1) * scale;
            for (int j = static_cast<int>(std::floor(start)); j < end && j < source_length; ++j) {
                double covered = std::min<double>(end, j + 1) - std::max<double>(start, j);
                if (covered > 1e-9) {
                    list.push_back({j, static_cast<float>(covered / scale)});
                }
            }
        }
    }
    return result;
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
    RECT r = clip_to(dest, clip, area);
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(&dest.at(r.left, y), r.right - r.left, colour);
    }
}

void pattern_blit(PixelBuffer& dest, const RECT& clip, RECT area, std::uint32_t pattern, DWORD rop) {
    std::uint8_t index = rop3_index(rop);
    RECT r = clip_to(dest, clip, area);
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            dest.at(x, y) = apply_rop3(index, pattern, 0, dest.at(x, y));
        }
    }
}

void blit(PixelBuffer& dest, const RECT& clip, int dx, int dy, int w, int h, const PixelBuffer& source,
          int sx, int sy, DWORD rop, std::uint32_t pattern) {
    if (w <= 0 || h <= 0) {
        return;
    }
    RECT r = clip_to(dest, clip, make_rect(dx, dy, w, h));
    // Only what exists in the source is transferred.
    r = intersect(r, make_rect(dx - sx, dy - sy, source.width, source.height));
    if (is_empty(r)) {
        return;
    }
    std::uint8_t index = rop3_index(rop);
    int rw = r.right - r.left;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(rw));
    bool same = &dest == &source;
    bool upward = same && dy > sy;
    for (int k = 0; k < r.bottom - r.top; ++k) {
        int y = upward ? r.bottom - 1 - k : r.top + k;
        const std::uint32_t* src =
            &source.pixels[static_cast<std::size_t>(y - dy + sy) * source.width + (r.left - dx + sx)];
        std::copy(src, src + rw, row.begin()); // a copy, so overlapping blocks move correctly
        std::uint32_t* out = &dest.at(r.left, y);
        if (index == 0xCC) {
            std::copy(row.begin(), row.end(), out);
        } else {
            for (int x = 0; x < rw; ++x) {
                out[x] = apply_rop3(index, pattern, row[static_cast<std::size_t>(x)], out[x]);
            }
        }
    }
}

void stretch_blit(PixelBuffer& dest, const RECT& clip, int dx, int dy, int dw, int dh,
                  const PixelBuffer& source, int sx, int sy, int sw, int sh, DWORD rop, StretchMode mode,
                  std::uint32_t pattern) {
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
        return;
    }
    bool mirror_x = (dw < 0) != (sw < 0);
    bool mirror_y = (dh < 0) != (sh < 0);
    int dest_left = std::min(dx, dx + dw);
    int dest_top = std::min(dy, dy + dh);
    int dest_w = std::abs(dw);
    int dest_h = std::abs(dh);
    int src_left = std::min(sx, sx + sw);
    int src_top = std::min(sy, sy + sh);
    int src_w = std::abs(sw);
    int src_h = std::abs(sh);
    RECT r = clip_to(dest, clip, make_rect(dest_left, dest_top, dest_w, dest_h));
    if (is_empty(r)) {
        return;
    }
    std::uint8_t index = rop3_index(rop);
    auto put = [&](int x, int y, std::uint32_t s) {
        std::uint32_t& d = dest.at(x, y);
        d = index == 0xCC ? s : apply_rop3(index, pattern, s, d);
    };
    auto source_x = [&](int j) { return src_left + (mirror_x ? src_w - 1 - j : j); };
    auto source_y = [&](int j) { return src_top + (mirror_y ? src_h - 1 - j : j); };

    if (mode == StretchMode::nearest || (src_w == dest_w && src_h == dest_h)) {
        std::vector<int> columns(static_cast<std::size_t>(r.right - r.left));
        for (int x = r.left; x < r.right; ++x) {
            long long i = x - dest_left;
            int j = static_cast<int>((2 * i + 1) * src_w / (2LL * dest_w));
            columns[static_cast<std::size_t>(x - r.left)] = source_x(j);
        }
        for (int y = r.top; y < r.bottom; ++y) {
            long long i = y - dest_top;
            int j = static_cast<int>((2 * i + 1) * src_h / (2LL * dest_h));
            int syy = source_y(j);
            for (int x = r.left; x < r.right; ++x) {
                put(x, y, read_or_black(source, columns[static_cast<std::size_t>(x - r.left)], syy));
            }
        }
        return;
    }

    auto wx = axis_weights(src_w, dest_w);
    auto wy = axis_weights(src_h, dest_h);
    // Horizontal pass over the source rows that the vertical weights need.
    int rows_first = src_h;
    int rows_last = -1;
    for (int y = r.top; y < r.bottom; ++y) {
        for (const Weight& v : wy[static_cast<std::size_t>(y - dest_top)]) {
            rows_first = std::min(rows_first, v.index);
            rows_last = std::max(rows_last, v.index);
        }
    }
    int cols = r.right - r.left;
    int rows = rows_last - rows_first + 1;
    std::vector<float> mid(static_cast<std::size_t>(cols) * rows * 3, 0.0f);
    for (int jr = 0; jr < rows; ++jr) {
        int syy = source_y(rows_first + jr);
        for (int x = r.left; x < r.right; ++x) {
            float acc[3] = {0, 0, 0};
            for (const Weight& u : wx[static_cast<std::size_t>(x - dest_left)]) {
                std::uint32_t p = read_or_black(source, source_x(u.index), syy);
                acc[0] += u.weight * ((p >> 16) & 0xFF);
                acc[1] += u.weight * ((p >> 8) & 0xFF);
                acc[2] += u.weight * (p & 0xFF);
            }
            float* m = &mid[(static_cast<std::size_t>(jr) * cols + (x - r.left)) * 3];
            m[0] = acc[0];
            m[1] = acc[1];
            m[2] = acc[2];
        }
    }
    for (int y = r.top; y < r.bottom; ++y) {
        const auto& weights = wy[static_cast<std::size_t>(y - dest_top)];
        for (int x = r.left; x < r.right; ++x) {
            float acc[3] = {0, 0, 0};
            for (const Weight& v : weights) {
                const float* m =
                    &mid[(static_cast<std::size_t>(v.index - rows_first) * cols + (x - r.left)) * 3];
                acc[0] += v.weight * m[0];
                acc[1] += v.weight * m[1];
                acc[2] += v.weight * m[2];
            }
            auto channel = [](float c) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L));
            };
            put(x, y, (channel(acc[0]) << 16) | (channel(acc[1]) << 8) | channel(acc[2]));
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
