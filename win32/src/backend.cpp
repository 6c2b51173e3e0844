// The current backend and the reset of the whole layer.
#include "win32_layer/backend.h"

#include "win32_layer/input.h"
#include "win32_layer/layer.h"

namespace win32_layer {
namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b;
    return b;
}
} // namespace

Backend& backend() {
    if (!current()) {
        current() = make_sdl_backend();
    }
    return *current();
}

void install_backend(std::unique_ptr<Backend> b) {
    current() = std::move(b);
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
    reset_input();
}

} // namespace win32_layer
