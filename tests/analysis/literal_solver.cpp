/*
 * Values a position by playing out its games: value takes the best move_value over the playable
 * columns, and move_value plays one column on a copy and negates what the child is worth to the
 * other player. The two call each other until a position is decided. solve and analyse share the
 * results kept in seen_, and value itself expects a position that is still open.
 */
#include "literal_solver.h"

namespace {

// The player to move is left out of the key because, with turns taken alternately, the number of
// tokens gives it.
std::string cells_of(const SolverPosition& position) {
    const SolverRules& rules = position.rules();
    std::string cells;
    for (int c = 0; c < rules.width; ++c) {
        for (int r = 0; r < rules.height; ++r) {
            cells += static_cast<char>('0' + position.cell(c, r));
        }
    }
    return cells;
}

} // namespace

int LiteralSolver::move_value(const SolverPosition& position, int column) {
    SolverPosition child = position;
    child.play(column);
    return child.decided() ? -child.decided_score() : -value(child);
}

int LiteralSolver::value(const SolverPosition& position) {
    const std::string key = cells_of(position);
    if (const auto known = seen_.find(key); known != seen_.end()) {
        return known->second;
    }
    bool any_move = false;
    int best = 0;
    for (int c = 0; c < position.rules().width; ++c) {
        if (position.can_play(c)) {
            const int score = move_value(position, c);
            // The first score replaces the initial 0 whatever its sign; otherwise moves worth -3
            // and -5 would give 0 instead of -3.
            best = any_move && best > score ? best : score;
            any_move = true;
        }
    }
    seen_.emplace(key, best);
    return best;
}

int LiteralSolver::solve(const SolverPosition& position) {
    return position.decided() ? position.decided_score() : value(position);
}

std::vector<std::optional<int>> LiteralSolver::analyse(const SolverPosition& position) {
    std::vector<std::optional<int>> scores(static_cast<std::size_t>(position.rules().width));
    for (int c = 0; c < position.rules().width; ++c) {
        if (position.can_play(c)) {
            scores[static_cast<std::size_t>(c)] = move_value(position, c);
        }
    }
    return scores;
}
