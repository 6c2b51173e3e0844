#pragma once
// Which display the SDL backend opens, and what it says when it can open
// none. Only real displays are tried: X11 first, then Wayland (where there is
// no X server); never an off-screen or dummy driver, which would show nothing
// and leave the program waiting for ever. Pure functions of the environment's
// values, so tests call them without a display.
#include <string>
#include <vector>

namespace win32_layer {

struct DisplayEnvironment {
    const char* display = nullptr;         // DISPLAY
    const char* wayland_display = nullptr; // WAYLAND_DISPLAY
    const char* forced_driver = nullptr;   // SDL_VIDEODRIVER
    const char* runtime_dir = nullptr;     // XDG_RUNTIME_DIR, where Wayland's sockets are
};

DisplayEnvironment display_environment_of_process();

// The SDL video drivers to try, in order: "x11", then "wayland" when a
// Wayland display may be there (WAYLAND_DISPLAY, or the runtime folder of its
// default socket). A driver forced through SDL_VIDEODRIVER is the only one
// tried when it is one of them; any other forced driver is ignored.
std::vector<std::string> video_drivers_to_try(const DisplayEnvironment& environment);

// How long a refused connection to an X server is tried again (the server
// may be resetting as the program starts), and the pause between tries.
inline constexpr unsigned x11_retry_milliseconds = 500;
inline constexpr unsigned x11_retry_pause_milliseconds = 100;

// The message written on standard error when no display opens, naming the
// display (or saying there is none): one line in French, without the final
// line break, after the program's name.
std::string no_display_message(const std::string& program, const DisplayEnvironment& environment);

} // namespace win32_layer
