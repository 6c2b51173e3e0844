// Pixel results of the GDI calls on memory device contexts: raster
// operations, stretching modes, lines and rectangles at their edges, clipping,
// and the refusal of bad handles.
#include <windows.h>

#include "win32_layer/headless.h"
#include "win32_layer/raster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Fixture for the tests that draw through device contexts: SetUp starts the headless layer before
// each test body, so a test can create contexts at once. The surface method builds the inputs, and
// picture turns a result into text that a failed comparison prints readably.
class Gdi : public ::testing::Test {
  protected:
    void SetUp() override { win32_layer::headless::start(); }

    // A memory context with its own w x h bitmap, filled with one colour.
    HDC surface(int w, int h, COLORREF fill) {
        // The tests compare exact 24-bit colours, so the bitmap made here has to be a colour one,
        // although the context still has just its default bitmap selected.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        SelectObject(dc, bitmap);
        HBRUSH b = CreateSolidBrush(fill);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, b);
        // FillRect takes the brush as an argument, so the brush was never selected into the
        // context and can be deleted at once.
        DeleteObject(b);
        return dc;
    }

    // The rows of a surface as text: one character per pixel, from a legend.
    std::vector<std::string> picture(HDC dc, int w, int h,
                                     const std::vector<std::pair<COLORREF, char>>& legend) {
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                // A colour missing from the legend becomes '?', which no expected row contains, so
                // a stray colour fails the comparison.
                char ch = '?';
                for (const auto& [colour, letter] : legend) {
                    if (colour == c) {
                        ch = letter;
                    }
                }
                row += ch;
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// COLORREF keeps red in its lowest byte, so red is 0x0000FF here. The layer's pixel buffers hold
// 0xRRGGBB instead, so the two can't be compared without swapping bytes.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

TEST_F(Gdi, TransfersCombinePixelsByTheirRasterOperation) {
    struct Case {
        DWORD rop;
        COLORREF source;
        COLORREF destination;
        COLORREF expected;
    };
    // Each colour byte is combined on its own. For SRCAND, 0xF0 & 0x3C is 0x30 and 0x0F & 0x3C is
    // 0x0C; for SRCINVERT, 0xFF ^ 0x0F is 0xF0 and equal bytes cancel to 0. The last three
    // operations carry a source colour that must have no effect.
    const Case cases[] = {
        {SRCCOPY, RGB(0x12, 0x34, 0x56), RGB(0xFF, 0x00, 0xFF), RGB(0x12, 0x34, 0x56)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x00), RGB(0x30, 0x0C, 0x00)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0C, 0x30, 0x01), RGB(0xFC, 0x3F, 0x01)},
        {SRCINVERT, RGB(0xFF, 0x0F, 0x00), RGB(0x0F, 0x0F, 0x01), RGB(0xF0, 0x00, 0x01)},
        {NOTSRCCOPY, RGB(0xFF, 0x0F, 0x00), RGB(0, 0, 0), RGB(0x00, 0xF0, 0xFF)},
        {BLACKNESS, RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xEF), black},
        {WHITENESS, RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xEF), white},
        {DSTINVERT, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0xF0, 0xF0), RGB(0x0F, 0x0F, 0x0F)},
    };
    for (const Case& c : cases) {
        HDC source = surface(3, 3, c.source);
        HDC dest = surface(5, 5, white);
        // The block is x 2 to 3 of row 2. Both pixels get the case's destination colour because
        // operations such as SRCAND read it.
        SetPixel(dest, 2, 2, c.destination);
        SetPixel(dest, 3, 2, c.destination);
        EXPECT_TRUE(BitBlt(dest, 2, 2, 2, 1, source, 1, 1, c.rop));
        EXPECT_EQ(GetPixel(dest, 2, 2), c.expected) << std::hex << c.rop;
        EXPECT_EQ(GetPixel(dest, 3, 2), c.expected) << std::hex << c.rop;
        // Outside the block nothing changes.
        EXPECT_EQ(GetPixel(dest, 1, 2), white);
        EXPECT_EQ(GetPixel(dest, 4, 2), white);
        EXPECT_EQ(GetPixel(dest, 2, 3), white);
    }
}

