/*
 * Drops tokens into the current engine position and keeps its scores and winner current without
 * rescanning the board. place_token finds the row and passes it to credit_token, which updates
 * only the places that contain the cell. For a trial move, push_position must come first and
 * pop_position after, so that the position below keeps its cells and scores.
 */
#include "engine_moves.h"

#include "engine_state.h"
#include "move_log.h"

#include <cstring>

std::int32_t place_token(std::int32_t s, std::int32_t x) {
    std::uint8_t* column = current_position->cells[x];
    std::int32_t y = 0;
    while (y < engine_rows && column[y] != engine_empty_cell) {
        ++y;
    }
    if (y == engine_rows) {
        return -1;
    }
    column[y] = static_cast<std::uint8_t>(s);
    ++current_position->token_count;
    credit_token(s, x, y);
    return y;
}

void credit_token(std::int32_t s, std::int32_t x, std::int32_t y) {
    // s indexes the arrays and must already be 0 or 1 here; engine_play_column masks it first.
    const std::int32_t o = s ^ 1;
    EnginePosition& position = *current_position;
    const std::uint8_t* in_place = place_map[x][y];
    std::int32_t* own = position.place_values[s];
    std::int32_t* other = position.place_values[o];
    std::int32_t gain = 0;
    std::int32_t loss = 0;
    for (std::int32_t k = 0; k < place_count; ++k) {
        if (in_place[k] == 1) {
            // Doubling adds the old value to the score: an own value of 4 becomes 8, so gain grows
            // by 4, while the other side's 2 becomes 0, so loss grows by 2. A zeroed place stays
            // zero under later doubling.
            gain += own[k];
            own[k] *= 2;
            loss += other[k];
            other[k] = 0;
            if (own[k] == win_value && position.winner == engine_no_winner) {
                position.winner = static_cast<std::int16_t>(s);
            }
        }
    }
    position.scores[s] += gain;
    position.scores[o] -= loss;
}

void push_position() {
    ++stack_depth;
    EnginePosition& below = position_stack[stack_depth - 1];
    EnginePosition& next = position_stack[stack_depth];
    // Storage is created the first time a depth is reached; pop_position leaves it in place for
    // reuse.
    if (stack_depth == positions_allocated) {
        create_position_storage(next, engine_columns);
        ++positions_allocated;
    }
    // The cells of all columns lie in one block after the column pointers.
    if (engine_columns > 0) {
        std::memcpy(next.cells[0], below.cells[0], static_cast<std::size_t>(engine_columns * engine_rows));
    }
    // Both sides' values lie in one block, so a single copy covers them.
    std::memcpy(next.place_values[0], below.place_values[0],
                2 * static_cast<std::size_t>(place_count) * sizeof(std::int32_t));
    next.scores[0] = below.scores[0];
    next.scores[1] = below.scores[1];
    next.winner = below.winner;
    current_position = &next;
}

void pop_position() {
    --stack_depth;
    current_position = &position_stack[stack_depth];
}

bool engine_play_column(std::int32_t s, std::int32_t x, std::int32_t* row_out) {
    if (x < 0 || x >= engine_columns) {
        return false;
    }
    const std::int32_t y = place_token(s & 1, x);
    if (y >= 0 && stack_depth == 0) {
        // Grid column 1 is the engine's column 0.
        log_move(x + 1);
    }
    if (row_out != nullptr && y >= 0) {
        *row_out = y;
    }
    return y >= 0;
}

const std::uint8_t* const* engine_cells() {
    return current_position->cells;
}

bool engine_has_won(std::int32_t s) {
    return current_position->winner == (s & 1);
}

bool engine_board_full() {
    return current_position->token_count == engine_columns * engine_rows;
}
