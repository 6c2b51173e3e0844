#pragma once
// What backends report. Positions are screen coordinates; the layer routes
// each event to the window it belongs to (menus first, then mouse capture,
// then the window under the pointer; keys to the focus).
#include <windows.h>

namespace win32_layer {

enum class MouseButton { left, right, middle };

void input_mouse_move(int x, int y);
void input_mouse_button(int x, int y, MouseButton button, bool down, bool double_click = false);
void input_mouse_wheel(int x, int y, int delta);
// A key; `character` is the code page 1252 character it types (0 for none).
void input_key(int virtual_key, bool down, unsigned char character);
// The virtual key of a key of the numeric keypad, `digit` 0 to 9 or -1 for
// its decimal point: with Num Lock on the digit (VK_NUMPAD0 to VK_NUMPAD9,
// VK_DECIMAL), off the key printed under it (4 VK_LEFT, 6 VK_RIGHT, 8 VK_UP,
// 2 VK_DOWN, 7 VK_HOME, 1 VK_END, 9 VK_PRIOR, 3 VK_NEXT, 0 VK_INSERT, 5
// VK_CLEAR, the point VK_DELETE), as Windows reports them.
int keypad_virtual_key(int digit, bool num_lock);
// The user asked to close a top-level window (its close box).
void input_close(HWND window);
// Another program destroyed a top-level window's window on the display (the
// backend has forgotten it): the window is closed as its close box closes it
// (menus closed first); should it stay, its next paint shows it again.
void input_window_destroyed(HWND window);
// The user or the system changed a top-level window's client size (surface
// size without the menu bar) or position of the client area on screen.
void input_client_resized(HWND window, int width, int height);
void input_client_moved(HWND window, int x, int y);
void input_focus_lost(HWND window);

// Forgets the pointer position, buttons and keys held (tests).
void reset_input();

} // namespace win32_layer
