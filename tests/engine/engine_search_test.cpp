#include "engine_moves.h"
#include "engine_search.h"
#include "engine_state.h"
#include "engine_test_support.h"
#include "random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t I = engine_value_bound;

// The position of the program's engine game played by each test case.
using Board = std::array<const char*, 7>;

const Board empty_board = {".......", ".......", ".......", ".......", ".......", ".......", "......."};
// Side 0 completes column 5 at once.
const Board win_in_column_five = {".......", ".......", ".......", ".......",
                                  ".....o.", "x....o.", "xx...ox"};
// Side 0 must block side 1's three in a row at (3, 0).
const Board block_at_column_three = {".......", ".......", ".......", ".......",
                                     ".......", "......o", "xxx...o"};
const Board after_first_token = {".......", ".......", ".......", ".......", ".......", ".......", "...x..."};
// Side 1 threatens (0, 0) and (4, 0) at once: every move of side 0 loses to
// an answer at depth 2, so all seven columns have the same value.
const Board two_threats = {".......", ".......", ".......", ".......", ".......", ".o....o", ".xxx..o"};

// Whether the generator was drawn from since the given seed.
int draws_since(std::uint32_t seed) {
    const int next = random_number();
    random_seed(seed);
    for (int draws = 0; draws < 100; ++draws) {
        if (random_number() == next) {
            return draws;
        }
    }
    return -1;
}

// A plain negamax without bounds over a board of its own, judged by a recount
// from the cells: the reference for the search with alpha-beta bounds.
class ReferenceSearch {
  public:
    ReferenceSearch() {
        for (int x = 0; x < 7; ++x) {
            columns_[x] = storage_[x];
            for (int y = 0; y < 7; ++y) {
                storage_[x][y] = engine_cells()[x][y];
            }
        }
    }

    // Value for s, who has just moved, with answers down to `depth` moves
    // from the real game (`level` moves are on the board now).
    std::int32_t value(int s, int level, int depth) {
        const int o = s ^ 1;
        if (level == depth) {
            return recount_score(columns_, s) - recount_score(columns_, o);
        }
        std::int32_t best = -I;
        for (int x = 0; x < 7; ++x) {
            const int y = drop(x, o);
            if (y < 0) {
                continue;
            }
            const std::int32_t g = has_line(columns_, o) ? I - (level + 1) : value(o, level + 1, depth);
            best = std::max(best, g);
            storage_[x][y] = engine_empty_cell;
        }
        return -best;
    }

    int drop(int x, int s) {
        for (int y = 0; y < 7; ++y) {
            if (storage_[x][y] == engine_empty_cell) {
                storage_[x][y] = static_cast<std::uint8_t>(s);
                return y;
            }
        }
        return -1;
    }

    void undo(int x, int y) { storage_[x][y] = engine_empty_cell; }
    const std::uint8_t* const* cells() const { return columns_; }

  private:
    std::uint8_t storage_[7][7];
    std::uint8_t* columns_[7];
};

// Plays a generated position of up to `tokens` tokens in which no line is
// complete, the sides taking turns from side 1.
void play_generated_position(std::mt19937& generator, int tokens) {
    for (int i = 0; i < tokens; ++i) {
        const int side = 1 - i % 2;
        const int x = static_cast<int>(generator() % 7);
        push_position();
        const bool placed = place_token(side, x) >= 0;
        const bool line = current_position->winner != engine_no_winner;
        pop_position();
        if (placed && !line) {
            engine_play_column(side, x);
        }
    }
}

} // namespace

TEST_F(EngineGame, PlaysTheKnownMovesAtEveryDepth) {
    struct Case {
        const char* name;
        const Board* board;
        std::vector<int> depths;
        int column, row;
    };
    const Case cases[] = {
        {"immediate win", &win_in_column_five, {1, 2, 4, 6, 8}, 5, 3},
        {"block", &block_at_column_three, {1, 2, 4, 6, 8}, 3, 0},
        {"answer to the centre", &after_first_token, {2, 4, 6, 8}, 3, 1},
    };
    for (const Case& c : cases) {
        for (int depth : c.depths) {
            engine_end_game();
            engine_new_game(8, 7, 4);
            play_board(*c.board);
            std::int32_t column = -1;
            std::int32_t row = -1;
            ASSERT_TRUE(engine_choose_move(0, depth, &column, &row));
            EXPECT_EQ(column, c.column) << c.name << " at depth " << depth;
            EXPECT_EQ(row, c.row) << c.name << " at depth " << depth;
            EXPECT_EQ(stack_depth, 0);
            EXPECT_LE(positions_allocated, depth + 1);
        }
    }
}

