#pragma once
// Sets up the game's state for the opponents' tests from a picture of the
// board: rows top first, '.' empty, 'x' player 1, 'o' player 2.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Clears the game state and the settings, then loads the board; board_size
// becomes the number of rows plus one.
void load_board(const std::vector<std::string>& rows);

// The board as rows, top first, marks shown as capitals ('X', 'O').
std::vector<std::string> board_rows();

// Puts column_order[1..] to the given columns and clears column_value.
void set_column_order(std::initializer_list<std::int32_t> columns);

// Resets settings and game state after a test.
void reset_game_state();
