// The current backend and the reset of the whole layer.
#include "win32_layer/backend.h"

#include "win32_layer/input.h"
#include "win32_layer/layer.h"
#include "win32_layer/resource_bitmaps.h"
#include "win32_layer/session.h"

#include <cstdio>
#include <unistd.h>

namespace win32_layer {
namespace {
// Never destroyed at exit: when the display connection breaks, the display
// library ends the process from inside its error handler, and shutting the
// backend down then would talk to the dead connection again and never return.
// A program that returns normally shuts it down in shut_down_backend().
std::unique_ptr<Backend>& current() {
    static auto* b = new std::unique_ptr<Backend>;
    return *b;
}
} // namespace

bool open_display() {
    if (!current()) {
#ifdef __EMSCRIPTEN__
        current() = make_canvas_backend();
#else
        current() = make_sdl_backend();
#endif
    }
    return current() != nullptr;
}

Backend& backend() {
    if (!open_display()) {
        // Without a display no window would ever show: the program ends
        // (make_sdl_backend said why), writing nothing more.
        std::fflush(nullptr);
        _exit(1);
    }
    return *current();
}

void install_backend(std::unique_ptr<Backend> b) {
    current() = std::move(b);
}

void shut_down_backend() {
    current().reset();
}

void reset_layer() {
    if (current()) {
        reset_windows();
    }
    release_all_objects();
    reset_messages();
    reset_gdi();
    reset_menus();
    reset_cursors();
    forget_resource_bitmaps();
    reset_input();
    reset_session();
}

} // namespace win32_layer
