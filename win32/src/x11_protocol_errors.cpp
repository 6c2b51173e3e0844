// X protocol errors: none ends the program.
//
// The display library hands each protocol error (a request that failed: a
// window that another program destroyed, an event sent to a window gone
// meanwhile) to one error handler for the whole process, whatever the
// connection. Its default handler prints "X Error of failed request" and
// ends the process. SDL puts handlers of its own in force around some calls
// and puts back the one it found; the handler of its driver calls the one it
// found at start-up, and the driver puts that one back when it shuts down,
// before it closes its connections (which reads the errors still pending).
// An error can also be read on another thread (SDL ends a wait for events by
// sending an event from a second connection, whose errors come back with the
// next send).
//
// So the layer's handler is installed before SDL opens the display, and
// whatever SDL installs ends up calling it or putting it back; the backend
// installs it again each time it looks for events, in case a library left
// another one in force. The handler ignores every error: a failed request
// of the display only leaves something undrawn or unset on a window of the
// program, and what matters (a window destroyed from outside) comes as an
// event of its own. Nothing is written: a player can do nothing about it.
#include "win32_layer/x11_errors.h"

#include <X11/Xlib.h>

#include <atomic>

namespace win32_layer {
namespace {

std::atomic<unsigned long> ignored{0};

int ignore_error(Display*, XErrorEvent*) {
    ignored.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

} // namespace

void keep_x11_protocol_errors_harmless() {
    XSetErrorHandler(ignore_error);
}

unsigned long x11_protocol_errors_ignored() {
    return ignored.load(std::memory_order_relaxed);
}

} // namespace win32_layer