TEST_F(Gdi, MaskThenPictureLeavesTheBackgroundAroundAToken) {
    // The token drawing of the game: an AND mask (white outside, black inside)
    // then the picture with OR (black outside).
    HDC frame = surface(4, 1, RGB(10, 20, 30));
    HDC mask = surface(4, 1, white);
    SetPixel(mask, 1, 0, black);
    SetPixel(mask, 2, 0, black);
    HDC token = surface(4, 1, black);
    SetPixel(token, 1, 0, red);
    SetPixel(token, 2, 0, blue);
    // The order matters. AND with white keeps the background and AND with black clears it to 0, so
    // the OR that follows finds either a cleared pixel to take the token's colour or black in the
    // token, which changes nothing. With the OR first, pixel 1 would become (255, 20, 30) and the
    // mask would then turn it black.
    BitBlt(frame, 0, 0, 4, 1, mask, 0, 0, SRCAND);
    BitBlt(frame, 0, 0, 4, 1, token, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(frame, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(frame, 1, 0), red);
    EXPECT_EQ(GetPixel(frame, 2, 0), blue);
    EXPECT_EQ(GetPixel(frame, 3, 0), RGB(10, 20, 30));
}

TEST_F(Gdi, EveryRasterOperationMatchesItsBitByBitDefinition) {
    // Literal definition: bit i of the result is bit (p << 2 | s << 1 | d) of
    // the operation's index, for each bit of the three operands.
    auto literal = [](std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
        // Bits 24 to 31 stay zero, so apply_rop3 must keep within 24 bits too: index 0xFF has to
        // give 0xFFFFFF.
        std::uint32_t r = 0;
        for (int bit = 0; bit < 24; ++bit) {
            // k is the row of the truth table that the three operand bits select. SRCCOPY has
            // index 0xCC, binary 11001100: bits 2, 3, 6 and 7 are set, the rows where s is 1, so
            // the result equals the source.
            int k = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
            r |= static_cast<std::uint32_t>((index >> k) & 1) << bit;
        }
        return r;
    };
    // The fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int index = 0; index < 256; ++index) {
        for (int n = 0; n < 50; ++n) {
            std::uint32_t p = random() & 0xFFFFFF;
            std::uint32_t s = random() & 0xFFFFFF;
            std::uint32_t d = random() & 0xFFFFFF;
            ASSERT_EQ(win32_layer::apply_rop3(static_cast<std::uint8_t>(index), p, s, d),
                      literal(static_cast<std::uint8_t>(index), p, s, d))
                << index;
        }
    }
}

TEST_F(Gdi, PatBltBlacknessAndNegativeExtents) {
    HDC dc = surface(6, 3, white);
    PatBlt(dc, 1, 0, 2, 2, BLACKNESS);
    // A negative extent runs back from the origin, which itself stays outside: from (6, 3) by -1
    // and -1 covers x 5 and y 2 alone.
    PatBlt(dc, 6, 3, -1, -1, BLACKNESS); // the bottom-right pixel
    const std::vector<std::string> expected = {"wbbwww", "wbbwww", "wwwwwb"};
    EXPECT_EQ(picture(dc, 6, 3, {{white, 'w'}, {black, 'b'}}), expected);
}

