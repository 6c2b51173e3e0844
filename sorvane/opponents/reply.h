#pragma once
// The computer's reply in a one-player game: immediate win, immediate block,
// the level's own choice (count rule, random column, opening rules, scored
// look-ahead), the random choice that backs every refused column, and the
// full-board test.
#include "board.h"

#include <cstdint>

// A column value that bans the column.
inline constexpr std::int32_t banned_column = -10000;

// How the scoring step computes the candidates' scores: the fast scorer, or
// the move-by-move walk kept as its reference.
enum class ScoringMethod { fast, literal };
extern ScoringMethod reply_scoring;

// Scores of the last scoring step, by column; reply_scored is 1 when the last
// reply reached that step.
extern std::int32_t reply_scores[board_matrix_size];
extern std::int32_t reply_scored;

// Plays at most one token of player 2 on mat and may end the game. c_h is the
// column under the human's last pointer position; column_order[1..board_size-1]
// is a permutation of the columns; column_value starts at zero and receives
// bans and the lowest negative scores.
void choose_reply(std::int32_t c_h, const std::int32_t* column_order, std::int32_t* column_value);

// Scores every candidate of column_order on the board in board_copy[0] with
// reply_scoring, into scores[column].
void score_candidates(const std::int32_t* column_order, std::int32_t scores[board_matrix_size]);

// Whether no column of the grid accepts a token (tried on a copy of mat).
bool board_is_full();
