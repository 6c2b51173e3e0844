/*
 * Checks how tokens change the engine's position, through hand-worked results, refused moves that
 * must leave no trace, and generated games. Real moves go through engine_play_column at the bottom
 * of position_stack; trial moves use push_position, place_token and pop_position on copies above
 * it. Snapshots compare a position with an earlier state of the game, while recount_value,
 * has_line and recount_score work out the expected result afresh. The engine's state is shared by
 * the tests, so the generated games end the open game before setting up the next.
 */
#include "engine_moves.h"
#include "engine_state.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

// Everything a position holds, copied out for comparison.
struct Snapshot {
    std::vector<int> cells;
    std::vector<int> values[2];
    int scores[2];
    int winner;
    int token_count;
    // Compares member by member and, inside the vectors, element by element, so a single differing
    // cell or place value makes two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

// Copies the contents into vectors of its own, so later tokens or a pop cannot change a snapshot
// already taken. Cells are gathered column by column from row 0 upward, over the played width
// only.
Snapshot snapshot(const EnginePosition& p) {
    Snapshot s;
    for (int x = 0; x < engine_columns; ++x) {
        for (int y = 0; y < engine_rows; ++y) {
            s.cells.push_back(p.cells[x][y]);
        }
    }
    for (int side = 0; side < 2; ++side) {
        s.values[side].assign(p.place_values[side], p.place_values[side] + place_count);
        s.scores[side] = p.scores[side];
    }
    s.winner = p.winner;
    s.token_count = p.token_count;
    return s;
}

// The value of place k for side s, recounted from the cells through the map.
int recount_value(int k, int s) {
    // An untouched place is worth 1 and each own token doubles it: two own tokens and two empty
    // cells give 1 * 2 * 2 = 4, a complete line of four gives 16.
    int value = 1;
    // The place map covers the declared width, which is one column more than is played.
    for (int x = 0; x < engine_columns + 1; ++x) {
        for (int y = 0; y < engine_rows; ++y) {
            if (place_map[x][y][k] != 1) {
                continue;
            }
            // The extra column has no cells to read, so it counts as empty. A place reaching into
            // it keeps a value but cannot be completed: with three own tokens it stops at 8.
            const int cell = x < engine_columns ? engine_cells()[x][y] : engine_empty_cell;
            if (cell == s) {
                value *= 2;
            } else if (cell != engine_empty_cell) {
                // One token of the other side makes the place worth nothing to s, however many own
                // tokens it holds.
                return 0;
            }
        }
    }
    return value;
}

} // namespace

TEST_F(EngineGame, FirstTokenInTheCentreColumn) {
    // No real row is -5, so the check for 0 below shows that the call wrote the result.
    std::int32_t row = -5;
    ASSERT_TRUE(engine_play_column(1, 3, &row));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(engine_cells()[3][0], 1);
    // Cell (3, 0) lies in 4 horizontal, 1 vertical and 2 diagonal places.
    EXPECT_EQ(current_position->scores[1], 114);
    // Both scores start at 107, one for each place. The token doubles its 7 places for side 1,
    // giving 107 + 7 = 114, and reduces them to 0 for side 0, giving 107 - 7 = 100.
    EXPECT_EQ(current_position->scores[0], 100);
    EXPECT_EQ(current_position->token_count, 1);
    EXPECT_EQ(current_position->winner, 2);
    EXPECT_TRUE(engine_play_column(0, 3));
    EXPECT_EQ(engine_cells()[3][1], 0);
}

TEST_F(EngineGame, RefusedColumnsChangeNothing) {
    engine_play_column(1, 3);
    engine_play_column(0, 0);
    const Snapshot before = snapshot(*current_position);
    // Column 7 belongs to the declared width of 8 but is not played, so it must be refused like
    // the columns far outside the board.
    for (std::int32_t column : {7, -1, 8, 100, INT_MIN, INT_MAX}) {
        std::int32_t row = 99;
        EXPECT_FALSE(engine_play_column(1, column, &row)) << "column " << column;
        EXPECT_EQ(row, 99);
        EXPECT_EQ(snapshot(*current_position), before) << "column " << column;
    }
}

