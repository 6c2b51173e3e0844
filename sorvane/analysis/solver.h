#pragma once
// The exact value of a position of the game on any board from 1 x 1 to 19 x 19, with a line length for each
// player (3, 4 or 5) and the ceiling rule (a token in the top row wins the game for player 2, whoever played
// it; this test comes before the line test). Player 1 moves first; a full board without a line is a draw.
//
// Scores: 0 when best play on both sides ends in a draw; otherwise +-floor((W * H + 2 - k) / 2), where k is
// the number of tokens on the board when the game is decided, positive when the player to move wins.
//
// One Solver per thread: its transposition table is its own. Any number of Solvers may run at once.
#include "solver_position.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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

    explicit Solver(const SolverRules& rules, std::size_t table_bytes = default_table_bytes);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    const SolverRules& rules() const { return rules_; }

    // The score of the position for the player to move. The position must be built with this Solver's rules
    // and not decided; a full board is a draw.
    SolvedValue solve(const SolverPosition& position, const SolverBudget& budget = {});

    // For each column, the score the player to move gets by playing there; nullopt for a full column. The
    // budget covers the whole call.
    std::vector<std::optional<SolvedValue>> analyse(const SolverPosition& position,
                                                    const SolverBudget& budget = {});

    // Nodes visited since the Solver was made (for benchmarks).
    std::uint64_t nodes() const;

    // Forgets every stored result (the table stays allocated).
    void clear();

  private:
    SolverRules rules_;
    std::unique_ptr<SolverEngine> engine_;
};

// The largest magnitude a score can have on this board.
int solver_max_score(const SolverRules& rules);
