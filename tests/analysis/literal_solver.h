#pragma once
// The value of a position by the game's definition, move after move to the end of every game, with no
// pruning and no shortcut: the tests' oracle for the solver. Positions met again (within one oracle, whose
// rules never change) are looked up, not replayed.
#include "solver_position.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class LiteralSolver {
  public:
    int solve(const SolverPosition& position);
    // For each column, the score of playing there; nullopt for a full column.
    std::vector<std::optional<int>> analyse(const SolverPosition& position);

  private:
    std::unordered_map<std::string, int> seen_;

    int value(const SolverPosition& position);
    int move_value(const SolverPosition& position, int column);
};