TEST_F(Gdi, RectanglesExcludeTheirRightAndBottomEdges) {
    HDC dc = surface(6, 5, white);
    HBRUSH b = CreateSolidBrush(red);
    RECT fill{1, 1, 3, 3};
    FillRect(dc, &fill, b);
    // The frame is one pixel thick and lies inside its rectangle, in columns 2 and 5 and rows 0
    // and 4. It is drawn after the fill, so it covers the red in column 2 and leaves red only in
    // column 1 of rows 1 and 2.
    RECT frame{2, 0, 6, 5};
    FrameRect(dc, &frame, CreateSolidBrush(blue));
    const std::vector<std::string> expected = {
        "wwBBBB", "wrBwwB", "wrBwwB", "wwBwwB", "wwBBBB",
    };
    EXPECT_EQ(picture(dc, 6, 5, {{white, 'w'}, {red, 'r'}, {blue, 'B'}}), expected);
    // System colour brushes: COLOR_WINDOW + 1 paints the window colour.
    RECT corner{0, 0, 1, 1};
    // The 1 is added because colour index 0 would otherwise be a null handle. Comparing with
    // GetSysColor keeps the test free of any particular colour value.
    FillRect(dc, &corner, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Gdi, LinesStopBeforeTheirEndPoint) {
    struct Case {
        POINT from;
        POINT to;
        std::vector<std::string> expected;
    };
    // The sloped line from (0, 0) to (3, 1) rises a third of a pixel per column: y is 0.33 at x =
    // 1, drawn in row 0, and 0.67 at x = 2, drawn in row 1. The end point (3, 1) is left out. A
    // line with equal ends therefore draws nothing, and one that starts and ends outside the
    // bitmap still fills the row it crosses.
    const Case cases[] = {
        {{0, 1}, {4, 1}, {".....", "xxxx.", ".....", "....."}},
        {{2, 0}, {2, 3}, {"..x..", "..x..", "..x..", "....."}},
        {{3, 3}, {0, 0}, {".....", ".x...", "..x..", "...x."}},
        {{0, 0}, {3, 1}, {"xx...", "..x..", ".....", "....."}},
        {{1, 1}, {1, 1}, {".....", ".....", ".....", "....."}},
        {{-10, 2}, {10, 2}, {".....", ".....", "xxxxx", "....."}},
    };
    for (const Case& c : cases) {
        HDC dc = surface(5, 4, white);
        HPEN pen = CreatePen(PS_SOLID, 1, black);
        HGDIOBJ old = SelectObject(dc, pen);
        POINT previous;
        MoveToEx(dc, c.from.x, c.from.y, nullptr);
        LineTo(dc, c.to.x, c.to.y);
        // MoveToEx hands back the old position, which shows where LineTo left it: at the end
        // point, even though that pixel isn't drawn. A following LineTo would start there and draw
        // it.
        MoveToEx(dc, 0, 0, &previous);
        EXPECT_EQ(previous.x, c.to.x);
        EXPECT_EQ(previous.y, c.to.y);
        EXPECT_EQ(picture(dc, 5, 4, {{white, '.'}, {black, 'x'}}), c.expected)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
        EXPECT_EQ(SelectObject(dc, old), pen);
    }
}

TEST_F(Gdi, ColourOnColourStretchingRepeatsTheNearestPixel) {
    HDC source = surface(2, 2, white);
    SetPixel(source, 1, 0, red);
    SetPixel(source, 0, 1, blue);
    SetPixel(source, 1, 1, black);
    HDC dest = surface(6, 4, RGB(1, 2, 3));
    // The return value is the mode in force before the call, so this also pins down the default of
    // a new context.
    EXPECT_EQ(SetStretchBltMode(dest, COLORONCOLOR), BLACKONWHITE);
    StretchBlt(dest, 0, 0, 6, 4, source, 0, 0, 2, 2, SRCCOPY);
    // Three columns and two rows of the destination share one source pixel: column x reads x / 3
    // and row y reads y / 2, both rounded down.
    const std::vector<std::string> expected = {"wwwrrr", "wwwrrr", "BBBbbb", "BBBbbb"};
    EXPECT_EQ(picture(dest, 6, 4, {{white, 'w'}, {red, 'r'}, {blue, 'B'}, {black, 'b'}}), expected);
    // Mirrored by a negative destination width.
    StretchBlt(dest, 6, 0, -6, 4, source, 0, 0, 2, 2, SRCCOPY);
    // Starting at 6 with width -6 covers the same columns 0 to 5, but in reverse, so row 0 changes
    // from wwwrrr to rrrwww.
    EXPECT_EQ(picture(dest, 6, 1, {{white, 'w'}, {red, 'r'}}), std::vector<std::string>{"rrrwww"});
}

TEST_F(Gdi, HalftoneStretchingAverages) {
    // Reducing: each destination pixel is the mean of the pixels it covers.
    HDC source = surface(4, 1, black);
    SetPixel(source, 1, 0, white);
    SetPixel(source, 2, 0, RGB(100, 50, 20));
    SetPixel(source, 3, 0, RGB(200, 150, 120));
    HDC dest = surface(2, 1, RGB(1, 2, 3));
    SetStretchBltMode(dest, HALFTONE);
    StretchBlt(dest, 0, 0, 2, 1, source, 0, 0, 4, 1, SRCCOPY);
    // The mean of 0 and 255 is 127.5, which must round up to 128. The next pair divides evenly:
    // 100 and 200 give 150, 50 and 150 give 100, 20 and 120 give 70.
    EXPECT_EQ(GetPixel(dest, 0, 0), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dest, 1, 0), RGB(150, 100, 70));

    // Enlarging: a smooth ramp between two pixels, ends kept.
    HDC pair = surface(2, 1, black);
    SetPixel(pair, 1, 0, white);
    HDC wide = surface(8, 1, RGB(1, 2, 3));
    SetStretchBltMode(wide, HALFTONE);
    StretchBlt(wide, 0, 0, 8, 1, pair, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(wide, 0, 0), black);
    EXPECT_EQ(GetPixel(wide, 7, 0), white);
    // Starting below the lowest level lets the first pixel, which is 0, pass the comparison.
    int previous = -1;
    int greys = 0;
    for (int x = 0; x < 8; ++x) {
        int level = GetRValue(GetPixel(wide, x, 0));
        EXPECT_GE(level, previous);
        previous = level;
        greys += level > 0 && level < 255;
    }
    // Only the rising order, the two ends and at least two greys are required, so the exact
    // interpolation formula may change.
    EXPECT_GE(greys, 2);
    // The same enlargement without smoothing has no intermediate levels.
    SetStretchBltMode(wide, COLORONCOLOR);
    StretchBlt(wide, 0, 0, 8, 1, pair, 0, 0, 2, 1, SRCCOPY);
    for (int x = 0; x < 8; ++x) {
        COLORREF c = GetPixel(wide, x, 0);
        EXPECT_TRUE(c == black || c == white);
    }
}

