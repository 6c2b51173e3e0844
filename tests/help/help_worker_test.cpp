// The solver's thread: answers come back with a wake-up call, a new question
// replaces the old one and its answers, and a stop ends a long search.
#include "help_worker.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

SolverRules square(int side) {
    SolverRules rules;
    rules.width = side;
    rules.height = side;
    return rules;
}

HelpRequest analysis_of(const SolverRules& rules, const char* moves, std::int64_t time_ms = 1000) {
    SolverPosition position(rules);
    parse_moves(rules, moves, &position);
    return HelpRequest{HelpQuestion::analysis, position, 0, time_ms};
}

class HelpWorkerTest : public ::testing::Test {
  protected:
    std::atomic<int> wake_ups{0};
    HelpWorker worker{[this] { ++wake_ups; }, std::size_t{1} << 20};
};

} // namespace

TEST_F(HelpWorkerTest, AnswersEachQuestionInOrderAndWakesTheWindowForEach) {
    HelpRequest review = analysis_of(square(4), "12");
    review.question = HelpQuestion::review_step;
    review.step = 2;
    worker.ask({analysis_of(square(4), "1"), review});
    worker.wait_until_idle();
    const std::vector<HelpAnswer> answers = worker.take_answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].question, HelpQuestion::analysis);
    EXPECT_EQ(answers[0].columns.size(), 4u);
    EXPECT_EQ(answers[1].question, HelpQuestion::review_step);
    EXPECT_EQ(answers[1].step, 2);
    EXPECT_TRUE(answers[1].columns.empty());
    EXPECT_EQ(wake_ups.load(), 2);
    EXPECT_TRUE(worker.take_answers().empty());
}

TEST_F(HelpWorkerTest, ANewQuestionDropsTheAnswersOfTheOldOne) {
    worker.ask({analysis_of(square(5), ""), analysis_of(square(5), "3")});
    worker.ask({analysis_of(square(4), "22")});
    worker.wait_until_idle();
    const std::vector<HelpAnswer> answers = worker.take_answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].columns.size(), 4u);
}

TEST_F(HelpWorkerTest, StopEndsALongSearchAndLeavesNoAnswer) {
    // An hour's budget on the largest board: only the stop ends it.
    worker.ask({analysis_of(square(19), "", 3'600'000)});
    worker.stop();
    worker.wait_until_idle();
    EXPECT_TRUE(worker.idle());
    EXPECT_TRUE(worker.take_answers().empty());
}