TEST_F(EngineGame, AUniqueBestColumnDrawsNoRandomNumber) {
    const Board* boards[] = {&win_in_column_five, &block_at_column_three, &after_first_token};
    for (const Board* board : boards) {
        for (int depth : {2, 4}) {
            engine_end_game();
            engine_new_game(8, 7, 4);
            play_board(*board);
            random_seed(99);
            ASSERT_TRUE(engine_choose_move(0, depth));
            EXPECT_EQ(draws_since(99), 0) << "depth " << depth;
        }
    }
}

// Seven equal columns: six draws, each later column taking the choice with a
// chance of 1 in the number of equal columns so far.
TEST_F(EngineGame, EqualColumnsAreChosenAmongAtRandom) {
    play_board(two_threats);
    std::vector<int> chosen_counts(7, 0);
    for (std::uint32_t k = 1; k <= 60; ++k) {
        // Seeds far apart: the first draws of nearby seeds follow each other closely.
        const std::uint32_t seed = k * 2654435761u;
        random_seed(seed);
        int expected = search_order[0];
        for (int equal = 2; equal <= 7; ++equal) {
            const int r = random_number() % 10000;
            if ((1.0 / equal) * 10000.0 > r) {
                expected = search_order[equal - 1];
            }
        }
        const int after = random_number();

        random_seed(seed);
        std::int32_t column = -1;
        ASSERT_TRUE(engine_choose_move(0, 2, &column));
        EXPECT_EQ(column, expected) << "seed " << seed;
        EXPECT_EQ(random_number(), after) << "seed " << seed << ": not exactly six draws";
        ++chosen_counts[column];

        // Take the move back by setting the game up again.
        engine_end_game();
        engine_new_game(8, 7, 4);
        play_board(two_threats);
    }
    for (int x = 0; x < 7; ++x) {
        EXPECT_GT(chosen_counts[x], 0) << "column " << x << " was never chosen";
    }
}

TEST_F(EngineGame, AFullBoardGivesNoMoveAndDrawsNothing) {
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            engine_play_column((x / 2 + y) % 2, x);
        }
    }
    ASSERT_TRUE(engine_board_full());
    random_seed(5);
    std::int32_t column = 77;
    std::int32_t row = 88;
    EXPECT_FALSE(engine_choose_move(0, 4, &column, &row));
    EXPECT_EQ(column, 77);
    EXPECT_EQ(row, 88);
    EXPECT_EQ(draws_since(5), 0);
    EXPECT_EQ(current_position->token_count, 49);
    // No answer is possible: the side that made the last move gets the best value.
    EXPECT_EQ(search_value(0, 3, -I, I), I);
}

TEST_F(EngineGame, ALeafIsJudgedByTheScoreDifference) {
    play_board(block_at_column_three);
    const int difference = current_position->scores[1] - current_position->scores[0];
    EXPECT_EQ(search_value(1, 0, -I, I), difference);
    EXPECT_EQ(search_value(0, 0, -I, I), -difference);
    push_position();
    push_position();
    place_token(0, 6);
    const int deeper = current_position->scores[0] - current_position->scores[1];
    EXPECT_EQ(search_value(0, 2, -I, I), deeper);
    EXPECT_EQ(positions_allocated, 3) << "a leaf made a trial move";
    pop_position();
    pop_position();
}

TEST_F(EngineGame, ALineSoonerIsWorthMore) {
    play_board(block_at_column_three);
    // Side 0 does not block: side 1's answer completes the line at depth 2.
    push_position();
    place_token(0, 6);
    EXPECT_EQ(search_value(0, 2, -I, I), -(I - 2));
    EXPECT_EQ(search_value(0, 4, -I, I), -(I - 2));
    pop_position();
}

