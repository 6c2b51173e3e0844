// The paint message: the frame is composed and put on screen first; only then,
// under the wait cursor, does the computer work out its answer, so the player
// sees their own token while it thinks. The answer comes on screen with the
// next paint, which this one asks for.
#include "board_picture.h"
#include "display_geometry.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "engine_search.h"
#include "game_lifecycle.h"
#include "home_dialog.h"
#include "main_window.h"
#include "player_help.h"
#include "repaint_flag.h"
#include "settings.h"
#include "start_up.h"
#include "turn_handler.h"
#include "window_handlers.h"
#include "window_rules.h"
#include "window_state.h"

namespace {

// The board size on which the engine's own board is shown.
constexpr std::int32_t engine_board_size = 8;
constexpr std::int32_t engine_side = 0;

void compose() {
    if (compose_help_review_frame()) {
        return;
    }
    if (ai_number == engine_ai_number && game_result == 0 && board_size == engine_board_size) {
        compose_engine_frame();
    } else {
        compose_frame();
    }
}

// The home dialog and the character dialog over the first frame. Gives false
// when the run has ended meanwhile and the window is gone.
bool open_start_up_dialogs() {
    open_home_and_character_dialogs();
    invalidate_main_window();
    layout_call_count = 0;
    const WindowSize size = default_window_size(board_size);
    resize_main_window(size.width, size.height);
    // The character dialog's cancel ends the run, with the save. ("Pas Ok" of
    // the home dialog ends it without: the window stays the home dialog's.)
    if (quit_requested == 1 && home_dialog_open == 0) {
        destroy_main_window();
    }
    return main_window != nullptr && IsWindow(main_window);
}

// The follow-up of the human's move: the line check, then the turn passes or
// the computer answers.
void run_pending_follow_up() {
    if (turn_phase != 2 || ai_number == engine_ai_number) {
        return;
    }
    game_in_progress = 1;
    // The frame just shown may have ended the game (the ceiling rule): the
    // finished board then stays on screen until the next click.
    if (game_result == 0) {
        play_turn(pointer_x, pointer_y);
    }
    invalidate_main_window();
    turn_phase = 1;
    answer_unseen = 1;
}

bool engine_game_decided() {
    return engine_has_won(0) || engine_has_won(1) || engine_board_full();
}

// The engine's move. A decided game gets none: the turn goes back, and the
// next frame ends the game.
void run_engine_move() {
    if (engine_human_turn != 0 || ai_number != engine_ai_number) {
        return;
    }
    game_in_progress = 1;
    if (!engine_game_decided()) {
        engine_choose_move(engine_side, engine_search_depth());
    }
    invalidate_main_window();
    engine_human_turn = 1 - engine_human_turn;
    answer_unseen = 1;
}

} // namespace

void handle_paint(HWND window) {
    HCURSOR shown_cursor = GetCursor();
    SetCursor(wait_cursor);

    PAINTSTRUCT paint;
    HDC paint_context = BeginPaint(window, &paint);
    if (!first_paint_setup_done) {
        first_paint_setup(paint_context);
    }
    compose();
    draw_player_help();
    present_frame(paint_context);
    answer_unseen = 0;
    EndPaint(window, &paint);

    // Only the paint that opened the start-up dialogs ends the start-up, once
    // they are closed; paints behind the open home dialog leave it pending.
    bool opened_start_up_dialogs = false;
    if (first_paint_pending == 1 && home_dialog_open == 0) {
        opened_start_up_dialogs = true;
        if (!open_start_up_dialogs()) {
            first_paint_pending = 0;
            SetCursor(shown_cursor);
            return;
        }
    }

    run_pending_follow_up();
    run_engine_move();
    follow_position_for_help();

    if (opened_start_up_dialogs) {
        first_paint_pending = 0;
    }
    if (repaint_again == 1) {
        invalidate_main_window();
    }
    repaint_again = 0;
    SetCursor(shown_cursor);
}
