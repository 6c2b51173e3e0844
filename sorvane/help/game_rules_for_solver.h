#pragma once
// The solver's view of the game on screen: its rules (the grid, the line
// lengths of AI numbers 3 and 11, the ceiling rule of AI number 6), its cells,
// and whether its values may be shown at all.
//
// The other opponents change how the computer chooses its moves (the opening
// and count rules of AI numbers 7 and 8, the engine of AI number 10), never
// which lines win: for them the solver's values are the game's values with
// best play on both sides, and the help shows them as such.
#include "solver_position.h"

#include <cstdint>
#include <functional>
#include <vector>

SolverRules solver_rules_for_game(std::int32_t board_size, std::int32_t ai_number);

// A cell of the game's grid: column 1 to cells a side, row 1 at the top;
// 0 empty, 1 or 2 a player's token (a marked cell's mark already removed).
using GridCellReader = std::function<int(int column, int row_from_top)>;

// The grid as the solver reads it: cells[column][row from the bottom].
std::vector<std::vector<int>> solver_cells(int cells_a_side, const GridCellReader& cell);

// The computer's tokens are drawn as nothing with AI number 12 and letters:
// while one of them is on the board, any value of the solver would tell where
// it lies, so no value is shown.
bool tokens_hidden_from_player(std::int32_t ai_number, std::int32_t show_pictures, int cells_a_side,
                               const GridCellReader& cell);
