/*
 * Checks what engine_new_game builds and engine_end_game releases: the number of winning places,
 * the map from cells to places, the column search order and the first position on the stack.
 * Expected places come from the all_lines helper or from hand-worked numbers, so the engine's
 * tables are not compared with themselves. Tests without the EngineGame fixture open and end each
 * game themselves, because the tables and counters are shared between tests. The last tests cover
 * emalloc, both when memory runs out and when it succeeds.
 */
#include "engine_memory.h"
#include "engine_search.h"
#include "engine_state.h"
#include "engine_test_support.h"
#include "random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <tuple>

TEST(CountWinPlaces, KnownBoards) {
    struct Case {
        int columns, rows, run, places;
    };
    // For 8 x 7 with runs of 4 there are 5 * 7 = 35 horizontal, 8 * 4 = 32 vertical and 2 * 5 * 4
    // = 40 diagonal places, 107 in all. A board too short in one direction loses the lines that
    // need it: 5 x 3 keeps only its 2 * 3 = 6 horizontal ones.
    const Case cases[] = {
        {8, 7, 4, 107}, {7, 7, 4, 88}, {7, 6, 4, 69}, {3, 3, 4, 0}, {5, 3, 4, 6}, {3, 5, 4, 6}, {4, 4, 4, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(count_win_places(c.columns, c.rows, c.run), c.places)
            << c.columns << " x " << c.rows << " x " << c.run;
    }
}

TEST(CountWinPlaces, AgreesWithTheGeometry) {
    // The ranges include boards smaller than the run in one or both directions, where a start
    // count such as columns - run + 1 drops to zero or below.
    for (int run = 1; run <= 6; ++run) {
        for (int columns = 1; columns <= 12; ++columns) {
            for (int rows = 1; rows <= 12; ++rows) {
                EXPECT_EQ(count_win_places(columns, rows, run),
                          static_cast<int>(all_lines(columns, rows, run).size()))
                    << columns << " x " << rows << " x " << run;
            }
        }
    }
}

TEST_F(EngineGame, SetUpGivesAnEmptyGameOnSevenOfEightColumns) {
    EXPECT_EQ(engine_columns, 7);
    EXPECT_EQ(engine_rows, 7);
    EXPECT_EQ(engine_run, 4);
    // Four own tokens double a place's starting value of 1 four times, which gives 16.
    EXPECT_EQ(win_value, 16);
    // Places are counted over the declared 8 columns. The 7 x 7 board that is played has only 88,
    // so 19 of them reach into the unplayed column.
    EXPECT_EQ(place_count, 107);
    EXPECT_EQ(stack_depth, 0);
    EXPECT_EQ(positions_allocated, 1);
    EXPECT_EQ(current_position, &position_stack[0]);
    const EnginePosition& game = position_stack[0];
    // On an empty board each of the 107 places is worth 1 to either side, so both scores equal
    // place_count.
    EXPECT_EQ(game.scores[0], 107);
    EXPECT_EQ(game.scores[1], 107);
    EXPECT_EQ(game.winner, 2);
    EXPECT_EQ(game.token_count, 0);
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            EXPECT_EQ(game.cells[x][y], engine_empty_cell) << x << "," << y;
        }
    }
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < place_count; ++k) {
            EXPECT_EQ(game.place_values[side][k], 1);
        }
    }
    // The order has an entry for each declared column, so it also lists column 7, which takes no
    // tokens.
    const std::vector<int> order(search_order, search_order + 8);
    EXPECT_EQ(order, (std::vector<int>{3, 4, 2, 5, 1, 6, 0, 7}));
}

TEST(EngineSetUp, SearchOrderRunsFromTheCentreOutward) {
    struct Case {
        int columns;
        std::vector<int> order;
    };
    const Case cases[] = {
        {7, {3, 4, 2, 5, 1, 6, 0}},
        {8, {3, 4, 2, 5, 1, 6, 0, 7}},
        {5, {2, 3, 1, 4, 0}},
        {4, {1, 2, 0, 3}},
        {1, {0}},
    };
    for (const Case& c : cases) {
        engine_new_game(c.columns, 6, 4);
        // One declared column is left out of play at any width, so a declared width of 1 leaves
        // none.
        EXPECT_EQ(engine_columns, c.columns - 1);
        EXPECT_EQ(std::vector<int>(search_order, search_order + c.columns), c.order)
            << c.columns << " columns";
        engine_end_game();
    }
    // Every width: a permutation of the columns whose neighbours in the order
    // lie on alternate sides of the centre.
    for (int columns = 1; columns <= 21; ++columns) {
        engine_new_game(columns, 5, 3);
        std::vector<int> order(search_order, search_order + columns);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < columns; ++i) {
            EXPECT_EQ(sorted[i], i) << columns << " columns";
        }
        for (int i = 1; i < columns; ++i) {
            // Swinging across the centre, each step is one longer than the last: 3, 4, 2, 5 moves
            // by 1, 2, 3. A mirrored order would pass this as well; the table above fixes that the
            // first step goes right.
            EXPECT_EQ(std::abs(order[i] - order[i - 1]), i) << columns << " columns, entry " << i;
        }
        engine_end_game();
    }
}