TEST_F(Gdi, DrawingIsClippedToTheBitmap) {
    HDC dest = surface(3, 3, white);
    HDC source = surface(5, 5, red);
    HBRUSH b = CreateSolidBrush(blue);
    RECT huge{-100, -100, 100, 100};
    FillRect(dest, &huge, b);
    // Here the destination starts outside the bitmap and the block is larger than the source; the
    // next call also starts outside the source. Both must be cut to what exists on either side.
    BitBlt(dest, -2, -2, 10, 10, source, 0, 0, SRCCOPY);
    StretchBlt(dest, -5, -5, 20, 20, source, -3, -3, 11, 11, SRCCOPY);
    PatBlt(dest, -1, -1, 50, 50, BLACKNESS);
    MoveToEx(dest, -1000000, -1000000, nullptr);
    LineTo(dest, 1000000, 1000000);
    SetPixel(dest, 3, 0, red);
    // Column 3 is the first one past the edge. Reading it gives CLR_INVALID, all bits set, which
    // no RGB value can equal.
    EXPECT_EQ(GetPixel(dest, 3, 0), static_cast<COLORREF>(-1));
    EXPECT_EQ(GetPixel(dest, 2, 2), black);
}

// Modes out of their range, and PatBlt with an operation that needs a
// source, are refused and change nothing.
TEST_F(Gdi, ModesAndOperationsOutOfRangeAreRefused) {
    HDC dc = surface(4, 4, white);
    SetBkMode(dc, TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    // A refused call returns 0, which can't be mistaken for an earlier mode because TRANSPARENT is
    // 1 and OPAQUE is 2. Reading the mode afterwards shows that it was kept.
    for (int mode : {0, 3, -1}) {
        EXPECT_EQ(SetBkMode(dc, mode), 0) << mode;
    }
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    SetStretchBltMode(dc, COLORONCOLOR);
    EXPECT_EQ(SetStretchBltMode(dc, HALFTONE), COLORONCOLOR);
    for (int mode : {0, HALFTONE + 1, -4}) {
        EXPECT_EQ(SetStretchBltMode(dc, mode), 0) << mode;
    }
    EXPECT_EQ(GetStretchBltMode(dc), HALFTONE);
    // A black brush on a white surface makes any painting by the refused operations visible.
    // MERGECOPY is among them because it combines the pattern with a source.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (DWORD rop : {SRCCOPY, SRCAND, MERGECOPY}) {
        EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 4, rop)) << rop;
    }
    EXPECT_EQ(GetPixel(dc, 1, 1), white);
    // The same call succeeds with PATCOPY, so the refusals above came from the operation and not
    // from the brush or the context.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(GetPixel(dc, 1, 1), black);
}

