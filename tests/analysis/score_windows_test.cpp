#include "score_windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Closes in on `score` within [lower, upper] as the solver does, each search answering with the tightest
// bound it may (the score itself) or the loosest (m or m + 1). Returns the windows asked.
std::vector<int> windows_until_found(bool from_zero, int lower, int upper, int score, bool tight) {
    ScoreWindows windows(from_zero);
    std::vector<int> asked;
    while (lower < upper && asked.size() < 64) {
        const int middle = windows.next(lower, upper);
        asked.push_back(middle);
        if (middle < lower || middle >= upper) {
            break; // a search outside the range would tell nothing
        }
        const bool above = score > middle;
        windows.answered(above);
        if (above) {
            lower = tight ? score : middle + 1;
        } else {
            upper = tight ? score : middle;
        }
    }
    EXPECT_EQ(lower, upper) << "score " << score << " after " << asked.size() << " searches";
    return asked;
}

TEST(ScoreWindows, EveryOrderAsksInsideTheRangeAndEndsOnTheScore) {
    // Every range of a small board and every score in it: the steps and the halving meet each end.
    for (int lower = -10; lower < 10; ++lower) {
        for (int upper = lower + 1; upper <= 10; ++upper) {
            for (int score = lower; score <= upper; ++score) {
                for (const bool from_zero : {false, true}) {
                    if (from_zero && !(lower <= 0 && 0 < upper)) {
                        continue; // the solver's ranges always hold 0
                    }
                    for (const bool tight : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << "range " << lower << ".." << upper << ", from zero " << from_zero
                                     << ", tight " << tight);
                        const std::vector<int> asked =
                            windows_until_found(from_zero, lower, upper, score, tight);
                        // Halving, or steps that double: never more than a few searches.
                        ASSERT_LE(asked.size(), 12u) << "score " << score;
                    }
                }
            }
        }
    }
}

TEST(ScoreWindows, FromZeroAsksAboutZeroThenBesideTheBoundFound) {
    struct Case {
        int score;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {1, {0, 1}},                       // above 0, not above 1
        {0, {0, -1}},                      // not above 0, above -1
        {-1, {0, -1, -3, -2}},             // down 0 then 1 below the bound, then halving
        {10, {0, 1, 3, 7, 15, 11, 9, 10}}, // steps of 0, 1, 3, 7 above the bound while it moves up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows_until_found(true, -21, 21, c.score, false), c.asked) << "score " << c.score;
    }
    // Halving asks far from a small score first.
    EXPECT_EQ(windows_until_found(false, -21, 21, 1, false).front(), -10);
}

} // namespace
