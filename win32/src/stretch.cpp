// Stretching a block of pixels (StretchBlt), fast.
//
// Both modes work on the clipped part of the destination only, so a huge
// destination costs what its visible part costs, and every extent is handled
// in 64-bit arithmetic (an extent of INT_MIN mirrors like any other).
//
// COLORONCOLOR (nearest pixel): the source column of each destination column
// is computed once; a destination row that reads the same source row as the
// row above it is a copy of that row.
//
// HALFTONE (smoothing) is separable: each destination column and row has a
// short list of source positions with weights ("taps"): two for enlarging
// (linear interpolation between the two nearest source pixels), the covered
// span for reducing (its average). Weights are fixed point, 12 bits, summing
// to at most 4096. A first pass filters the source rows that the destination
// needs horizontally into planes of 32-bit sums (at most 255 x 4096); a second
// pass combines those rows vertically (at most 255 x 4096 x 4096 < 2^32) and
// rounds. The inner loops run over plain arrays of one channel, which the
// compiler vectorises. The result is within one unit per channel of the
// floating-point reference (stretch_reference.cpp), which the tests check.
#include "win32_layer/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace win32_layer {
namespace {

constexpr int weight_bits = 12;
constexpr std::uint32_t weight_one = 1u << weight_bits;

// One axis of a stretch: destination positions [dest_start, dest_start +
// dest_length) read source positions [source_start, source_start +
// source_length), reversed when mirrored.
struct Axis {
    long long dest_start;
    long long dest_length;
    long long source_start;
    long long source_length;
    bool mirror;
    int source_limit; // the source buffer's width or height

    // The source position of index j (0 <= j < source_length), or -1 when it
    // lies outside the source buffer (black).
    int source_at(long long j) const {
        long long s = source_start + (mirror ? source_length - 1 - j : j);
        return s >= 0 && s < source_limit ? static_cast<int>(s) : -1;
    }
    // The index nearest to the centre of destination index i.
    long long nearest(long long i) const {
        return static_cast<long long>((static_cast<__int128>(2 * i + 1) * source_length) /
                                      (static_cast<__int128>(2) * dest_length));
    }
};

Axis make_axis(int d, int dl, int s, int sl, int source_limit) {
    Axis a{};
    long long dest_end = static_cast<long long>(d) + dl;
    long long source_end = static_cast<long long>(s) + sl;
    a.dest_start = std::min<long long>(d, dest_end);
    a.dest_length = dl < 0 ? -static_cast<long long>(dl) : dl;
    a.source_start = std::min<long long>(s, source_end);
    a.source_length = sl < 0 ? -static_cast<long long>(sl) : sl;
    a.mirror = (dl < 0) != (sl < 0);
    a.source_limit = source_limit;
    return a;
}

// Taps of consecutive destination positions: those of position k are
// index[first[k] .. first[k + 1]) with their weights.
struct Taps {
    std::vector<std::size_t> first;
    std::vector<int> index;
    std::vector<std::uint32_t> weight;

