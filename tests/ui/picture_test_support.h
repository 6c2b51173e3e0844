#pragma once
// A fixture with what the window program sets up before its first frame: the
// drawing objects, both 660 x 660 surfaces with the grid pen in the frame's,
// the reference size of a fresh window and the background drawn at that size,
// and the state of a new game. Points are named as in the picture: cell
// centres, the text positions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Colours of the picture.
inline constexpr COLORREF grid_colour = RGB(0, 192, 255);
inline constexpr COLORREF challenge_colour = RGB(255, 0, 0);
inline constexpr COLORREF status_colour = RGB(255, 128, 0);
inline constexpr COLORREF title_colour = RGB(255, 192, 0);
inline constexpr COLORREF letter_x_colour = RGB(0, 255, 0);
inline constexpr COLORREF letter_o_colour = RGB(255, 0, 0);
inline constexpr COLORREF sky_colour = RGB(0, 160, 255);
inline constexpr COLORREF gold_colour = RGB(255, 210, 0);
inline constexpr COLORREF green_colour = RGB(128, 255, 128);
inline constexpr COLORREF black = RGB(0, 0, 0);

// Colours of the test pictures (data/make_test_bitmaps.py).
inline constexpr COLORREF background_top = RGB(0, 0, 96);
inline constexpr COLORREF background_bottom = RGB(0, 64, 64);
COLORREF token_picture_colour(int bitmap_id);
COLORREF character_picture_colour(int character_value);

// The client area of a fresh window of board size 8.
inline constexpr int fresh_reference_width = 293;
inline constexpr int fresh_reference_height = 273;

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a new game on the live settings and puts the turn state back.
    void new_game();
    // The reference size, and the background redrawn at it.
    void set_reference_size(int width, int height);

    COLORREF pixel(int x, int y) const;
    // Grid cell (column, row): its centre, a point inside its fill but outside
    // the token, and a corner of the token's square (under the mask's border).
    COLORREF cell_centre(int column, int row) const;
    COLORREF cell_fill(int column, int row) const;
    COLORREF token_corner(int column, int row) const;

    // How many pixels of `colour` lie in the rectangle.
    int count(COLORREF colour, int left, int top, int right, int bottom) const;
    // Checks that `text` in `colour` is drawn with its top-left corner at
    // (x, y): every pixel the text fully covers has the colour, and no other
    // pixel of the text's box does.
    ::testing::AssertionResult text_at(const std::string& text, COLORREF colour, int x, int y) const;
};
