// The review steps with the mouse as with the arrow keys: the left button
// and the wheel turned towards the player go forward, the right button and
// the wheel turned away go back; no click plays while the review is open.
#include "main_window_fixture.h"

#include "board.h"
#include "main_window.h"
#include "move_log.h"
#include "player_help.h"
#include "player_help_state.h"
#include "resource.h"
#include "settings.h"
#include "win32_layer/input.h"
#include "window_state.h"

#include <fstream>
#include <vector>

namespace ui_test {
namespace {

// Over the middle of the grid of a board of 4 cells a side.
constexpr int board_x = 75;
constexpr int board_y = 75;

POINT over_the_board() {
    POINT p{board_x, board_y};
    ClientToScreen(main_window, &p);
    return p;
}

void click_with(win32_layer::MouseButton button) {
    later([button] {
        const POINT p = over_the_board();
        win32_layer::input_mouse_move(p.x, p.y);
        win32_layer::input_mouse_button(p.x, p.y, button, true);
        win32_layer::input_mouse_button(p.x, p.y, button, false);
    });
}

void turn_wheel(int delta) {
    later([delta] {
        const POINT p = over_the_board();
        win32_layer::input_mouse_wheel(p.x, p.y, delta);
    });
}

using ReviewMouseTest = MainWindowTest;

TEST_F(ReviewMouseTest, ButtonsAndWheelStepAsTheArrowsDo) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n";
    }
    pass_start_up(false);
    type_text("3");
    menu_command(IDM_REVIEW);
    std::vector<int> steps;
    std::vector<int> logged;
    auto look = [&] {
        later([&] {
            steps.push_back(player_help.review ? player_help.review->step : -1);
            logged.push_back(move_log.count);
        });
    };
    using win32_layer::MouseButton;
    look(); // the end: 7 moves
    click_with(MouseButton::right);
    look();
    click_with(MouseButton::right);
    look();
    click_with(MouseButton::left);
    look();
    turn_wheel(120); // away from the player: back
    look();
    turn_wheel(-120); // towards the player: forward
    look();
    turn_wheel(-240);
    turn_wheel(-120);
    look(); // not past the end
    click_with(MouseButton::left);
    look();
    press(VK_ESCAPE);
    click_with(MouseButton::left); // the game's own click plays again
    look();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(steps, (std::vector<int>{7, 6, 5, 6, 5, 6, 7, 7, -1}));
    EXPECT_EQ(logged, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2})) << "no click plays while reviewing";
}

} // namespace
} // namespace ui_test
