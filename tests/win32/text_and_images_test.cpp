// Text output (colour, transparency, placement, code page 1252), bitmaps and
// icons from resources, cursors.
#include <windows.h>

#include "win32_layer/headless.h"
#include "win32_layer/images.h"
#include "win32_layer/resources.h"
#include "win32_layer/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// Every test starts the headless backend anew, then draws on memory surfaces and reads the pixels
// back with GetPixel.
class TextAndImages : public ::testing::Test {
  protected:
    void SetUp() override { win32_layer::headless::start(); }

    // The bitmap stays selected in the DC that is returned, so its pixels can be drawn on and read
    // through that DC alone. FillRect leaves out the right and bottom edges of its rectangle, so
    // {0, 0, w, h} covers the bitmap exactly.
    HDC surface(int w, int h, COLORREF fill) {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, w, h));
        HBRUSH b = CreateSolidBrush(fill);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, b);
        DeleteObject(b);
        return dc;
    }

    // The box starts inside out, so the first pixel that differs from the fill sets all four
    // sides. Right and bottom are exclusive; a right side still at -1 means that nothing was
    // drawn.
    struct Census {
        int text = 0;                 // pixels of the text colour
        int background = 0;           // pixels of the given background colour
        int other = 0;                // blends
        RECT box{1000, 1000, -1, -1}; // where anything but the fill is
    };
    // Sorts each pixel by exact colour. Smoothed edges match none of the three colours and count
    // as other.
    Census census(HDC dc, int w, int h, COLORREF fill, COLORREF text, COLORREF background) {
        Census c;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                COLORREF p = GetPixel(dc, x, y);
                c.text += p == text;
                // A caller with no separate background passes the fill colour twice; the count
                // then stays 0 instead of counting the empty surface.
                c.background += p == background && background != fill;
                c.other += p != text && p != background && p != fill;
                if (p != fill) {
                    // The type is spelled out because std::min takes two arguments of one type,
                    // and the box holds LONG while x is an int.
                    c.box.left = std::min<LONG>(c.box.left, x);
                    c.box.top = std::min<LONG>(c.box.top, y);
                    c.box.right = std::max<LONG>(c.box.right, x + 1);
                    c.box.bottom = std::max<LONG>(c.box.bottom, y + 1);
                }
            }
        }
        return c;
    }

    // A positive height asks for the height of the whole cell, not of the characters. Each call
    // creates another font.
    HFONT tahoma18() {
        return CreateFontA(18, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Tahoma");
    }
};

// Red counts the pixels fully covered by letters, and blue tells whether the cell behind them was
// filled.
TEST_F(TextAndImages, TransparentAndOpaqueText) {
    struct Case {
        int mode;
        bool background_painted;
    };
    for (Case c : {Case{TRANSPARENT, false}, Case{OPAQUE, true}}) {
        HDC dc = surface(120, 30, white);
        SelectObject(dc, tahoma18());
        SetBkMode(dc, c.mode);
        SetBkColor(dc, blue);
        SetTextColor(dc, red);
        TextOutA(dc, 5, 4, "Normal", 6);
        Census n = census(dc, 120, 30, white, red, blue);
        EXPECT_GT(n.text, 20) << c.mode;
        EXPECT_EQ(n.background > 0, c.background_painted) << c.mode;
        // Text starts at its top-left corner; the cell is 18 pixels high.
        EXPECT_GE(n.box.left, 5);
        // The first letter may leave a little space at its left, hence up to two empty columns.
        EXPECT_LE(n.box.left, 7);
        EXPECT_GE(n.box.top, 4);
        EXPECT_LE(n.box.bottom, 4 + 18);
        if (c.background_painted) {
            // The opaque background fills the whole cell, so the box reaches exactly from row 4 to
            // row 22, whatever the letters cover.
            EXPECT_EQ(n.box.top, 4);
            EXPECT_EQ(n.box.bottom, 4 + 18);
        }
    }
}

