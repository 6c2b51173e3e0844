// The X display's errors. Its loss (the X server ends, the connection breaks): the
// display library reports it to an I/O error handler and ends the process
// when the handler returns. The handler hands over to the layer instead,
// which ends the session as a log-off does and never returns. Kept apart
// from the layer's own headers, whose names the X headers would clash with.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <unistd.h>

namespace win32_layer {
namespace {

void (*on_lost)() = nullptr;
XErrorHandler earlier_error_handler = nullptr;

// SDL ends its wait for events by sending an event to one of its windows
// from a second connection; the window may be destroyed by then (the server
// may take the requests of the two connections in either order). Such an
// event goes nowhere and harms nothing; any other error is handled as before.
int on_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return earlier_error_handler != nullptr ? earlier_error_handler(display, error) : 0;
}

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
    if (earlier_error_handler == nullptr) {
        earlier_error_handler = XSetErrorHandler(on_error);
    }
}

} // namespace win32_layer
