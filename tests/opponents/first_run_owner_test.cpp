// The fast scorer's reading of the board against the line check itself: on any
// board, the owner of the first run in scan order, for every pair of line lengths.
#include "fast_scoring.h"
#include "line_check.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

#ifdef SORVANE_SANITIZED_BUILD
constexpr int boards_per_setting = 150;
#else
constexpr int boards_per_setting = 600;
#endif

// Random noise plus a few straight segments of one player, often two in one line, so that several runs of
// both players compete for the first place in scan order.
void generate_board(std::mt19937& rng, int size) {
    std::memset(mat, 0, sizeof mat);
    const int n = size - 1;
    std::uniform_int_distribution<int> cell(1, n);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double noise = unit(rng) * 0.5;
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            if (unit(rng) < noise) {
                mat[c][r] = unit(rng) < 0.5 ? 1 : 2;
            }
        }
    }
    static constexpr int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    const int segments = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int s = 0; s < segments; ++s) {
        const int* step = steps[std::uniform_int_distribution<int>(0, 3)(rng)];
        int c = cell(rng);
        int r = cell(rng);
        const int pieces = 1 + (unit(rng) < 0.5);
        for (int piece = 0; piece < pieces; ++piece) {
            const std::uint8_t owner = unit(rng) < 0.5 ? 1 : 2;
            const int length = std::uniform_int_distribution<int>(2, 6)(rng);
            for (int k = 0; k < length && c >= 1 && c <= n && r >= 1 && r <= n; ++k) {
                mat[c][r] = owner;
                c += step[0];
                r += step[1];
            }
            // A gap of one cell, then the next piece along the same line.
            c += step[0];
            r += step[1];
        }
    }
}

TEST(FirstRunOwner, MatchesTheLineCheckOnAnyBoard) {
    std::mt19937 rng(5);
    for (int threshold1 = 2; threshold1 <= 4; ++threshold1) {
        for (int threshold2 = 2; threshold2 <= 4; ++threshold2) {
            run_threshold[0] = 3;
            run_threshold[1] = threshold1;
            run_threshold[2] = threshold2;
            for (int k = 0; k < boards_per_setting; ++k) {
                board_size = 2 + k % 19;
                generate_board(rng, board_size);
                ScoringProblem problem;
                problem.board = mat;
                problem.board_size = board_size;
                problem.line_length[1] = threshold1 + 1;
                problem.line_length[2] = threshold2 + 1;
                ASSERT_EQ(first_run_owner(problem), find_line())
                    << "size " << board_size << " thresholds " << threshold1 << " " << threshold2;
            }
        }
    }
    reset_settings();
    std::memset(mat, 0, sizeof mat);
}

} // namespace
