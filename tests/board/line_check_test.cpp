/*
 * Places tokens straight into the global matrix and checks the two line searches: find_line
 * returns the owner of a line or 0, and mark_line returns the same and also adds 16 to the cells
 * of that line. Both depend on board_size and on run_threshold, which holds for each player the
 * line length less one. A slow search of every cell serves as the reference on random boards,
 * while fixed positions pin down which line is reported when there are several. The fixture clears
 * the matrix and sets lines of four on size 8 before each test.
 */
#include "board.h"
#include "line_check.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

struct Cell {
    int c;
    int r;
};

class LineCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(mat, 0, sizeof mat);
        set_thresholds(3, 3);
        board_size = 8;
    }
    void TearDown() override { board_size = 8; }

    // A threshold counts the cells after the first, so 3 means four in a row. Entry 0 belongs to
    // the empty cell value, not to a player.
    static void set_thresholds(int player1, int player2) {
        run_threshold[0] = 3;
        run_threshold[1] = player1;
        run_threshold[2] = player2;
    }
    // Overwrites what is there and asks for no support below, so lines can float and a later call
    // can take over a shared cell.
    static void put(std::initializer_list<Cell> cells, std::uint8_t value) {
        for (Cell cell : cells) {
            mat[cell.c][cell.r] = value;
        }
    }
};

// Column and row steps: along a row, down a column, down to the right and down to the left. The
// opposite four are not needed, since each run is also met from its other end.
const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};

// Owners of every run on the board, found cell by cell in every direction.
std::set<int> brute_force_owners(int n) {
    // A set, because a random board can hold lines of both players while find_line names just one.
    std::set<int> owners;
    for (int c = 1; c < n; ++c) {
        for (int r = 1; r < n; ++r) {
            const int p = mat[c][r];
            if (p == 0) {
                continue;
            }
            for (const auto& d : directions) {
                // Counts the starting cell. With threshold 3 the loop ends by itself at length 4,
                // which is a line; a break leaves 3 or less.
                int length = 1;
                while (length <= run_threshold[p]) {
                    const int cc = c + d[0] * length;
                    const int rr = r + d[1] * length;
                    // The bounds come before the matrix access, so no cell outside the play area
                    // is read.
                    if (cc < 1 || cc >= n || rr < 1 || rr >= n || mat[cc][rr] != p) {
                        break;
                    }
                    ++length;
                }
                if (length == run_threshold[p] + 1) {
                    owners.insert(p);
                }
            }
        }
    }
    return owners;
}

// Random legal position: stacked columns of random height and random owners.
void random_board(std::mt19937& rng, int n, int fill_percent) {
    std::memset(mat, 0, sizeof mat);
    for (int c = 1; c < n; ++c) {
        for (int r = n - 1; r >= 1; --r) {
            // Stopping at the first empty cell keeps each column stacked from the bottom without
            // gaps.
            if (static_cast<int>(rng() % 100) >= fill_percent) {
                break;
            }
            mat[c][r] = static_cast<std::uint8_t>(rng() % 2 + 1);
        }
    }
}

// Empty cells are equal neighbours too, but must not count as a run.
TEST_F(LineCheck, EmptyBoardHasNoLineOnEverySize) {
    for (int n = 2; n <= 20; ++n) {
        board_size = n;
        EXPECT_EQ(find_line(), 0) << n;
        EXPECT_EQ(mark_line(), 0) << n;
    }
}

// Every run of 3, 4 and 5 cells, in every direction and at every place where it fits, on every board size.
TEST_F(LineCheck, FindsEveryPlacedRunOnEveryBoardSize) {
    for (int n = 2; n <= 20; ++n) {
        board_size = n;
        for (int threshold = 2; threshold <= 4; ++threshold) {
            set_thresholds(threshold, threshold);
            for (const auto& d : directions) {
                for (int c = 1; c < n; ++c) {
                    for (int r = 1; r < n; ++r) {
                        const int end_c = c + d[0] * threshold;
                        const int end_r = r + d[1] * threshold;
                        // Skips runs that would leave the board: on size 8 with threshold 3, a run
                        // down to the right from column 5 would end in column 8. The end row needs
                        // no lower check because no direction goes up.
                        if (end_c < 1 || end_c >= n || end_r >= n) {
                            continue;
                        }
                        std::memset(mat, 0, sizeof mat);
                        const std::uint8_t player = (c + r) % 2 + 1;
                        for (int k = 0; k <= threshold; ++k) {
                            mat[c + d[0] * k][r + d[1] * k] = player;
                        }
                        ASSERT_EQ(find_line(), player)
                            << "size " << n << " length " << threshold + 1 << " at (" << c << "," << r
                            << ") direction " << d[0] << "," << d[1];
                    }
                }
            }
        }
    }
}

