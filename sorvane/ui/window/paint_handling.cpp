// The paint message: the frame is composed and put on screen first; only then,
// under the wait cursor, does the computer work out its answer, so the player
// sees their own token while it thinks. The answer comes on screen with the
// next paint, which this one asks for.
#include "character_rules.h"
#include "board_picture.h"
#include "display_geometry.h"
#include "frame_rules.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "move_history.h"
#include "home_dialog.h"
#include "main_window.h"
#include "picture_layout.h"
#include "player_help.h"
#include "repaint_flag.h"
#include "settings.h"
#include "start_up.h"
#include "window_handlers.h"
#include "window_rules.h"
#include "window_state.h"

namespace {

enum class FrameKind { board, engine };

// The engine's own board is shown while its game runs on its board size; a
// decided engine game is shown from mat, where its end copied it.
FrameKind frame_kind() {
    if (rules_for_ai(ai_number).plays_by_engine && game_result == game_running &&
        board_size == engine_board_size) {
        return FrameKind::engine;
    }
    return FrameKind::board;
}

// The rules that may end the game before its frame is drawn: the ceiling
// rule, or the end of a decided engine game (which asks for one more paint).
void settle_game_before_frame(FrameKind kind) {
    if (kind == FrameKind::engine) {
        end_decided_engine_game();
    } else {
        apply_ceiling_rule();
    }
}

void draw_frame(FrameKind kind) {
    if (kind == FrameKind::engine) {
        draw_engine_frame();
    } else {
        draw_board_frame();
    }
}

// The home dialog and the character dialog over the first frame. Gives false
// when the run has ended meanwhile and the window is gone.
bool open_start_up_dialogs() {
    open_home_and_character_dialogs();
    // The first game, set up before the dialogs, is played with their settings.
    count_played_game_in_current_slot();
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

// The answer to the move the frame just showed: the turn handler's follow-up
// (a line, then the turn passes or the computer replies), or the engine's
// move. The answer comes on screen with the next paint.
void advance_game_after_frame() {
    GameModel& game = current_game();
    if (!game.answer_pending()) {
        return;
    }
    game_in_progress = 1;
    game.run_answer(column_at(pointer_x));
    history_answer_done();
    record_game_if_decided();
    invalidate_main_window();
    answer_unseen = 1;
}

// The keyboard's column cursor, above the grid, once an arrow key has been
// used.
void draw_keyboard_cursor() {
    if (keyboard_column < 1 || keyboard_column >= board_size) {
        return;
    }
    using namespace picture_layout;
    const RECT bar{cell_left(keyboard_column) + cursor_bar_inset, cursor_band_top,
                   cell_left(keyboard_column) + cell_size - cursor_bar_inset, cursor_band_bottom};
    FillRect(frame_surface, &bar, green_brush);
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
    if (!compose_help_review_frame()) {
        const FrameKind kind = frame_kind();
        settle_game_before_frame(kind);
        draw_frame(kind);
        draw_keyboard_cursor();
    }
    draw_player_help();
    present_frame(paint_context);
    answer_unseen = 0;
    EndPaint(window, &paint);
    // A game the rule step has just ended is recorded once its frame is shown.
    record_game_if_decided();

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

    advance_game_after_frame();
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