// A text drawn again, in another colour, in another place or after a fresh
// start, has the same shape: the same pixels touched, fully covered ones in
// the new colour.
TEST_F(TextAndImages, RepeatedTextKeepsItsShapeWhateverItsColour) {
    struct Case {
        COLORREF colour;
        int x;
        bool fresh_start;
    };
    // The first case is the reference for the others: another colour, another colour and place,
    // then the first case again after a restart.
    const Case cases[] = {{red, 5, false}, {blue, 5, false}, {black, 9, false}, {red, 5, true}};
    std::vector<bool> first_shape;
    std::vector<COLORREF> first_pixels;
    for (const Case& c : cases) {
        // The restart comes before the surface and the font are made, so this case uses only
        // objects created after it.
        if (c.fresh_start) {
            win32_layer::headless::start();
        }
        HDC dc = surface(140, 30, white);
        SelectObject(dc, tahoma18());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, c.colour);
        // The count is in bytes: \xE9 is one character of code page 1252, which makes seven with
        // the space.
        TextOutA(dc, c.x, 4, "Caf\xE9 Wg", 7);
        std::vector<bool> shape;
        std::vector<COLORREF> pixels;
        int full = 0;
        for (int y = 0; y < 30; ++y) {
            // The columns are taken relative to the text's own start, so a text at 9 can be
            // compared with one at 5. The last column read is 128, inside the 140 of the surface.
            for (int x = c.x; x < c.x + 120; ++x) {
                COLORREF p = GetPixel(dc, x, y);
                // The shape holds touched or untouched only, as the blended edge pixels change
                // with the text colour.
                shape.push_back(p != white);
                pixels.push_back(p);
                full += p == c.colour;
            }
        }
        EXPECT_GT(full, 20);
        if (first_shape.empty()) {
            first_shape = shape;
            first_pixels = pixels;
        } else {
            EXPECT_EQ(shape, first_shape) << c.colour << " at " << c.x;
            // In the reference's own colour the blends must agree too, so here the pixels
            // themselves are compared.
            if (c.colour == red) {
                EXPECT_EQ(pixels, first_pixels);
            }
        }
        DeleteDC(dc);
    }
}

