#pragma once
// Tokens entering an engine position, the incremental place values and
// scores, trial positions on the stack, and the queries on the game.
#include <cstdint>

// Search-level operations on current_position.

// Drops a token of side s (0 or 1) into column x; gives the row that received
// it, or -1 when the column is full.
std::int32_t place_token(std::int32_t s, std::int32_t x);

// Updates the place values, scores and winner for a token of s just placed at
// (x, y).
void credit_token(std::int32_t s, std::int32_t x, std::int32_t y);

// Makes a copy of the current position one level up and makes it current.
void push_position();

// Makes the position one level down current again, discarding the copy.
void pop_position();

// Operations for the rest of the program (outside a search they act on the
// real game).

// Plays a token of side s & 1 in column x. Gives true and stores the row
// through row_out (when given) if the token was placed; false, with nothing
// changed, for a column outside the playable ones or a full column.
bool engine_play_column(std::int32_t s, std::int32_t x, std::int32_t* row_out = nullptr);

// cells[x][y] of the current position, x per playable column, y = 0 at the
// bottom: 0 or 1 a token of that side, 2 empty.
const std::uint8_t* const* engine_cells();

// True when side s & 1 completed the position's first line.
bool engine_has_won(std::int32_t s);

// True when every playable cell holds a token.
bool engine_board_full();
