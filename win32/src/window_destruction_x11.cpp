// Windows destroyed by another program (`xdotool windowclose`, a tool that
// cleans up): the X server tells the program with a DestroyNotify event on
// each destroyed window, which SDL passes on as a system event and otherwise
// ignores. Kept apart from the layer's own headers, whose names the X headers
// would clash with.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace win32_layer {

unsigned long x11_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

unsigned long x11_destroyed_window(const SDL_SysWMmsg* message) {
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11 ||
        message->msg.x11.event.type != DestroyNotify) {
        return 0;
    }
    return message->msg.x11.event.xdestroywindow.window;
}

} // namespace win32_layer
