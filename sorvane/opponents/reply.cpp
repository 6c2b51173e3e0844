/*
 * Chooses and plays player 2's token. choose_reply first saves mat in board_copy[0], because the
 * trial drops that follow disturb mat and later steps restore it from that copy. It tries a win,
 * then a block, then the rules of the level, and scores the columns only when none of these has
 * returned. play_column falls back to play_random_column when its column is banned or refuses the
 * token, and both set game_result on a line or a full board.
 */
#include "reply.h"

#include "character_rules.h"
#include "fast_scoring.h"
#include "game_lifecycle.h"
#include "line_check.h"
#include "literal_scoring.h"
#include "move_log.h"
#include "random.h"
#include "rule_variants.h"
#include "settings.h"
#include "special_rules.h"

#include <cstring>

ScoringMethod reply_scoring = ScoringMethod::fast;
std::int32_t reply_scores[board_matrix_size];
std::int32_t reply_scored = 0;

namespace {

void restore_board() {
    std::memcpy(mat, board_copy[0], sizeof mat);
}

void end_if_full() {
    if (board_is_full()) {
        game_result = no_winner;
    }
}

// Random column; the first 999 tries avoid the columns with a negative value. The 2001st try still draws
// its number before the choice gives up, so the generator moves on by 2001 draws on a full board.
void play_random_column(const std::int32_t* column_value) {
    restore_board();
    current_player = 2;
    const int columns = board_size - 1;
    for (int attempt = 1;; ++attempt) {
        const int c = random_number() % columns + 1;
        if (attempt == 2001) {
            game_result = no_winner;
            break;
        }
        // From try 1000 on, negative columns are accepted too, so a board whose only open columns
        // are banned can still get a move.
        if (attempt < 1000 && column_value[c] < 0) {
            continue;
        }
        if (drop_token(c) != 0) {
            log_move(c);
            break;
        }
    }
    current_player = 1;
    if (const std::uint8_t owner = find_line()) {
        game_result = owner;
        mark_line();
        return;
    }
    end_if_full();
}

void play_column(std::int32_t c, const std::int32_t* column_value) {
    restore_board();
    current_player = 2;
    // Only the exact ban value refuses a column here. One that merely holds a negative score, such
    // as -30, is still played, since it may be the best there is.
    const bool is_banned = c >= 0 && c < board_matrix_size && column_value[c] == banned_column;
    if (is_banned || drop_token(c) == 0) {
        play_random_column(column_value);
        return;
    }
    log_move(c);
    if (const std::uint8_t owner = find_line()) {
        game_result = owner;
        mark_line();
        return;
    }
    current_player = 1;
    end_if_full();
}

// First column, in plain ascending order, where a token of current_player makes the check report a line; 0
// when there is none.
std::int32_t first_line_column() {
    for (int c = 1; c <= board_size; ++c) {
        // Without this, the tokens of earlier trials would stay on mat and could complete a line
        // that a single token does not make.
        restore_board();
        drop_token(c);
        if (find_line() != 0) {
            return c;
        }
    }
    return 0;
}

int tokens_on_board() {
    int tokens = 0;
    for (int c = 1; c <= board_size - 1; ++c) {
        for (int r = 1; r <= board_size - 1; ++r) {
            tokens += mat[c][r] != 0;
        }
    }
    return tokens;
}

} // namespace

bool board_is_full() {
    std::uint8_t saved[board_matrix_size][board_matrix_size];
    std::memcpy(saved, mat, sizeof mat);
    bool accepted = false;
    for (int c = 1; c <= board_size - 1; ++c) {
        accepted = drop_token(c) != 0 || accepted;
    }
    std::memcpy(mat, saved, sizeof mat);
    return !accepted;
}

void score_candidates(const std::int32_t* column_order, std::int32_t scores[board_matrix_size]) {
    if (reply_scoring == ScoringMethod::literal) {
        // The loop below writes only the columns of column_order, so the other entries need their
        // zeros from here, as the fast scorer gives them.
        for (int c = 0; c < board_matrix_size; ++c) {
            scores[c] = 0;
        }
        for (int i = 1; i <= board_size - 1; ++i) {
            score_column(column_order[i], column_order);
            scores[column_order[i]] = move_score;
        }
        return;
    }
    fast_score_columns(live_scoring_problem(), scores);
}

void choose_reply(std::int32_t c_h, const std::int32_t* column_order, std::int32_t* column_value) {
    reply_scored = 0;
    std::memcpy(board_copy[0], mat, sizeof mat);

    current_player = 2;
    if (const std::int32_t win = first_line_column()) {
        play_column(win, column_value);
        return;
    }
    current_player = 1;
    if (const std::int32_t block = first_line_column()) {
        play_column(block, column_value);
        return;
    }

    const CharacterRules& rules = rules_for_ai(ai_number);
    if (rules.count_rule_at_normal && level == 1) {
        // The searches for a win and a block left trial tokens on mat, and count_rule reads mat
        // directly.
        restore_board();
        play_column(count_rule(), column_value);
        return;
    }
    if (level == 0) {
        current_player = 2;
        play_random_column(column_value);
        return;
    }
    if (rules.opening_rules) {
        restore_board();
        if (tokens_on_board() <= 10) {
            if (const std::int32_t named = opening_rules(c_h, column_value)) {
                play_column(named, column_value);
                return;
            }
        }
    }

    score_candidates(column_order, reply_scores);
    reply_scored = 1;
    std::int32_t best = banned_column;
    std::int32_t chosen = 0;
    for (int i = 1; i <= board_size - 1; ++i) {
        const std::int32_t m1 = column_order[i];
        const std::int32_t score = reply_scores[m1];
        // The negative scores kept here steer the random choice if the chosen column turns out to
        // be refused. A ban is replaced only by a score below -10000.
        if (score < 0 && score < column_value[m1]) {
            column_value[m1] = score;
        }
        // The strict comparison keeps the first of equal scores in column_order, so the random
        // order settles ties: order 5, 2, 7 with scores 0, 40, 40 gives 2. Bans are not looked at
        // here; play_column applies them.
        if (score > best) {
            best = score;
            chosen = m1;
        }
    }
    play_column(chosen, column_value);
}
