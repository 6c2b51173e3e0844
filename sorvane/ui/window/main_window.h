#pragma once
// The main window's procedure, the about box, and the state they keep
// between messages.
#include <windows.h>

#include <cstdint>

// The last mouse position over the window, in board picture units.
extern std::int32_t pointer_x;
extern std::int32_t pointer_y;
// 1 once "&Quitter" has dealt with the game under way, so that the
// destruction does not count it again.
extern std::int32_t quit_confirmed;
// 1 from the paint that ran the computer's answer (or handed a decided game
// back) until the next paint has shown it: input waits until then.
extern std::int32_t answer_unseen;
// 1 once the end of the run has been counted and saved (by the destruction or
// by the end of the session), so that it happens once.
extern std::int32_t run_end_done;

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM w, LPARAM l);
INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l);

// Puts the window procedure's state back as at the start of a run.
void reset_main_window_state();
