/*
 * Draws without a window and checks the result by reading pixels back from frame_surface. SetUp
 * fills the program-wide drawing objects and starts a game, a test changes the settings or the
 * reference size and draws, and the helpers turn grid cells and text positions into pixel
 * coordinates. Expected colours come from the two lookup functions, which give each test bitmap a
 * colour of its own.
 */
#include "picture_test_support.h"

#include "board.h"
#include "display_geometry.h"
#include "engine_bridge.h"
#include "board_picture.h"
#include "game_lifecycle.h"
#include "repaint_flag.h"
#include "settings.h"
#include "window_state.h"

#include "win32_layer/headless.h"

#include <algorithm>
#include <cstring>
#include <map>

COLORREF token_picture_colour(int bitmap_id) {
    static const std::map<int, COLORREF> colours = {
        {152, RGB(128, 0, 0)},   {153, RGB(0, 128, 0)},     {155, RGB(0, 0, 255)},
        {156, RGB(128, 128, 0)}, {157, RGB(0, 128, 128)},   {158, RGB(128, 0, 128)},
        {159, RGB(64, 64, 64)},  {160, RGB(192, 192, 192)}, {161, RGB(255, 0, 255)},
    };
    // at() throws for an id outside the table, 154 for instance, so a wrong id can't pass as some
    // default colour.
    return colours.at(bitmap_id);
}

COLORREF character_picture_colour(int character_value) {
    // Neighbouring values differ by 8 in green: 3 gives 28, and 31 gives 252, the last that fits
    // in a byte.
    return RGB(200, 8 * character_value + 4, 40);
}

namespace {

// A new memory DC holds only a 1 by 1 bitmap, so a full-sized one is selected before anything is
// drawn.
HDC make_surface() {
    HDC surface = CreateCompatibleDC(nullptr);
    SelectObject(surface, CreateCompatibleBitmap(surface, surface_size, surface_size));
    return surface;
}

} // namespace

void PictureTest::SetUp() {
    win32_layer::headless::start();
    reset_settings();
    // Set after reset_settings(), which would otherwise overwrite it, and before new_game(), which
    // starts on the live settings.
    level = 1; // "Normal" under the grid
    app_instance = GetModuleHandleA(nullptr);
    main_window = nullptr;
    status_font = CreateFontA(18, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Tahoma");
    sky_brush = CreateSolidBrush(sky_colour);
    gold_brush = CreateSolidBrush(gold_colour);
    green_brush = CreateSolidBrush(green_colour);
    grid_pen = CreatePen(PS_SOLID, 1, grid_colour);
    frame_surface = make_surface();
    SelectObject(frame_surface, grid_pen);
    background_surface = make_surface();
    // Needs background_surface to exist already, since it draws the background there.
    set_reference_size(fresh_reference_width, fresh_reference_height);
    repaint_again = 0;
    new_game();
}

void PictureTest::TearDown() {
    // The engine's game holds memory until the next one is set up.
    game_result = 0;
    start_new_game();
    reset_settings();
    frame_surface = nullptr;
    background_surface = nullptr;
    main_window = nullptr;
    layout_call_count = 1;
}

void PictureTest::new_game() {
    start_new_game();
    repaint_again = 0;
}

void PictureTest::set_reference_size(int width, int height) {
    reference_width = width;
    reference_height = height;
    // Blackened first, so a smaller picture leaves no strip of a larger one along its right and
    // bottom edges.
    PatBlt(background_surface, 0, 0, surface_size, surface_size, BLACKNESS);
    draw_bitmap(background_surface, 148, 0, 0, width, height, SRCCOPY);
}

COLORREF PictureTest::pixel(int x, int y) const {
    return GetPixel(frame_surface, x, y);
}

COLORREF PictureTest::cell_centre(int column, int row) const {
    return pixel(30 * column + 15, 30 * row + 15);
}

// Three pixels inside the cell's top-left corner: column 2, row 1 reads (63, 33), while
// cell_centre reads (75, 45) and token_corner (66, 36).
COLORREF PictureTest::cell_fill(int column, int row) const {
    return pixel(30 * column + 3, 30 * row + 3);
}

COLORREF PictureTest::token_corner(int column, int row) const {
    return pixel(30 * column + 6, 30 * row + 6);
}

// The right and bottom edges are excluded, so 0, 0, 30, 30 looks at 900 pixels.
int PictureTest::count(COLORREF colour, int left, int top, int right, int bottom) const {
    int found = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            found += pixel(x, y) == colour;
        }
    }
    return found;
}

::testing::AssertionResult PictureTest::text_at(const std::string& text, COLORREF colour, int x,
                                                int y) const {
    // The same text drawn alone on black shows which pixels it covers fully.
    SIZE extent{};
    // Measured with the font selected in frame_surface but drawn below with status_font, so the
    // box fits the text when both are the same font.
    GetTextExtentPoint32A(frame_surface, text.c_str(), static_cast<int>(text.size()), &extent);
    HDC alone = CreateCompatibleDC(nullptr);
    HBITMAP alone_bitmap = CreateCompatibleBitmap(alone, extent.cx, extent.cy);
    HGDIOBJ previous_bitmap = SelectObject(alone, alone_bitmap);
    HGDIOBJ previous_font = SelectObject(alone, status_font);
    // The black ground means `colour` must not be black, or the empty ground would count as text.
    PatBlt(alone, 0, 0, extent.cx, extent.cy, BLACKNESS);
    SetBkMode(alone, TRANSPARENT);
    SetTextColor(alone, colour);
    TextOutA(alone, 0, 0, text.c_str(), static_cast<int>(text.size()));
    int covered = 0;
    int missing = 0;
    int stray = 0;
    for (int dy = 0; dy < extent.cy; ++dy) {
        for (int dx = 0; dx < extent.cx; ++dx) {
            // Smoothed edge pixels are blends that don't equal `colour`, so they are not required
            // in the frame.
            const bool in_text = GetPixel(alone, dx, dy) == colour;
            const bool in_frame = pixel(x + dx, y + dy) == colour;
            covered += in_text;
            missing += in_text && !in_frame;
            stray += in_frame && !in_text;
        }
    }
    // The earlier objects go back in first, because GDI can't delete a bitmap still selected into
    // a DC.
    SelectObject(alone, previous_font);
    SelectObject(alone, previous_bitmap);
    DeleteDC(alone);
    DeleteObject(alone_bitmap);
    // Without this check an empty text, or one with no fully covered pixel, would pass with
    // nothing missing and nothing stray.
    if (covered == 0) {
        return ::testing::AssertionFailure() << "\"" << text << "\" covers no pixel fully";
    }
    if (missing != 0 || stray != 0) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << ", " << y << "): " << missing << " of " << covered
               << " pixels missing, " << stray << " stray";
    }
    return ::testing::AssertionSuccess();
}
