#pragma once
// Runs the real window program on the headless backend: a fresh data folder,
// every program-wide variable as at the start of a run, and script steps that
// find the main window when they run.
#include "save_file.h"
#include "settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ui_test {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with the steps scripted so far; gives its exit code.
    int run();
    // The game's files in the data folder of the test.
    std::filesystem::path data_file(const std::string& name) const;
    bool save_file_exists() const;
    // Writes a save file from the settings as they are now (reset before by
    // SetUp) after `edit` has changed them.
    void write_save_file_with(const std::function<void()>& edit);
    // Reads the save file back into the program-wide settings and statistics.
    void read_save_file();

  private:
    std::filesystem::path folder_;
    std::string previous_data_home_;
    bool had_data_home_ = false;
};

// A test run once for each row of a table of cases, each row on a fresh
// program and data folder, so a failing row names itself and the others run.
template <class Case>
class MainWindowRows : public MainWindowTest, public ::testing::WithParamInterface<Case> {};

// Steps of the script, run when the program waits for input.
void later(std::function<void()> step);
void press(int virtual_key, unsigned char character = 0);
// A key pressed with a modifier held (VK_SHIFT, VK_CONTROL or VK_MENU).
void press_with(int modifier, int virtual_key, unsigned char character = 0);
// Enter in the dialog or message box that is open.
void press_enter();
// "N" in a Yes/No message box.
void answer_no();
// Confirms the start-up home dialog, and the character dialog in one-player
// mode.
void pass_start_up(bool one_player = true);
// Moves the pointer to a client point of the main window and clicks there.
void click_client(int x, int y);
// A click in the middle of grid column `column` (the window at its default
// size shows the picture at one pixel per unit).
void click_column(int column);
// Clicks queued at once, so all but the first arrive before any paint.
void clicks_before_paint(int column, int count);
// A click on a column and a key queued at once, so the key's command runs
// before the paint that follows the click.
void click_then_key(int column, int virtual_key, unsigned char character);
void type_text(const std::string& text);
// A command message as the menu sends it.
void menu_command(int command_id);
// The user clicks the close box.
void close_window();

// Every variable of the game's list (game_variables.h) as it is now, in
// the list's order, whichever copy of a game carries it.
using GameVariablesNow = std::vector<std::vector<std::byte>>;
GameVariablesNow game_variables_now();
// Writes such values into the game's variables.
void set_game_variables(const GameVariablesNow& values);
// The name of the first game variable that differs, or "" when none does.
std::string first_different_variable(const GameVariablesNow& a, const GameVariablesNow& b);

// Tokens in the playing area of the board.
int tokens_on_board(int player);
// The statistics slot of the settings in force now.
const StatisticsEntry& current_slot();

} // namespace ui_test
