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
