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

// Nothing is saved while the start-up home dialog has not been passed, nor
// after its "Pas Ok": the run then ends as it began.
bool run_end_saves() {
    return first_paint_pending == 0 && !(home_dialog_open == 1 && quit_requested == 1);
}

} // namespace

void count_loss() {
    if (StatisticsEntry* entry = current_statistics_entry()) {
        ++entry->lost;
    }
}

void handle_destroy() {
    if (run_end_done == 0) {
        run_end_done = 1;
        count_end_of_run();
        close_marker_file();
        // A quit request already posted (by a dialog's cancel) would close
        // the message box of a failed write at once: it is taken out of the
        // queue while the file is written, and posted again below.
        MSG pending_quit;
        PeekMessageA(&pending_quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        write_save_file(main_window);
    }
    PostQuitMessage(0);
}

void handle_end_of_session() {
    if (run_end_done != 0 || !run_end_saves()) {
        return;
    }
    run_end_done = 1;
    count_end_of_run();
    close_marker_file();
    // No message box: the session is ending and nobody would answer it.
    store_save_file();
}