TEST_F(EngineGame, AColumnTakesSevenTokens) {
    // Tokens stack from row 0, so the i-th token (counting from 0) reports row i. The alternating
    // sides keep a vertical line from forming.
    for (int i = 0; i < 7; ++i) {
        std::int32_t row = -1;
        ASSERT_TRUE(engine_play_column(i % 2, 4, &row));
        EXPECT_EQ(row, i);
    }
    const Snapshot full = snapshot(*current_position);
    std::int32_t row = 42;
    EXPECT_FALSE(engine_play_column(0, 4, &row));
    EXPECT_EQ(row, 42);
    EXPECT_EQ(snapshot(*current_position), full);
    // The lower-level call reports a full column by returning -1 and must leave the position as it
    // was too.
    EXPECT_EQ(place_token(1, 4), -1);
    EXPECT_EQ(snapshot(*current_position), full);
}

TEST_F(EngineGame, OnlyTheLowestBitOfTheSideCounts) {
    struct Case {
        std::int32_t side;
        int cell;
    };
    // In two's complement -1 ends in a 1 bit and -2 in a 0 bit, so they stand for sides 1 and 0.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {-1, 1}, {-2, 0}};
    int column = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(engine_play_column(c.side, column));
        EXPECT_EQ(engine_cells()[column][0], c.cell) << "side " << c.side;
        // A new column for each case lets its token land in row 0, where the check above looks for
        // it.
        ++column;
    }
    EXPECT_EQ(engine_has_won(2), engine_has_won(0));
    EXPECT_EQ(engine_has_won(-1), engine_has_won(1));
}

TEST_F(EngineGame, TheFirstLineDecidesTheWinner) {
    for (int i = 0; i < 3; ++i) {
        engine_play_column(0, 2);
        EXPECT_FALSE(engine_has_won(0));
    }
    // The fourth token in column 2 completes a vertical line, so the win must show right after
    // this move.
    engine_play_column(0, 2);
    EXPECT_TRUE(engine_has_won(0));
    EXPECT_FALSE(engine_has_won(1));
    // Moves after the line are still accepted; a line of the other side leaves
    // the winner unchanged.
    for (int x : {3, 4, 5, 6}) {
        EXPECT_TRUE(engine_play_column(1, x));
    }
    EXPECT_TRUE(engine_has_won(0));
    EXPECT_FALSE(engine_has_won(1));
    EXPECT_EQ(current_position->winner, 0);
}

TEST_F(EngineGame, TheBoardIsFullWithTheFortyNinthToken) {
    int tokens = 0;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            EXPECT_FALSE(engine_board_full()) << tokens << " tokens";
            // Halving x gives neighbouring columns the pattern 0,0,1,1,0,0,1 along a row, and y
            // flips it at each step up. No direction holds more than two equal tokens in a row, so
            // the board fills without a line.
            ASSERT_TRUE(engine_play_column((x / 2 + y) % 2, x));
            ++tokens;
        }
    }
    EXPECT_TRUE(engine_board_full());
    EXPECT_EQ(current_position->token_count, 49);
    for (int x = 0; x < 7; ++x) {
        EXPECT_FALSE(engine_play_column(0, x));
    }
}

