// The block transfer with its tight loops against the plain one kept as its
// oracle, on many generated cases: every raster operation, clips, offsets past
// either buffer, and blocks moved inside one buffer over themselves; and the
// pattern operations and fills beside them.
#include "win32_layer/raster.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using win32_layer::PixelBuffer;

// The generator is passed by reference, so each picture advances the shared sequence and differs
// from the last. The colours stay within 24 bits, leaving the top byte zero.
PixelBuffer random_picture(std::mt19937& random, int width, int height) {
    PixelBuffer p;
    p.resize(width, height);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    for (auto& pixel : p.pixels) {
        pixel = colour(random);
    }
    return p;
}

struct Generated {
    int dx, dy, w, h, sx, sy;
    RECT clip;
    DWORD rop;
    // Describes a failing case well enough to rebuild it by hand. The operation is given as bits
    // 16 to 23 of the code, so SRCCOPY (0x00CC0020) appears as index 204.
    std::string text() const {
        return "dest " + std::to_string(dx) + "," + std::to_string(dy) + " " + std::to_string(w) + "x" +
               std::to_string(h) + " source " + std::to_string(sx) + "," + std::to_string(sy) + " clip " +
               std::to_string(clip.left) + "," + std::to_string(clip.top) + "-" + std::to_string(clip.right) +
               "," + std::to_string(clip.bottom) + " rop index " + std::to_string((rop >> 16) & 0xFF);
    }
};

class BlitAgainstPlain : public ::testing::Test {
  protected:
    // The seed is fixed, so a failure comes back on the next run. GoogleTest builds a new fixture
    // for each test, which therefore starts from the same state whatever ran before it.
    std::mt19937 random{20261216};

    // Both ends are included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    Generated generate(int n) {
        Generated g{};
        // Sizes from -2 up bring in empty and negative blocks, which must leave both results alike
        // too.
        g.w = between(-2, 50);
        g.h = between(-2, 40);
        g.dx = between(-20, 50);
        g.dy = between(-20, 45);
        g.sx = between(-15, 45);
        g.sy = between(-15, 40);
        const int left = between(-5, 40);
        const int top = between(-5, 40);
        // An extent of 0 gives an empty clip, and the clip may also begin before the buffer or end
        // beyond it.
        g.clip = RECT{left, top, left + between(0, 80), top + between(0, 80)};
        // Each of the 256 operations in turn, the common ones more often.
        const DWORD common[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT};
        const DWORD any = static_cast<DWORD>(n % 256) << 16;
        // Every third case takes a common operation: n = 0, 3, 6 and 9 give SRCCOPY, SRCAND,
        // SRCPAINT and SRCINVERT. As 3 does not divide 256, the remaining cases still reach each
        // index twice in any 768 consecutive values of n.
        g.rop = n % 3 == 0 ? common[(n / 3) % 4] : any;
        return g;
    }

    // ASSERT_EQ leaves only this helper, at the first differing pixel, so the caller's loop goes
    // on to the next case. With a width of 60, index 125 is reported as 5,2.
    static void expect_same(const PixelBuffer& fast, const PixelBuffer& plain, const Generated& g) {
        for (std::size_t i = 0; i < fast.pixels.size(); ++i) {
            ASSERT_EQ(fast.pixels[i], plain.pixels[i])
                << g.text() << " at pixel " << i % fast.width << "," << i / fast.width;
        }
    }
};

TEST_F(BlitAgainstPlain, BetweenTwoBuffers) {
    const PixelBuffer source = random_picture(random, 37, 29);
    for (int n = 0; n < 3000; ++n) {
        const Generated g = generate(n);
        PixelBuffer fast = random_picture(random, 60, 50);
        // The copy must be taken before the transfer, since many operations combine the old
        // destination with the source.
        PixelBuffer plain = fast;
        win32_layer::blit(fast, g.clip, g.dx, g.dy, g.w, g.h, source, g.sx, g.sy, g.rop, 0x5A3C96);
        win32_layer::blit_reference(plain, g.clip, g.dx, g.dy, g.w, g.h, source, g.sx, g.sy, g.rop, 0x5A3C96);
        expect_same(fast, plain, g);
    }
}

TEST_F(BlitAgainstPlain, WithinOneBufferOverItself) {
    for (int n = 0; n < 3000; ++n) {
        Generated g = generate(n);
        // Short moves, so that most blocks overlap their old place.
        g.sx = g.dx + between(-6, 6);
        // Direction matters in such moves: with the source one row above its destination, a plain
        // top-down copy would overwrite each row just before reading it.
        g.sy = g.dy + between(-6, 6);
        PixelBuffer fast = random_picture(random, 45, 40);
        PixelBuffer plain = fast;
        win32_layer::blit(fast, g.clip, g.dx, g.dy, g.w, g.h, fast, g.sx, g.sy, g.rop, 0x0F8001);
        // Source and destination are again the same buffer, but plain's own, so nothing the first
        // call changed can leak in.
        win32_layer::blit_reference(plain, g.clip, g.dx, g.dy, g.w, g.h, plain, g.sx, g.sy, g.rop, 0x0F8001);
        expect_same(fast, plain, g);
    }
}

// Pattern operations and fills against one raster operation per pixel of the
// clipped area, written out plainly here.
TEST_F(BlitAgainstPlain, PatternOperationsAndFills) {
    for (int n = 0; n < 2000; ++n) {
        const Generated g = generate(n);
        const RECT area = win32_layer::make_rect(g.dx, g.dy, g.w, g.h);
        // Black and white come up regularly. Elsewhere n = 2 gives 0x74FE02, while n = 12 gives
        // 0x1247B05, which reaches above 24 bits and is compared in full.
        const std::uint32_t pattern = n % 5 == 0 ? 0 : (n % 5 == 1 ? 0xFFFFFF : 0x3A7F01 * (n % 7));
        PixelBuffer fast = random_picture(random, 60, 50);
        PixelBuffer plain = fast;
        const bool fill = n % 4 == 0;
        if (fill) {
            win32_layer::fill_rect(fast, g.clip, area, pattern);
        } else {
            win32_layer::pattern_blit(fast, g.clip, area, pattern, g.rop);
        }
        // When nothing is left of the area, the loops below do not run and the tested call must
        // change no pixel either.
        const RECT r = win32_layer::intersect(win32_layer::intersect(area, g.clip), RECT{0, 0, 60, 50});
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t& p = plain.at(x, y);
                // The source operand is 0, which settles the result for operations that would read
                // a source.
                p = fill ? pattern : win32_layer::apply_rop3(win32_layer::rop3_index(g.rop), pattern, 0, p);
            }
        }
        expect_same(fast, plain, g);
    }
}

} // namespace
