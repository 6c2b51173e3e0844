// Requests from the test's own X connection. Kept apart from <windows.h>,
// whose names the X headers would clash with.
#include "x11_requests.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace x11_requests {
namespace {

// Opened at the first call and kept for the rest of the run. Being a connection separate from the
// layer's, its requests reach the server as those of another program.
Display* display() {
    static Display* opened = XOpenDisplay(nullptr);
    if (opened == nullptr) {
        std::abort();
    }
    return opened;
}

// Must hold the earlier handler before an error is read, since passing_handler calls it unchecked.
XErrorHandler found = nullptr;

int passing_handler(Display* d, XErrorEvent* error) {
    return found(d, error);
}

} // namespace

void fail_a_request() {
    Display* d = display();
    const ::Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, gone);
    // The window is already destroyed, so the server answers with an error. XSync waits for that
    // answer, and Xlib has one error handler for all connections of the process, so the layer's
    // handler can receive it.
    XMapWindow(d, gone);
    XSync(d, False);
}

void fail_a_request_under_a_passing_handler() {
    found = XSetErrorHandler(passing_handler);
    fail_a_request();
    XSetErrorHandler(found);
}

void put_default_error_handler_back() {
    // Null stands for Xlib's default handler, which prints the error and exits.
    XSetErrorHandler(nullptr);
}

unsigned long shown_window_named(const char* title) {
    Display* d = display();
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    unsigned long found_window = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found_window == 0; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        // Looks only at direct children of the root window, and skips those that are unmapped or
        // have no name. XFetchName allocates the name, hence the XFree below.
        if (XGetWindowAttributes(d, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            XFetchName(d, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0) {
                found_window = children[i];
            }
            XFree(name);
        }
    }
    XFree(children);
    return found_window;
}

bool stacked_above(unsigned long upper, unsigned long lower) {
    Display* d = display();
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) {
        return false;
    }
    // Bottom first.
    int upper_at = -1;
    int lower_at = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == upper) {
            upper_at = static_cast<int>(i);
        }
        if (children[i] == lower) {
            lower_at = static_cast<int>(i);
        }
    }
    XFree(children);
    // XQueryTree lists the lowest window first, so a higher index lies above. A window not found
    // stays at -1 and gives false, as does the 0 of a failed search by name.
    return upper_at >= 0 && lower_at >= 0 && upper_at > lower_at;
}

void destroy_window(unsigned long window) {
    XDestroyWindow(display(), window);
    // Makes sure the server has carried out the destruction before the caller goes on.
    XSync(display(), False);
}

} // namespace x11_requests
