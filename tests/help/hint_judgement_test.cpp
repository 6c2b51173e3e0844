// The hint's column when nothing is proven: the bounds first, then the
// look-ahead, never a column that both rank below another.
#include "hint_judgement.h"

#include "help_texts.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<std::optional<SolvedValue>>;

std::optional<SolvedValue> proven(int score) {
    return SolvedValue{true, score, score, score};
}
std::optional<SolvedValue> bounded(int lower, int upper) {
    return SolvedValue{false, 0, lower, upper};
}

} // namespace

TEST(JudgedColumn, BoundsFirstThenTheLookAheadThenTheMiddle) {
    struct Case {
        const char* why;
        Values values;
        std::vector<int> look_ahead;
        int column;
    };
    const Case cases[] = {
        {"every value proven: the best proven score", {proven(0), proven(3), proven(0)}, {9, 0, 9}, 1},
        {"unknown bounds: the look-ahead", {bounded(-5, 5), bounded(-2, 5), bounded(-5, 5)}, {9, 1, 2}, 0},
        {"a sure win before a better look-ahead",
         {bounded(-5, 5), bounded(2, 5), bounded(-5, 5)},
         {9, 1, 2},
         1},
        {"among sure wins the quickest", {bounded(3, 9), bounded(6, 7), bounded(1, 9)}, {9, 1, 2}, 1},
        {"a sure draw or better before the unknown",
         {bounded(0, 4), bounded(-5, 5), proven(-2)},
         {1, 9, 9},
         0},
        {"a sure loss last", {proven(-1), bounded(-5, 5), proven(-3)}, {9, 1, 9}, 1},
        {"every column lost: the slowest sure loss", {proven(-4), bounded(-9, -2), proven(-3)}, {9, 9, 1}, 2},
        {"look-ahead tied: the bounds, then the middle",
         {bounded(-5, 5), bounded(-5, 5), bounded(-5, 5)},
         {1, 1, 1},
         1},
        {"full columns skipped", {std::nullopt, bounded(-5, 5), std::nullopt}, {9, 0, 9}, 1},
        {"every column full", {std::nullopt, std::nullopt}, {0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(judged_column(c.values, c.look_ahead), c.column);
    }
}

// Whatever the look-ahead says, no column ranks below the one chosen both by
// its bounds' class and by its look-ahead score.
TEST(JudgedColumn, NeverAColumnBothRankBelowAnother) {
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    auto band = [](const SolvedValue& v) {
        const int lower = v.proven ? v.score : v.lower;
        const int upper = v.proven ? v.score : v.upper;
        return 3 * ((lower > 0) - (lower < 0)) + ((upper > 0) - (upper < 0));
    };
    for (int round = 0; round < 2000; ++round) {
        const int width = 1 + next(9);
        Values values;
        std::vector<int> look_ahead;
        for (int c = 0; c < width; ++c) {
            const int a = next(11) - 5;
            const int b = next(11) - 5;
            values.push_back(next(5) == 0 ? proven(a) : bounded(std::min(a, b), std::max(a, b)));
            look_ahead.push_back(next(7));
        }
        const int chosen = judged_column(values, look_ahead);
        ASSERT_GE(chosen, 0);
        for (int c = 0; c < width; ++c) {
            const auto& v = *values[static_cast<std::size_t>(c)];
            const auto& w = *values[static_cast<std::size_t>(chosen)];
            const bool bounds_above = band(v) > band(w);
            const bool look_ahead_above =
                look_ahead[static_cast<std::size_t>(c)] > look_ahead[static_cast<std::size_t>(chosen)];
            EXPECT_FALSE(bounds_above && look_ahead_above) << "round " << round << ", column " << c;
        }
    }
}

TEST(LookAhead, TakesTheWinAndBlocksTheLoss) {
    const SolverRules rules{7, 6, {4, 4}, false};
    struct Case {
        const char* moves;
        int column; // 0-based
    };
    const Case cases[] = {
        {"112233", 3}, // player 1 completes the bottom row
        {"11223", 3},  // player 2 must stop it
        {"445566", 6}, // player 1 wins at either end: column 7 or 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        SolverPosition position(rules);
        ASSERT_FALSE(parse_moves(rules, c.moves, &position).error);
        const std::vector<int> scores = look_ahead_scores(position);
        const int best = static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin());
        if (std::string(c.moves) == "445566") {
            EXPECT_TRUE(best == 2 || best == 6) << best;
        } else {
            EXPECT_EQ(best, c.column);
        }
    }
}
