#pragma once
// The end of the user's session. On Linux the signals that end a session
// (SIGTERM, SIGHUP, and the loss of the X display) stand for the log-off of Windows: the program's top-level
// windows get WM_QUERYENDSESSION, then WM_ENDSESSION (wParam TRUE), and the
// program ends. SIGINT asks each window to close, as its close box does.
//
// A signal handler only records the signal (async-signal-safe); the message
// retrieval of GetMessageA / PeekMessageA turns it into the messages.
namespace win32_layer {

// Installs the handlers of SIGTERM, SIGHUP and SIGINT (the program entry does).
void install_session_signals();
// What the handlers do, callable from a handler or anywhere else.
void request_session_end(int signal_number);
void request_close(int signal_number);
// A request also writes one byte to this descriptor (a pipe that the
// backend's wait for events watches; -1 for none), so that an idle program
// wakes up to deliver it.
void wake_on_session_request(int descriptor);
// True while a request waits for the message retrieval.
bool session_request_pending();
// Run by the message retrieval: delivers a pending request. After the session
// end messages the program ends (re-raising the signal with its default
// action), unless the backend keeps the process (tests): it then posts the
// quit request, and session_has_ended() tells.
void deliver_session_requests();
bool session_has_ended();
// The display went away (the X server ended): the session end messages are
// sent at once, the backend drawing nothing any more, and the process ends
// with status 1.
[[noreturn]] void end_session_on_display_loss();
void reset_session();

} // namespace win32_layer
