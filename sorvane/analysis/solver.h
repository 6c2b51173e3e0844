#pragma once
// The exact value of a position of the game on any board from 1 x 1 to 19 x 19, with a line length for each
// player (3, 4 or 5) and the ceiling rule (a token in the top row wins the game for player 2, whoever played
// it; this test comes before the line test). Player 1 moves first; a full board without a line is a draw.
//
// Scores: 0 when best play on both sides ends in a draw; otherwise +-floor((W * H + 2 - k) / 2), where k is
// the number of tokens on the board when the game is decided, positive when the player to move wins.
//
// One Solver per calling thread. Any number of Solvers may run at once. A Solver made for two threads or more
// shares each question out among that many threads of its own, on one transposition table they share
// (entries of one word, read and written whole; positions near the end go to a small table of each
// thread's own): for solve, every thread searches the position and leaves a
// position another thread is searching for later, the first to finish giving the answer; for analyse, the
// threads take the columns in turn. On boards whose entries take more than one word, each thread has a table
// of its own, and solve runs on one thread.
#include "solver_position.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a question may spend. Zero means no limit; the flag, when given, stops the call as soon as it is set.
struct SolverBudget {
    std::int64_t time_ms = 0;
    std::uint64_t nodes = 0;
    const std::atomic<bool>* stop = nullptr;
};

// The value of a position or of a move. lower <= upper always hold the true score; proven means they meet
// and score is that value.
struct SolvedValue {
    bool proven = false;
    int score = 0;
    int lower = 0;
    int upper = 0;
};

class SolverEngine;

class Solver {
  public:
    // Small enough to stay mostly in the processor's cache: a larger table saves few positions on 7 x 6 and
    // makes each slower to visit (on random 7 x 6 games, less than half the time of a 64 MB one).
    static constexpr std::size_t default_table_bytes = std::size_t{4} << 20;

    // table_bytes is the memory of the table (split between the threads when they cannot share it);
    // threads is at least 1.
    explicit Solver(const SolverRules& rules, std::size_t table_bytes = default_table_bytes, int threads = 1);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    const SolverRules& rules() const { return rules_; }

    // The score of the position for the player to move. The position must be built with this Solver's rules
    // and not decided; a full board is a draw. A budget of nodes is shared out among the threads.
    SolvedValue solve(const SolverPosition& position, const SolverBudget& budget = {});

    // For each column, the score the player to move gets by playing there; nullopt for a full column. The
    // budget covers the whole call.
    std::vector<std::optional<SolvedValue>> analyse(const SolverPosition& position,
                                                    const SolverBudget& budget = {});

    // Nodes visited since the Solver was made (for benchmarks).
    std::uint64_t nodes() const;

    // With fewer empty cells than this, solve stays on one thread: the question takes less than starting a
    // thread (16 by default; tests lower it to share out small questions too).
    void set_parallel_from_empty(int empty) { parallel_from_empty_ = empty; }

    // On threads that share a table: in solve, the positions with at least this many empty cells that one
    // thread is searching are left for later by the others; positions with fewer go to each thread's own
    // small table (solve and analyse). 20 by default: with two threads, 24 took 18 % longer on "44" and 8 %
    // on random 7 x 6 positions of 10 to 15 tokens, and 13 (before the threads had tables of their own) 10 %
    // and 25 %; sharing out none leaves the second thread mostly repeating the first one's search. Tests
    // lower it to share out every position.
    void set_share_out_from_empty(int empty);

    // Called first on each thread the Solver starts (for instance to lower its priority like the caller's).
    void set_thread_start(std::function<void()> hook) { thread_start_ = std::move(hook); }

    // Forgets every stored result (the table stays allocated).
    void clear();

  private:
    SolverRules rules_;
    std::vector<std::unique_ptr<SolverEngine>> engines_; // one a thread
    bool shared_table_ = true;                           // whether the threads share one table
    int parallel_from_empty_ = 16;
    int share_from_empty_ = 20;
    std::function<void()> thread_start_;

    // The score with every thread searching the position on the one table they share; the first to finish
    // ends the others' search.
    SolvedValue solve_together(const SolverPosition& position, const SolverBudget& budget);
};

// The largest magnitude a score can have on this board.
int solver_max_score(const SolverRules& rules);
