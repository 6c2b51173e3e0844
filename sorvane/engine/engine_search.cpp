#include "engine_search.h"

#include "engine_moves.h"
#include "engine_state.h"
#include "move_log.h"
#include "random.h"

std::int32_t search_value(std::int32_t s, std::int32_t depth, std::int32_t alpha, std::int32_t beta) {
    const std::int32_t o = s ^ 1;
    if (stack_depth == depth) {
        return current_position->scores[s] - current_position->scores[o];
    }
    std::int32_t best = -engine_value_bound;
    // Columns are tried centre first, where the strongest answers usually
    // are, so that the bounds cut early.
    for (std::int32_t i = 0; i < engine_columns; ++i) {
        const std::int32_t x = search_order[i];
        push_position();
        if (place_token(o, x) < 0) {
            pop_position();
            continue;
        }
        std::int32_t g;
        if (current_position->winner == o) {
            // The sooner a line comes, the more it is worth.
            g = engine_value_bound - stack_depth;
        } else {
            g = search_value(o, depth, -beta, -alpha);
        }
        if (g > best) {
            best = g;
            if (g > alpha) {
                alpha = g;
            }
        }
        pop_position();
        if (best > beta) {
            break;
        }
    }
    // With no answer at all (a full board) this is the best possible value.
    return -best;
}

bool engine_choose_move(std::int32_t s, std::int32_t depth, std::int32_t* column_out, std::int32_t* row_out) {
    s &= 1;
    // The stack holds only so many trial positions, and a depth below 1 would
    // never reach the leaves.
    if (depth < engine_min_depth) {
        depth = engine_min_depth;
    } else if (depth > engine_max_depth) {
        depth = engine_max_depth;
    }

    std::int32_t best_column = -1;
    std::int32_t best = -engine_value_bound;
    std::int32_t equal = 0;
    for (std::int32_t i = 0; i < engine_columns; ++i) {
        const std::int32_t x = search_order[i];
        push_position();
        if (place_token(s, x) < 0) {
            pop_position();
            continue;
        }
        if (current_position->winner == s) {
            // The first winning column is played at once.
            pop_position();
            best_column = x;
            break;
        }
        const std::int32_t g = search_value(s, depth, -engine_value_bound, -best);
        if (g > best) {
            best = g;
            best_column = x;
            equal = 1;
        } else if (g == best) {
            // Each later column of the same value replaces the choice with a
            // chance of 1 in `equal`: a uniform choice among equal columns.
            ++equal;
            const int r = random_number() % 10000;
            if ((1.0 / equal) * 10000.0 > r) {
                best_column = x;
            }
        }
        pop_position();
    }
    if (best_column == -1) {
        return false;
    }
    const std::int32_t y = place_token(s, best_column);
    log_move(best_column + 1);
    if (column_out != nullptr) {
        *column_out = best_column;
    }
    if (row_out != nullptr) {
        *row_out = y;
    }
    return true;
}
