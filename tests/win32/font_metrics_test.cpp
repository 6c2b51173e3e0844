// Fonts measured as Windows measures them: the cell from the Windows ascent
// and descent of the font's own tables, each rounded at the em size; text
// drawn with its baseline at the ascent below its top.
#include <windows.h>

#include "win32_layer/headless.h"
#include "win32_layer/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

using win32_layer::cell_metrics;
using win32_layer::em_for_height;
using win32_layer::FontDesign;
using win32_layer::strike_for_height;

namespace {

// Designs of the fonts in use (font units): a sans serif whose Windows ascent
// is below the em, one whose ascent is just above it (rounding, not the
// ceiling, keeps it at the em), and one of fixed sizes only.
const FontDesign liberation_sans{2048, 1854, 434, true, {}};
const FontDesign tahoma_like{2048, 2049, 423, true, {}};
const FontDesign sans_serif_sizes{2048, 1733, 315, false, {13, 16, 20}};

} // namespace

TEST(FontMetrics, CellFromTheRoundedWindowsAscentAndDescent) {
    struct Case {
        const char* name;
        const FontDesign* design;
        int em;
        int ascent, descent;
    };
    const Case cases[] = {
        {"9 points of the sans serif", &liberation_sans, 12, 11, 3}, // 10.86 and 2.54
        {"8 points of the sans serif", &liberation_sans, 11, 10, 2}, // 9.96 and 2.33
        {"an ascent a hair above the em", &tahoma_like, 11, 11, 2},  // 11.005 and 2.27
        {"the status line's size", &tahoma_like, 15, 15, 3},         // 15.007 and 3.10
        {"a fixed size", &sans_serif_sizes, 13, 11, 2},
    };
    for (const Case& c : cases) {
        const win32_layer::CellMetrics m = cell_metrics(*c.design, c.em);
        EXPECT_EQ(m.ascent, c.ascent) << c.name;
        EXPECT_EQ(m.descent, c.descent) << c.name;
    }
    EXPECT_EQ(cell_metrics(FontDesign{}, 12).ascent, 0) << "no design, no metrics";
}

TEST(FontMetrics, HeightAskedGivesTheEm) {
    struct Case {
        const char* name;
        const FontDesign* design;
        int height;
        int em;
    };
    const Case cases[] = {
        {"a character height is the em", &liberation_sans, -12, 12},
        {"a cell of 18: the em whose cell is 18", &tahoma_like, 18, 15},
        {"a cell of 14", &liberation_sans, 14, 12},
        {"a cell of 15", &liberation_sans, 15, 13},
        {"a cell that no em meets exactly: the largest not taller", &liberation_sans, 18, 16},
        {"0: a cell of 16", &liberation_sans, 0, 14},
        {"the smallest", &liberation_sans, 1, 1},
        {"INT_MIN", &liberation_sans, INT_MIN, 500},
        {"INT_MAX", &liberation_sans, INT_MAX, 500},
    };
    for (const Case& c : cases) {
        const int em = em_for_height(*c.design, c.height);
        EXPECT_EQ(em, c.em) << c.name;
        if (c.height > 0 && c.height < 100) {
            const win32_layer::CellMetrics m = cell_metrics(*c.design, em);
            EXPECT_LE(m.ascent + m.descent, c.height) << c.name;
        }
    }
}

TEST(FontMetrics, FixedSizesTakeTheLargestThatFits) {
    struct Case {
        int height;
        int index;
    };
    // -11 is 8 points at 96 dots per inch: no size is that small, the
    // smallest is taken, as Windows does for its 13-pixel raster face.
    const Case cases[] = {{-11, 0}, {-13, 0}, {-16, 1}, {-19, 1}, {-20, 2}, {-100, 2},   {13, 0},
                          {15, 0},  {16, 1},  {20, 2},  {5, 0},   {0, 1},   {INT_MIN, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(strike_for_height(sans_serif_sizes, c.height), c.index) << "height " << c.height;
    }
    // A face may list its sizes in any order: the largest that fits, or the
    // smallest, is found wherever it stands.
    const FontDesign unordered{2048, 1733, 315, false, {16, 20, 13}};
    const Case unordered_cases[] = {{-5, 2}, {-13, 2}, {-16, 0}, {-19, 0}, {-20, 1}, {5, 2}, {20, 1}};
    for (const Case& c : unordered_cases) {
        EXPECT_EQ(strike_for_height(unordered, c.height), c.index) << "height " << c.height;
    }
}

namespace {

class FontDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        win32_layer::headless::start();
        dc_ = CreateCompatibleDC(nullptr);
        SelectObject(dc_, CreateCompatibleBitmap(dc_, width, height));
    }
    void TearDown() override { DeleteDC(dc_); }

    // The rows and columns that text drawn at (10, 10) in white on black
    // covers.
    RECT ink(HFONT font, const std::string& text) {
        SelectObject(dc_, font);
        PatBlt(dc_, 0, 0, width, height, BLACKNESS);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(255, 255, 255));
        TextOutA(dc_, 10, 10, text.c_str(), static_cast<int>(text.size()));
        RECT box{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Ink: pixels covered at least half (antialiased edges aside).
                if (GetRValue(GetPixel(dc_, x, y)) >= 128) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        }
        return box;
    }
    TEXTMETRICA metrics(HFONT font) {
        SelectObject(dc_, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        return tm;
    }

    static constexpr int width = 300;
    static constexpr int height = 60;
    HDC dc_ = nullptr;
};