TEST_F(LineCheck, AgreesWithBruteForceOnGeneratedBoards) {
    // Fixed seeds make a failing round repeatable.
    const unsigned seeds[] = {1, 2, 3, 17, 99, 2024, 31337, 4242424};
    for (unsigned seed : seeds) {
        std::mt19937 rng(seed);
        for (int round = 0; round < 400; ++round) {
            const int n = 2 + static_cast<int>(rng() % 19);
            // No threshold is below 2: on a 2 x 2 board the reference would count a diagonal of
            // two cells, which find_line does not walk.
            const int thresholds[][2] = {{3, 3}, {3, 2}, {4, 4}, {2, 2}};
            const auto& t = thresholds[rng() % 4];
            set_thresholds(t[0], t[1]);
            board_size = n;
            random_board(rng, n, 40 + static_cast<int>(rng() % 50));

            const std::set<int> owners = brute_force_owners(n);
            const std::uint8_t found = find_line();
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round << " size " << n);
            if (owners.empty()) {
                EXPECT_EQ(found, 0);
            } else {
                // Either owner will do here when both have a line; ReportsRunsInScanOrder settles
                // which one comes first.
                EXPECT_TRUE(owners.count(found)) << "owner " << int(found);
            }

            // The marked cells are exactly one run of the owner.
            std::uint8_t before[board_matrix_size][board_matrix_size];
            // Copied before mark_line, so every difference found below is a mark it made.
            std::memcpy(before, mat, sizeof mat);
            EXPECT_EQ(mark_line(), found);
            std::vector<Cell> marked;
            for (int c = 0; c < board_matrix_size; ++c) {
                for (int r = 0; r < board_matrix_size; ++r) {
                    if (mat[c][r] != before[c][r]) {
                        EXPECT_EQ(mat[c][r], before[c][r] + 16);
                        EXPECT_EQ(before[c][r], found);
                        marked.push_back({c, r});
                    }
                }
            }
            if (found == 0) {
                EXPECT_TRUE(marked.empty());
                continue;
            }
            // Even a longer run gets just the needed number of marks, and with thresholds of 2 or
            // more there are at least two cells to take the step from.
            ASSERT_EQ(static_cast<int>(marked.size()), run_threshold[found] + 1);
            // The cells were collected by column, then row, so those of a straight run follow each
            // other with one constant step, such as (1, -1) for a diagonal down to the left.
            const int dc = marked[1].c - marked[0].c;
            const int dr = marked[1].r - marked[0].r;
            for (std::size_t k = 1; k < marked.size(); ++k) {
                EXPECT_EQ(marked[k].c - marked[k - 1].c, dc);
                EXPECT_EQ(marked[k].r - marked[k - 1].r, dr);
            }
        }
    }
}

// Sizes past the matrix scan the largest grid it holds, never past it.
TEST_F(LineCheck, SizesPastTheMatrixScanInsideIt) {
    const std::int32_t sizes[] = {21, 22, 23, INT32_MAX};
    for (std::int32_t size : sizes) {
        SCOPED_TRACE(size);
        board_size = size;
        // A line along the last column and bottom row in play.
        std::memset(mat, 0, sizeof mat);
        // The bounded size is 21, so column 20 and row 20 are the last in play. A scan that
        // stopped earlier would see three cells at most and miss the line.
        put({{20, 17}, {20, 18}, {20, 19}, {20, 20}}, 2);
        EXPECT_EQ(find_line(), 2);
        std::memset(mat, 0, sizeof mat);
        put({{17, 20}, {18, 20}, {19, 20}, {20, 20}}, 1);
        EXPECT_EQ(mark_line(), 1);
        EXPECT_EQ(mat[20][20], 17);
    }
    for (std::int32_t size : {1, 0, -4, INT32_MIN}) {
        board_size = size;
        // With every cell set to player 1, scanning even one row would find a line; 0 shows that
        // nothing is scanned.
        std::memset(mat, 1, sizeof mat);
        EXPECT_EQ(find_line(), 0) << size;
        EXPECT_EQ(mark_line(), 0) << size;
    }
}

TEST_F(LineCheck, MarksOnlyTheRunOfARowOfFour) {
    put({{1, 7}, {2, 7}, {3, 7}, {4, 7}}, 1);
    put({{5, 7}, {1, 6}}, 2);
    EXPECT_EQ(find_line(), 1);
    EXPECT_EQ(mark_line(), 1);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(mat[c][7], 17);
    }
    EXPECT_EQ(mat[5][7], 2);
    EXPECT_EQ(mat[1][6], 2);
}

