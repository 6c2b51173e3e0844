// Budgets and the stop flag: an unproven value is reported as such, with bounds that hold the true score.
#include "literal_solver.h"
#include "position_sampler.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Compares bounds with the oracle's exact score on a 5 x 4 board with 6 to 13 tokens, so 14 to 7
// cells are empty. The budgets run from 1 to 600 nodes with one or two threads, so a search may be
// cut short at very different depths and its bounds must still enclose the truth.
TEST(SolverBudget, SmallNodeBudgetsGiveBoundsAroundTheTrueScore) {
    SolverRules rules;
    rules.width = 5;
    rules.height = 4;
    std::mt19937 random(77);
    // One oracle serves the whole test because the rules stay the same, and positions it has
    // already valued are looked up again.
    LiteralSolver oracle;
    for (int tokens = 6; tokens < 14; ++tokens) {
        const auto position = random_open_position(rules, tokens, random);
        ASSERT_TRUE(position);
        const int truth = oracle.solve(*position);
        const auto truths = oracle.analyse(*position);
        for (const auto& [threads, nodes] : {std::pair<int, std::uint64_t>{1, 1},
                                             {1, 5},
                                             {1, 40},
                                             {1, 300},
                                             {2, 2},
                                             {2, 10},
                                             {2, 80},
                                             {2, 600}}) {
            SCOPED_TRACE("tokens " + std::to_string(tokens) + ", nodes " + std::to_string(nodes) +
                         ", threads " + std::to_string(threads));
            // A new solver for each budget keeps results found under a larger or smaller one from
            // helping this search.
            Solver solver(rules, std::size_t{1} << 16, threads);
            solver.set_parallel_from_empty(0);
            SolverBudget budget;
            budget.nodes = nodes;
            const SolvedValue value = solver.solve(*position, budget);
            EXPECT_LE(value.lower, truth);
            EXPECT_GE(value.upper, truth);
            // Proven has to mean exactly that the bounds meet; the score is compared with the
            // truth only in that case.
            EXPECT_EQ(value.proven, value.lower == value.upper);
            if (value.proven) {
                EXPECT_EQ(value.score, truth);
            }
            const auto columns = solver.analyse(*position, budget);
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // Stops the test on a mismatch, because the lines below dereference columns[c]
                // after checking truths[c] alone.
                ASSERT_EQ(columns[c].has_value(), truths[c].has_value());
                if (truths[c]) {
                    EXPECT_LE(columns[c]->lower, *truths[c]);
                    EXPECT_GE(columns[c]->upper, *truths[c]);
                    if (columns[c]->proven) {
                        EXPECT_EQ(columns[c]->score, *truths[c]);
                    }
                }
            }
        }
    }
}

TEST(SolverBudget, AHardPositionIsUnknownWithinATinyBudget) {
    const SolverRules rules;
    SolverPosition position(rules);
    Solver solver(rules, std::size_t{1} << 20);
    SolverBudget budget;
    budget.nodes = 1000;
    const SolvedValue value = solver.solve(position, budget);
    EXPECT_FALSE(value.proven);
    // By the scoring used in these tests, a win with token 41 of 42 cells is (42 + 2 - 41) / 2 = 1
    // in integer division.
    EXPECT_LE(value.lower, 1); // the empty board is a first player's win, with the 41st token: score 1
    EXPECT_GE(value.upper, 1);
    budget.time_ms = 1;
    budget.nodes = 0;
    EXPECT_FALSE(solver.solve(position, budget).proven);
}

TEST(SolverStop, ARaisedFlagStopsSolveAndAnalyse) {
    const SolverRules rules;
    SolverPosition position(rules);
    Solver solver(rules, std::size_t{1} << 20);
    // The flag is up before either call starts, so both must come back without a proof. The budget
    // holds a pointer to it, so the flag has to outlive the calls.
    std::atomic<bool> stop{true};
    SolverBudget budget;
    budget.stop = &stop;
    EXPECT_FALSE(solver.solve(position, budget).proven);
    for (const auto& column : solver.analyse(position, budget)) {
        // The board is empty, so each column is playable and must have an entry even though its
        // value was not proven.
        ASSERT_TRUE(column);
        EXPECT_FALSE(column->proven);
    }
}

TEST(SolverStop, AFlagRaisedByAnotherThreadEndsTheSearch) {
    const SolverRules rules;
    SolverPosition position(rules);
    Solver solver(rules, std::size_t{1} << 20);
    std::atomic<bool> stop{false};
    SolverBudget budget;
    budget.stop = &stop;
    // The delay gives the main thread time to enter the search before the flag goes up.
    std::thread raiser([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    const SolvedValue value = solver.solve(position, budget); // hours without the flag
    // The thread must be joined before raiser is destroyed, since destroying a joinable
    // std::thread ends the program.
    raiser.join();
    EXPECT_FALSE(value.proven);
    EXPECT_LE(value.lower, 1);
    EXPECT_GE(value.upper, 1);
}

} // namespace
