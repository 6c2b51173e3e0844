/*
 * Settles, before a frame is drawn, whether a running game has just ended, and writes that end
 * into game_result and mat. One rule reads the top row of mat itself, the other asks the engine
 * about its own board and copies it over. Both start only from game_running and leave another
 * result behind, so composing the next frame does not apply them again.
 */
#include "frame_rules.h"

#include "board.h"
#include "character_rules.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "game_lifecycle.h"
#include "repaint_flag.h"
#include "settings.h"
#include "status_line.h"

#include <algorithm>

namespace {

constexpr std::int32_t engine_computer_side = 0;
constexpr std::int32_t engine_human_side = 1;

// The last grid column and row that mat can hold, whatever board_size says.
std::int32_t last_grid_index() {
    return std::min(board_size - 1, board_matrix_size - 1);
}

bool top_row_reached() {
    for (std::int32_t column = 1; column <= last_grid_index(); ++column) {
        if (mat[column][1] != empty_cell) {
            return true;
        }
    }
    return false;
}

} // namespace

void apply_ceiling_rule() {
    if (!rules_for_ai(ai_number).ceiling || game_result != game_running || !top_row_reached()) {
        return;
    }
    for (std::int32_t column = 1; column <= last_grid_index(); ++column) {
        for (std::int32_t row = 1; row <= last_grid_index(); ++row) {
            // Empty cells are marked as well. The mark is added to the cell's value, so this must
            // run once per game, which the game_result test above ensures.
            mat[column][row] = static_cast<std::uint8_t>(mat[column][row] + marked_cell);
        }
    }
    game_result = player_2_won;
}

void end_decided_engine_game() {
    // Without an engine game set up there is no engine board to ask.
    if (game_result != game_running || engine_game_open == 0 || computer_is_thinking()) {
        return;
    }
    const bool full = engine_board_full();
    const bool computer_won = engine_has_won(engine_computer_side);
    const bool human_won = engine_has_won(engine_human_side);
    if (!full && !computer_won && !human_won) {
        return;
    }
    repaint_again = 1;
    // A win overrides a full board.
    if (full) {
        game_result = no_winner;
    }
    // Should both sides be reported as winners, the computer's win is taken.
    if (computer_won) {
        game_result = player_2_won;
    } else if (human_won) {
        game_result = player_1_won;
    }
    transfer_engine_position();
}