// Each place of the map is a line of engine_run cells, every line of the
// declared board is a place exactly once, and the count is place_count.
TEST(EngineSetUp, PlaceMapHoldsEveryLineOnce) {
    const std::tuple<int, int, int> boards[] = {{8, 7, 4}, {7, 6, 4}, {5, 3, 4},
                                                {3, 5, 4}, {9, 9, 5}, {6, 6, 3}};
    for (const auto& [columns, rows, run] : boards) {
        engine_new_game(columns, rows, run);
        // The set drops duplicates, so two places with the same cells would make it smaller than
        // place_count.
        std::set<std::vector<std::pair<int, int>>> places;
        for (int k = 0; k < place_count; ++k) {
            std::vector<std::pair<int, int>> cells;
            // Runs over the declared width, not engine_columns, since places may use the unplayed
            // column.
            for (int x = 0; x < columns; ++x) {
                for (int y = 0; y < rows; ++y) {
                    const int byte = place_map[x][y][k];
                    ASSERT_TRUE(byte == 0 || byte == 1);
                    if (byte == 1) {
                        cells.emplace_back(x, y);
                    }
                }
            }
            places.insert(cells);
        }
        std::set<std::vector<std::pair<int, int>>> expected;
        for (const Line& line : all_lines(columns, rows, run)) {
            std::vector<std::pair<int, int>> cells;
            for (int i = 0; i < run; ++i) {
                cells.emplace_back(line.x + i * line.dx, line.y + i * line.dy);
            }
            // The places were gathered by rising x, then rising y. Sorting puts the cells of a
            // line in the same order, whichever way the line runs.
            std::sort(cells.begin(), cells.end());
            expected.insert(cells);
        }
        EXPECT_EQ(places.size(), static_cast<std::size_t>(place_count));
        EXPECT_EQ(places, expected) << columns << " x " << rows << " x " << run;
        engine_end_game();
    }
}

TEST_F(EngineGame, CellsBelongToTheirNumberOfPlaces) {
    const auto places_of = [](int x, int y) {
        int count = 0;
        for (int k = 0; k < place_count; ++k) {
            count += place_map[x][y][k];
        }
        return count;
    };
    // A corner starts one horizontal, one vertical and one diagonal line.
    EXPECT_EQ(places_of(0, 0), 3);
    EXPECT_EQ(places_of(7, 6), 3);
    // The cell can be any of the four cells of a line in all four directions without leaving the
    // board, which gives 4 * 4 = 16.
    EXPECT_EQ(places_of(3, 3), 16);
    // Four horizontal places, one vertical one upward, and one diagonal to each side.
    EXPECT_EQ(places_of(3, 0), 7);
}

TEST(EngineSetUp, ANewGameAfterTheEndIsFreshAndDoesNotReseed) {
    engine_new_game(8, 7, 4);
    for (int x : {3, 3, 4, 2, 5}) {
        engine_play_column(x % 2, x);
    }
    engine_choose_move(0, 6);
    // A search to depth 6 uses six trial levels above the real game, so 1 + 6 positions have
    // storage.
    EXPECT_EQ(positions_allocated, 7);
    engine_end_game();
    EXPECT_EQ(positions_allocated, 0);

    // Records the first number after a known seed, then seeds again. If the set-up drew a number
    // or seeded the generator differently, the next draw would not match.
    random_seed(4242);
    const int first = random_number();
    random_seed(4242);
    engine_new_game(8, 7, 4);
    EXPECT_EQ(random_number(), first) << "the generator was seeded again";
    EXPECT_EQ(positions_allocated, 1);
    EXPECT_EQ(position_stack[0].token_count, 0);
    EXPECT_EQ(position_stack[0].scores[0], 107);
    EXPECT_EQ(position_stack[0].scores[1], 107);
    EXPECT_EQ(position_stack[0].winner, 2);
    // Tokens stack from row 0, so an empty bottom cell means that nothing of the earlier game is
    // left in that column.
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(engine_cells()[x][0], engine_empty_cell);
    }
    engine_end_game();
}

// The allocation fails in a child whose address space is capped just above
// what it uses (a POSIX limit).
#ifndef _WIN32
TEST(EmallocDeathTest, ReportsTheSizeAndEndsWithStatusOne) {
    // In this style the child process runs the test binary afresh instead of going on from a fork
    // of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs only in the child, so the lowered limit does not affect the other tests.
    const auto exhaust = [] {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        FILE* status = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (status != nullptr && std::fscanf(status, "%lu", &pages) == 1) {
            // The first field of statm is the program's total size in pages. Adding 64 MiB leaves
            // room for ordinary work but not for a request of nearly 2 GiB. If the file cannot be
            // read, the limit stays as getrlimit gave it.
            limit.rlim_cur = pages * 4096UL + (64UL << 20);
        }
        if (status != nullptr) {
            std::fclose(status);
        }
        setrlimit(RLIMIT_AS, &limit);
        emalloc(2147483647);
    };
    // Both the exit status and the text on standard error must match; the parentheses and the dot
    // are escaped because the pattern is a regular expression.
    EXPECT_EXIT(exhaust(), ::testing::ExitedWithCode(1),
                "^sv: emalloc\\(\\) - Can't allocate 2147483647 bytes\\.\n$");
}
#endif

TEST(Emalloc, GivesUsableBlocks) {
    // Size 0 must give a non-null block too, although the C standard lets malloc return null for
    // it.
    for (std::int32_t size : {0, 1, 100, 1 << 20}) {
        auto* block = static_cast<unsigned char*>(emalloc(size));
        ASSERT_NE(block, nullptr);
        if (size > 0) {
            // Touching the last byte shows that the block has its full size; a block of size 0 has
            // no byte to write.
            block[size - 1] = 1;
        }
        std::free(block);
    }
}
