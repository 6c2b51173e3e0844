// The hint's column when nothing is proven: the bounds first, then the
// look-ahead, never a column that both rank below another.
#include "hint_judgement.h"

#include "game_rules_for_solver.h"
#include "help_texts.h"
#include "help_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace {

using Values = std::vector<std::optional<SolvedValue>>;

std::optional<SolvedValue> proven(int score) {
    return SolvedValue{true, score, score, score};
}
std::optional<SolvedValue> bounded(int lower, int upper) {
    return SolvedValue{false, 0, lower, upper};
}

SolverPosition position_of(const SolverRules& rules, const char* moves) {
    SolverPosition position(rules);
    EXPECT_FALSE(parse_moves(rules, moves, &position).error) << moves;
    return position;
}

// The hint's answer from the help's own thread. `solver_nodes` 1 leaves
// every column the solver does not settle at once unsettled, 0 lets it prove
// everything; no time budget unless given, so that nothing depends on the machine.
HelpAnswer hint_answer(const SolverPosition& position, std::uint64_t solver_nodes, std::int64_t time_ms = 0) {
    HelpWorker worker([] {}, std::size_t{1} << 20);
    HelpRequest request{HelpQuestion::hint, position, 0, time_ms};
    request.solver_nodes = solver_nodes;
    worker.ask({request});
    worker.wait_until_idle();
    std::vector<HelpAnswer> answers = worker.take_answers();
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? HelpAnswer(request) : answers.front();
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

// Where the solver settles nothing but the moves that lose at once, the
// hint's look-ahead judges the columns, each player by the length of its
// own line: against a computer that wins with three in a row (AI 3, 7 cells
// a side), it names the column that the solver, given all it needs, finds
// loses slowest; the other columns let the computer's three come sooner.
// The middle (column 4) is never that column here.
TEST(JudgedHint, UnsettledColumnsGoToTheLookAheadWithEachPlayersLine) {
    const SolverRules rules = solver_rules_for_game(8, 3);
    ASSERT_EQ(rules.line_length[0], 4);
    ASSERT_EQ(rules.line_length[1], 3);
    for (const char* moves : {"7546", "3777", "4357", "4657"}) {
        SCOPED_TRACE(moves);
        const SolverPosition position = position_of(rules, moves);
        ASSERT_FALSE(open_board(position));
        const HelpAnswer judged = hint_answer(position, 1);
        ASSERT_EQ(judged.failure, HelpFailure::none);
        EXPECT_FALSE(judged.value.proven);
        const HelpAnswer solved = hint_answer(position, 0);
        ASSERT_TRUE(solved.value.proven);
        EXPECT_EQ(judged.advised_column, solved.advised_column);
        EXPECT_NE(judged.advised_column, 3);
    }
}

// Nothing proven on an open board: the middle, not the column a few plies of
// open lines favour, nor an unknown corner over a middle column at most
// drawn; a line the look-ahead sees made still comes first.
TEST(JudgedHint, OpenBoardsPreferTheMiddle) {
    struct Case {
        const char* why;
        int cells;
        int ai;
        std::vector<int> columns; // the middle ones (0-based)
    };
    const Case cases[] = {
        {"12 cells", 12, 0, {5, 6}},
        {"19 cells", 19, 0, {9}},
        {"lines of 5 on 7 cells", 7, 11, {3}},
        {"7 cells", 7, 0, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const SolverPosition empty = position_of(solver_rules_for_game(c.cells + 1, c.ai), "");
        ASSERT_TRUE(open_board(empty));
        // Within the hint's second: on an empty board no line is made within
        // the plies the look-ahead reaches, whichever they are.
        const int column = hint_answer(empty, 1, 1000).advised_column;
        EXPECT_NE(std::find(c.columns.begin(), c.columns.end(), column), c.columns.end()) << column;
    }
    // The bounds the solver leaves when it had the time for the middle only.
    const Values middle_at_most_drawn = {bounded(-24, 24), bounded(-24, 24), bounded(-24, 0), bounded(-24, 0),
                                         bounded(-24, 0),  bounded(-24, 24), bounded(-24, 24)};
    EXPECT_EQ(judged_column(middle_at_most_drawn, {0, 1, 4, 2, 4, 1, 0}, true), 3);
    EXPECT_EQ(judged_column(middle_at_most_drawn, {0, 1, 4, 2, 4, 1, 0}, false), 1);
    const int line = 1 << 20;
    EXPECT_EQ(judged_column(middle_at_most_drawn, {-line, 1, 4, -line, 4, 1, line}, true), 6);
    EXPECT_EQ(judged_column(middle_at_most_drawn, {-line, 1, 4, -line, 4, 1, -line}, true), 2);
    // A sure draw or better still comes before the middle.
    EXPECT_EQ(judged_column({bounded(0, 24), bounded(-24, 24), bounded(-24, 24)}, {0, 9, 0}, true), 0);
}

// A stop ends the look-ahead within look_ahead_check_interval positions of
// the flag, wherever it comes; a flag raised or a deadline passed before it
// starts lets it visit none.
TEST(LookAhead, StopsWithinTheCheckIntervalOfTheFlag) {
    const SolverRules rules = solver_rules_for_game(20, 11); // 19 cells a side, lines of 5
    const SolverPosition position = position_of(rules, "aa99b");
    // Far fewer than the look-ahead visits on this board.
    for (const std::int64_t at : {1, 15, 16, 17, 1000, 20000}) {
        SCOPED_TRACE(at);
        std::atomic<bool> stop{false};
        LookAheadLimits limits{&stop, std::nullopt, [&stop, at](std::int64_t n) {
                                   if (n == at) {
                                       stop = true;
                                   }
                               }};
        const LookAheadResult stopped = look_ahead(position, limits);
        EXPECT_TRUE(stopped.stopped);
        EXPECT_GE(stopped.positions, at);
        EXPECT_LT(stopped.positions, at + look_ahead_check_interval);
        EXPECT_EQ(stopped.scores.size(), 19u);
    }
    const std::atomic<bool> raised{true};
    EXPECT_EQ(look_ahead(position, {&raised, std::nullopt, {}}).positions, 0);
    const LookAheadResult late = look_ahead(position, {nullptr, std::chrono::steady_clock::now(), {}});
    EXPECT_EQ(late.positions, 0);
    EXPECT_TRUE(late.stopped);
}
