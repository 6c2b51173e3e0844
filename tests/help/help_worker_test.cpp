// The solver's thread: answers come back with a wake-up call and the position
// they answer, a new question replaces the old one and its answers, a stop
// ends a long search, and a search that fails (no memory for the table, or
// any other fault) is answered as unavailable without ending the thread.
//
// The questions are held where the thread takes them until the test lets
// them go, so that each test knows whether a question had started.
#include "help_worker.h"
#include "hint_judgement.h"
#include "question_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>

namespace {

SolverRules square(int side) {
    SolverRules rules;
    rules.width = side;
    rules.height = side;
    return rules;
}

SolverPosition position_of(const SolverRules& rules, const char* moves) {
    SolverPosition position(rules);
    parse_moves(rules, moves, &position);
    return position;
}

HelpRequest analysis_of(const SolverRules& rules, const char* moves, std::int64_t time_ms = 1000) {
    return HelpRequest{HelpQuestion::analysis, position_of(rules, moves), 0, time_ms};
}

bool same_cells(const SolverPosition& a, const SolverPosition& b) {
    if (a.rules().width != b.rules().width || a.rules().height != b.rules().height) {
        return false;
    }
    for (int c = 0; c < a.rules().width; ++c) {
        for (int r = 0; r < a.rules().height; ++r) {
            if (a.cell(c, r) != b.cell(c, r)) {
                return false;
            }
        }
    }
    return true;
}

using test_support::QuestionGate;

class HelpWorkerTest : public ::testing::Test {
  protected:
    // A worker held at the gate would never end.
    ~HelpWorkerTest() override { gate.open(); }

    std::atomic<int> wake_ups{0};
    QuestionGate gate;
    HelpWorker worker{[this] { ++wake_ups; }, std::size_t{1} << 20, gate.hook()};
};

} // namespace

TEST_F(HelpWorkerTest, AnswersEachQuestionInOrderAndWakesTheWindowForEach) {
    HelpRequest review = analysis_of(square(4), "12");
    review.question = HelpQuestion::review_step;
    review.step = 2;
    const HelpRequest analysis = analysis_of(square(4), "1");
    worker.ask({analysis, review});
    worker.wait_until_idle();
    const std::vector<HelpAnswer> answers = worker.take_answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].question, HelpQuestion::analysis);
    EXPECT_EQ(answers[0].columns.size(), 4u);
    EXPECT_TRUE(same_cells(answers[0].position, analysis.position));
    EXPECT_EQ(answers[1].question, HelpQuestion::review_step);
    EXPECT_EQ(answers[1].step, 2);
    EXPECT_TRUE(answers[1].columns.empty());
    EXPECT_TRUE(same_cells(answers[1].position, review.position));
    for (const HelpAnswer& answer : answers) {
        EXPECT_EQ(answer.failure, HelpFailure::none);
    }
    EXPECT_EQ(wake_ups.load(), 2);
    EXPECT_TRUE(worker.take_answers().empty());
}

// The first question is under way when the new one comes, the second still
// waits: the first's answer is dropped when it comes back, the second is
// never taken.
TEST_F(HelpWorkerTest, ANewQuestionDropsTheAnswersOfTheOldOne) {
    gate.shut();
    worker.ask({analysis_of(square(5), ""), analysis_of(square(5), "3")});
    gate.wait_until_taken(1);
    const HelpRequest newer = analysis_of(square(4), "22");
    worker.ask({newer});
    gate.open();
    worker.wait_until_idle();
    const std::vector<HelpAnswer> answers = worker.take_answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].columns.size(), 4u);
    EXPECT_TRUE(same_cells(answers[0].position, newer.position));
    EXPECT_EQ(gate.taken(), (std::vector<int>{0, 2}));
    EXPECT_EQ(wake_ups.load(), 1);
}

TEST_F(HelpWorkerTest, StopEndsALongSearchAndLeavesNoAnswer) {
    // An hour's budget on the largest board: only the stop ends it.
    gate.shut();
    worker.ask({analysis_of(square(19), "", 3'600'000)});
    gate.wait_until_taken(1);
    worker.stop();
    gate.open();
    worker.wait_until_idle();
    EXPECT_TRUE(worker.idle());
    EXPECT_TRUE(worker.take_answers().empty());
    EXPECT_EQ(wake_ups.load(), 0);
}

