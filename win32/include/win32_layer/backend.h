#pragma once
// The display backend: SDL2 for the program, a page's canvas in the browser,
// headless for tests. The layer's
// code is the same for both; only presentation and input sources differ.
#include "window.h"

#include <memory>
#include <string>

namespace win32_layer {

enum class CursorShape { none, arrow, wait, ibeam, cross, hand, app_starting };

class Backend {
  public:
    virtual ~Backend() = default;
    // A top-level window appears (shown), changes, or goes away.
    virtual void create_window(Window& w) = 0;
    virtual void destroy_window(Window& w) = 0;
    virtual void show_window(Window& w, bool show) = 0;
    virtual void place_window(Window& w) = 0; // position or size changed by the program
    virtual void set_title(Window& w) = 0;
    virtual void set_icon(Window& w) = 0;
    virtual void present(Window& w) = 0; // show w.surface's pixels
    // Gives a top-level window the keyboard focus back (after a drop-down).
    virtual void take_focus(Window&) {}
    virtual void set_cursor(CursorShape shape) = 0;
    // Delivers pending input through the input_... functions. When `wait` is
    // true and nothing is pending, waits for something. Gives false when
    // nothing was delivered (and, when waiting, nothing ever will be).
    virtual bool pump(bool wait) = 0;
    // Called from any thread: a message was posted from another thread, so a
    // pump waiting for input returns and the message is taken.
    virtual void wake() {}
    virtual unsigned ticks() = 0;             // milliseconds
    virtual std::string clipboard_text() = 0; // code page 1252
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual SIZE screen_size() = 0;
    // Whether the process ends after the session end messages (programs), or
    // goes on with a quit request (tests).
    virtual bool ends_process_at_session_end() const { return true; }
};

// The current backend; the SDL backend is created on first use unless a test
// installed the headless one. A program whose display cannot be opened ends
// there with status 1.
Backend& backend();
// Makes the SDL backend now unless there is a backend: false when no display
// could be opened (the reason is on standard error). The program entry calls
// it before the program runs, so that a program without a display writes
// nothing.
bool open_display();
void install_backend(std::unique_ptr<Backend> b);
// Releases the backend (and the display) once the program has returned.
void shut_down_backend();
// Null when no real display opens (see display_choice.h).
std::unique_ptr<Backend> make_sdl_backend();
// The browser page's canvas (emscripten builds only).
std::unique_ptr<Backend> make_canvas_backend();

} // namespace win32_layer
