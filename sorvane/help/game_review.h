#pragma once
// The review of a recorded game: its positions one after the other, the
// solver's value of each, and the moves marked as mistakes.
//
// A move is a mistake when it turned a position that its player would win or
// draw with best play into one they lose; only the first such move of each
// player is marked (the later ones follow from it). A value not proven tells
// nothing: a move next to one is never marked, nor is any later move of the
// same player, which could not be known to be the first.
#include "solver.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReviewedGame {
    SolverRules rules;
    std::vector<int> columns; // 0-based, in the order played
};

// The game as a record's moves field gives it (the solver's move string), or
// nullopt when the field does not replay on these rules.
std::optional<ReviewedGame> reviewed_game_from_moves(const SolverRules& rules, std::string_view moves);

// The position after the first `step` moves (0: the empty board).
SolverPosition review_position(const ReviewedGame& game, int step);

// values[i]: the value of the position after i moves for its player to move
// (i from 0 to the number of moves); nullopt while unknown. Gives, for each
// move i from 1 to the number of moves (entry i - 1), whether it is marked.
std::vector<bool> mistake_marks(const std::vector<std::optional<SolvedValue>>& values);

// The status line at a step: "Revoir 5/23 : colonne 4, erreur! (perd en 3
// coups)"; the value's part is left out while unknown, and the column and the
// value when the board hides tokens.
std::string review_text(const ReviewedGame& game, int step, const std::optional<SolvedValue>& value,
                        bool mistake, bool hidden);
