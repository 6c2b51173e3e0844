/*
 * Starts games and keeps their statistics in step. A start settles the previous result, counts the
 * new game as played, then clears the board and sets up a new engine game. The slot and flag
 * stored here let later calls move that count or avoid counting a result twice.
 */
#include "game_lifecycle.h"

#include "board.h"
#include "engine_bridge.h"
#include "engine_state.h"
#include "move_log.h"
#include "settings.h"

#include <cstring>

std::int32_t game_result = game_running;
std::int32_t game_in_progress = 0;
std::int32_t engine_game_open = 0;
std::int32_t turn_phase = 1;
std::int32_t games_started = 0;
std::int32_t game_statistics_slot = -1;
bool game_result_counted = false;

void start_new_game() {
    ++games_started;
    current_player = 1;
    turn_phase = 1;
    engine_human_turn = 1;

    // Must run before game_result and its flag are reset below, or the last game's winner would be
    // lost.
    count_game_result();
    // Settings outside their ranges could name a slot past the table: such a game is not counted.
    game_statistics_slot = -1;
    if (StatisticsEntry* entry = current_statistics_entry()) {
        ++entry->played;
        game_statistics_slot = statistics_index();
    }
    game_result = game_running;
    game_result_counted = false;

    std::memset(mat, 0, sizeof mat);
    clear_move_log();

    if (engine_game_open == 1) {
        engine_end_game();
    }
    engine_new_game(8, 7, 4);
    engine_game_open = 1;

    game_in_progress = 0;
}

void count_game_result() {
    StatisticsEntry* entry = current_statistics_entry();
    if (entry == nullptr || game_result_counted) {
        return;
    }
    if (game_result == player_1_won) {
        ++entry->won;
        game_result_counted = true;
    } else if (game_result == player_2_won) {
        ++entry->lost;
        game_result_counted = true;
    }
}

void keep_result_before_reopening() {
    count_game_result();
    // Set even after a draw, which count_game_result leaves unflagged, so no later ending of this
    // game adds a count.
    game_result_counted = true;
}

void count_played_game_in_current_slot() {
    StatisticsEntry* entry = current_statistics_entry();
    if (game_statistics_slot < 0 || game_statistics_slot >= statistics_slots || entry == nullptr ||
        statistics_index() == game_statistics_slot) {
        return;
    }
    // The count moves between slots, so the total of played games stays the same.
    --statistics[game_statistics_slot].played;
    ++entry->played;
    game_statistics_slot = statistics_index();
}