HFONT font(int height, const char* face, int weight = FW_NORMAL) {
    return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, face);
}

bool metric_fonts_installed() {
    return win32_layer::family_for_face("Tahoma") == "Tahoma";
}

} // namespace

// 9 points of Arial (its stand-in, Liberation Sans): 14 pixels, as the
// character dialog's font on Windows with the same font.
TEST_F(FontDrawing, CellHeightIsTheFontsOwnAscentPlusDescent) {
    const TEXTMETRICA tm = metrics(font(-12, "Arial"));
    EXPECT_EQ(tm.tmAscent, 11);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmHeight, 14);
    EXPECT_EQ(tm.tmInternalLeading, 2);
    SIZE extent{};
    GetTextExtentPoint32A(dc_, "Ab", 2, &extent);
    EXPECT_EQ(extent.cy, 14);
}

// Capitals stand on the baseline, tmAscent below the top given, whatever
// the font's own idea of a line (some fonts' typographic ascent is far below
// their Windows ascent) and whatever accent rises above them.
TEST_F(FontDrawing, BaselineAtTheAscentBelowTheTop) {
    struct Case {
        const char* face;
        int height;
        int weight;
    };
    const Case cases[] = {{"Tahoma", 18, FW_NORMAL}, {"Tahoma", -12, FW_NORMAL},
                          {"Tahoma", -11, FW_BOLD},  {"MS Sans Serif", -11, FW_NORMAL},
                          {"Arial", -12, FW_NORMAL}, {"Comic Sans MS", -13, FW_NORMAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        HFONT f = font(c.height, c.face, c.weight);
        const TEXTMETRICA tm = metrics(f);
        const RECT capital = ink(f, "H");
        EXPECT_EQ(capital.bottom, 10 + tm.tmAscent);
        const RECT accented = ink(f, "\xC9");
        EXPECT_EQ(accented.bottom, 10 + tm.tmAscent) << "an accented capital";
        EXPECT_LT(accented.top, capital.top) << "its accent above";
        const RECT mixed = ink(f, "H\xC9");
        EXPECT_EQ(mixed.bottom, 10 + tm.tmAscent) << "both together";
        DeleteObject(f);
    }
}

// Where the fonts made to the metrics of Tahoma and MS Sans Serif are
// installed, texts take the widths they take on Windows.
TEST_F(FontDrawing, MetricCompatibleFacesGiveWindowsWidths) {
    if (!metric_fonts_installed()) {
        GTEST_SKIP() << "the fonts made to the metrics of Tahoma are not installed (Debian: fonts-wine)";
    }
    HFONT status = font(18, "Tahoma");
    const TEXTMETRICA tm = metrics(status);
    EXPECT_EQ(tm.tmHeight, 18);
    EXPECT_EQ(tm.tmAscent, 15);
    // The title of the board at 7 cells: about 171 pixels of ink on Windows.
    const RECT title = ink(status, "Sorvane 4 v5.5 - Joueur 1");
    EXPECT_NEAR(title.right - title.left, 171, 3);
    // The message boxes' font: 13 pixels high, as Windows' 8-point face.
    const TEXTMETRICA box = metrics(font(-11, "MS Sans Serif"));
    EXPECT_EQ(box.tmHeight, 13);
    EXPECT_EQ(box.tmAscent, 11);
    DeleteObject(status);
}
