/*
 * Builds the control pictures as grids of role characters, indexed by row and then column, without
 * touching a device context. The check box is written ring by ring with a mark on top, the radio
 * button comes from each pixel's distance to the centre, and the arrow is filled row by row.
 */
#include "control_glyphs.h"

#include <cmath>

namespace dialogs {

Glyph check_box_glyph(bool checked) {
    Glyph glyph(check_box_size, std::string(check_box_size, 'w'));
    for (int i = 0; i < check_box_size; ++i) {
        // Sunken: shadow and dark shadow above and left, light and highlight below and right.
        glyph[0][static_cast<std::size_t>(i)] = 's';
        glyph[static_cast<std::size_t>(i)][0] = 's';
        glyph[12][static_cast<std::size_t>(i)] = 'h';
        glyph[static_cast<std::size_t>(i)][12] = 'h';
    }
    for (int i = 1; i < 12; ++i) {
        glyph[1][static_cast<std::size_t>(i)] = 'd';
        glyph[static_cast<std::size_t>(i)][1] = 'd';
        glyph[11][static_cast<std::size_t>(i)] = 'l';
        glyph[static_cast<std::size_t>(i)][11] = 'l';
    }
    // The last pass of each loop leaves the shadow roles in these shared corners; they belong to
    // the light side.
    glyph[1][11] = 'l';
    glyph[11][1] = 'l';
    glyph[0][12] = 'h';
    glyph[12][0] = 'h';
    if (checked) {
        static const char* const mark[] = {
            "      k", "     kk", "k   kkk", "kk kkk ", "kkkkk  ", " kkk   ", "  k    ",
        };
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                if (mark[y][x] == 'k') {
                    // An offset of 3 centres the 7 by 7 mark in the 13 pixel box.
                    glyph[static_cast<std::size_t>(3 + y)][static_cast<std::size_t>(3 + x)] = 'k';
                }
            }
        }
    }
    return glyph;
}

Glyph radio_glyph(bool checked) {
    Glyph glyph(radio_size, std::string(radio_size, ' '));
    // With 12 pixels the centre is 5.5, between two pixels, which keeps the circle symmetric.
    const double centre = (radio_size - 1) / 2.0;
    for (int y = 0; y < radio_size; ++y) {
        for (int x = 0; x < radio_size; ++x) {
            const double r = std::hypot(x - centre, y - centre);
            const bool upper_left = x + y < radio_size - 1;
            char role = ' ';
            if (r <= 6.1 && r > 5.0) {
                role = upper_left ? 's' : 'h';
            } else if (r <= 5.0 && r > 4.0) {
                role = upper_left ? 'd' : 'l';
            } else if (r <= 4.0) {
                role = checked && r <= 2.0 ? 'k' : 'w';
            }
            glyph[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = role;
        }
    }
    return glyph;
}

Glyph arrow_glyph(bool up, int width) {
    const int half = (width + 1) / 2;
    Glyph glyph(static_cast<std::size_t>(half), std::string(static_cast<std::size_t>(width), ' '));
    for (int row = 0; row < half; ++row) {
        const int from_tip = up ? row : half - 1 - row;
        const int left = half - 1 - from_tip;
        // For width 7 pointing up, row 0 fills only column 3 and row 3 fills 0 to 6. An even width
        // such as 8 gets a tip of two pixels, 3 and 4.
        const int right = width - half + from_tip;
        for (int x = left; x <= right && x < width; ++x) {
            glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = 'k';
        }
    }
    return glyph;
}

} // namespace dialogs
