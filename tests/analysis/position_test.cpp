// Positions as the solver reads them: the moves of a line, the end of the game, grids of cells.
#include "solver_position.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unless told otherwise, both players need four in a line and there is no ceiling; first_line
// belongs to player 1 and second_line to player 2.
SolverRules board(int width, int height, bool ceiling = false, int first_line = 4, int second_line = 4) {
    SolverRules rules;
    rules.width = width;
    rules.height = height;
    rules.ceiling = ceiling;
    rules.line_length[0] = first_line;
    rules.line_length[1] = second_line;
    return rules;
}

TEST(MoveString, FaultsNameTheCharacterAndTheReason) {
    struct Case {
        SolverRules rules;
        const char* moves;
        std::size_t index;
        const char* message_part;
    };
    // The index counts from zero. In "12121213" the seventh token, at index 6, makes player 1's
    // column of four, so index 7 is the one refused. In "123" on a 2 x 1 board the third column
    // does not exist, but the board is already full, and that reason is the one expected. Letters
    // end at j for column 19, so k names no column.
    const Case cases[] = {
        {board(7, 6), "44x4", 2, "'x', is not a column"},
        {board(7, 6), "0", 0, "'0', is not a column"},
        {board(7, 6), "4 4", 1, "byte 32, is not a column"},
        {board(7, 6), "448", 2, "column 8 is outside the board (7 wide)"},
        {board(19, 19), "k", 0, "'k', is not a column"},
        {board(7, 6), "4444444", 6, "column 4 is full"},
        {board(7, 6), "12121213", 7, "comes after the game was decided"},
        {board(2, 1), "123", 2, "comes after the game was decided"},
        {board(3, 3, true), "1112", 3, "comes after the game was decided"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const ParsedMoves parsed = parse_moves(c.rules, c.moves);
        // The checks below dereference the error, so the test must stop if the string was
        // accepted.
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->index, c.index);
        EXPECT_NE(parsed.error->message.find(c.message_part), std::string::npos) << parsed.error->message;
        // The message has to fit on one line.
        EXPECT_EQ(parsed.error->message.find('\n'), std::string::npos);
    }
}

TEST(MoveString, ColumnsFromDigitsAndLetters) {
    SolverPosition position(board(19, 19));
    const ParsedMoves parsed = parse_moves(board(19, 19), "19aAjJ", &position);
    ASSERT_FALSE(parsed.error);
    // Columns are stored from zero: 1 and 9 become 0 and 8, a in either case becomes 9, and j
    // becomes 18.
    EXPECT_EQ(parsed.columns, (std::vector<int>{0, 8, 9, 9, 18, 18}));
    EXPECT_EQ(position.tokens(), 6);
    // The fourth token is player 2's and lands on the third, in row 1 of column index 9. Six
    // tokens down means player 1 is next.
    EXPECT_EQ(position.cell(9, 1), 2);
    EXPECT_EQ(position.player_to_move(), 1);
}

TEST(GameEnd, LinesCeilingAndFullBoard) {
    struct Case {
        SolverRules rules;
        const char* moves;
        SolverOutcome outcome;
        int decided_score;
    };
    // decided_score is seen by the player whose turn would come next. When player 1 wins with
    // token 7 on 42 cells, player 2 is next and gets -(44 - 7) / 2 = -18. When player 1's fifth
    // token reaches the ceiling of a 3 x 3 board, player 2 is next and has won, so the score is
    // (11 - 5) / 2 = 3. With lengths 4 and 3, player 1's three in a column leaves the game open,
    // while player 2's three ends it.
    const Case cases[] = {
        {board(7, 6), "1212121", SolverOutcome::first_wins, -(44 - 7) / 2},
        {board(7, 6), "121212", SolverOutcome::open, 0},
        {board(5, 5, false, 4, 3), "12121", SolverOutcome::open, 0},
        {board(5, 5, false, 4, 3), "121212", SolverOutcome::second_wins, -(27 - 6) / 2},
        {board(6, 6, false, 5, 5), "1212121", SolverOutcome::open, 0},
        // The top row wins for player 2 even when player 1's token there completes a line.
        {board(3, 3, true, 3, 3), "1212", SolverOutcome::open, 0},
        {board(3, 3, true, 3, 3), "12121", SolverOutcome::second_wins, (11 - 5) / 2},
        {board(3, 4, true, 3, 3), "1111", SolverOutcome::second_wins, -(14 - 4) / 2},
        {board(2, 1), "12", SolverOutcome::draw, 0},
        {board(1, 1, true), "1", SolverOutcome::second_wins, (3 - 1) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        SolverPosition position(c.rules);
        ASSERT_FALSE(parse_moves(c.rules, c.moves, &position).error);
        EXPECT_EQ(position.outcome(), c.outcome);
        EXPECT_EQ(position.decided_score(), c.decided_score);
    }
}

TEST(GridOfCells, SameAsThePlayedPositionOrRefused) {
    const SolverRules rules = board(3, 3);
    SolverPosition played(rules);
    ASSERT_FALSE(parse_moves(rules, "1223", &played).error);
    // Each inner list is a column from the bottom up. "1223" puts player 1 in the first column,
    // player 2 and then player 1 in the second, and player 2 in the third.
    const auto built = SolverPosition::from_cells(rules, {{1, 0, 0}, {2, 1, 0}, {2, 0, 0}});
    ASSERT_TRUE(built);
    EXPECT_EQ(built->tokens(), 4);
    EXPECT_EQ(built->player_to_move(), 1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(built->height_of(c), played.height_of(c));
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(built->cell(c, r), played.cell(c, r));
        }
    }

    struct Refused {
        std::vector<std::vector<int>> cells;
        const char* reason_part;
    };
    // Each grid is chosen to be refused for one reason, and the text of the reason shows which
    // check caught it. The floating grid has one token for each player, so its counts would pass.
    const Refused refused[] = {
        {{{0, 1, 0}, {2, 0, 0}, {0, 0, 0}}, "floats"},
        {{{1, 1, 0}, {0, 0, 0}, {0, 0, 0}}, "not a game played in turns"},
        {{{2, 0, 0}, {0, 0, 0}, {0, 0, 0}}, "not a game played in turns"},
        {{{1, 0, 0}, {0, 0, 0}}, "columns"},
        {{{1, 0}, {0, 0, 0}, {0, 0, 0}}, "cells"},
        {{{3, 0, 0}, {0, 0, 0}, {0, 0, 0}}, "holds 3"},
    };
    for (const Refused& r : refused) {
        std::string why;
        EXPECT_FALSE(SolverPosition::from_cells(rules, r.cells, &why));
        EXPECT_NE(why.find(r.reason_part), std::string::npos) << why;
    }
    std::string why;
    // Both players have four tokens and nothing floats, so what remains to refuse is player 1's
    // finished column of four.
    EXPECT_FALSE(SolverPosition::from_cells(board(4, 4),
                                            {{1, 1, 1, 1}, {2, 2, 2, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}, &why));
    EXPECT_NE(why.find("already decided"), std::string::npos) << why;
}

} // namespace
