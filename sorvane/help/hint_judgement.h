#pragma once
// The hint's column when the solver proved nothing within its time: the
// bounds it found first, then a heuristic look-ahead (a short negamax over
// the lines still open to each player), so that the hint never names a
// column that both rank below another.
//
// The bounds sort the columns into classes, best first: a sure win (lower
// bound above 0), a sure draw or better (lower bound 0), unknown, a sure
// draw or worse, a sure loss. Within a class of sure wins or sure losses the
// bounds decide (the quickest win, the slowest loss); within the others the
// look-ahead does, then the bounds, then the column nearest the middle.
//
// On an open board (open_board below) the solver's bounds and the
// look-ahead's count of open lines say little: the bounds mostly tell which
// columns the solver had the time to search (the middle ones first), and a
// few plies see none of the lines that will decide the game. There a column
// at most drawn and an unknown one are one class, and within it a line the
// look-ahead sees made (for the player or the opponent) decides first, then
// the column nearest the middle, then the look-ahead's score.
#include "solver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The look-ahead checks its stop flag and its deadline once every this many
// positions: on 19 x 19 with lines of 5, a position's count of the open
// lines is its dearest step, and this many of them take about a
// millisecond (help_stop_bench).
inline constexpr std::int64_t look_ahead_check_interval = 16;

// What the look-ahead may spend besides its own budget of positions: it
// stops once the flag is set or the deadline has passed.
struct LookAheadLimits {
    const std::atomic<bool>* stop = nullptr;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Called at each position visited with the count so far, from 1 (tests
    // raise the flag there).
    std::function<void(std::int64_t)> on_position;
};

struct LookAheadResult {
    // Each column's score (0-based) for the player to move; higher is
    // better, 0 for a full column. From the last searches that finished:
    // all 0 when none did.
    std::vector<int> scores;
    std::int64_t positions = 0; // visited in all
    bool stopped = false;       // by the flag or the deadline
};

LookAheadResult look_ahead(const SolverPosition& position, const LookAheadLimits& limits);

// The look-ahead with no limit but its own: its work is bounded (a few
// hundred thousand positions) whatever the board.
std::vector<int> look_ahead_scores(const SolverPosition& position);

// Whether the board is open: fewer tokens than half its columns.
bool open_board(const SolverPosition& position);

// The column (0-based) to advise, -1 when every column is full. With every
// value proven it is advised_column's choice.
int judged_column(const std::vector<std::optional<SolvedValue>>& values, const std::vector<int>& look_ahead,
                  bool open = false);
