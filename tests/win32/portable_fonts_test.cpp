// The portable faces against the system's: for the faces and sizes the
// programs use, the same metrics and the same widths (so that dialogs lay out
// the same), and close coverage.
#include <windows.h>

#include "win32_layer/font_faces.h"
#include "win32_layer/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using win32_layer::OpenFace;
using win32_layer::RenderedRun;

namespace {

struct FaceCase {
    const char* use;
    const char* face; // as the program names it
    int height;       // as CreateFontA takes it
    bool bold;
};
// The status line and the board's labels (Tahoma, cell heights), the dialogs'
// fonts at their point sizes (8, 9 and 10 points: -11, -12, -13 pixels), the
// message boxes' and the stock font, and bold forms of the dialog fonts.
const FaceCase faces_in_use[] = {
    {"status line", "Tahoma", 18, false},
    {"board labels", "Tahoma", 14, true},
    {"two-line help", "Tahoma", 13, false},
    {"statistics dialog", "Tahoma", -12, false},
    {"statistics dialog, bold", "Tahoma", -12, true},
    {"home dialog, message boxes", "MS Sans Serif", -11, false},
    {"home dialog, bold", "MS Sans Serif", -11, true},
    {"character dialog", "Arial", -12, false},
    {"character dialog, bold", "Arial", -12, true},
    {"about box", "Comic Sans MS", -13, false},
    {"about box, bold", "Comic Sans MS", -13, true},
};

// Code page 1252 texts: accents, capitals with them, the euro, quotes and
// dashes of the upper half, pairs that fonts kern.
const char* const texts[] = {
    "Partie gagn\xE9"
    "e en 21 coups",
    "\xC9l\xE9phant \xE0 l'\xE9"
    "cart, \xE7\xE0 et l\xE0",
    "\xC7"
    "a ouvre d\xE9j\xE0 : \xAB cit\xE9 \xBB \x97 fin\x85",
    "\xC0 \xC2 \xC8 \xCA \xCB \xCE \xCF \xD4 \xD9 \xDB \xDC \x8C \x9C \xFF \x80 10",
    "AV To Ty Wa LT P. fi fl ffi",
    "Pr\xE9"
    "f\xE9rences du joueur",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    "0123456789 %+-=/()[]",
    "W",
    " ",
};

std::unique_ptr<OpenFace> open_with(win32_layer::FontFaces& faces, const FaceCase& c) {
    return faces.open(win32_layer::family_for_face(c.face), c.height, c.bold, false);
}

// Coverage compared where each is drawn: baselines on one row, left edges
// on one column.
struct CoverageDifference {
    int pixels = 0;      // differing at all
    int half_pixels = 0; // by more than half of full coverage
    int largest = 0;
};
CoverageDifference compare(const RenderedRun& a, const RenderedRun& b) {
    CoverageDifference d;
    const int above = std::max(a.baseline, b.baseline);
    const int below = std::max(a.height - a.baseline, b.height - b.baseline);
    const int width = std::max(a.width, b.width);
    auto at = [](const RenderedRun& r, int x, int y_from_baseline) -> int {
        const int y = r.baseline + y_from_baseline;
        if (x >= r.width || y < 0 || y >= r.height) {
            return 0;
        }
        return r.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) +
                          static_cast<std::size_t>(x)];
    };
    for (int y = -above; y < below; ++y) {
        for (int x = 0; x < width; ++x) {
            const int diff = std::abs(at(a, x, y) - at(b, x, y));
            if (diff != 0) {
                ++d.pixels;
                d.half_pixels += diff > 128 ? 1 : 0;
                d.largest = std::max(d.largest, diff);
            }
        }
    }
    return d;
}

class PortableFonts : public testing::Test {
  protected:
    void SetUp() override { win32_layer::reset_text(); }
};

} // namespace

TEST_F(PortableFonts, MetricsAreTheSystemOnes) {
    for (const FaceCase& c : faces_in_use) {
        SCOPED_TRACE(c.use);
        auto system = open_with(win32_layer::system_font_faces(), c);
        auto portable = open_with(win32_layer::portable_font_faces(), c);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(portable, nullptr);
        const win32_layer::TextMetrics s = system->metrics();
        const win32_layer::TextMetrics p = portable->metrics();
        EXPECT_EQ(p.height, s.height);
        EXPECT_EQ(p.ascent, s.ascent);
        EXPECT_EQ(p.descent, s.descent);
        EXPECT_EQ(p.internal_leading, s.internal_leading);
        EXPECT_EQ(p.average_width, s.average_width);
        EXPECT_EQ(p.max_width, s.max_width);
    }
}

TEST_F(PortableFonts, WidthsAreTheSystemOnes) {
    for (const FaceCase& c : faces_in_use) {
        SCOPED_TRACE(c.use);
        auto system = open_with(win32_layer::system_font_faces(), c);
        auto portable = open_with(win32_layer::portable_font_faces(), c);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(portable, nullptr);
        for (const char* text : texts) {
            const std::string utf8 = win32_layer::cp1252_to_utf8(text);
            EXPECT_EQ(portable->width(utf8), system->width(utf8)) << utf8;
        }
    }
}

// Where the system draws a face from its bitmaps (Tahoma at the sizes in use,
// MS Sans Serif), the portable path draws the same pixels for the characters
// the bitmaps hold; outlines are antialiased without hinting, so their
// coverage differs in shape but not in place: few pixels differ by more than
// half.
const char* const texts_in_bitmaps[] = {
    "Partie gagn\xE9"
    "e en 21 coups",
    "\xC9l\xE9phant \xE0 l'\xE9"
    "cart, \xE7\xE0 et l\xE0",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789",
};

TEST_F(PortableFonts, CoverageIsClose) {
    for (const FaceCase& c : faces_in_use) {
        SCOPED_TRACE(c.use);
        auto system = open_with(win32_layer::system_font_faces(), c);
        auto portable = open_with(win32_layer::portable_font_faces(), c);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(portable, nullptr);
        const bool bitmaps = std::string(c.face) == "Tahoma" || std::string(c.face) == "MS Sans Serif";
        if (bitmaps) {
            for (const char* text : texts_in_bitmaps) {
                const std::string utf8 = win32_layer::cp1252_to_utf8(text);
                EXPECT_EQ(compare(system->render(utf8), portable->render(utf8)).pixels, 0) << utf8;
            }
        }
        CoverageDifference all;
        int inked = 0;
        for (const char* text : texts) {
            const std::string utf8 = win32_layer::cp1252_to_utf8(text);
            const RenderedRun s = system->render(utf8);
            const CoverageDifference d = compare(s, portable->render(utf8));
            all.pixels += d.pixels;
            all.half_pixels += d.half_pixels;
            all.largest = std::max(all.largest, d.largest);
            inked += static_cast<int>(
                std::count_if(s.coverage.begin(), s.coverage.end(), [](std::uint8_t v) { return v != 0; }));
        }
        std::printf("%-28s %5d pixels inked by the system, %5d differ, %4d by more than half, largest %3d\n",
                    c.use, inked, all.pixels, all.half_pixels, all.largest);
        EXPECT_LE(all.half_pixels * 5, inked)
            << "more than a fifth of the inked pixels differ by more than half";
    }
}