// With the full window the search with bounds gives exactly the plain negamax
// value after every move of generated positions.
TEST_F(EngineGame, SearchValuesMatchAPlainNegamax) {
    std::mt19937 generator(31337);
    for (int round = 0; round < 40; ++round) {
        engine_end_game();
        engine_new_game(8, 7, 4);
        play_generated_position(generator, static_cast<int>(generator() % 36));
        const int side = static_cast<int>(generator() % 2);
        const int depth = 1 + round % 4;
        ReferenceSearch reference;
        for (int x = 0; x < 7; ++x) {
            push_position();
            if (place_token(side, x) < 0) {
                pop_position();
                continue;
            }
            const bool wins = current_position->winner == side;
            const std::int32_t value = wins ? 0 : search_value(side, depth, -I, I);
            pop_position();
            const int y = reference.drop(x, side);
            ASSERT_EQ(wins, has_line(reference.cells(), side));
            if (!wins) {
                ASSERT_EQ(value, reference.value(side, 1, depth))
                    << "round " << round << " column " << x << " depth " << depth;
            }
            reference.undo(x, y);
        }
    }
}

// The narrowed windows of the move choice never make it prefer a column of
// lower exact value.
TEST_F(EngineGame, TheChosenColumnHasTheBestValue) {
    std::mt19937 generator(4711);
    for (int round = 0; round < 40; ++round) {
        engine_end_game();
        engine_new_game(8, 7, 4);
        play_generated_position(generator, static_cast<int>(generator() % 36));
        const int side = static_cast<int>(generator() % 2);
        const int depth = 1 + round % 4;
        std::vector<std::int32_t> values(7, -I);
        bool winning_move = false;
        for (int x = 0; x < 7; ++x) {
            push_position();
            if (place_token(side, x) >= 0) {
                winning_move = winning_move || current_position->winner == side;
                values[x] = search_value(side, depth, -I, I);
            }
            pop_position();
        }
        if (winning_move) {
            continue;
        }
        std::int32_t column = -1;
        ASSERT_TRUE(engine_choose_move(side, depth, &column));
        EXPECT_EQ(values[column], *std::max_element(values.begin(), values.end()))
            << "round " << round << " depth " << depth;
        EXPECT_EQ(has_line(engine_cells(), side), false);
    }
}

TEST_F(EngineGame, TheRealGameChangesOnlyByTheChosenMove) {
    play_board(after_first_token);
    engine_play_column(0, 2);
    engine_play_column(1, 4);
    std::vector<std::vector<int>> before(7, std::vector<int>(7));
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            before[x][y] = engine_cells()[x][y];
        }
    }
    std::int32_t column = -1;
    std::int32_t row = -1;
    ASSERT_TRUE(engine_choose_move(0, 6, &column, &row));
    before[column][row] = 0;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            EXPECT_EQ(engine_cells()[x][y], before[x][y]) << x << "," << y;
        }
    }
    EXPECT_EQ(current_position->token_count, 4);
    EXPECT_EQ(current_position->scores[0], recount_score(engine_cells(), 0));
    EXPECT_EQ(current_position->scores[1], recount_score(engine_cells(), 1));
}

// Depths the stack cannot hold are brought back to its limits instead of
// running past the last trial position.
TEST_F(EngineGame, DepthsOutsideTheStackAreKeptToItsLimits) {
    // Seventeen empty cells in three columns and no line yet: deeper than the
    // stack, yet quick to search.
    const Board narrow = {"...xxoo", "...xoxx", "...xxxo", "..xooox", "..xxxoo", "..oxoxx", "..oooxo"};
    std::int32_t deepest_column = -1;
    std::int32_t deepest_row = -1;
    ASSERT_NO_FATAL_FAILURE(play_board(narrow));
    ASSERT_FALSE(engine_has_won(0) || engine_has_won(1));
    random_seed(3);
    ASSERT_TRUE(engine_choose_move(0, 16, &deepest_column, &deepest_row));
    EXPECT_EQ(positions_allocated, engine_stack_size);
    for (int depth : {17, 40}) {
        engine_end_game();
        engine_new_game(8, 7, 4);
        play_board(narrow);
        std::int32_t column = -1;
        std::int32_t row = -1;
        random_seed(3);
        ASSERT_TRUE(engine_choose_move(0, depth, &column, &row));
        EXPECT_EQ(positions_allocated, engine_stack_size) << "depth " << depth;
        EXPECT_EQ(column, deepest_column) << "depth " << depth << " is searched as depth 16";
        EXPECT_EQ(row, deepest_row);
    }

    for (int depth : {0, -3}) {
        engine_end_game();
        engine_new_game(8, 7, 4);
        play_board(block_at_column_three);
        std::int32_t column = -1;
        EXPECT_TRUE(engine_choose_move(0, depth, &column));
        EXPECT_EQ(column, 3) << "depth " << depth << " is searched as depth 1";
        EXPECT_EQ(positions_allocated, 2);
    }
}
