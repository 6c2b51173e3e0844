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
#include "solver.h"

#include <optional>
#include <vector>

// The look-ahead's score of each column (0-based) for the player to move;
// higher is better, 0 for a full column. Its work is bounded (a few hundred
// thousand positions) whatever the board.
std::vector<int> look_ahead_scores(const SolverPosition& position);

// The column (0-based) to advise, -1 when every column is full. With every
// value proven it is advised_column's choice.
int judged_column(const std::vector<std::optional<SolvedValue>>& values, const std::vector<int>& look_ahead);
