/*
 * Translates the game's board and rules into the solver's terms. The game counts columns and rows
 * from 1, with row 1 at the top, and its board size is one more than the cells a side; the solver
 * counts from 0, with row 0 at the bottom.
 */
#include "game_rules_for_solver.h"

#include "character_rules.h"

SolverRules solver_rules_for_game(std::int32_t board_size, std::int32_t ai_number) {
    SolverRules rules;
    rules.width = static_cast<int>(board_size) - 1;
    rules.height = rules.width;
    const CharacterRules& game_rules = rules_for_ai(ai_number);
    rules.line_length[0] = game_rules.line_length_player_1;
    rules.line_length[1] = game_rules.line_length_player_2;
    rules.ceiling = game_rules.ceiling;
    return rules;
}

std::vector<std::vector<int>> solver_cells(int cells_a_side, const GridCellReader& cell) {
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(cells_a_side),
                                        std::vector<int>(static_cast<std::size_t>(cells_a_side), 0));
    for (int c = 1; c <= cells_a_side; ++c) {
        for (int r = 1; r <= cells_a_side; ++r) {
            // With 7 cells a side, the bottom row 7 goes to index 0 and the top row 1 to index 6.
            cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(cells_a_side - r)] = cell(c, r);
        }
    }
    return cells;
}

bool tokens_hidden_from_player(std::int32_t ai_number, std::int32_t show_pictures, int cells_a_side,
                               const GridCellReader& cell) {
    // With pictures shown nothing is hidden, so the grid is not searched.
    if (!rules_for_ai(ai_number).computer_letters_hidden || show_pictures != 0) {
        return false;
    }
    for (int c = 1; c <= cells_a_side; ++c) {
        for (int r = 1; r <= cells_a_side; ++r) {
            if (cell(c, r) == 2) {
                return true;
            }
        }
    }
    return false;
}