TEST_F(TextAndImages, FontMetricsFollowTheHeightAsked) {
    HDC dc = surface(10, 10, white);
    SelectObject(dc, tahoma18());
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_LE(tm.tmHeight, 18);
    // The font may come out a little smaller than the 18 pixels asked, but never larger.
    EXPECT_GE(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    SIZE one;
    SIZE two;
    GetTextExtentPoint32A(dc, "W", 1, &one);
    GetTextExtentPoint32A(dc, "WW", 2, &two);
    EXPECT_GT(one.cx, 0);
    // One pixel of slack leaves room for rounding when the widths of two letters are added.
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    EXPECT_EQ(one.cy, tm.tmHeight);
    // A negative height is the character height: the cell is larger.
    SelectObject(dc, CreateFontA(-18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    GetTextMetricsA(dc, &tm);
    // The same number with a minus sign leaves out the space above the characters, which the
    // cell's height then adds to the 18.
    EXPECT_GT(tm.tmHeight, 18);
}

TEST_F(TextAndImages, FaceNamesMapToFamiliesOfTheSameSpirit) {
    EXPECT_EQ(win32_layer::family_for_face("Comic Sans MS"), "Comic Neue");
    // The face name is given in lower case: the lookup must not depend on case.
    EXPECT_EQ(win32_layer::family_for_face("arial"), "Liberation Sans");
    // Fonts made to the metrics of the Windows faces where their package is
    // installed; the stand-ins otherwise.
    const bool metric_fonts = std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf");
    // The presence of the one Tahoma file decides what is expected of both faces, so the test
    // holds on machines with or without these fonts.
    EXPECT_EQ(win32_layer::family_for_face("MS Sans Serif"),
              metric_fonts ? "MS Sans Serif" : "Liberation Sans");
    EXPECT_EQ(win32_layer::family_for_face("Tahoma"), metric_fonts ? "Tahoma" : "DejaVu Sans Condensed");
}

TEST_F(TextAndImages, CodePage1252CharactersAreDrawnAsThemselves) {
    // Bytes from 0x80 up take two or three bytes in UTF-8: 0xE9 becomes C3 A9, and 0x80, the euro
    // sign, becomes E2 82 AC.
    EXPECT_EQ(win32_layer::cp1252_to_utf8("\xE9\xC7\xB0\x80"), "\xC3\xA9\xC3\x87\xC2\xB0\xE2\x82\xAC");
    // A character that code page 1252 lacks becomes a single "?", although it took three bytes in
    // UTF-8.
    EXPECT_EQ(win32_layer::utf8_to_cp1252("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "\xE9t\xE9 \x80 ?");
    HDC plain = surface(40, 30, white);
    HDC accented = surface(40, 30, white);
    for (HDC dc : {plain, accented}) {
        SelectObject(dc, tahoma18());
        SetBkMode(dc, TRANSPARENT);
    }
    TextOutA(plain, 2, 2, "e", 1);
    TextOutA(accented, 2, 2, "\xE9", 1);
    // White is both fill and background here, so only the ink is counted: black pixels as text and
    // the blended edges as other.
    Census p = census(plain, 40, 30, white, black, white);
    Census a = census(accented, 40, 30, white, black, white);
    EXPECT_GT(a.text + a.other, p.text + p.other); // the accent adds ink
    EXPECT_LT(a.box.top, p.box.top);               // above the letter
}

TEST_F(TextAndImages, DrawTextCentresASingleLine) {
    HDC dc = surface(200, 60, white);
    SelectObject(dc, tahoma18());
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 200, 60};
    DrawTextA(dc, "Ok", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Census c = census(dc, 200, 60, white, black, white);
    int centre_x = (c.box.left + c.box.right) / 2;
    int centre_y = (c.box.top + c.box.bottom) / 2;
    // The middle of the ink is measured, not that of the cell. The letters do not fill their cell
    // evenly, least of all in height, hence the tolerances.
    EXPECT_NEAR(centre_x, 100, 3);
    EXPECT_NEAR(centre_y, 30, 5);
    // DT_CALCRECT measures without drawing; lines break at "\n".
    RECT measured{0, 0, 0, 0};
    HDC empty = surface(10, 10, white);
    SelectObject(empty, tahoma18());
    // The length -1 means that the text ends at its zero byte. The rectangle starts empty and
    // receives the measured size: four lines high and as wide as the text needs.
    int height = DrawTextA(empty, "A\nI\nD\nE", -1, &measured, DT_CALCRECT);
    TEXTMETRICA tm;
    GetTextMetricsA(empty, &tm);
    EXPECT_EQ(height, 4 * tm.tmHeight);
    EXPECT_EQ(measured.bottom, 4 * tm.tmHeight);
    EXPECT_GT(measured.right, 0);
    // A right side of -1 is the census's starting value: no pixel was touched.
    EXPECT_EQ(census(empty, 10, 10, white, black, white).box.right, -1);
}

// DrawTextA gives, pixel for pixel, what TextOutA gives at the place the
// format asks for: aligned in the rectangle, one line under the other, "&"
// marks removed and the marked letter underlined one pixel below the
// baseline, tabs at every eighth average character width, words wrapped
// where the next would not fit, and clipped to the rectangle unless
// DT_NOCLIP. Its result is the height of the text (below the rectangle's top
// when centred or at the bottom).
TEST_F(TextAndImages, DrawTextPlacesItsLinesAsTextOutWould) {
    constexpr int w = 200;
    constexpr int h = 90;
    const RECT box{10, 5, 190, 85};
    // This surface serves only to measure, so one pixel is enough.
    HDC probe = surface(1, 1, white);
    SelectObject(probe, tahoma18());
    TEXTMETRICA tm;
    GetTextMetricsA(probe, &tm);
    const int line = tm.tmHeight;
    const auto width = [&](const std::string& text) {
        SIZE size;
        GetTextExtentPoint32A(probe, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    // What TextOutA draws: texts at points, and underlines.
    struct Piece {
        std::string text;
        int x, y;
    };
    // What one call should draw, written as plain TextOutA calls and filled rectangles. The places
    // are computed from measured widths and heights, so they hold whichever font stands in for
    // Tahoma.
    struct Case {
        const char* name;
        std::string text;
        UINT format;
        RECT rect;
        std::vector<Piece> pieces;
        std::vector<RECT> underlines;
        int result;
    };
    // Tab stops count from the left side of the rectangle, not of the surface. In the tabs case
    // "c" begins at the first stop, and "d" at the second as long as "c" is narrower than a stop.
    const int stop = 8 * tm.tmAveCharWidth;
    // Two pixels more than the first two words need: they fit on one line and the third word does
    // not.
    const int wrap = width("un deux") + 2;
    // With a line of 18 pixels, the centred case leaves 80 - 18 = 62 rows, 31 of them above the
    // text, so it starts at row 36 and the result is 31 + 18 = 49. In the rectangle one pixel
    // larger 63 rows are left, 31 above and 32 below. In the marks case a doubled "&" gives one
    // "&", and the one at the end of the text disappears.
    const std::vector<Case> cases = {
        {"centred",
         "Ok",
         DT_SINGLELINE | DT_CENTER | DT_VCENTER,
         box,
         {{"Ok", 10 + (180 - width("Ok")) / 2, 5 + (80 - line) / 2}},
         {},
         (80 - line) / 2 + line},
        {"centred in a rectangle one pixel larger: an odd pixel left over goes right and down",
         "Ok",
         DT_SINGLELINE | DT_CENTER | DT_VCENTER,
         RECT{10, 5, 191, 86},
         {{"Ok", 10 + (181 - width("Ok")) / 2, 5 + (81 - line) / 2}},
         {},
         (81 - line) / 2 + line},
        {"right and bottom",
         "Ok",
         DT_SINGLELINE | DT_RIGHT | DT_BOTTOM,
         box,
         {{"Ok", 190 - width("Ok"), 85 - line}},
         {},
         80},
        {"lines",
         "Un\r\nDeux\nTrois",
         DT_LEFT,
         box,
         {{"Un", 10, 5}, {"Deux", 10, 5 + line}, {"Trois", 10, 5 + 2 * line}},
         {},
         3 * line},
        {"centred lines",
         "Un\nDeux",
         DT_CENTER,
         box,
         {{"Un", 10 + (180 - width("Un")) / 2, 5}, {"Deux", 10 + (180 - width("Deux")) / 2, 5 + line}},
         {},
         2 * line},
        {"single line joins the lines", "Un\r\nDeux", DT_SINGLELINE, box, {{"UnDeux", 10, 5}}, {}, line},
        {"marks",
         "&Fichier && fin&",
         DT_SINGLELINE,
         box,
         {{"Fichier & fin", 10, 5}},
         {{10, 5 + tm.tmAscent + 1, 10 + width("F"), 5 + tm.tmAscent + 2}},
         line},
        {"no prefix", "&Fichier", DT_SINGLELINE | DT_NOPREFIX, box, {{"&Fichier", 10, 5}}, {}, line},
        {"tabs",
         "ab\tc\td",
         DT_EXPANDTABS,
         box,
         {{"ab", 10, 5}, {"c", 10 + stop, 5}, {"d", 10 + (width("c") / stop + 2) * stop, 5}},
         {},
         line},
        {"words wrapped",
         "un deux trois",
         DT_WORDBREAK,
         RECT{10, 5, 10 + wrap, 85},
         {{"un deux", 10, 5}, {"trois", 10, 5 + line}},
         {},
         2 * line},
        {"a line as wide as the rectangle",
         "un deux",
         DT_WORDBREAK,
         RECT{10, 5, 10 + width("un deux"), 85},
         {{"un deux", 10, 5}},
         {},
         line},
        {"clipped", "Clipped far beyond", DT_SINGLELINE, RECT{10, 5, 40, 15}, {}, {}, line},
        {"not clipped",
         "Clipped far beyond",
         DT_SINGLELINE | DT_NOCLIP,
         RECT{10, 5, 40, 15},
         {{"Clipped far beyond", 10, 5}},
         {},
         line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDC drawn = surface(w, h, white);
        HDC expected = surface(w, h, white);
        // Both surfaces get the same font and mode, and keep the default black text, so only the
        // placement can make them differ.
        for (HDC dc : {drawn, expected}) {
            SelectObject(dc, tahoma18());
            SetBkMode(dc, TRANSPARENT);
        }
        // DrawTextA takes a rectangle it may write to, and the case is const.
        RECT r = c.rect;
        // The result is the height of the text even where the rectangle cuts it: the clipped case
        // expects a full line from a rectangle 10 pixels high.
        EXPECT_EQ(DrawTextA(drawn, c.text.c_str(), -1, &r, c.format), c.result);
        for (const Piece& piece : c.pieces) {
            TextOutA(expected, piece.x, piece.y, piece.text.c_str(), static_cast<int>(piece.text.size()));
        }
        for (const RECT& underline : c.underlines) {
            FillRect(expected, &underline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        // This case lists no pieces. The whole text is drawn, then all but columns 10 to 39 and
        // rows 5 to 14 is painted white again, which leaves what clipping should leave.
        if (std::string(c.name) == "clipped") {
            // The part inside the rectangle only.
            TextOutA(expected, 10, 5, c.text.c_str(), static_cast<int>(c.text.size()));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (x < 10 || x >= 40 || y < 5 || y >= 15) {
                        SetPixel(expected, x, y, white);
                    }
                }
            }
        }
        // The differences are counted first, so a misplaced text gives one failure and not one for
        // each of up to 18000 pixels.
        int differences = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                differences += GetPixel(drawn, x, y) != GetPixel(expected, x, y);
            }
        }
        EXPECT_EQ(differences, 0);
        // Two blank surfaces would also be equal; this makes sure that something was drawn.
        EXPECT_GT(census(drawn, w, h, white, black, white).text, 0);
    }
}

// The average character width is the width of the 52 letters divided by 26,
// halved and rounded to the nearest: the unit of dialog layouts.
TEST_F(TextAndImages, AverageWidthIsHalfTheLettersWidthOver26Rounded) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = surface(1, 1, white);
    // Negative heights ask for character heights, here 8 to 30 pixels. Many sizes are tried
    // because rounding goes up at some and down at others.
    for (int height = -8; height >= -30; --height) {
        HFONT font = CreateFontA(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Tahoma");
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size;
        GetTextExtentPoint32A(dc, letters.c_str(), static_cast<int>(letters.size()), &size);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        // Both divisions drop their remainder. A width of 300 gives 11, then 12 / 2 = 6; a width
        // of 270 gives 10, then 11 / 2 = 5.
        EXPECT_EQ(tm.tmAveCharWidth, (size.cx / 26 + 1) / 2) << "height " << height;
        // The font has to leave the DC before it is deleted, as a GDI object must not be deleted
        // while selected.
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST_F(TextAndImages, BitmapsLoadFromResourcesAtTheirSizeOrScaled) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // A width and height of 0 ask for the bitmap's own size. The bits are those of the resource,
    // and are expected to stay the same when the bitmap is scaled.
    struct Case {
        int id;
        int width, height;
        COLORREF top_left, top_right, bottom_left;
        int bits;
    };
    const Case cases[] = {
        {300, 0, 0, red, blue, white, 4},
        {300, 6, 4, red, blue, white, 4},
        {301, 0, 0, RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90), 24},
    };
    for (const Case& c : cases) {
        auto bitmap = static_cast<HBITMAP>(
            LoadImageA(instance, MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, c.width, c.height, LR_DEFAULTCOLOR));
        ASSERT_NE(bitmap, nullptr) << c.id;
        BITMAP info;
        // GetObjectA returns the number of bytes it wrote, so a full BITMAP is expected back.
        ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        // The resources' own sizes are 3 by 2 for 300 and 2 by 2 for 301. The scaled case doubles
        // the first to 6 by 4, so the corners keep their colours.
        int w = c.width != 0 ? c.width : (c.id == 300 ? 3 : 2);
        int h = c.height != 0 ? c.height : 2;
        EXPECT_EQ(info.bmWidth, w);
        EXPECT_EQ(info.bmHeight, h);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), c.top_left);
        EXPECT_EQ(GetPixel(dc, w - 1, 0), c.top_right);
        EXPECT_EQ(GetPixel(dc, 0, h - 1), c.bottom_left);
        // The bitmap is still selected, so the DC goes first; only then can deleting the bitmap be
        // expected to succeed.
        DeleteDC(dc);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    // An unknown resource gives a null handle.
    EXPECT_EQ(LoadImageA(instance, MAKEINTRESOURCEA(999), IMAGE_BITMAP, 0, 0, 0), nullptr);
}

TEST_F(TextAndImages, EachLoadedBitmapOwnsItsPixels) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Every load asks for the same resource at the same size, the case in which bitmaps could end
    // up sharing their pixels.
    auto load = [&] {
        return static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(300), IMAGE_BITMAP, 6, 4, 0));
    };
    HBITMAP first = load();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, first);
    // Blackens the first bitmap. If a later load shared its pixels, the corner colours checked
    // below would be gone.
    PatBlt(dc, 0, 0, 6, 4, BLACKNESS);
    SelectObject(dc, old);
    HBITMAP second = load();
    // The first bitmap still exists at this point, so the second must have a handle of its own.
    ASSERT_NE(second, first);
    EXPECT_TRUE(DeleteObject(first));
    // The second was loaded while the blackened bitmap existed, the third after it was deleted;
    // both must show the resource's own colours.
    HBITMAP third = load();
    for (HBITMAP b : {second, third}) {
        SelectObject(dc, b);
        EXPECT_EQ(GetPixel(dc, 0, 0), red);
        EXPECT_EQ(GetPixel(dc, 5, 0), blue);
        EXPECT_EQ(GetPixel(dc, 0, 3), white);
        // Putting the old bitmap back frees this one for deletion and leaves the DC ready for the
        // next.
        SelectObject(dc, old);
        EXPECT_TRUE(DeleteObject(b));
    }
    DeleteDC(dc);
}

// Many sizes, small and large, so that loads pass every bound on what the
// layer keeps of decoded bitmaps, each still giving the right picture.
TEST_F(TextAndImages, BitmapsStayRightAcrossManySizes) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    std::vector<SIZE> sizes;
    // The remainder and the quotient of n by 17 together determine n, so these are 300 different
    // sizes, from 3 to 19 wide and 2 to 19 high.
    for (int n = 1; n <= 300; ++n) {
        sizes.push_back(SIZE{3 + n % 17, 2 + n / 17});
    }
    // The large squares follow the small ones, and 1500 comes twice with a larger one between.
    for (int side : {1500, 2100, 1500, 900}) {
        sizes.push_back(SIZE{side, side});
    }
    // The second round asks for each size again, so the picture must be right whether its decoded
    // form was kept or has to be made anew.
    for (int round = 0; round < 2; ++round) {
        for (SIZE s : sizes) {
            auto bitmap = static_cast<HBITMAP>(
                LoadImageA(instance, MAKEINTRESOURCEA(300), IMAGE_BITMAP, s.cx, s.cy, LR_DEFAULTCOLOR));
            ASSERT_NE(bitmap, nullptr) << s.cx << "x" << s.cy;
            BITMAP info;
            ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
            EXPECT_EQ(info.bmWidth, s.cx);
            EXPECT_EQ(info.bmHeight, s.cy);
            HDC dc = CreateCompatibleDC(nullptr);
            SelectObject(dc, bitmap);
            // Three corners in three colours show a picture that is mirrored, turned or of the
            // wrong size.
            EXPECT_EQ(GetPixel(dc, 0, 0), red) << s.cx << "x" << s.cy;
            EXPECT_EQ(GetPixel(dc, s.cx - 1, 0), blue) << s.cx << "x" << s.cy;
            EXPECT_EQ(GetPixel(dc, 0, s.cy - 1), white) << s.cx << "x" << s.cy;
            DeleteDC(dc);
            EXPECT_TRUE(DeleteObject(bitmap));
        }
    }
}

