// Every program-wide variable of the window program's libraries is listed
// once, with what a new run does to it: put back as at the start of a run, or
// kept for the life of the process (and why). The game's variables are in
// their own list (game_variables.cpp), every other one is here. A test
// compares the two lists with the variables the libraries define, so a new
// one cannot be forgotten.
#include "program_reset.h"

#include "display_geometry.h"
#include "engine_state.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "game_variables.h"
#include "home_dialog.h"
#include "main_window.h"
#include "move_history.h"
#include "player_help.h"
#include "repaint_flag.h"
#include "settings.h"
#include "start_up.h"
#include "turn_handler.h"
#include "window_handlers.h"
#include "window_state.h"

#include <cstring>
#include <iterator>

namespace {

template <typename T>
void clear(T& variable) {
    std::memset(&variable, 0, sizeof variable);
}

void close_marker_file() {
    if (marker_file != nullptr) {
        std::fclose(marker_file);
        marker_file = nullptr;
    }
}

void end_engine_game() {
    if (engine_game_open == 1) {
        engine_end_game();
    }
    engine_game_open = 0;
}

void nothing() {}

// Kept for the process: drawing objects of a dialog, made and released by the
// dialog itself; tables that nothing writes; the random generator, seeded at
// each start; the scoring's choice of method and threads, set by tests and
// benchmarks; the stateless game models.
constexpr void (*kept)() = nothing;

const ProgramGlobal program_globals[] = {
    // Settings, statistics and the save record (the settings that a frame of
    // a game is drawn with are in the game's list).
    {"board_size", reset_settings},
    {"show_pictures", reset_settings},
    {"smooth_stretch", reset_settings},
    {"level", reset_settings},
    {"custom_colours", reset_settings},
    {"challenge", reset_settings},
    {"plain_title", reset_settings},
    {"keep_square", reset_settings},
    {"statistics", [] { clear(statistics); }},
    {"save_record", [] { clear(save_record); }},
    {"player_name", reset_player_name},
    // The game: its variables are in their own list (game_variables.cpp);
    // here undo's history of them, the record of the last game and the game
    // models.
    {"positions", clear_history},
    {"current", clear_history},
    {"history_game", clear_history},
    {"recorded_game", forget_recorded_game},
    // The writer of the records lives as long as the process: a new run waits
    // for the last one's records as the end of that run did.
    {"record_writer()::writer", [] { finish_game_records(game_record_end_wait); }},
    {"standard_model", kept},
    {"engine_model", kept},
    // The engine's game, ended with the run.
    {"engine_game_open", end_engine_game},
    {"engine_columns", end_engine_game},
    {"engine_rows", end_engine_game},
    {"engine_run", end_engine_game},
    {"win_value", end_engine_game},
    {"place_count", end_engine_game},
    {"place_map", end_engine_game},
    {"search_order", end_engine_game},
    {"position_stack", end_engine_game},
    {"positions_allocated", end_engine_game},
    {"stack_depth", end_engine_game},
    {"current_position", end_engine_game},
    {"generator_seeded", kept},
    {"repaint_again", [] { repaint_again = 0; }},
    // The opponents: the reply's scratch.
    {"board_copy", kept},
    {"column_order", [] { clear(column_order); }},
    {"column_value", [] { clear(column_value); }},
    {"move_score", kept},
    {"reply_scores", kept},
    {"reply_scored", kept},
    {"reply_scoring", kept},
    {"scoring_threads", kept},
    {"generator_state", kept},
    // The dialogs.
    {"home_dialog_open", [] { home_dialog_open = 0; }},
    {"quit_requested", [] { quit_requested = 0; }},
    {"brushes", kept},
    {"cancelled", kept},
    {"one_player_captions", kept},
    {"two_player_captions", kept},
    // The display geometry.
    {"layout_call_count", [] { layout_call_count = 1; }},
    {"reference_width", [] { reference_width = 0; }},
    {"reference_height", [] { reference_height = 0; }},
    {"client_rect", [] { clear(client_rect); }},
    {"display_width", [] { display_width = 0; }},
    {"display_height", [] { display_height = 0; }},
    {"offset_x", [] { offset_x = 0; }},
    {"offset_y", [] { offset_y = 0; }},
    // The window, its state between messages and the objects each run makes.
    {"marker_file", close_marker_file},
    {"main_window", [] { main_window = nullptr; }},
    {"app_instance", [] { app_instance = nullptr; }},
    {"first_paint_pending", [] { first_paint_pending = 1; }},
    {"first_paint_setup_done", [] { first_paint_setup_done = false; }},
    {"frame_surface", [] { frame_surface = nullptr; }},
    {"background_surface", [] { background_surface = nullptr; }},
    {"status_font", [] { status_font = nullptr; }},
    {"dialog_brush", [] { dialog_brush = nullptr; }},
    {"sky_brush", [] { sky_brush = nullptr; }},
    {"gold_brush", [] { gold_brush = nullptr; }},
    {"green_brush", [] { green_brush = nullptr; }},
    {"wait_cursor", [] { wait_cursor = nullptr; }},
    {"grid_pen", [] { grid_pen = nullptr; }},
    {"text_buffer", [] { clear(text_buffer); }},
    {"window_class_name", [] { clear(window_class_name); }},
    {"window_title", [] { clear(window_title); }},
    {"pointer_x", reset_main_window_state},
    {"pointer_y", reset_main_window_state},
    {"quit_confirmed", reset_main_window_state},
    {"answer_unseen", reset_main_window_state},
    {"run_end_done", reset_main_window_state},
    {"window_being_destroyed", reset_main_window_state},
    {"keyboard_column", [] { keyboard_column = 0; }},
    // The player's help: its state, its solver's thread, its drawing objects.
    {"player_help", reset_player_help},
    {"label_font", reset_player_help},
    {"mark_pen", reset_player_help},
    {"mark_on_cursor_pen", reset_player_help},
    {"mistake_brush", reset_player_help},
    {"two_line_font", reset_player_help},
    {"last_move_brush", reset_player_help},
    // These lists themselves.
    {"program_globals", kept},
    {"game_variable_list", kept},
};

} // namespace

std::vector<ProgramGlobal> window_program_globals() {
    std::vector<ProgramGlobal> globals;
    for (const GameVariable& variable : game_variables()) {
        const bool setting = variable.at_new_run.kind == NewRunValue::with_the_settings;
        globals.push_back({variable.name, setting ? reset_settings : reset_game_variables});
    }
    globals.insert(globals.end(), std::begin(program_globals), std::end(program_globals));
    return globals;
}

void reset_window_program() {
    // The engine's game first: its storage is released while its sizes are
    // still those it was made with.
    end_engine_game();
    for (const ProgramGlobal& global : window_program_globals()) {
        global.reset();
    }
}