// The incremental values follow every token exactly: they are compared with a
// recount from the cells after each token of many generated games, in which
// the sides move in any order and play on after a line.
TEST_F(EngineGame, IncrementalValuesMatchARecountOnGeneratedGames) {
    // The standard fixes the output of mt19937 for a given seed, and the draws are reduced with %
    // instead of a library distribution, whose results may differ. The game and move numbers in a
    // failure message can therefore be replayed.
    std::mt19937 generator(20261216);
    for (int game = 0; game < 150; ++game) {
        engine_end_game();
        engine_new_game(8, 7, 4);
        int expected_winner = 2;
        int tokens = 0;
        const int length = static_cast<int>(generator() % 50);
        for (int move = 0; move < length; ++move) {
            const int side = static_cast<int>(generator() % 2);
            const int column = static_cast<int>(generator() % 7);
            // A draw may hit a full column. That move is refused and must not be counted as a
            // token.
            if (!engine_play_column(side, column)) {
                continue;
            }
            ++tokens;
            // Only the side that just moved can have completed a line, and once a winner is set
            // the later lines are ignored.
            if (expected_winner == 2 && has_line(engine_cells(), side)) {
                expected_winner = side;
            }
            ASSERT_EQ(current_position->winner, expected_winner) << "game " << game << " move " << move;
            ASSERT_EQ(current_position->token_count, tokens);
            for (int s = 0; s < 2; ++s) {
                int sum = 0;
                for (int k = 0; k < place_count; ++k) {
                    ASSERT_EQ(current_position->place_values[s][k], recount_value(k, s))
                        << "game " << game << " move " << move << " side " << s << " place " << k;
                    sum += current_position->place_values[s][k];
                }
                ASSERT_EQ(current_position->scores[s], sum);
                // The sum above only ties the score to the stored place values; this second count
                // starts from the cells and does not rely on them.
                ASSERT_EQ(current_position->scores[s], recount_score(engine_cells(), s));
            }
        }
    }
}

// A trial move is undone by discarding its copy: the position below comes back
// in every field, token count included, however deep the trials went.
TEST_F(EngineGame, PushTrialPopRestoresThePosition) {
    std::mt19937 generator(7);
    for (int round = 0; round < 40; ++round) {
        // One real token is added per round, so the trials start from an ever fuller board. A full
        // column refuses it, which leaves the round with the previous position.
        engine_play_column(round % 2, static_cast<int>(generator() % 7));
        const Snapshot real = snapshot(position_stack[0]);
        const int depth = 1 + static_cast<int>(generator() % 16);
        std::vector<Snapshot> below;
        for (int level = 1; level <= depth; ++level) {
            const Snapshot parent = snapshot(*current_position);
            push_position();
            ASSERT_EQ(stack_depth, level);
            ASSERT_EQ(current_position, &position_stack[level]);
            Snapshot copy = snapshot(*current_position);
            // Trial positions need not carry the token count, so the parent's value is put in to
            // leave that field out of the comparison.
            copy.token_count = parent.token_count;
            ASSERT_EQ(copy, parent) << "the copy differs from the position below";
            // Entry level - 1 holds the position at that stack level, so entry 0 is the real game
            // and keeps its true token count.
            below.push_back(parent);
            // The result is ignored on purpose: in a full column the trial equals its parent,
            // which the pops must handle just as well.
            place_token(level % 2, static_cast<int>(generator() % 7));
        }
        for (int level = depth; level >= 1; --level) {
            pop_position();
            Snapshot now = snapshot(*current_position);
            if (level > 1) {
                // Trial positions keep no token count of their own.
                now.token_count = below[level - 1].token_count;
            }
            ASSERT_EQ(now, below[level - 1]) << "after popping level " << level;
        }
        ASSERT_EQ(snapshot(position_stack[0]), real);
    }
}

TEST_F(EngineGame, StackStorageIsCreatedOnTheFirstVisitOfALevel) {
    EXPECT_EQ(positions_allocated, 1);
    push_position();
    push_position();
    EXPECT_EQ(positions_allocated, 3);
    // Keeps the address of level 2's cells, to tell storage that is used again from storage newly
    // made on the second descent.
    std::uint8_t* const* level_two_cells = position_stack[2].cells;
    pop_position();
    pop_position();
    EXPECT_EQ(positions_allocated, 3);
    push_position();
    push_position();
    EXPECT_EQ(positions_allocated, 3);
    EXPECT_EQ(position_stack[2].cells, level_two_cells) << "a level's storage was created again";
    // Level 3 is entered for the first time here, so the count rises from 3 to 4.
    push_position();
    EXPECT_EQ(positions_allocated, 4);
    pop_position();
    pop_position();
    pop_position();
}
