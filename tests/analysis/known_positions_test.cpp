// Positions whose value is known: on the classic 7 x 6 board, and on wide boards where the result is quick
// to see. Each line gives the moves from the empty board and the score for the player to move.
#include "solver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Known {
    const char* moves;
    int score;
    const char* why;
};

// Plays the moves into a new position and solves it without a budget, with a table of its own, so
// no result carries over from one line of a table to the next.
SolvedValue solve_moves(const SolverRules& rules, const std::string& moves, std::size_t table_bytes,
                        int threads = 1) {
    SolverPosition position(rules);
    const ParsedMoves parsed = parse_moves(rules, moves, &position);
    // The message is read only when the expectation fails, which is when parsed.error holds a
    // value.
    EXPECT_FALSE(parsed.error) << moves << ": " << parsed.error->message;
    Solver solver(rules, table_bytes, threads);
    // With the threshold at 0, a second thread is put to work even when few cells are empty.
    solver.set_parallel_from_empty(0);
    return solver.solve(position);
}

TEST(KnownPositions, Classic7x6) {
    // A win with token t scores (cells + 2 - t) / 2, rounded towards zero, and is negative when
    // the opponent gets it. After the six tokens of "445566" the mover wins with token 7: (42 + 2
    // - 7) / 2 = 18. After the 20 tokens of "12627536673477234522" the mover's second token is
    // number 23: (44 - 23) / 2 = 10.
    const Known table[] = {
        {"445566", 18, "three in the bottom row, open at both ends: the 7th token wins"},
        {"4455", 18, "a third token beside the pair opens two ends: the 7th token wins"},
        {"44556", -18, "two open ends, only one can be blocked"},
        {"12627536673477234522", 10, "a win with the mover's second token from here"},
        {"11175612642157231262", 9, "a win with the mover's third token from here"},
        {"1477624134216443157614223", 7, "a win with the mover's third token from here"},
        {"1146565162171622461452437", -8, "the opponent wins with its second token"},
        {"1211727777572516636211244645253655364443", 0, "two empty cells left, no line possible"},
        {"3724567256446236274447637651227135133115", 0, "a drawn end game"},
        {"6511612543426277173225345376627531415347", 0, "a drawn end game"},
    };
    const SolverRules rules;
    for (const Known& known : table) {
        SCOPED_TRACE(std::string(known.moves) + ": " + known.why);
        const SolvedValue value = solve_moves(rules, known.moves, std::size_t{16} << 20);
        ASSERT_TRUE(value.proven);
        EXPECT_EQ(value.score, known.score);
    }
}

TEST(KnownPositions, WideBoards) {
    struct WideKnown {
        int width;
        int height;
        int line;
        bool ceiling;
        const char* moves;
        int score;
        const char* why;
    };
    // Letters continue the column digits, so "9a9a9a" plays columns 9 and 10 in turn. The scores
    // are spelled out as cells + 2 less the winning token: 361 + 2 - 7 = 356 gives 178, and 100 +
    // 2 - 31 = 71 gives 35. In the ceiling line one token is down and player 2 reaches the top of
    // a board two rows high with token 2, so 38 + 2 - 2 gives 19.
    const WideKnown table[] = {
        {19, 19, 4, false, "9a9a9a", (361 + 2 - 7) / 2, "three in column 9: the 7th token wins"},
        {19, 19, 4, false, "99aa", (361 + 2 - 7) / 2, "the bottom pair becomes a three open at both ends"},
        {19, 19, 4, false, "99aab", -(361 + 2 - 7) / 2, "two open ends after the opponent's third token"},
        {19, 19, 3, false, "99", (361 + 2 - 5) / 2, "lines of three: a pair open at both ends"},
        {19, 19, 5, false, "9988aabb", (361 + 2 - 9) / 2, "lines of five: an open four in the bottom row"},
        {19, 2, 4, true, "a", (38 + 2 - 2) / 2, "ceiling: the second player wins by reaching the top row"},
        {10, 10, 4, false, "123456789a123456789a123456789a", (100 + 2 - 31) / 2,
         "three rows filled alternately: player 1 has three in column 1 and wins at once"},
    };
    for (const WideKnown& known : table) {
        SCOPED_TRACE(std::string(known.moves) + ": " + known.why);
        SolverRules rules;
        rules.width = known.width;
        rules.height = known.height;
        // Both players need the same length of line here; the table has one field for the two.
        rules.line_length[0] = rules.line_length[1] = known.line;
        rules.ceiling = known.ceiling;
        // With two threads on boards whose entries take several words, solve must not share out columns
        // (the value of some column is a long game).
        for (const int threads : {1, 2}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const SolvedValue value = solve_moves(rules, known.moves, std::size_t{16} << 20, threads);
            // An unproven value carries bounds rather than a final score, so the comparison below
            // would mean nothing.
            ASSERT_TRUE(value.proven);
            EXPECT_EQ(value.score, known.score);
        }
    }
}

} // namespace
