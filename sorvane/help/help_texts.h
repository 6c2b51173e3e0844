#pragma once
// What the help says about a position, in the game's texts (code page 1252):
// the analysis label of a column, the hint of the status line, and the
// counting of moves behind "gagne en N coups".
//
// The solver's score is +-floor((W * H + 2 - k) / 2), k being the number of
// tokens on the board when the game is decided. For a position holding t
// tokens, the two token counts that give a score are k1 = W * H + 2 - 2|s|
// and k1 - 1; the one meant is the one whose parity fits: a win comes with the
// player's own token (k = t + 1, t + 3, ...), a loss with the opponent's
// (k = t + 2, t + 4, ...). "En N coups" counts the player's own moves from now
// until the game is decided, the deciding one included when it is theirs:
// N = (k - t + 1) / 2, rounded down.
//
// The ceiling rule also ends a game on a move of the loser (player 1's token
// in the top row): then either count may be meant, and the help says "au
// plus" with the larger one.
#include "solver.h"
#include "status_wording.h"

#include <optional>
#include <string>
#include <vector>

struct MovesUntilDecided {
    int moves = 0;
    bool at_most = false;
};

// For a score other than 0 of the player to move in a position of `tokens`
// tokens.
MovesUntilDecided own_moves_until_decided(int score, int tokens, const SolverRules& rules);

// A column's label under the analysis: "+N" wins in N moves, "=" draws,
// "-N" loses in N moves, "?" not proven; "" for a full column. `tokens` is the
// count before the move in that column.
std::string analysis_label(const std::optional<SolvedValue>& value, int tokens, const SolverRules& rules);

// What a value may be: its lower and upper bounds (the score twice when
// proven).
struct ValueBounds {
    int lower;
    int upper;
};
ValueBounds bounds_of(const SolvedValue& value);
// Twice the distance of a column (0-based) to the middle of `count`, so that
// even widths have two middle columns at the same distance.
int twice_off_middle(int column, int count);

// The column (0-based) to advise from an analysis: the best proven score, or
// the best lower bound when not proven, ties to the higher upper bound and
// then to the column nearest the middle; -1 when every column is full.
int advised_column(const std::vector<std::optional<SolvedValue>>& values);

// "Conseil : colonne 4 (gagne en 5 coups)", "(partie nulle)", "(perd en 3
// coups)", "(meilleur essai)" when the value is not proven. `column` counts
// from 1.
std::string hint_text(int column, const SolvedValue& value, int tokens, const SolverRules& rules);

// The wordings of a hint's text (any of the texts above and below) where the
// status line is short: "Conseil : colonne 4" over "gagne en 5 coups", then
// "Colonne 4" over it. Another text is cut at the space nearest its middle.
std::vector<StatusWording> hint_status_wordings(const std::string& text);

inline constexpr const char* hint_searching_text = "Conseil : recherche...";
inline constexpr const char* help_hidden_tokens_text = "Conseil indisponible (jetons cach\xE9s)";
inline constexpr const char* analysis_hidden_tokens_text = "Analyse indisponible (jetons cach\xE9s)";
inline constexpr const char* help_unavailable_text = "Conseil indisponible";
// The solver's search failed: no memory for its table, or any other fault.
inline constexpr const char* help_out_of_memory_text = "Aide indisponible (m\xE9moire insuffisante)";
inline constexpr const char* help_failed_text = "Aide indisponible";
