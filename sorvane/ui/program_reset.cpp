/*
 * Writes start values straight into the shared variables, and calls a module's own reset where
 * state is private to it, such as the window procedure's destruction flag.
 */
#include "program_reset.h"

#include "board.h"
#include "display_geometry.h"
#include "engine_bridge.h"
#include "game_lifecycle.h"
#include "home_dialog.h"
#include "game_record.h"
#include "main_window.h"
#include "move_history.h"
#include "move_log.h"
#include "player_help.h"
#include "window_handlers.h"
#include "repaint_flag.h"
#include "settings.h"
#include "start_up.h"
#include "window_state.h"

#include <cstring>

void reset_window_program() {
    reset_settings();
    std::memset(statistics, 0, sizeof statistics);
    std::memset(save_record, 0, sizeof save_record);
    std::memset(player_name, 0, sizeof player_name);
    std::strcpy(player_name, "<Votre nom>");
    if (marker_file != nullptr) {
        std::fclose(marker_file);
        marker_file = nullptr;
    }
    main_window = nullptr;
    app_instance = nullptr;
    first_paint_pending = 1;
    first_paint_setup_done = false;
    frame_surface = nullptr;
    background_surface = nullptr;
    // Without this, window_being_destroyed could stay true and destroy_main_window would do
    // nothing in the next run.
    reset_main_window_state();
    reset_player_help();
    home_dialog_open = 0;
    // Left at 1, it would have the window procedure's prologue destroy the next run's window.
    quit_requested = 0;
    layout_call_count = 1;
    reference_width = 0;
    reference_height = 0;
    repaint_again = 0;
    game_result = game_running;
    game_in_progress = 0;
    turn_phase = 1;
    engine_human_turn = 1;
    std::memset(mat, 0, sizeof mat);
    clear_move_log();
    clear_history();
    forget_recorded_game();
    keyboard_column = 0;
    games_started = 0;
    game_statistics_slot = -1;
    // While this is true, count_loss adds no loss.
    game_result_counted = false;
}
