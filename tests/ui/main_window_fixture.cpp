/*
 * Scripts a run of the window program in advance: the free functions queue steps on the headless
 * backend, and MainWindowTest::run() starts the program that works through them in the order
 * queued. SetUp points XDG_DATA_HOME at a temporary folder, so save and record files stay inside
 * the test, and TearDown puts the variable back. Settings, board and statistics are program-wide
 * variables shared by test and program, so they are reset around each test and read from within
 * steps while the program runs.
 */
#include "main_window_fixture.h"

#include "board.h"
#include "game_variables.h"
#include "program_reset.h"
#include "settings.h"
#include "start_up.h"
#include "temporary_folder.h"
#include "window_state.h"
#include "win32_layer/headless.h"
#include "win32_layer/input.h"
#include "win32_layer/layer.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace ui_test {

namespace {

namespace headless = win32_layer::headless;

void reset_program_state() {
    reset_window_program();
}

POINT on_screen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(main_window, &p);
    return p;
}

void click_now(int x, int y) {
    const POINT p = on_screen(x, y);
    win32_layer::input_mouse_move(p.x, p.y);
    win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, true);
    win32_layer::input_mouse_button(p.x, p.y, win32_layer::MouseButton::left, false);
}

// Grid columns are 30 units wide and column 0 is the margin, so column 3 spans 90 to 119 and its
// centre is 105.
constexpr int column_centre(int column) {
    return 30 * column + 15;
}
constexpr int grid_middle_y = 60;

} // namespace

void MainWindowTest::SetUp() {
    folder_ = test_support::make_temporary_folder("sorvane_ui");
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Kept apart from the value, since a variable set to an empty string must come back empty and
    // an absent one must be unset.
    had_data_home_ = data_home != nullptr;
    previous_data_home_ = data_home != nullptr ? data_home : "";
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    reset_program_state();
    headless::start();
}

void MainWindowTest::TearDown() {
    reset_program_state();
    if (had_data_home_) {
        ::setenv("XDG_DATA_HOME", previous_data_home_.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

int MainWindowTest::run() {
    return run_program(win32_layer::program_instance(), SW_SHOWNORMAL);
}

std::filesystem::path MainWindowTest::data_file(const std::string& name) const {
    return folder_ / "sorvane" / name;
}

bool MainWindowTest::save_file_exists() const {
    return std::filesystem::exists(data_file(save_file_name));
}

// Edits the live settings, stores them, then resets them so the program has to load them from the
// file. The folder created here is also where tests put a record file, so they write that file
// after this call.
void MainWindowTest::write_save_file_with(const std::function<void()>& edit) {
    edit();
    std::filesystem::create_directories(folder_ / "sorvane");
    ASSERT_TRUE(store_save_file_to(data_file(save_file_name).string()));
    reset_program_state();
}

void MainWindowTest::read_save_file() {
    reset_program_state();
    load_save_file_from(data_file(save_file_name).string());
}

// The step runs inside run(), so whatever it captures by reference must still exist then.
void later(std::function<void()> step) {
    headless::call(std::move(step));
}

void press(int virtual_key, unsigned char character) {
    headless::key(virtual_key, character);
}

void press_with(int modifier, int virtual_key, unsigned char character) {
    headless::key_down(modifier);
    headless::key(virtual_key, character);
    headless::key_up(modifier);
}

void press_enter() {
    press(VK_RETURN, '\r');
}

void answer_no() {
    press('N', 'n');
}

void pass_start_up(bool one_player) {
    press_enter();
    if (one_player) {
        press_enter();
    }
}

// Converted to screen coordinates only when the step runs, because main_window has to exist by
// then.
void click_client(int x, int y) {
    later([=] { click_now(x, y); });
}

void click_column(int column) {
    click_client(column_centre(column), grid_middle_y);
}

void clicks_before_paint(int column, int count) {
    later([=] {
        for (int i = 0; i < count; ++i) {
            click_now(column_centre(column), grid_middle_y);
        }
    });
}

// One step holds both inputs; press() would queue the key as a step of its own.
void click_then_key(int column, int virtual_key, unsigned char character) {
    later([=] {
        click_now(column_centre(column), grid_middle_y);
        win32_layer::input_key(virtual_key, true, character);
        win32_layer::input_key(virtual_key, false, 0);
    });
}

void type_text(const std::string& text) {
    headless::type(text);
}

void menu_command(int command_id) {
    // Posted, so the step ends without waiting for the command and later steps can answer a box it
    // opens.
    later([=] { PostMessageA(main_window, WM_COMMAND, static_cast<WPARAM>(command_id), 0); });
}

void close_window() {
    later([] { win32_layer::input_close(main_window); });
}

GameVariablesNow game_variables_now() {
    GameVariablesNow now;
    for (const GameVariable& variable : game_variables()) {
        const auto* bytes = static_cast<const std::byte*>(variable.address);
        now.emplace_back(bytes, bytes + variable.size);
    }
    return now;
}

// Values are matched by position; an entry whose size differs from the variable's is skipped.
void set_game_variables(const GameVariablesNow& values) {
    const std::span<const GameVariable> list = game_variables();
    for (std::size_t i = 0; i < list.size() && i < values.size(); ++i) {
        if (values[i].size() == list[i].size) {
            std::memcpy(list[i].address, values[i].data(), list[i].size);
        }
    }
}

std::string first_different_variable(const GameVariablesNow& a, const GameVariablesNow& b) {
    const std::span<const GameVariable> list = game_variables();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An entry absent from either snapshot counts as a difference.
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
            return list[i].name;
        }
    }
    return "";
}

int tokens_on_board(int player) {
    int count = 0;
    // Cells run from 1 to board_size - 1: a board_size of 5 is a 4 by 4 grid.
    for (int c = 1; c < board_size; ++c) {
        for (int r = 1; r < board_size; ++r) {
            // The low four bits give the player, so 0x01 and 0x11 both count for player 1.
            if ((mat[c][r] & 0x0F) == player) {
                ++count;
            }
        }
    }
    return count;
}

const StatisticsEntry& current_slot() {
    return statistics[statistics_index()];
}

} // namespace ui_test
