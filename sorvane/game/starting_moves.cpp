/*
 * Replays a list of columns on the board and in the log, then sets whose turn it is from the
 * number dropped.
 */
#include "starting_moves.h"

#include "board.h"
#include "game_lifecycle.h"
#include "move_log.h"
#include "settings.h"

void drop_starting_moves(const std::vector<std::int32_t>& columns) {
    std::size_t dropped = 0;
    for (const std::int32_t column : columns) {
        current_player = dropped % 2 == 0 ? 1 : 2;
        // A refused column is neither logged nor counted, so the same player takes the next one.
        if (drop_token(column) != 0) {
            log_move(column);
            ++dropped;
        }
    }
    game_in_progress = dropped > 0 ? 1 : 0;
    const bool second_player_to_move = dropped % 2 == 1;
    if (player_count == 1) {
        current_player = 1;
        turn_phase = second_player_to_move ? 2 : 1;
    } else {
        current_player = second_player_to_move ? 2 : 1;
        turn_phase = 1;
    }
}
