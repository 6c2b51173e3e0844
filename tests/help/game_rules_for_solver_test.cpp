// The solver's view of the game on screen: rules per AI number, the grid
// turned over, and when hidden tokens withhold every value.
#include "game_rules_for_solver.h"

#include "board.h"
#include "frame_rules.h"
#include "game_lifecycle.h"
#include "line_check.h"
#include "rule_variants.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

// The solver plays by the game's own rules for every AI number: the line
// lengths the game sets for each player, and the ceiling rule as the frame
// applies it (a token in the top row of a running game gives it to the
// computer).
TEST(SolverRulesForGame, AreTheGamesOwnLineAndCeilingRules) {
    board_size = 8;
    for (std::int32_t ai = 0; ai < ai_count; ++ai) {
        SCOPED_TRACE("AI " + std::to_string(ai));
        const SolverRules rules = solver_rules_for_game(board_size, ai);
        EXPECT_EQ(rules.width, 7);
        EXPECT_EQ(rules.height, 7);

        ai_number = ai;
        set_line_lengths();
        EXPECT_EQ(rules.line_length[0], run_threshold[1] + 1) << "player 1";
        EXPECT_EQ(rules.line_length[1], run_threshold[2] + 1) << "player 2";

        std::memset(mat, 0, sizeof mat);
        for (int row = 1; row < board_size; ++row) {
            mat[4][row] = static_cast<std::uint8_t>(row % 2 + 1);
        }
        game_result = game_running;
        apply_ceiling_rule();
        EXPECT_EQ(rules.ceiling, game_result == player_2_won);
    }
    EXPECT_EQ(solver_rules_for_game(20, 0).width, 19);
}

namespace {

// A grid of 4 cells a side given by its tokens: (column, row from the top).
GridCellReader grid_with(std::map<std::pair<int, int>, int> tokens) {
    return [tokens](int column, int row) {
        const auto it = tokens.find({column, row});
        return it == tokens.end() ? 0 : it->second;
    };
}

} // namespace

TEST(SolverCells, BottomRowComesFirst) {
    const auto cells = solver_cells(4, grid_with({{{2, 4}, 1}, {{2, 3}, 2}, {{4, 4}, 1}}));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1], (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(cells[3], (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(cells[0], (std::vector<int>{0, 0, 0, 0}));
}

TEST(TokensHiddenFromPlayer, OnlyTheComputersInvisibleLettersWithholdValues) {
    const GridCellReader computer_token = grid_with({{{1, 4}, 1}, {{3, 4}, 2}});
    const GridCellReader player_tokens_only = grid_with({{{1, 4}, 1}});
    struct Case {
        const char* why;
        int ai;
        int pictures;
        const GridCellReader& grid;
        bool hidden;
    };
    const Case cases[] = {
        {"letters, AI 12, a computer token", 12, 0, computer_token, true},
        {"pictures show every token", 12, 1, computer_token, false},
        {"nothing hidden yet", 12, 0, player_tokens_only, false},
        {"other AI numbers draw the O", 2, 0, computer_token, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(tokens_hidden_from_player(c.ai, c.pictures, 4, c.grid), c.hidden);
    }
}
