#pragma once
// Positions reached by random games that are not decided yet: a fixed seed gives the same positions.
#include "solver_position.h"

#include <cstdint>
#include <random>
#include <vector>

// A position with `tokens` tokens reached by uniformly random moves, redrawn until such a game stays open
// that long; nullopt when none is found in a thousand tries.
std::optional<SolverPosition> random_open_position(const SolverRules& rules, int tokens,
                                                   std::mt19937& random);

// A position that reads the same in a mirror (the columns in the opposite order), with at least `tokens`
// tokens and not decided, reached by random steps that keep it so: one token in the middle column (odd
// widths), or two in a column then two in its mirror. nullopt when none is found in a thousand tries.
std::optional<SolverPosition> random_symmetric_position(const SolverRules& rules, int tokens,
                                                        std::mt19937& random);

// A board filled but for `empty` cells (and, under the ceiling, the top row) with a pattern that holds no
// line of 3 or more (each cell's player flips with the row and every second column), the empty cells the
// tops of random columns; nullopt when no such board has the counts of a game played in turns in a thousand
// tries. For boards too large for random games to stay open that long.
std::optional<SolverPosition> random_nearly_full_position(const SolverRules& rules, int empty,
                                                          std::mt19937& random);
