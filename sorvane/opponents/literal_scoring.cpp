/*
 * Scores one candidate column by brute recursion on the game's own mat. score_column drops the
 * candidate for player 2 and saves the result as copy 1; walk_depth then starts each trial at a
 * depth from the copy one below and saves its own board for the next depth. Lines of player 2 add
 * to move_score, those of player 1 subtract.
 */
#include "literal_scoring.h"

#include "character_rules.h"
#include "line_check.h"
#include "rule_variants.h"
#include "settings.h"

#include <cstring>

std::uint8_t board_copy[6][board_matrix_size][board_matrix_size];
std::int32_t move_score;

namespace {

// Tries every column at `depth` from the board in board_copy[depth - 1].
void walk_depth(int depth, int last_depth, const std::int32_t* column_order, const std::int32_t* weights,
                bool stop_at_line) {
    const std::int32_t mover = depth % 2 == 1 ? 2 : 1;
    for (int i = 1; i <= board_size - 1; ++i) {
        std::memcpy(mat, board_copy[depth - 1], sizeof mat);
        current_player = mover;
        drop_token(column_order[i]); // a refused drop leaves the board as it was; it is checked all the same
        const bool counted = find_line() == mover;
        if (counted) {
            move_score += mover == 2 ? weights[depth - 1] : -weights[depth - 1];
        }
        // This test comes before the copy, so the last depth saves no board: with last_depth 6 the
        // highest copy written is 5, the last index of board_copy.
        if (depth >= last_depth || depth >= max_search_depth || (stop_at_line && counted && depth <= 5)) {
            continue;
        }
        std::memcpy(board_copy[depth], mat, sizeof mat);
        walk_depth(depth + 1, last_depth, column_order, weights, stop_at_line);
    }
}

} // namespace

void score_column(std::int32_t m1, const std::int32_t* column_order) {
    const CharacterRules& rules = rules_for_ai(ai_number);
    const std::int32_t* weights = rules.win_weights.data();
    const int last_depth = search_depth();
    move_score = 0;
    std::memcpy(mat, board_copy[0], sizeof mat);
    current_player = 2;
    drop_token(m1);
    if (find_line() == 2) {
        move_score += weights[0];
    }
    std::memcpy(board_copy[1], mat, sizeof mat);
    // A line made by the candidate itself does not stop the walk, even under stops_at_first_line.
    if (last_depth >= 2) {
        walk_depth(2, last_depth, column_order, weights, rules.stops_at_first_line);
    }
}
