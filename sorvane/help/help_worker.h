#pragma once
// The solver's own thread: the window asks, goes on with its messages, and is
// told when an answer is ready. A new question replaces whatever was asked
// before and stops the search under way at once, so nothing is computed
// whose answer could no longer be shown.
//
// Every search stops within a few milliseconds of a new question or a stop
// (the solver's and the hint's look-ahead alike), so that the destruction,
// which waits for the thread, never waits long. A hint's whole search, the
// look-ahead included, stays within the hint's time.
//
// The thread and the solver's table exist from the first question on: a
// program that never asks has neither. A search that fails (no memory for
// the table) ends the questions asked with it in one answer that says so;
// the thread lives on, and the next question tries afresh.
#include "solver.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

enum class HelpQuestion { hint, analysis, review_step };

struct HelpRequest {
    HelpQuestion question;
    SolverPosition position;
    int step;             // the review's step
    std::int64_t time_ms; // the budget of this question, 0 for none
    // Tests only: a budget of the solver's positions (0 for none), and a call
    // at each position of the hint's look-ahead (hint_judgement.h).
    std::uint64_t solver_nodes = 0;
    std::function<void(std::int64_t)> look_ahead_position{};
};

// Why a question got no values.
enum class HelpFailure { none, out_of_memory, other };

struct HelpAnswer {
    explicit HelpAnswer(const HelpRequest& asked)
        : question(asked.question), step(asked.step), position(asked.position) {}

    HelpQuestion question = HelpQuestion::hint;
    int step = 0;
    SolvedValue value;                               // hint and review step: the position's value
    std::vector<std::optional<SolvedValue>> columns; // hint and analysis: each column's value
    int advised_column = -1;                         // hint: the column to advise (hint_judgement.h)
    SolverPosition position;                         // the position asked about
    HelpFailure failure = HelpFailure::none;         // when not none, no values
};

class HelpWorker {
  public:
    // `answer_ready` is called on the worker's thread after each answer; it
    // should only wake the window (PostMessageA). `question_taken`, when
    // given, is called on the worker's thread as each question is taken,
    // before its search: tests wait there, throw as the search could, or
    // lift the time budget so that what they read does not depend on the
    // machine's load.
    using QuestionTaken = std::function<void(HelpRequest&)>;
    HelpWorker(std::function<void()> answer_ready, std::size_t table_bytes,
               QuestionTaken question_taken = {});
    ~HelpWorker();
    HelpWorker(const HelpWorker&) = delete;
    HelpWorker& operator=(const HelpWorker&) = delete;

    // Replaces every pending question by these, answered in this order.
    void ask(std::vector<HelpRequest> requests);
    // Stops the search under way and forgets the pending questions; answers
    // not yet taken are dropped.
    void stop();
    // The answers to the current questions, in the order found.
    std::vector<HelpAnswer> take_answers();
    // Whether every question asked has been answered or dropped (for tests
    // and benchmarks, which wait for it).
    bool idle();
    void wait_until_idle();

  private:
    void run();
    HelpAnswer answer(std::unique_ptr<Solver>& solver, HelpRequest request);

    std::function<void()> answer_ready_;
    std::size_t table_bytes_;
    QuestionTaken question_taken_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<HelpRequest> pending_;
    std::vector<HelpAnswer> answers_;
    std::uint64_t ticket_ = 0;
    bool busy_ = false;
    bool closing_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