// The run covers rows 2 to 7. The four cells from the top, rows 2 to 5, become 2 + 16 = 18, and
// the two below keep their plain value.
TEST_F(LineCheck, LongRunIsMarkedFromItsTopOnly) {
    put({{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}, 2);
    EXPECT_EQ(mark_line(), 2);
    for (int r = 2; r <= 5; ++r) {
        EXPECT_EQ(mat[3][r], 18) << r;
    }
    EXPECT_EQ(mat[3][6], 2);
    EXPECT_EQ(mat[3][7], 2);
}

TEST_F(LineCheck, PerPlayerLineLengths) {
    struct Case {
        const char* what;
        int threshold1;
        int threshold2;
        int length;
        std::uint8_t player;
        std::uint8_t expected;
    };
    // Each run is measured by its owner's threshold: with 3 and 2, three cells are a line for
    // player 2 but not for player 1.
    const Case cases[] = {
        {"three of player 2 with three in a row", 3, 2, 3, 2, 2},
        {"three of player 1 with four in a row", 3, 2, 3, 1, 0},
        {"four in a row when five are needed", 4, 4, 4, 1, 0},
        {"five when five are needed", 4, 4, 5, 2, 2},
        {"four when four are needed", 3, 3, 4, 1, 1},
    };
    for (const Case& c : cases) {
        std::memset(mat, 0, sizeof mat);
        set_thresholds(c.threshold1, c.threshold2);
        for (int k = 1; k <= c.length; ++k) {
            mat[k][7] = c.player;
        }
        EXPECT_EQ(find_line(), c.expected) << c.what;
    }
}

// Each board holds a line of both players, so the owner returned tells which was met first: rows
// from the top, then columns, then the two diagonal directions.
TEST_F(LineCheck, ReportsRunsInScanOrder) {
    // A run in an upper row comes before one in a lower row.
    put({{1, 3}, {2, 3}, {3, 3}, {4, 3}}, 2);
    put({{1, 5}, {2, 5}, {3, 5}, {4, 5}}, 1);
    EXPECT_EQ(find_line(), 2);

    // Any row run before any column run, even a column further left.
    std::memset(mat, 0, sizeof mat);
    put({{1, 4}, {1, 5}, {1, 6}, {1, 7}}, 2);
    put({{4, 7}, {5, 7}, {6, 7}, {7, 7}}, 1);
    EXPECT_EQ(find_line(), 1);

    // Any column run before any diagonal run.
    std::memset(mat, 0, sizeof mat);
    put({{1, 4}, {2, 5}, {3, 6}, {4, 7}}, 1);
    put({{7, 4}, {7, 5}, {7, 6}, {7, 7}}, 2);
    EXPECT_EQ(find_line(), 2);

    // Diagonals down to the right before diagonals down to the left.
    std::memset(mat, 0, sizeof mat);
    put({{7, 1}, {6, 2}, {5, 3}, {4, 4}}, 2);
    // Both diagonals cross at (4, 4), which this call gives to player 1. Player 2 keeps three
    // cells, still a line once its threshold is lowered to 2.
    put({{4, 4}, {5, 5}, {6, 6}, {7, 7}}, 1);
    mat[4][4] = 1;
    set_thresholds(3, 2);
    EXPECT_EQ(find_line(), 1);
}

TEST_F(LineCheck, CornerDiagonalsOfThreeCells) {
    set_thresholds(2, 2);
    for (int n = 4; n <= 20; ++n) {
        board_size = n;
        std::memset(mat, 0, sizeof mat);
        // The shortest diagonals that can hold three cells, one in each corner. On size 8 this one
        // is (5, 1), (6, 2), (7, 3); on size 4 all four lie on the main diagonals of a 3 x 3
        // board.
        put({{n - 3, 1}, {n - 2, 2}, {n - 1, 3}}, 1);
        EXPECT_EQ(find_line(), 1) << n;
        std::memset(mat, 0, sizeof mat);
        put({{1, n - 3}, {2, n - 2}, {3, n - 1}}, 2);
        EXPECT_EQ(find_line(), 2) << n;
        std::memset(mat, 0, sizeof mat);
        put({{3, 1}, {2, 2}, {1, 3}}, 2);
        EXPECT_EQ(find_line(), 2) << n;
        std::memset(mat, 0, sizeof mat);
        put({{n - 1, n - 3}, {n - 2, n - 2}, {n - 3, n - 1}}, 1);
        EXPECT_EQ(find_line(), 1) << n;
    }
}

TEST_F(LineCheck, SmallBoardsWalkNoShortDiagonal) {
    // Two cells now make a line, so the diagonal pair below would count if it were scanned.
    set_thresholds(1, 1);
    board_size = 3; // 2 x 2: no diagonal is walked
    put({{1, 1}, {2, 2}}, 1);
    EXPECT_EQ(find_line(), 0);
    std::memset(mat, 0, sizeof mat);
    put({{1, 1}, {2, 1}}, 1); // rows are
    EXPECT_EQ(find_line(), 1);
}

TEST_F(LineCheck, InterruptedRunIsNoRun) {
    put({{1, 7}, {2, 7}, {4, 7}, {5, 7}}, 1);
    put({{3, 7}}, 2);
    EXPECT_EQ(find_line(), 0);
    // Player 1 now has five tokens in the row, but columns 4 to 6 make only three together; column
    // 7 completes the four.
    put({{6, 7}}, 1);
    EXPECT_EQ(find_line(), 0);
    put({{7, 7}}, 1);
    EXPECT_EQ(find_line(), 1);
}

} // namespace
