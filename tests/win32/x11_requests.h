#pragma once
// Requests to the X server made from a connection of the test's own, for the
// tests of the layer on a real display (x11_requests.cpp). Without X types, so
// that code including <windows.h> can call them.
namespace x11_requests {

// A request that fails (a window that no longer exists mapped), answered
// before this returns: the error handler in force gets it.
void fail_a_request();
// The same under a handler that calls the one it found, as SDL puts its own
// in force around some calls.
void fail_a_request_under_a_passing_handler();
// Puts the display library's default handler in force, as a library might.
void put_default_error_handler_back();
// The first shown top-level window whose name is `title` (0 for none), and
// its destruction, as another program destroys it.
unsigned long shown_window_named(const char* title);
void destroy_window(unsigned long window);
// Whether a top-level window lies above another in the stacking order.
bool stacked_above(unsigned long upper, unsigned long lower);

} // namespace x11_requests