// One worker asked about games of other rules on boards of the same size
// answers each by its own rules, as a solver made for them alone does: the
// ceiling and each player's line length tell the games apart.
TEST(HelpWorkerRules, EachQuestionIsAnsweredByItsOwnRules) {
    struct Case {
        const char* why;
        SolverRules rules;
    };
    SolverRules ceiling = square(4);
    ceiling.ceiling = true;
    SolverRules three_for_player_2 = square(4);
    three_for_player_2.line_length[1] = 3;
    SolverRules three_for_both = three_for_player_2;
    three_for_both.line_length[0] = 3;
    SolverRules five_columns = square(4);
    five_columns.width = 5;
    const Case cases[] = {
        // Each case differs from the one before it in one rule only.
        {"plain", square(4)},
        {"three for player 2", three_for_player_2},
        {"three for both", three_for_both},
        {"plain again", square(4)},
        {"five columns", five_columns},
        {"four columns again", square(4)},
        {"ceiling", ceiling},
    };
    std::atomic<int> wake_ups{0};
    HelpWorker worker([&] { ++wake_ups; }, std::size_t{1} << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const HelpRequest question = analysis_of(c.rules, "1112");
        worker.ask({question});
        worker.wait_until_idle();
        const std::vector<HelpAnswer> answers = worker.take_answers();
        ASSERT_EQ(answers.size(), 1u);
        Solver alone(c.rules, std::size_t{1} << 20);
        const auto expected = alone.analyse(question.position, SolverBudget{});
        ASSERT_EQ(answers[0].columns.size(), expected.size());
        for (std::size_t column = 0; column < expected.size(); ++column) {
            ASSERT_EQ(answers[0].columns[column].has_value(), expected[column].has_value()) << column;
            if (expected[column]) {
                EXPECT_EQ(answers[0].columns[column]->score, expected[column]->score) << column;
            }
        }
    }
}

// A fault in a search: one answer says so for the questions asked with it,
// and the next question is answered as usual.
TEST(HelpWorkerFailure, AFailedSearchIsAnsweredAsUnavailableAndTheNextQuestionIsAnswered) {
    struct Case {
        const char* why;
        std::size_t table_bytes;
        std::function<void()> fault; // thrown as the first question is taken
        HelpFailure failure;
    };
    // Seven cells a side: a table as large as the keys allow is far more
    // than any machine can give.
    const std::size_t impossible_table = std::size_t{1} << 62;
    const Case cases[] = {
        {"the table cannot be allocated", impossible_table, [] {}, HelpFailure::out_of_memory},
        {"memory runs out in the search", std::size_t{1} << 20, [] { throw std::bad_alloc(); },
         HelpFailure::out_of_memory},
        {"any other fault", std::size_t{1} << 20, [] { throw std::runtime_error("fault"); },
         HelpFailure::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::atomic<int> wake_ups{0};
        std::atomic<int> taken{0};
        HelpWorker worker([&] { ++wake_ups; }, c.table_bytes,
                          [&](HelpRequest&) {
                              if (taken++ == 0) {
                                  c.fault();
                              }
                          });
        const HelpRequest failing = analysis_of(square(7), "44");
        worker.ask({failing, analysis_of(square(7), "444")});
        worker.wait_until_idle();
        const std::vector<HelpAnswer> failed = worker.take_answers();
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].failure, c.failure);
        EXPECT_TRUE(failed[0].columns.empty());
        EXPECT_TRUE(same_cells(failed[0].position, failing.position));
        EXPECT_EQ(taken.load(), 1) << "the questions asked with it are dropped";
        EXPECT_EQ(wake_ups.load(), 1);

        // A board whose keys need a small table only.
        const HelpRequest later = analysis_of(square(3), "2");
        worker.ask({later});
        worker.wait_until_idle();
        const std::vector<HelpAnswer> answered = worker.take_answers();
        ASSERT_EQ(answered.size(), 1u);
        EXPECT_EQ(answered[0].failure, HelpFailure::none);
        ASSERT_EQ(answered[0].columns.size(), 3u);
        EXPECT_TRUE(answered[0].columns[1].has_value() && answered[0].columns[1]->proven);
        EXPECT_EQ(wake_ups.load(), 2);
    }
}

// A stop while the hint's look-ahead runs (the solver having settled
// nothing) ends it within the look-ahead's check interval, and the answer
// is dropped. The stop comes from the look-ahead's own thread, at a given
// position, so that the count does not depend on the machine.
TEST_F(HelpWorkerTest, AStopEndsTheHintsLookAheadWithinItsCheckInterval) {
    gate.open();
    SolverRules rules = square(19);
    rules.line_length[0] = 5;
    rules.line_length[1] = 5;
    HelpRequest hint{HelpQuestion::hint, position_of(rules, "aa99b"), 0, 0};
    hint.solver_nodes = 1;
    constexpr std::int64_t stop_at = 500;
    std::atomic<std::int64_t> last{0};
    hint.look_ahead_position = [this, &last](std::int64_t n) {
        last = n;
        if (n == stop_at) {
            worker.stop();
        }
    };
    worker.ask({hint});
    worker.wait_until_idle();
    EXPECT_GE(last.load(), stop_at);
    EXPECT_LT(last.load(), stop_at + look_ahead_check_interval);
    EXPECT_TRUE(worker.take_answers().empty());
    EXPECT_EQ(wake_ups.load(), 0);
}
