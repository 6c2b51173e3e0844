#pragma once
// The headless backend: runs the layer without a display, with scripted input.
// Scripted events are delivered one at a time whenever the program looks for
// input (GetMessageA, PeekMessageA) and finds its queue empty and nothing to
// paint, as if a user acted while the program is idle.
#include "backend.h"
#include "pixels.h"

#include <windows.h>

#include <functional>
#include <string>

namespace win32_layer::headless {

// Installs the headless backend on a fresh layer: every window, object,
// message and resource module registration except the linked-in ones is reset.
void start();

// The screen's size, 1280 x 1024 after start(): the work area, the tracking
// sizes and the layer's largest window follow it.
void set_screen_size(int width, int height);

// The millisecond clock, which moves on by 10 at each reading, stands still
// from now on, as a real one does between events of the same millisecond.
void stop_clock();

// Scripted input. Client coordinates are relative to the window's client area.
void move_to(HWND window, int x, int y);
void click(HWND window, int x, int y); // move, press, release
void press_mouse(HWND window, int x, int y);
void release_mouse(HWND window, int x, int y);
void double_click(HWND window, int x, int y);
void wheel(HWND window, int x, int y, int delta);
void move_to_screen(int x, int y);
void click_screen(int x, int y);
// A key press and release; `character` is what it types (0 for none). The
// events are queued as a display queues them, the key down followed by its
// text when it types a printable character, and paired again as the program
// takes them (see typed_keys.h).
void key(int virtual_key, unsigned char character = 0);
void key_down(int virtual_key, unsigned char character = 0);
void key_up(int virtual_key);
// Text typed by no key of its own (a dead key, compose, an input method):
// queued as such, each character a key press of virtual key 0.
void text(const std::string& typed);
// Each character typed as its key (letters, digits, space, punctuation).
void type(const std::string& text);
// The user clicks the window's close box.
void close(HWND window);
// Another program destroys the top-level window's window on the display.
void destroy_from_outside(HWND window);
// The user resizes the window so its client area is width x height.
void resize_client(HWND window, int width, int height);
// Runs `step` when the program next waits for input (for checks mid-script).
void call(std::function<void()> step);

std::size_t pending_events();
// Set once the program waited for input with the script used up; the layer then
// posts WM_QUIT so that every loop ends.
bool script_exhausted();

// Pixels of a top-level window's surface, and of a window's client area.
const PixelBuffer& surface(HWND top_level);
COLORREF client_pixel(HWND window, int x, int y);
// Whether the backend has a window on the display for a top-level window.
bool on_display(HWND top_level);
// Times the backend presented a window's surface.
int present_count(HWND top_level);
// The cursor shown now.
int cursor_shape();
void set_clipboard(const std::string& text);
std::string clipboard();

} // namespace win32_layer::headless