    void add(int source, double w) {
        auto q = static_cast<std::uint32_t>(std::lround(w * weight_one));
        if (source >= 0 && q > 0) {
            index.push_back(source);
            weight.push_back(q);
        }
    }
    // The taps of the position just completed sum to at most one.
    void close() {
        std::size_t begin = first.back();
        std::uint32_t sum = 0;
        std::size_t largest = begin;
        for (std::size_t t = begin; t < weight.size(); ++t) {
            sum += weight[t];
            if (weight[t] > weight[largest]) {
                largest = t;
            }
        }
        if (sum > weight_one) {
            weight[largest] -= sum - weight_one;
        }
        first.push_back(index.size());
    }
};

// The taps of destination positions [from, to) (absolute coordinates).
Taps smooth_taps(const Axis& a, long long from, long long to) {
    Taps t;
    t.first.reserve(static_cast<std::size_t>(to - from) + 1);
    t.first.push_back(0);
    const double scale = static_cast<double>(a.source_length) / static_cast<double>(a.dest_length);
    // Source indices j whose source position lies inside the buffer.
    long long inside_first = a.mirror ? a.source_start + a.source_length - a.source_limit : -a.source_start;
    long long inside_last = inside_first + a.source_limit; // exclusive
    for (long long p = from; p < to; ++p) {
        long long i = p - a.dest_start;
        if (a.dest_length >= a.source_length) {
            double centre = (static_cast<double>(i) + 0.5) * scale - 0.5;
            double j0 = std::floor(centre);
            double f = centre - j0;
            auto clamp = [&](double j) {
                return static_cast<long long>(std::clamp(j, 0.0, static_cast<double>(a.source_length - 1)));
            };
            t.add(a.source_at(clamp(j0)), 1.0 - f);
            t.add(a.source_at(clamp(j0 + 1)), f);
        } else {
            double start = static_cast<double>(i) * scale;
            double end = static_cast<double>(i + 1) * scale;
            long long j_first = std::max(static_cast<long long>(std::floor(start)), inside_first);
            long long j_last =
                std::min({static_cast<long long>(std::ceil(end)), a.source_length, inside_last});
            for (long long j = j_first; j < j_last; ++j) {
                double jd = static_cast<double>(j);
                double covered = std::min(end, jd + 1) - std::max(start, jd);
                if (covered > 1e-9) {
                    t.add(a.source_at(j), covered / scale);
                }
            }
        }
        t.close();
    }
    return t;
}

struct Scratch {
    std::vector<std::uint32_t> red, green, blue;             // filtered source rows
    std::vector<std::uint32_t> sum_red, sum_green, sum_blue; // one destination row
    std::vector<std::uint32_t> row;
    std::vector<int> columns;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

void put_row(std::uint32_t* out, const std::uint32_t* row, int count, std::uint8_t rop,
             std::uint32_t pattern) {
    if (rop == 0xCC) {
        std::memcpy(out, row, static_cast<std::size_t>(count) * sizeof *out);
        return;
    }
    for (int x = 0; x < count; ++x) {
        out[x] = apply_rop3(rop, pattern, row[x], out[x]);
    }
}

void stretch_nearest(PixelBuffer& dest, const RECT& r, const Axis& ax, const Axis& ay,
                     const PixelBuffer& source, std::uint8_t rop, std::uint32_t pattern) {
    Scratch& s = scratch();
    const int cols = r.right - r.left;
    s.columns.resize(static_cast<std::size_t>(cols));
    for (int x = r.left; x < r.right; ++x) {
        s.columns[static_cast<std::size_t>(x - r.left)] = ax.source_at(ax.nearest(x - ax.dest_start));
    }
    s.row.resize(static_cast<std::size_t>(cols));
    int previous_source_row = -2;
    for (int y = r.top; y < r.bottom; ++y) {
        int sy = ay.source_at(ay.nearest(y - ay.dest_start));
        std::uint32_t* out = &dest.at(r.left, y);
        if (rop == 0xCC && sy == previous_source_row) {
            std::memcpy(out, &dest.at(r.left, y - 1), static_cast<std::size_t>(cols) * sizeof *out);
            continue;
        }
        if (sy < 0) {
            std::fill(s.row.begin(), s.row.end(), 0u);
        } else {
            const std::uint32_t* in = &source.pixels[static_cast<std::size_t>(sy) * source.width];
            for (int k = 0; k < cols; ++k) {
                int sx = s.columns[static_cast<std::size_t>(k)];
                s.row[static_cast<std::size_t>(k)] = sx >= 0 ? in[sx] : 0u;
            }
        }
        put_row(out, s.row.data(), cols, rop, pattern);
        previous_source_row = sy;
    }
}

// sum += w * row (sum = start + w * row for the first row), one channel of
// one destination row.
void accumulate(std::uint32_t* __restrict sum, const std::uint32_t* __restrict row, std::uint32_t w,
                std::uint32_t start, bool first, std::size_t count) {
    if (first) {
        for (std::size_t x = 0; x < count; ++x) {
            sum[x] = start + w * row[x];
        }
        return;
    }
    for (std::size_t x = 0; x < count; ++x) {
        sum[x] += w * row[x];
    }
}

// Rounded sums (the half is in them from the start) back to pixels.
void pack(std::uint32_t* __restrict out, const std::uint32_t* __restrict red,
          const std::uint32_t* __restrict green, const std::uint32_t* __restrict blue, std::size_t count) {
    for (std::size_t x = 0; x < count; ++x) {
        out[x] = ((red[x] >> (2 * weight_bits)) << 16) | ((green[x] >> (2 * weight_bits)) << 8) |
                 (blue[x] >> (2 * weight_bits));
    }
}

void stretch_smooth(PixelBuffer& dest, const RECT& r, const Axis& ax, const Axis& ay,
                    const PixelBuffer& source, std::uint8_t rop, std::uint32_t pattern) {
    const Taps tx = smooth_taps(ax, r.left, r.right);
    const Taps ty = smooth_taps(ay, r.top, r.bottom);
    if (ty.index.empty()) {
        // Every row reads outside the source: black.
        Scratch& s = scratch();
        s.row.assign(static_cast<std::size_t>(r.right - r.left), 0u);
        for (int y = r.top; y < r.bottom; ++y) {
            put_row(&dest.at(r.left, y), s.row.data(), r.right - r.left, rop, pattern);
        }
        return;
    }
    const int rows_first = *std::min_element(ty.index.begin(), ty.index.end());
    const int rows_last = *std::max_element(ty.index.begin(), ty.index.end());
    const std::size_t cols = static_cast<std::size_t>(r.right - r.left);
    const std::size_t rows = static_cast<std::size_t>(rows_last - rows_first + 1);
    Scratch& s = scratch();
    s.red.resize(rows * cols);
    s.green.resize(rows * cols);
    s.blue.resize(rows * cols);
    std::vector<bool> needed(rows, false);
    for (int row : ty.index) {
        needed[static_cast<std::size_t>(row - rows_first)] = true;
    }
    // Horizontal pass. Enlarging gives two taps to every column: that case
    // runs without the loop over taps.
    bool two_taps = true;
    for (std::size_t x = 0; x < cols && two_taps; ++x) {
        two_taps = tx.first[x + 1] - tx.first[x] == 2;
    }
    for (std::size_t k = 0; k < rows; ++k) {
        if (!needed[k]) {
            continue;
        }
        const std::uint32_t* in = &source.pixels[static_cast<std::size_t>(rows_first + static_cast<int>(k)) *
                                                 static_cast<std::size_t>(source.width)];
        std::uint32_t* __restrict red = &s.red[k * cols];
        std::uint32_t* __restrict green = &s.green[k * cols];
        std::uint32_t* __restrict blue = &s.blue[k * cols];
        if (two_taps) {
            const int* index = tx.index.data();
            const std::uint32_t* weight = tx.weight.data();
            for (std::size_t x = 0; x < cols; ++x) {
                const std::uint32_t p = in[index[2 * x]];
                const std::uint32_t q = in[index[2 * x + 1]];
                const std::uint32_t wp = weight[2 * x];
                const std::uint32_t wq = weight[2 * x + 1];
                red[x] = wp * ((p >> 16) & 0xFF) + wq * ((q >> 16) & 0xFF);
                green[x] = wp * ((p >> 8) & 0xFF) + wq * ((q >> 8) & 0xFF);
                blue[x] = wp * (p & 0xFF) + wq * (q & 0xFF);
            }
            continue;
        }
        for (std::size_t x = 0; x < cols; ++x) {
            std::uint32_t rs = 0;
            std::uint32_t gs = 0;
            std::uint32_t bs = 0;
            for (std::size_t t = tx.first[x]; t < tx.first[x + 1]; ++t) {
                std::uint32_t p = in[tx.index[t]];
                std::uint32_t w = tx.weight[t];
                rs += w * ((p >> 16) & 0xFF);
                gs += w * ((p >> 8) & 0xFF);
                bs += w * (p & 0xFF);
            }
            red[x] = rs;
            green[x] = gs;
            blue[x] = bs;
        }
    }
    // Vertical pass.
    s.sum_red.resize(cols);
    s.sum_green.resize(cols);
    s.sum_blue.resize(cols);
    s.row.resize(cols);
    constexpr std::uint32_t half = 1u << (2 * weight_bits - 1);
    for (int y = r.top; y < r.bottom; ++y) {
        std::size_t k = static_cast<std::size_t>(y - r.top);
        const std::size_t begin = ty.first[k];
        const std::size_t end = ty.first[k + 1];
        if (begin == end) {
            std::fill_n(s.sum_red.data(), cols, half);
            std::fill_n(s.sum_green.data(), cols, half);
            std::fill_n(s.sum_blue.data(), cols, half);
        }
        for (std::size_t t = begin; t < end; ++t) {
            const std::size_t offset = static_cast<std::size_t>(ty.index[t] - rows_first) * cols;
            const std::uint32_t w = ty.weight[t];
            // The first tap starts the sums (with the half that rounds them).
            const std::uint32_t start = t == begin ? half : 0;
            accumulate(s.sum_red.data(), &s.red[offset], w, start, t == begin, cols);
            accumulate(s.sum_green.data(), &s.green[offset], w, start, t == begin, cols);
            accumulate(s.sum_blue.data(), &s.blue[offset], w, start, t == begin, cols);
        }
        std::uint32_t* out = &dest.at(r.left, y);
        if (rop == 0xCC) {
            pack(out, s.sum_red.data(), s.sum_green.data(), s.sum_blue.data(), cols);
        } else {
            pack(s.row.data(), s.sum_red.data(), s.sum_green.data(), s.sum_blue.data(), cols);
            put_row(out, s.row.data(), static_cast<int>(cols), rop, pattern);
        }
    }
}

} // namespace

void stretch_blit(PixelBuffer& dest, const RECT& clip, int dx, int dy, int dw, int dh,
                  const PixelBuffer& source, int sx, int sy, int sw, int sh, DWORD rop, StretchMode mode,
                  std::uint32_t pattern) {
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
        return;
    }
    const Axis ax = make_axis(dx, dw, sx, sw, source.width);
    const Axis ay = make_axis(dy, dh, sy, sh, source.height);
    // The clipped part of the destination, in 64 bits until it fits a RECT.
    long long left = std::max<long long>({ax.dest_start, clip.left, 0});
    long long top = std::max<long long>({ay.dest_start, clip.top, 0});
    long long right = std::min<long long>({ax.dest_start + ax.dest_length, clip.right, dest.width});
    long long bottom = std::min<long long>({ay.dest_start + ay.dest_length, clip.bottom, dest.height});
    if (right <= left || bottom <= top) {
        return;
    }
    const RECT r{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                 static_cast<LONG>(bottom)};
    const std::uint8_t index = rop3_index(rop);
    if (mode == StretchMode::nearest ||
        (ax.source_length == ax.dest_length && ay.source_length == ay.dest_length)) {
        stretch_nearest(dest, r, ax, ay, source, index, pattern);
    } else {
        stretch_smooth(dest, r, ax, ay, source, index, pattern);
    }
}

} // namespace win32_layer
