#include "game_rules_for_solver.h"

namespace {

constexpr std::int32_t computer_wins_with_three_ai = 3;
constexpr std::int32_t five_in_a_row_ai = 11;
constexpr std::int32_t ceiling_ai = 6;
constexpr std::int32_t hidden_tokens_ai = 12;

} // namespace

SolverRules solver_rules_for_game(std::int32_t board_size, std::int32_t ai_number) {
    SolverRules rules;
    rules.width = static_cast<int>(board_size) - 1;
    rules.height = rules.width;
    if (ai_number == computer_wins_with_three_ai) {
        rules.line_length[1] = 3;
    } else if (ai_number == five_in_a_row_ai) {
        rules.line_length[0] = 5;
        rules.line_length[1] = 5;
    }
    rules.ceiling = ai_number == ceiling_ai;
    return rules;
}

std::vector<std::vector<int>> solver_cells(int cells_a_side, const GridCellReader& cell) {
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(cells_a_side),
                                        std::vector<int>(static_cast<std::size_t>(cells_a_side), 0));
    for (int c = 1; c <= cells_a_side; ++c) {
        for (int r = 1; r <= cells_a_side; ++r) {
            cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(cells_a_side - r)] = cell(c, r);
        }
    }
    return cells;
}

bool tokens_hidden_from_player(std::int32_t ai_number, std::int32_t show_pictures, int cells_a_side,
                               const GridCellReader& cell) {
    if (ai_number != hidden_tokens_ai || show_pictures != 0) {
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
