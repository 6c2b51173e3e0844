// The end of a run: the game under way counted as lost, a finished game's
// result counted, the marker file closed and the save file written, once,
// whether the window is destroyed or the session ends.
#include "game_lifecycle.h"
#include "game_record.h"
#include "home_dialog.h"
#include "main_window.h"
#include "save_file.h"
#include "settings.h"
#include "start_up.h"
#include "window_handlers.h"
#include "window_state.h"
#include "write_save_file.h"

namespace {

void count_end_of_run() {
    // A game left by closing the window, without a question.
    if (game_in_progress != 0 && game_result == game_running && quit_confirmed == 0) {
        count_loss();
        record_game_as_abandoned();
    }
    // A finished game is counted by the next new game; when the run ends
    // first, it is counted here.
    count_game_result();
}

void close_marker_file() {
    if (marker_file != nullptr) {
        std::fclose(marker_file);
        marker_file = nullptr;
    }
}

// The records of the run's games still on their way to "Parties.txt" (another
// run holding it) get a last try, after the save file; those it cannot write
// wait beside it for the next run. However the run ends, even without the save.
void finish_records() {
    finish_game_records(game_record_end_wait);
}

enum class RunEnd { window_destroyed, session_ended };

// The one rule of whether the end of a run counts and saves. Never after the
// home dialog's "Pas Ok": the run ends as it began (the window procedure then
// leaves even the destruction to the default processing). Not when the
// session ends before the start-up dialogs have been passed. The window's
// destruction otherwise always saves, the character dialog's cancel at
// start-up included.
bool run_end_saves(RunEnd how) {
    if (home_dialog_open == 1 && quit_requested == 1) {
        return false;
    }
    return how == RunEnd::window_destroyed || first_paint_pending == 0;
}

// The end of the run, once, by whichever way it comes.
void end_run(RunEnd how) {
    if (run_end_done != 0 || !run_end_saves(how)) {
        return;
    }
    run_end_done = 1;
    count_end_of_run();
    close_marker_file();
    if (how == RunEnd::session_ended) {
        // No message box: the session is ending and nobody would answer it.
        store_save_file();
        return;
    }
    // A quit request already posted (by a dialog's cancel) would close the
    // message box of a failed write at once: it is taken out of the queue
    // while the file is written, and posted again by the destruction.
    MSG pending_quit;
    PeekMessageA(&pending_quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    write_save_file(main_window);
}

} // namespace

void count_loss() {
    // A game reopened after its end keeps the result it was counted with.
    if (game_result_counted) {
        return;
    }
    if (StatisticsEntry* entry = current_statistics_entry()) {
        ++entry->lost;
    }
}

void handle_destroy() {
    end_run(RunEnd::window_destroyed);
    finish_records();
    PostQuitMessage(0);
}

void handle_end_of_session() {
    end_run(RunEnd::session_ended);
    finish_records();
}