TEST_F(Gdi, StaleAndForeignHandlesAreRefused) {
    HDC dc = surface(2, 2, white);
    HBRUSH brush = CreateSolidBrush(red);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_FALSE(DeleteObject(brush));
    RECT r{0, 0, 2, 2};
    EXPECT_EQ(FillRect(dc, &r, brush), 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), white);

    // A bitmap selected in a context is not deleted under it.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HDC other = CreateCompatibleDC(nullptr);
    // The default bitmap is kept because selecting it again is what releases the new one and makes
    // it deletable.
    HGDIOBJ original = SelectObject(other, bitmap);
    EXPECT_NE(original, nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr); // already selected elsewhere
    // Getting the bitmap back here shows that the refused deletion left it alive and still
    // selected.
    EXPECT_EQ(SelectObject(other, original), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));

    EXPECT_TRUE(DeleteDC(other));
    EXPECT_FALSE(DeleteDC(other));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, other, 0, 0, SRCCOPY));
    // A live handle of the wrong kind must be refused just like a number that was never handed
    // out.
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x12345)), nullptr);
    // Stock objects survive DeleteObject.
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but does nothing: the handle stays the same and
    // still paints.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), stock);
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(stock)), 1);
    EXPECT_EQ(GetPixel(dc, 1, 1), black);
}

} // namespace

// Pattern operations that ignore the destination fill whole rows; every one of
// the 256 operations must still give, pixel by pixel, what the operation's
// truth table gives.
TEST(PatternBlit, EveryOperationMatchesItsTruthTable) {
    using namespace win32_layer;
    // No fixture is needed, since pattern_blit works on a plain pixel buffer without a device
    // context.
    std::mt19937 random(7);
    PixelBuffer original;
    original.resize(9, 5);
    for (std::uint32_t& pixel : original.pixels) {
        pixel = random() & 0xFFFFFF;
    }
    const std::uint32_t pattern = 0x3C9A51;
    // The area leaves a border of one pixel on every side, so a row fill that runs too far is
    // caught.
    const RECT area{1, 1, 8, 4};
    for (int index = 0; index < 256; ++index) {
        // Each operation starts from a fresh copy; otherwise it would work on the result of the
        // one before.
        PixelBuffer result = original;
        // The operation's index sits in bits 16 to 23 of the code. The low word is left zero, so
        // PATCOPY's index 0xF0 arrives as 0x00F00000 and must work without its usual low word.
        pattern_blit(result, RECT{0, 0, 9, 5}, area, pattern, static_cast<DWORD>(index) << 16);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                // A pattern blit has no source, so the operations that would read one are expected
                // to see 0.
                const std::uint32_t expected =
                    inside ? apply_rop3(static_cast<std::uint8_t>(index), pattern, 0, original.at(x, y))
                           : original.at(x, y);
                ASSERT_EQ(result.at(x, y), expected)
                    << "operation " << index << " at (" << x << ", " << y << ")";
            }
        }
    }
}

