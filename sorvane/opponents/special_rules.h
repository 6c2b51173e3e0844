#pragma once
// Fixed rules that read the board without trial moves: the count rule of AI
// number 8 and the opening rules of AI number 7.
#include <cstdint>

// Column kept by the opening rules for a later reply, 0 when none. It outlives
// the reply, the game and changes of settings; it is cleared only when played.
extern std::int32_t planned_column;

// The column (or the row number, taken as a column) where player 1's tokens
// outnumber player 2's the most; columns before rows, lower numbers first.
std::int32_t count_rule();

// Opening rules around the human's column c_h: may ban columns in
// column_value (-10000), keep a column in planned_column, and give the column
// to play, or 0 when they name none.
std::int32_t opening_rules(std::int32_t c_h, std::int32_t* column_value);
