// The solver against the literal oracle on random open positions of small boards, for every rule variant.
#include "literal_solver.h"
#include "position_sampler.h"
#include "solver.h"
#include "solver_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

namespace {

struct Variant {
    int width;
    int height;
    int first_line;
    int second_line;
    bool ceiling;
};

std::string describe(const Variant& v) {
    std::ostringstream text;
    text << v.width << "x" << v.height << "_lines" << v.first_line << v.second_line
         << (v.ceiling ? "_ceiling" : "");
    return text.str();
}

std::string cells_text(const SolverPosition& position) {
    std::string text;
    for (int r = position.rules().height - 1; r >= 0; --r) {
        for (int c = 0; c < position.rules().width; ++c) {
            text += ".xo"[position.cell(c, r)];
        }
        text += '\n';
    }
    return text;
}

SolverRules rules_of(const Variant& v) {
    SolverRules rules;
    rules.width = v.width;
    rules.height = v.height;
    rules.line_length[0] = v.first_line;
    rules.line_length[1] = v.second_line;
    rules.ceiling = v.ceiling;
    return rules;
}

// The solver's score and analysis of the position against the oracle's.
void expect_oracle_values(Solver& solver, LiteralSolver& oracle, const SolverPosition& position) {
    SCOPED_TRACE(cells_text(position));
    const SolvedValue value = solver.solve(position);
    ASSERT_TRUE(value.proven);
    ASSERT_EQ(value.score, oracle.solve(position));
    const auto analysed = solver.analyse(position);
    const auto expected = oracle.analyse(position);
    ASSERT_EQ(analysed.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        SCOPED_TRACE("column " + std::to_string(c + 1));
        ASSERT_EQ(analysed[c].has_value(), expected[c].has_value());
        if (expected[c]) {
            ASSERT_TRUE(analysed[c]->proven);
            ASSERT_EQ(analysed[c]->score, *expected[c]);
        }
    }
}

class SolverAgreesWithOracle : public testing::TestWithParam<Variant> {};

TEST_P(SolverAgreesWithOracle, OnRandomOpenPositions) {
    const Variant v = GetParam();
    const SolverRules rules = rules_of(v);
    Solver solver(rules, std::size_t{1} << 16);
    // Two threads sharing out every question, however small.
    Solver shared(rules, std::size_t{1} << 16, 2);
    shared.set_parallel_from_empty(0);
    LiteralSolver oracle;
    std::mt19937 random(
        static_cast<unsigned>(v.width * 1000 + v.height * 100 + v.first_line * 10 + v.second_line));
    const int cells = v.width * v.height;
    // Deep enough in the game for the oracle to finish quickly on the larger boards.
    const int first = cells > 13 ? cells - 13 : 0;
    for (int tokens = first; tokens < cells; ++tokens) {
        for (int sample = 0; sample < 6; ++sample) {
            if (const auto position = random_open_position(rules, tokens, random)) {
                expect_oracle_values(solver, oracle, *position);
                expect_oracle_values(shared, oracle, *position);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// Positions that read the same in a mirror, where the table keys a position and its mirror alike and the
// analysis gives a column the value of its mirror.
TEST_P(SolverAgreesWithOracle, OnSymmetricPositions) {
    const Variant v = GetParam();
    const SolverRules rules = rules_of(v);
    Solver solver(rules, std::size_t{1} << 16);
    LiteralSolver oracle;
    std::mt19937 random(static_cast<unsigned>(v.width * 7 + v.height * 131 + v.first_line));
    const int cells = v.width * v.height;
    for (int tokens = cells > 13 ? cells - 13 : 0; tokens < cells && !HasFatalFailure(); tokens += 2) {
        if (const auto position = random_symmetric_position(rules, tokens, random)) {
            expect_oracle_values(solver, oracle, *position);
        }
    }
}

// Small boards, so that the oracle can solve them from near the start.
const Variant team_variants[] = {
    {4, 4, 4, 4, false}, {5, 4, 4, 4, false}, {4, 5, 4, 4, true}, {5, 4, 3, 3, false}, {6, 3, 3, 4, false}};

// Calls check(rules, oracle, position) on `samples` random open positions for each number of tokens that
// leaves from `most_empty` down to `least_empty` empty cells, on each of team_variants.
template <typename Check>
void on_team_positions(int most_empty, int least_empty, int samples, const Check& check) {
    for (const Variant& v : team_variants) {
        SCOPED_TRACE(describe(v));
        const SolverRules rules = rules_of(v);
        LiteralSolver oracle;
        std::mt19937 random(static_cast<unsigned>(v.width * 31 + v.height * 7 + v.second_line));
        const int cells = v.width * v.height;
        for (int tokens = std::max(0, cells - most_empty); cells - tokens >= least_empty; ++tokens) {
            for (int sample = 0; sample < samples; ++sample) {
                if (const auto position = random_open_position(rules, tokens, random)) {
                    check(rules, oracle, *position);
                    if (testing::Test::HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
}

// Two threads searching each question together on one table, from positions far from the end: sharing out
// every position they are searching (a move another thread is in waits until the rest are done), or those
// with 15 empty cells or more, the others going to each thread's own table.
TEST(TwoThreadsOnOneTable, AgreeWithTheOracleFarFromTheEnd) {
    on_team_positions(
        17, 13, 2, [](const SolverRules& rules, LiteralSolver& oracle, const SolverPosition& p) {
            for (const int share_from_empty : {0, 15}) {
                SCOPED_TRACE("shared from " + std::to_string(share_from_empty) + " empty cells");
                // A table for each position, so that every search starts from nothing.
                Solver team(rules, std::size_t{1} << 16, 2);
                team.set_parallel_from_empty(0);
                team.set_share_out_from_empty(share_from_empty);
                expect_oracle_values(team, oracle, p);
            }
        });
}

// The score of a team member that finds every other position busy: it leaves every move but the first of
// each position for its second pass.
template <bool FourInARow>
SolvedValue solve_with_every_position_busy(const SolverRules& rules, const SolverPosition& position) {
    const std::atomic<bool> done{false};
    BusyPositions every_position_busy(true);
    using Search = SolverSearch<std::uint64_t, FourInARow>;
    Search engine(rules, Search::make_table(rules, 1 << 16));
    engine.set_team(&done, 0, &every_position_busy, 0);
    return engine.solve(position, {});
}

TEST(TwoThreadsOnOneTable, MovesLeftForLaterAreStillSearched) {
    on_team_positions(13, 1, 4, [](const SolverRules& rules, LiteralSolver& oracle, const SolverPosition& p) {
        SCOPED_TRACE(cells_text(p));
        const bool four = rules.line_length[0] == 4 && rules.line_length[1] == 4 && !rules.ceiling;
        const SolvedValue value = four ? solve_with_every_position_busy<true>(rules, p)
                                       : solve_with_every_position_busy<false>(rules, p);
        ASSERT_TRUE(value.proven);
        ASSERT_EQ(value.score, oracle.solve(p));
    });
}

// The largest board, on the path of six 64-bit words, against the oracle on nearly full boards.
TEST(SolverAgreesWithOracleOnTheLargestBoard, OnNearlyFullBoards) {
    const Variant large[] = {
        {19, 19, 4, 4, false}, {19, 19, 3, 3, false}, {19, 19, 5, 3, false}, {19, 19, 4, 4, true}};
    for (const Variant& v : large) {
        SCOPED_TRACE(describe(v));
        const SolverRules rules = rules_of(v);
        Solver solver(rules, std::size_t{1} << 16);
        LiteralSolver oracle;
        std::mt19937 random(static_cast<unsigned>(v.first_line * 10 + v.second_line + (v.ceiling ? 100 : 0)));
        int compared = 0; // the sampler finds enough boards
        for (int empty = 1; empty <= 11 && !HasFatalFailure(); ++empty) {
            for (int sample = 0; sample < 3; ++sample) {
                if (const auto position = random_nearly_full_position(rules, empty, random)) {
                    expect_oracle_values(solver, oracle, *position);
                    ++compared;
                }
            }
        }
        EXPECT_GT(compared, 20);
    }
}

const Variant variants[] = {
    {4, 4, 4, 4, false},
    {4, 4, 3, 3, false},
    {4, 4, 4, 3, false},
    {4, 4, 3, 4, false},
    {4, 4, 4, 4, true},
    {4, 4, 3, 3, true},
    {4, 4, 4, 3, true},
    {5, 4, 4, 4, false},
    {4, 5, 4, 4, true},
    {5, 5, 4, 4, false},
    {5, 5, 3, 3, false},
    {5, 5, 5, 5, false},
    {5, 5, 4, 3, true},
    {5, 5, 5, 5, true},
    {4, 6, 4, 4, false},
    {4, 6, 3, 4, true},
    {6, 4, 5, 5, false},
    {1, 9, 4, 4, false},
    {1, 9, 3, 4, false},
    {9, 1, 4, 3, false},
    {9, 1, 3, 3, true},
    {1, 1, 4, 4, false},
    {1, 1, 4, 4, true},
    {2, 3, 3, 3, false},
    {3, 2, 3, 3, true},
    {3, 3, 3, 3, false},
    {3, 3, 3, 3, true},
    {6, 3, 3, 4, false},
    {3, 6, 5, 3, false},
    // Boards beyond one 64-bit word, or whose line tests shift past it.
    {9, 7, 4, 4, false},
    {8, 8, 4, 3, true},
    {1, 19, 5, 5, false},
    {19, 1, 3, 3, true},
    // One column under the ceiling: the first player can be forced into the top row.
    {1, 9, 4, 4, true},
    {1, 8, 3, 3, true},
    {1, 19, 5, 5, true},
    {2, 5, 3, 3, true},
    {4, 19, 5, 4, false},
};

INSTANTIATE_TEST_SUITE_P(Variants, SolverAgreesWithOracle, testing::ValuesIn(variants),
                         [](const testing::TestParamInfo<Variant>& info) { return describe(info.param); });

} // namespace
