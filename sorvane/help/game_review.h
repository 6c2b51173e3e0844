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
#include "status_wording.h"

#include <cstdint>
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

// What the review asks the solver, and within what time. The whole review's
// work is bounded: the step in view gets `step_ms`, once (looked_at records
// it), unless its value is proven; the steps without a value share
// `shared_ms` (each at least `least_ms`, at most `step_ms`), the later ones
// first. Gives nothing when nothing is new (not `opening`, and the step in
// view was looked at or is proven).
struct ReviewQuestion {
    int step;
    std::int64_t time_ms;
};
struct ReviewBudget {
    std::int64_t step_ms;
    std::int64_t shared_ms;
    std::int64_t least_ms;
};
std::vector<ReviewQuestion> review_questions(const std::vector<std::optional<SolvedValue>>& values,
                                             std::vector<bool>& looked_at, int step, bool opening,
                                             const ReviewBudget& budget);

// values[i]: the value of the position after i moves for its player to move
// (i from 0 to the number of moves); nullopt while unknown. Gives, for each
// move i from 1 to the number of moves (entry i - 1), whether it is marked.
std::vector<bool> mistake_marks(const std::vector<std::optional<SolvedValue>>& values);

// The players as the game names them: the player's name and the character's
// against the computer, "Joueur 1" and "Joueur 2" between two players; the
// short names are used where the line is short.
struct ReviewNames {
    std::string full[2] = {"Joueur 1", "Joueur 2"};
    std::string short_form[2] = {"Joueur 1", "Joueur 2"};
};

// The status line at a step: "Revoir 5/23 : colonne 4, erreur! (Joueur 1
// perd en 3 coups)"; the value reads "..." while unknown and "?" when not
// proven, the game's own words once decided ("Joueur 1 a gagné!", "Aucun
// gagnant!"); the column and the value are left out when the board hides
// tokens. The last step of an abandoned game says so, without a value when
// the game had no move.
std::string review_text(const ReviewedGame& game, int step, const std::optional<SolvedValue>& value,
                        bool mistake, bool hidden, const ReviewNames& names = {}, bool abandoned = false);
// The same text's wordings for a short line: the above, then "5/23 : colonne
// 4, erreur!" over the value with the short names, then, when a name is
// long, the same with the names cut ("Marie-Chri. gagne en 3 coups").
std::vector<StatusWording> review_wordings(const ReviewedGame& game, int step,
                                           const std::optional<SolvedValue>& value, bool mistake, bool hidden,
                                           const ReviewNames& names = {}, bool abandoned = false);
