#pragma once
// The board every part of the game sees: a fixed 22 x 22 matrix written
// mat[column][row], row 1 at the top, and the drop of a token.
#include <cstdint>

inline constexpr int board_matrix_size = 22;

// Cell codes; a finished game's marked cells carry marked_cell added.
inline constexpr std::uint8_t empty_cell = 0;
inline constexpr std::uint8_t marked_cell = 16;

extern std::uint8_t mat[board_matrix_size][board_matrix_size];

// The player (1 or 2) whose token the next drop places.
extern std::int32_t current_player;

// board_size as far as the matrix can hold it: the cells in play (1 to n - 1)
// and the empty guard row and column n that the line scan reads all lie inside
// mat, whatever board_size holds.
int board_size_in_matrix();

// Drops a token of current_player into column (1..board_size-1) and gives the
// code written, or 0 when the column is outside the grid or full.
std::uint8_t drop_token(std::int32_t column);
