// The fast stretching against the plain one kept as its oracle, on many
// generated cases (sizes up and down, mirrors, offsets past the source,
// clips, raster operations), and extreme extents that only the fast one must
// survive.
#include "win32_layer/raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using win32_layer::PixelBuffer;
using win32_layer::StretchMode;

// The pixels come from the caller's generator in row order, so the picture depends on every draw
// made before it. The top byte of each pixel stays zero, as the range ends at 0xFFFFFF.
PixelBuffer random_picture(std::mt19937& random, int width, int height) {
    PixelBuffer p;
    p.resize(width, height);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    for (auto& pixel : p.pixels) {
        pixel = colour(random);
    }
    return p;
}

// Compares the three low bytes one by one and ignores the top one. 0x102030 against 0x112E30
// differs by 1, 14 and 0, so the result is 14.
int largest_channel_difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

// The arguments of one generated case. The text goes into the failure message, as the numbers are
// known only at run time.
struct Generated {
    int dx, dy, dw, dh, sx, sy, sw, sh;
    RECT clip;
    DWORD rop;
    StretchMode mode;
    std::string text() const {
        return "dest " + std::to_string(dx) + "," + std::to_string(dy) + " " + std::to_string(dw) + "x" +
               std::to_string(dh) + " source " + std::to_string(sx) + "," + std::to_string(sy) + " " +
               std::to_string(sw) + "x" + std::to_string(sh) +
               (mode == StretchMode::smooth ? " smooth" : " nearest") + " rop " + std::to_string(rop);
    }
};

TEST(Stretch, FastStretchingMatchesThePlainOneOnGeneratedCases) {
    // The fixed seed gives the same cases on each run with the same standard library. Adding,
    // removing or reordering a draw changes all the cases after it.
    std::mt19937 random(20261216);
    const PixelBuffer source = random_picture(random, 37, 29);
    // An extent is never zero; about one in five is negative, which asks for a mirrored picture.
    auto extent = [&](int most) {
        int v = std::uniform_int_distribution<int>(1, most)(random);
        return std::bernoulli_distribution(0.2)(random) ? -v : v;
    };
    auto position = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // SRCCOPY stands twice, so half of the nearest-pixel cases are plain copies.
    const DWORD rops[] = {SRCCOPY, SRCCOPY, SRCAND, SRCINVERT};
    for (int n = 0; n < 1500; ++n) {
        Generated g{};
        g.dw = extent(90);
        g.dh = extent(90);
        g.sw = extent(45);
        g.sh = extent(35);
        g.dx = position(-20, 60);
        g.dy = position(-20, 60);
        // The source is 37 by 29, so a start from -8 to 40 can lie before, inside or past it.
        g.sx = position(-8, 40);
        g.sy = position(-8, 32);
        // The clip can start outside the 70 by 60 destination, end beyond it, or be empty when a
        // drawn size is 0.
        int cl = position(-5, 40);
        int ct = position(-5, 40);
        g.clip = RECT{cl, ct, cl + position(0, 90), ct + position(0, 90)};
        g.mode = n % 2 == 0 ? StretchMode::smooth : StretchMode::nearest;
        // Smoothing is tested with SRCCOPY alone. The odd n take the operations in turn: 1 and 3
        // copy, 5 takes SRCAND, 7 takes SRCINVERT.
        g.rop = g.mode == StretchMode::smooth ? SRCCOPY : rops[(n / 2) % 4];
        // Both destinations start from the same random pixels: the combining operations need
        // something to combine with, and a write outside the clip shows up.
        PixelBuffer fast = random_picture(random, 70, 60);
        PixelBuffer plain = fast;
        win32_layer::stretch_blit(fast, g.clip, g.dx, g.dy, g.dw, g.dh, source, g.sx, g.sy, g.sw, g.sh, g.rop,
                                  g.mode, 0x123456);
        win32_layer::stretch_blit_reference(plain, g.clip, g.dx, g.dy, g.dw, g.dh, source, g.sx, g.sy, g.sw,
                                            g.sh, g.rop, g.mode, 0x123456);
        // Nearest pixel: the same pixels; smoothing: at most one unit of a
        // channel apart (the plain one sums in single-precision floats).
        const int allowed = g.mode == StretchMode::smooth ? 1 : 0;
        // The whole destination is compared, also what lies outside the clip.
        for (std::size_t i = 0; i < fast.pixels.size(); ++i) {
            ASSERT_LE(largest_channel_difference(fast.pixels[i], plain.pixels[i]), allowed)
                << g.text() << " at pixel " << i % 70 << "," << i / 70;
        }
    }
}

TEST(Stretch, ExtremeExtentsTouchOnlyTheClippedPart) {
    std::mt19937 random(7);
    const PixelBuffer source = random_picture(random, 16, 16);
    struct Case {
        const char* what;
        int dx, dy, dw, dh, sx, sy, sw, sh;
    };
    // INT_MIN has no positive counterpart in an int, and sums such as INT_MAX - 5 + 100 do not fit
    // in one.
    const Case cases[] = {
        {"destination of INT_MIN extents", 10, 10, INT_MIN, INT_MIN, 0, 0, 16, 16},
        {"source of INT_MIN extents", 0, 0, 40, 40, 0, 0, INT_MIN, INT_MIN},
        {"huge destination", -1000000, -1000000, INT_MAX, INT_MAX, 0, 0, 16, 16},
        {"huge source onto a small destination", 0, 0, 30, 30, -5, -5, INT_MAX, INT_MAX},
        {"destination ending past INT_MAX", INT_MAX - 5, INT_MAX - 5, 100, 100, 0, 0, 16, 16},
        {"source ending past INT_MAX", 0, 0, 30, 30, INT_MAX - 3, INT_MAX - 3, 50, 50},
    };
    for (StretchMode mode : {StretchMode::nearest, StretchMode::smooth}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            PixelBuffer dest;
            dest.resize(40, 40, 0xABCDEF);
            win32_layer::stretch_blit(dest, RECT{0, 0, 40, 40}, c.dx, c.dy, c.dw, c.dh, source, c.sx, c.sy,
                                      c.sw, c.sh, SRCCOPY, mode, 0);
            // There is no plain picture to compare with here; the call has to come back and leave
            // the destination's size alone.
            EXPECT_EQ(dest.width, 40);
        }
    }
}

} // namespace
