// The straightforward stretching, kept as the oracle of the fast one
// (stretch.cpp): floating-point weights for the whole destination, one pixel
// at a time. Only for tests and sane arguments.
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

// A position outside the source buffer reads as 0, so a source rectangle that reaches past the
// bitmap blends towards black at its edges.
std::uint32_t read_or_black(const PixelBuffer& b, int x, int y) {
    return b.contains(x, y) ? b.at(x, y) : 0;
}

// `index` counts from 0 within the source span and ignores origin and mirroring; source_x and
// source_y turn it into a buffer coordinate.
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
            // The centre of the destination pixel is mapped into source pixels. From 2 to 4 pixels
            // the scale is 0.5: i = 1 gives centre 0.25, so 0.75 of pixel 0 and 0.25 of pixel 1.
            // At i = 0 the centre is -0.25 and both indices clamp to 0, so the edge pixel keeps
            // the full weight.
            double centre = (i + 0.5) * scale - 0.5;
            int j0 = static_cast<int>(std::floor(centre));
            double f = centre - j0;
            int a = std::clamp(j0, 0, source_length - 1);
            int b = std::clamp(j0 + 1, 0, source_length - 1);
            list.push_back({a, static_cast<float>(1.0 - f)});
            list.push_back({b, static_cast<float>(f)});
        } else {
            // From 3 to 2 pixels the scale is 1.5: i = 0 covers 0 to 1.5, which gives pixel 0 the
            // weight 1 / 1.5 and pixel 1 the weight 0.5 / 1.5. Dividing by the scale makes the
            // weights sum to one.
            double start = i * scale;
            double end = (i + 1) * scale;
            for (int j = static_cast<int>(std::floor(start)); j < end && j < source_length; ++j) {
                double covered = std::min<double>(end, j + 1) - std::max<double>(start, j);
                // Rounding can leave `end` a hair above a whole number; such a sliver of a pixel
                // is dropped.
                if (covered > 1e-9) {
                    list.push_back({j, static_cast<float>(covered / scale)});
                }
            }
        }
    }
    return result;
}

} // namespace

void stretch_blit_reference(PixelBuffer& dest, const RECT& clip, int dx, int dy, int dw, int dh,
                            const PixelBuffer& source, int sx, int sy, int sw, int sh, DWORD rop,
                            StretchMode mode, std::uint32_t pattern) {
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
        return;
    }
    // Two negative extents cancel out, so the image is mirrored when just one of the pair is
    // negative. The corner then moves to the lower end: dx = 10 with dw = -4 starts at 6.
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
    // Codes other than 0xCC may combine the source with the pixel already in the destination, so
    // each pixel must be put once, with its final source value.
    auto put = [&](int x, int y, std::uint32_t s) {
        std::uint32_t& d = dest.at(x, y);
        d = index == 0xCC ? s : apply_rop3(index, pattern, s, d);
    };
    auto source_x = [&](int j) { return src_left + (mirror_x ? src_w - 1 - j : j); };
    auto source_y = [&](int j) { return src_top + (mirror_y ? src_h - 1 - j : j); };

    // Equal sizes need no blending, so they take the nearest path in either mode.
    if (mode == StretchMode::nearest || (src_w == dest_w && src_h == dest_h)) {
        std::vector<int> columns(static_cast<std::size_t>(r.right - r.left));
        for (int x = r.left; x < r.right; ++x) {
            long long i = x - dest_left;
            // This is (i + 0.5) * src_w / dest_w in whole numbers, with both sides doubled. From 3
            // to 2 pixels, i = 1 gives 9 / 4 = 2. Since 2 * i + 1 is below 2 * dest_w, j stays
            // below src_w.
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
    // Three floats per pixel, with rows counted from rows_first and columns from r.left. The
    // values stay unrounded here, so rounding happens once, after the vertical pass.
    std::vector<float> mid(static_cast<std::size_t>(cols) * rows * 3, 0.0f);
    for (int jr = 0; jr < rows; ++jr) {
        // Vertical mirroring is settled while reading; the second pass can therefore look rows up
        // by their unmirrored index.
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
            // Float weights may sum to slightly more than one; without the clamp a channel of 256
            // would carry into its neighbour.
            auto channel = [](float c) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L));
            };
            put(x, y, (channel(acc[0]) << 16) | (channel(acc[1]) << 8) | channel(acc[2]));
        }
    }
}

} // namespace win32_layer
