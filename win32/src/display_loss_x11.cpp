// The X display's loss (the X server ends, the connection breaks): the
// display library reports it to an I/O error handler and ends the process
// when the handler returns. The handler hands over to the layer instead,
// which ends the session as a log-off does and never returns. (Protocol
// errors: x11_protocol_errors.cpp.) Kept apart from the layer's own headers,
// whose names the X headers would clash with.
#include <X11/Xlib.h>

#include <unistd.h>

namespace win32_layer {
namespace {

void (*on_lost)() = nullptr;

int on_io_error(Display*) {
    static bool handling = false;
    if (on_lost != nullptr && !handling) {
        handling = true;
        on_lost();
    }
    _exit(1);
}

} // namespace

void watch_x11_display_loss(void (*handler)()) {
    on_lost = handler;
    XSetIOErrorHandler(on_io_error);
}

} // namespace win32_layer
