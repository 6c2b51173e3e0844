// The menu commands and their accelerator keys: home, restart, quit, the
// dialogs, the display switches and the window sizes.
#include "character_dialog.h"
#include "display_geometry.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "engine_bridge.h"
#include "home_dialog.h"
#include "main_window.h"
#include "menu_marks.h"
#include "move_history.h"
#include "player_help.h"
#include "resource.h"
#include "settings.h"
#include "starting_moves.h"
#include "statistics_dialog.h"
#include "window_handlers.h"
#include "window_rules.h"
#include "window_state.h"

namespace {

constexpr const char* home_question = "L'acceuil n'est accessible qu'en d\xE9"
                                      "but de partie!\n"
                                      "Vous abandonnerez cette partie si vous continuez.\n"
                                      "\xCAtes-vous s\xFBr(e)?";
constexpr const char* home_question_title = "D\xE9"
                                            "ception";
constexpr const char* abandon_question = "La partie sera perdue si vous continuez!\n"
                                         "\xCAtes-vous s\xFBr(e)?";
constexpr const char* abandon_question_title = "Attention";
constexpr const char* next_start_notice =
    "Les changements seront pris en compte \xE0 la prochaine ouverture du programme.";
constexpr const char* next_start_notice_title = "Attention";

bool game_under_way() {
    return game_in_progress != 0 && game_result == game_running;
}

// Asks whether to give up the game under way. On Yes the game is counted as
// lost, unless it ended while the question was open (its paint ran behind the
// box): then it keeps its own result.
bool confirm_abandon(const char* question, const char* title) {
    if (MessageBoxA(main_window, question, title, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        return false;
    }
    if (game_result == game_running) {
        count_loss();
        record_game_as_abandoned();
    }
    return true;
}

INT_PTR open_dialog(int resource_id, DLGPROC procedure) {
    return DialogBoxParamA(app_instance, MAKEINTRESOURCEA(resource_id), main_window, procedure, 0);
}

void go_home() {
    if (game_under_way()) {
        if (!confirm_abandon(home_question, home_question_title)) {
            return;
        }
        start_new_game();
    }
    // A finished game is counted with the settings it was played with,
    // before the dialogs change them.
    count_game_result();
    const std::int32_t previous_board_size = board_size;
    open_home_and_character_dialogs();
    if (quit_requested == 1) {
        // "Pas Ok" or the character dialog's cancel ends the run: through the
        // destruction, so that what was played this run is saved.
        home_dialog_open = 0;
        destroy_main_window();
        return;
    }
    invalidate_main_window();
    start_new_game();
    if (board_size != previous_board_size) {
        // The reference size is measured anew on the calls after the resize.
        layout_call_count = 0;
        const WindowSize size = default_window_size(board_size);
        resize_main_window(size.width, size.height);
        layout_call_count = 0;
        invalidate_main_window();
    }
}

void restart() {
    if (game_in_progress == 0) {
        return;
    }
    if (game_result == game_running && !confirm_abandon(abandon_question, abandon_question_title)) {
        return;
    }
    start_new_game();
    invalidate_main_window();
}

void quit() {
    if (game_under_way() && !confirm_abandon(abandon_question, abandon_question_title)) {
        return;
    }
    quit_confirmed = 1;
    destroy_main_window();
}

void switch_discreet_look() {
    plain_title = 1 - plain_title;
    set_check_mark(IDM_DISCREET);
    // The look is chosen at start-up: nothing changes before the next run.
    MessageBoxA(nullptr, next_start_notice, next_start_notice_title, MB_OK | MB_ICONEXCLAMATION);
}

void switch_setting(const ToggleCommand& toggle) {
    std::int32_t& value = toggle_value(toggle.setting);
    value = 1 - value;
    set_check_mark(toggle.command_id);
    invalidate_main_window();
}

// The window sizes keep the reference size, so the picture is shown larger;
// the class style repaints the window when its size changes.
void resize_by_ratio(std::int32_t factor) {
    const WindowSize size = default_window_size(board_size);
    resize_main_window(size.width + (factor - 1) * reference_width,
                       size.height + (factor - 1) * reference_height);
}

} // namespace

void open_home_and_character_dialogs() {
    open_dialog(IDD_HOME, home_dialog_proc);
    if (player_count == 1) {
        open_dialog(IDD_CHARACTER, character_dialog_proc);
    } else {
        ai_number = 0;
    }
}

bool may_leave_game_under_way() {
    return !game_under_way() || confirm_abandon(abandon_question, abandon_question_title);
}

void start_game_from(const GameRecord& record, const std::vector<std::int32_t>& columns) {
    // The game on screen is counted with the settings it was played with.
    count_game_result();
    player_count = record.mode;
    ai_number = record.ai_number;
    character = record.character;
    level = record.level;
    challenge = record.challenge;
    board_size = record.cells + 1;
    start_new_game();
    drop_starting_moves(columns);
    invalidate_main_window();
}

bool handle_command(std::uint32_t command_id) {
    if (const ToggleCommand* toggle = find_toggle(command_id)) {
        switch_setting(*toggle);
        return true;
    }
    if (const std::int32_t factor = ratio_factor(command_id); factor != 0) {
        resize_by_ratio(factor);
        return true;
    }
    switch (command_id) {
    case IDM_HOME:
        go_home();
        return true;
    case IDM_RESTART:
        restart();
        return true;
    case IDM_EXIT:
        quit();
        return true;
    case IDM_STATISTICS:
        open_dialog(IDD_STATISTICS, statistics_dialog_proc);
        return true;
    case IDM_ABOUT:
        open_dialog(IDD_ABOUTBOX, about_dialog_proc);
        return true;
    case IDM_DISCREET:
        switch_discreet_look();
        return true;
    case IDM_UNDO:
        undo_move();
        return true;
    case IDM_REDO:
        redo_move();
        return true;
    default:
        return false;
    }
}

namespace {

// Undo and redo act on a game whose board is on screen, with no answer
// pending, never while the review shows another game over it; redo only
// while the game is undecided.
bool history_commands_available(std::uint32_t command_id) {
    return !help_review_open() && (command_id == IDM_UNDO || game_result == game_running) &&
           board_accepts_input({turn_phase, ai_number, engine_human_turn, answer_unseen});
}

} // namespace

bool history_command_can_act(std::uint32_t command_id) {
    if (!history_commands_available(command_id)) {
        return false;
    }
    return command_id == IDM_UNDO ? history_can_undo() : command_id == IDM_REDO && history_can_redo();
}

void undo_move() {
    if (!history_command_can_act(IDM_UNDO)) {
        return;
    }
    // A finished game is reopened: its result is counted first, once.
    if (game_result != game_running) {
        keep_result_before_reopening();
    }
    if (history_undo()) {
        invalidate_main_window();
    }
}

void redo_move() {
    if (history_command_can_act(IDM_REDO) && history_redo()) {
        invalidate_main_window();
    }
}
