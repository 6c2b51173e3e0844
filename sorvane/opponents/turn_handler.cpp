/*
 * Runs one step of a turn per call. In phase 1 the token is dropped in the given column; in the
 * other phase the board is checked for a line, then the turn passes to the other player or
 * choose_reply answers. The line lengths are set first because the line check depends on them.
 */
#include "turn_handler.h"

#include "game_lifecycle.h"
#include "line_check.h"
#include "move_log.h"
#include "random.h"
#include "reference_units.h"
#include "reply.h"
#include "rule_variants.h"
#include "settings.h"

#include <cstring>

std::int32_t column_order[board_matrix_size];
std::int32_t column_value[board_matrix_size];

void draw_column_order() {
    std::memset(column_order, 0, sizeof column_order);
    std::memset(column_value, 0, sizeof column_value);
    if (board_size > 1) {
        const int columns = board_size - 1;
        // column_value marks the columns already drawn, then is cleared again.
        for (int i = 1; i <= columns; ++i) {
            int c = random_number() % columns + 1;
            // Drawing again until the column is unmarked ends, because at most columns - 1 of them
            // are marked at this point.
            while (column_value[c] != 0) {
                c = random_number() % columns + 1;
            }
            column_order[i] = c;
            column_value[c] = 1;
        }
        std::memset(column_value, 0, sizeof column_value);
    }
}

void play_turn(std::int32_t x, std::int32_t /*y*/) {
    play_turn_in_column(column_at(x));
}

void play_turn_in_column(std::int32_t c) {
    set_line_lengths();
    if (game_result != game_running) {
        start_new_game();
        return;
    }
    // Drawn in both phases and with two players too, so moving this changes the later draws of a
    // given seed.
    draw_column_order();
    if (player_count == 1) {
        current_player = 1;
    }

    if (turn_phase == 1) {
        // A refused drop leaves turn_phase at 1, so the player can pick another column.
        if (drop_token(c) != 0) {
            log_move(c);
            turn_phase = 2;
        }
        return;
    }

    if (const std::uint8_t owner = find_line()) {
        game_result = owner;
        mark_line();
        return;
    }
    if (player_count != 1) {
        // Two players facing a full board: the game ends without winner.
        if (board_is_full()) {
            game_result = no_winner;
            return;
        }
        current_player = current_player == 1 ? 2 : 1;
        return;
    }
    choose_reply(c, column_order, column_value);
}
