// The X property WM_NAME of an SDL window in Latin-1. SDL writes the title's
// UTF-8 bytes there, marked as STRING (Latin-1), so window managers that read
// WM_NAME show "DÃ©Ã§u" for "Déçu"; _NET_WM_NAME, in UTF-8, is right. Kept
// apart from the layer's own headers, whose names the X headers would clash
// with.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace win32_layer {

void set_latin1_window_name(SDL_Window* window, const std::string& latin1) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XChangeProperty(info.info.x11.display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    XFlush(info.info.x11.display);
}

} // namespace win32_layer