// The rectangle helpers, whose results the game's drawing and hit tests use:
// right and bottom edges are outside, an empty intersection is all zeros.
TEST(Rectangles, HelpersKeepRightAndBottomEdgesOutside) {
    const RECT box{10, 20, 30, 50};
    const std::vector<std::pair<POINT, bool>> points = {
        {{10, 20}, true},  {{29, 49}, true}, {{30, 30}, false},
        {{20, 50}, false}, {{9, 30}, false}, {{20, 19}, false},
    };
    for (const auto& [p, inside] : points) {
        EXPECT_EQ(PtInRect(&box, p) != FALSE, inside) << p.x << ", " << p.y;
    }

    RECT r = box;
    // A negative amount shrinks: the sides go from 10 and 30 to 8 and 32, while top and bottom go
    // from 20 and 50 to 23 and 47.
    InflateRect(&r, 2, -3);
    const RECT inflated{8, 23, 32, 47};
    EXPECT_TRUE(EqualRect(&r, &inflated));
    OffsetRect(&r, -8, 1);
    const RECT moved{0, 24, 24, 48};
    EXPECT_TRUE(EqualRect(&r, &moved));

    struct Case {
        RECT a, b;
        RECT intersection;
        RECT union_of_both;
    };
    // In the last case the empty rectangle must be ignored by the union. Plain minima and maxima
    // would give {5, 5, 9, 9} instead of {7, 8, 9, 9}.
    const std::vector<Case> cases = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}}, // touching edges share nothing
        {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}},    // an empty one adds nothing
        {{5, 5, 5, 5}, {7, 8, 9, 9}, {0, 0, 0, 0}, {7, 8, 9, 9}},
    };
    for (const Case& c : cases) {
        // Non-zero starting values prove that an empty intersection is written as zeros and not
        // left untouched.
        RECT result{1, 2, 3, 4};
        const BOOL overlap = IntersectRect(&result, &c.a, &c.b);
        EXPECT_TRUE(EqualRect(&result, &c.intersection))
            << result.left << " " << result.top << " " << result.right << " " << result.bottom;
        EXPECT_EQ(overlap != FALSE, !IsRectEmpty(&c.intersection));
        const BOOL any = UnionRect(&result, &c.a, &c.b);
        EXPECT_TRUE(EqualRect(&result, &c.union_of_both))
            << result.left << " " << result.top << " " << result.right << " " << result.bottom;
        EXPECT_EQ(any != FALSE, !IsRectEmpty(&c.union_of_both));
    }
    RECT empty{0, 0, 0, 0};
    EXPECT_FALSE(UnionRect(&r, &empty, &empty));
}

// MulDiv rounds to the nearest integer, halves away from zero, whatever the
// signs; a zero denominator or a result beyond 32 bits gives -1.
TEST(Rectangles, MulDivRoundsToTheNearestWhateverTheSigns) {
    struct Case {
        int number, numerator, denominator;
        int expected;
    };
    // 8 * 96 / 72 is 10.67 and gives 11; -7 / 4 is -1.75 and gives -2. The product may exceed 32
    // bits as long as the quotient fits, as in the case with three equal maxima. The result -1 is
    // not proof of failure, since -5 / 4 rounds to it too. The lowest int is written as a
    // subtraction because its magnitude doesn't fit in an int.
    const std::vector<Case> cases = {
        {8, 96, 72, 11},
        {9, 96, 72, 12},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {3, 1, -2, -2},
        {-3, -1, -2, -2},
        {-3, 1, -2, 2},
        {7, 1, 4, 2},
        {-7, 1, 4, -2},
        {7, 1, -4, -2},
        {-7, -1, 4, 2},
        {-5, 1, 4, -1},
        {5, 1, -4, -1},
        {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
        {-0x7FFFFFFF - 1, 1, 1, -0x7FFFFFFF - 1},
        {1, 1, -0x7FFFFFFF - 1, 0},
        {-0x7FFFFFFF - 1, 1, -0x7FFFFFFF - 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}
