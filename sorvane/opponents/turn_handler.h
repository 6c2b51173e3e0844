#pragma once
// The turn handler: carries a move from a click or a column key to the board,
// in two calls. The first places the human's token; the follow-up, run after
// the window has shown that token, checks for a line and passes the turn or
// lets the computer reply.
#include "board.h"

#include <cstdint>

// Entries 1..board_size-1: a random permutation of the columns, drawn anew at
// every call of play_turn. Other entries stay 0.
extern std::int32_t column_order[board_matrix_size];
// The reply's column values: 0, a ban (-10000) or the lowest negative score.
extern std::int32_t column_value[board_matrix_size];

// Clears column_order and column_value and draws a fresh permutation of the
// columns into column_order, uniform over all permutations.
void draw_column_order();

// x, y: position in the board picture's reference coordinates; the column is
// x / 30. Starts a new game instead when the last one has ended.
void play_turn(std::int32_t x, std::int32_t y);

// The same call with the grid column itself: the column of the first phase's
// drop, or in the follow-up the column handed to the reply (the opening rules
// of AI number 7 read it as the human's column).
void play_turn_in_column(std::int32_t column);