TEST_F(TextAndImages, IconsKeepTheirTransparency) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(400));
    ASSERT_NE(icon, nullptr);
    // The icon's left half is red and its right half transparent. At size 16, column 7 is the last
    // red one and column 8 the first to show the white surface, and the same split must hold at
    // 32.
    for (int size : {16, 32}) {
        HDC dc = surface(size, size, white);
        ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(GetPixel(dc, 0, 0), red);
        EXPECT_EQ(GetPixel(dc, size / 2 - 1, size - 1), red);
        EXPECT_EQ(GetPixel(dc, size / 2, 0), white);
        EXPECT_EQ(GetPixel(dc, size - 1, size - 1), white);
    }
    // The system's icons exist and are shared.
    EXPECT_NE(LoadIconA(nullptr, IDI_EXCLAMATION), nullptr);
    // Both names stand for the same icon, so a shared icon gives the same handle twice.
    EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), LoadIconA(nullptr, IDI_ASTERISK));
}

TEST_F(TextAndImages, DamagedImageFilesAreRefusedWithoutReadingPastThem) {
    // Every truncation and many random corruptions of the test files: the
    // decoders either succeed or refuse, and never read outside the data
    // (the sanitizer build checks the reads).
    const win32_layer::BinaryResource* files[] = {win32_layer::find_bitmap(MAKEINTRESOURCEA(300)),
                                                  win32_layer::find_bitmap(MAKEINTRESOURCEA(301)),
                                                  win32_layer::find_icon(MAKEINTRESOURCEA(400))};
    // The fixed seed damages the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const win32_layer::BinaryResource* file : files) {
        ASSERT_NE(file, nullptr);
        bool icon = file == files[2];
        // Chooses the decoder by the kind of file and gives back only whether it accepted the
        // bytes; the decoded pictures are dropped.
        auto decode = [icon](const std::vector<unsigned char>& bytes) {
            win32_layer::PixelBuffer pixels;
            int bits = 0;
            std::vector<win32_layer::Icon::Image> images;
            return icon ? win32_layer::decode_ico(bytes.data(), bytes.size(), images)
                        : win32_layer::decode_bmp(bytes.data(), bytes.size(), pixels, bits);
        };
        std::vector<unsigned char> whole(file->data, file->data + file->size);
        // The whole file must decode, or the refusals below would prove nothing about the cut.
        EXPECT_TRUE(decode(whole));
        // Runs from an empty file up to one that lacks only its last byte; each must be refused.
        // The shortened bytes are copied to a vector of their own, so a read past the cut leaves
        // that vector and does not land in the rest of the file.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::vector<unsigned char> cut(whole.begin(),
                                           whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(decode(cut)) << length;
        }
        // Up to three bytes change each time, as the same place can be drawn twice.
        for (int n = 0; n < 2000; ++n) {
            std::vector<unsigned char> damaged = whole;
            for (int k = 0; k < 3; ++k) {
                damaged[random() % damaged.size()] = static_cast<unsigned char>(random());
            }
            // The answer is ignored: damage to a pixel leaves a valid file, damage to a header may
            // not. Only the reads matter here.
            decode(damaged);
        }
    }
}

TEST_F(TextAndImages, CursorsAreSharedAndShown) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    // Loading the same system cursor again must give the same handle.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), wait);
    SetCursor(arrow);
    // SetCursor returns the cursor that was set before, so each call also checks the one before
    // it.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    // The backend reports the shape as a plain number, hence the casts. It must follow each
    // SetCursor at once, with no message loop in between.
    EXPECT_EQ(win32_layer::headless::cursor_shape(), static_cast<int>(win32_layer::CursorShape::wait));
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(win32_layer::headless::cursor_shape(), static_cast<int>(win32_layer::CursorShape::arrow));
}

} // namespace
