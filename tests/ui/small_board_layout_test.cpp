// The picture's room in the window: on a 1-cell board the menu bar wraps onto
// a second row and the window grows by it, so that the client area is the
// one the board's size asks for at every ratio; above the grid, the hint's
// mark keeps to the keyboard cursor's band and leaves the cursor readable.
#include "main_window_fixture.h"

#include "display_geometry.h"
#include "main_window.h"
#include "player_help.h"
#include "player_help_state.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"
#include "win32_layer/headless.h"

#include <vector>

namespace ui_test {
namespace {

using SmallBoardLayoutTest = MainWindowTest;

struct WindowMeasure {
    int frame_height; // window height less client height
    int client_width;
    int client_height;
    std::int32_t reference_width;
    std::int32_t reference_height;
};

WindowMeasure measure_window() {
    RECT window{};
    RECT client{};
    GetWindowRect(main_window, &window);
    GetClientRect(main_window, &client);
    return {window.bottom - window.top - client.bottom, client.right, client.bottom, reference_width,
            reference_height};
}

TEST_F(SmallBoardLayoutTest, TheWindowGrowsBelowAWrappedMenuBar) {
    write_save_file_with([] {
        board_size = 2; // one cell a side
        player_count = 2;
    });
    press_enter(); // the home dialog
    press_enter(); // Yes to so small a grid
    // The reference size is measured over the window procedure's first
    // calls, before the ratios.
    for (int i = 0; i < 12; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    std::vector<WindowMeasure> seen;
    later([&] { seen.push_back(measure_window()); });
    menu_command(IDM_RATIO_2X);
    later([&] { seen.push_back(measure_window()); });
    menu_command(IDM_RATIO_1X);
    later([&] { seen.push_back(measure_window()); });
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(seen.size(), 3u);
    // The frame with a bar of one row: border 4, caption 19, bar 19, border 4.
    constexpr int one_row_frame = 46;
    constexpr int bar_row = 19;
    const int width = 30 * 2 + 53;
    const int height = 30 * 2 + 33;
    // At 1x the three menus take two rows; at 2x one.
    const int frames[] = {one_row_frame + bar_row, one_row_frame, one_row_frame + bar_row};
    const int factors[] = {1, 2, 1};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << i << ": frame " << seen[i].frame_height << ", client "
                                          << seen[i].client_width << " x " << seen[i].client_height);
        EXPECT_EQ(seen[i].frame_height, frames[i]);
        EXPECT_EQ(seen[i].client_width, factors[i] * width);
        EXPECT_EQ(seen[i].client_height, factors[i] * height);
        EXPECT_EQ(seen[i].reference_width, width);
        EXPECT_EQ(seen[i].reference_height, height);
    }
}

// Board of 5 cells for two players, player 1 three in a row at the bottom:
// the hint names column 4.
std::vector<std::uint32_t> top_band_pixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30 * 6; ++x) {
            pixels.push_back(win32_layer::headless::client_pixel(main_window, x, y));
        }
    }
    return pixels;
}

constexpr std::uint32_t cursor_green = 0x80FF80u;

TEST_F(SmallBoardLayoutTest, TheHintsMarkKeepsToTheCursorsBandAndLeavesTheCursorReadable) {
    write_save_file_with([] {
        board_size = 6;
        player_count = 2;
    });
    player_help.question_taken = [](HelpRequest& request) { request.time_ms = 0; };
    pass_start_up(false);
    type_text("11223");
    std::vector<std::uint32_t> frames[4];
    auto keep = [&](int i) {
        later([&, i] {
            UpdateWindow(main_window);
            frames[i] = top_band_pixels();
        });
    };
    press(VK_RIGHT); // the cursor over the middle column, 3
    press(VK_RIGHT); // and over column 4
    keep(0);
    press_with(VK_CONTROL, 'H');
    later([] { wait_for_help_answers(); });
    later([] {});
    keep(1); // the hint's mark on the cursor
    press(VK_LEFT);
    keep(2); // the mark alone, the cursor on column 3
    press(VK_ESCAPE);
    keep(3); // the cursor on column 3 alone
    EXPECT_EQ(run(), 0);
    const int width = 30 * 6;
    // The pixels of `a` and `b` that differ, each as (x, y).
    auto differing = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        std::vector<POINT> points;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i]) {
                points.push_back({static_cast<LONG>(i % width), static_cast<LONG>(i / width)});
            }
        }
        return points;
    };
    struct Mark {
        const char* name;
        const std::vector<std::uint32_t>& without;
        const std::vector<std::uint32_t>& with;
    };
    const Mark marks[] = {{"on the cursor", frames[0], frames[1]}, {"alone", frames[3], frames[2]}};
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.name);
        ASSERT_EQ(m.without.size(), static_cast<std::size_t>(width * 30));
        const std::vector<POINT> mark = differing(m.without, m.with);
        EXPECT_FALSE(mark.empty());
        for (const POINT& p : mark) {
            // Column 4's cell, in the cursor's band (rows 22 to 27).
            EXPECT_TRUE(p.x >= 120 && p.x < 150 && p.y >= 22 && p.y < 28) << p.x << ", " << p.y;
        }
    }
    // On the cursor, the bar stays green wherever the mark is not, and the
    // mark is dark on it.
    int mark_pixels = 0;
    for (int y = 22; y < 28; ++y) {
        for (int x = 125; x < 145; ++x) {
            const std::uint32_t pixel = frames[1][static_cast<std::size_t>(y * width + x)];
            if (pixel != cursor_green) {
                ++mark_pixels;
                EXPECT_EQ(pixel, 0u) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(mark_pixels, 10);
}

} // namespace
} // namespace ui_test
