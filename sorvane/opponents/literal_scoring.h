#pragma once
// The column-scoring look-ahead walked move by move on the game's own board,
// with a drop and a full line check per trial move. It is the reference that
// the fast scorer must match; the game itself uses the fast scorer.
#include "board.h"

#include <cstdint>

// Copy 0 holds the board as the reply found it; copy d the working board
// after the trial move at depth d.
extern std::uint8_t board_copy[6][board_matrix_size][board_matrix_size];

// Running score of the candidate being scored.
extern std::int32_t move_score;

// Scores candidate column m1 on the board held in board_copy[0]: walks every
// move sequence of search_depth() moves, trying the columns in the order of
// column_order[1..board_size-1], and adds or subtracts the weights of the live
// AI number for every trial move after which the line check reports the mover.
// Leaves the score in move_score; leaves mat and current_player altered.
void score_column(std::int32_t m1, const std::int32_t* column_order);
