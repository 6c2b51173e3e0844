// The main window's procedure: every call goes through one prologue (the home
// dialog's hold on the window, the display geometry, a pending end of the
// run), then one short handler per message.
#include "main_window.h"

#include "display_geometry.h"
#include "home_dialog.h"
#include "menu_marks.h"
#include "player_help.h"
#include "window_handlers.h"
#include "window_rules.h"
#include "window_state.h"

std::int32_t pointer_x = 0;
std::int32_t pointer_y = 0;
std::int32_t quit_confirmed = 0;
std::int32_t answer_unseen = 0;
std::int32_t run_end_done = 0;

namespace {

bool window_being_destroyed = false;

// The steps every call begins with. Gives false when the message goes to the
// default processing unseen: while the home dialog is open the window only
// paints.
bool run_prologue(UINT message) {
    if (home_dialog_open == 1 && message != WM_PAINT) {
        return false;
    }
    update_display_geometry();
    if (quit_requested == 1) {
        destroy_main_window();
    }
    return true;
}

} // namespace

void destroy_main_window() {
    if (window_being_destroyed || main_window == nullptr || !IsWindow(main_window)) {
        return;
    }
    window_being_destroyed = true;
    DestroyWindow(main_window);
}

void invalidate_main_window() {
    InvalidateRect(main_window, nullptr, FALSE);
}

void resize_main_window(std::int32_t width, std::int32_t height) {
    SetWindowPos(main_window, nullptr, 0, 0, width, height_below_menu_bar(width, height),
                 SWP_NOMOVE | SWP_NOZORDER);
}

std::int32_t height_below_menu_bar(std::int32_t width, std::int32_t height) {
    // The client area the default processing gives a window of that size,
    // asked without the window taking it (its messages would be measured).
    RECT client{0, 0, width, height};
    DefWindowProcA(main_window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    // The frame with a menu bar of one row, which is all AdjustWindowRectEx
    // counts.
    RECT one_row{0, 0, 0, 0};
    AdjustWindowRectEx(&one_row, static_cast<DWORD>(GetWindowLongA(main_window, GWL_STYLE)), TRUE, 0);
    return height + wrapped_menu_bar_extra(height, client.bottom - client.top, one_row.bottom - one_row.top);
}

void reset_main_window_state() {
    pointer_x = 0;
    pointer_y = 0;
    quit_confirmed = 0;
    answer_unseen = 0;
    run_end_done = 0;
    window_being_destroyed = false;
}

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The end of the session is heard even behind an open dialog.
    switch (message) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (w != 0) {
            // A review on a board of its own size gives the window's back first.
            close_help_review();
            handle_end_of_session();
        }
        return 0;
    case WM_DESTROY:
        window_being_destroyed = true;
        break;
    default:
        break;
    }

    if (!run_prologue(message)) {
        return DefWindowProcA(window, message, w, l);
    }
    // A pending end of the run may have destroyed the window just now.
    if (message != WM_DESTROY && !IsWindow(window)) {
        return 0;
    }

    switch (message) {
    case WM_PAINT:
        handle_paint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        handle_mouse_move(l);
        return 0;
    case WM_LBUTTONDOWN:
        help_input_arrived();
        // The review steps with the mouse as with the keys.
        if (!help_review_takes_mouse(message, w)) {
            handle_click();
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
        if (help_review_takes_mouse(message, w)) {
            return 0;
        }
        break;
    case WM_CHAR:
        if (!help_review_open()) {
            handle_typed_character(w);
        }
        return 0;
    case WM_KEYDOWN:
        // The cursor's keys leave the hint alone; a key that plays stops its
        // search as it plays (game_input.cpp), and Escape puts it away.
        help_key_arrived(w);
        // The review takes the keyboard: no key plays while it is open.
        if (help_review_open() ? help_review_takes_key(w) : handle_key_down(w)) {
            return 0;
        }
        break;
    case WM_COMMAND:
        help_input_arrived();
        if (handle_help_command(LOWORD(w))) {
            return 0;
        }
        if (help_review_open()) {
            const CommandInReview effect = command_in_review(LOWORD(w));
            if (effect == CommandInReview::ignored) {
                return 0;
            }
            if (effect == CommandInReview::closes_review) {
                close_help_review();
            }
        }
        if (handle_command(LOWORD(w))) {
            return 0;
        }
        break;
    case WM_INITMENU:
        set_game_menu_states();
        break;
    case help_answer_message:
        handle_help_answers();
        return 0;
    case WM_DESTROY:
        // The save file and the game's line come before the help's thread is
        // waited for.
        stop_player_help();
        handle_destroy();
        reset_player_help();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, w, l);
}
