#pragma once
// The program's one message queue, and the loop helpers that nested loops
// (modal dialogs, message boxes) build on.
#include <windows.h>

#include <cstdint>

namespace win32_layer {

// Appends a message; the time stamp is a strictly increasing tick count.
void post_message(HWND window, UINT message, WPARAM w, LPARAM l);
void post_input_message(HWND window, UINT message, WPARAM w, LPARAM l, POINT screen_point);
// A mouse message; with `hit_test` (not captured) its window gets
// WM_NCHITTEST and WM_SETCURSOR when the message is taken from the queue.
void post_mouse_message(HWND window, UINT message, WPARAM w, LPARAM l, POINT screen_point, bool hit_test);
// Drops the pending messages of a window.
void drop_messages_for(HWND window);
bool quit_requested();
int quit_exit_code();

// Paints every invalid window now (what UpdateWindow does for one window).
void paint_window_now(HWND window);
// The first window, in stacking and creation order, that needs painting.
HWND next_window_to_paint();
// Shows every changed window surface on screen.
void present_all();

// Keyboard state as of the last input message taken from the queue.
void set_key_state(int virtual_key, bool down);
bool key_down(int virtual_key);

// The character a WM_KEYDOWN / WM_SYSKEYDOWN gives, recorded by its time stamp
// for TranslateMessage (0 for none).
void remember_key_character(DWORD time, unsigned char character);
// Queues a key message together with the character it types.
void post_key_message(HWND window, UINT message, int virtual_key, LPARAM l, unsigned char character);

void reset_messages();

} // namespace win32_layer
