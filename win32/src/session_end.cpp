// Session end and close requests that arrive as signals.
#include "win32_layer/session.h"

#include "win32_layer/backend.h"
#include "win32_layer/input.h"
#include "win32_layer/menu.h"
#include "win32_layer/window.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace win32_layer {
namespace {

// Written by signal handlers: only lock-free atomic flags.
volatile std::sig_atomic_t session_end_signal = 0;
volatile std::sig_atomic_t close_signal = 0;
// Written to when a request arrives, so that a backend blocked in its wait
// for events wakes up (-1: no one waits on it).
volatile std::sig_atomic_t wake_descriptor = -1;
bool delivering = false;
bool session_over = false;

// Async-signal-safe: one byte, errno kept for the interrupted code.
void wake_waiting_backend() {
    if (int fd = wake_descriptor; fd >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(fd, &byte, 1);
        errno = saved;
    }
}

void on_session_end_signal(int signal_number) {
    request_session_end(signal_number);
}

void on_close_signal(int signal_number) {
    request_close(signal_number);
}

void install(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

// The program's own top-level windows, menus left out.
std::vector<HWND> session_windows() {
    std::vector<HWND> out;
    for (HWND h : top_level_windows()) {
        Window* w = window_of(h);
        if (w != nullptr && w->window_class != nullptr && w->window_class->name != menu_popup_class_name) {
            out.push_back(h);
        }
    }
    return out;
}

[[noreturn]] void end_process(int signal_number) {
    std::fflush(nullptr);
    shut_down_backend();
    // Ended by the signal, as the system would have done without the program.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    _exit(128 + signal_number);
}

// A log-off: the program cannot refuse it, so every window is told that the
// session ends whatever it answers.
void send_session_end_messages() {
    close_menus();
    const std::vector<HWND> windows = session_windows();
    for (HWND h : windows) {
        call_procedure(h, WM_QUERYENDSESSION, 0, static_cast<LPARAM>(ENDSESSION_LOGOFF));
    }
    for (HWND h : windows) {
        call_procedure(h, WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_LOGOFF));
    }
}

void end_session(int signal_number) {
    send_session_end_messages();
    if (backend().ends_process_at_session_end()) {
        end_process(signal_number);
    }
    session_over = true;
    PostQuitMessage(0);
}

void close_windows() {
    for (HWND h : session_windows()) {
        Window* w = window_of(h);
        if (w != nullptr && w->visible() && frame_metrics(*w).decorated_by_system) {
            input_close(h);
        }
    }
}

} // namespace

void install_session_signals() {
    install(SIGTERM, on_session_end_signal);
    install(SIGHUP, on_session_end_signal);
    install(SIGINT, on_close_signal);
}

void request_session_end(int signal_number) {
    session_end_signal = signal_number;
    wake_waiting_backend();
}

void request_close(int signal_number) {
    close_signal = signal_number;
    wake_waiting_backend();
}

void wake_on_session_request(int descriptor) {
    wake_descriptor = descriptor;
}

bool session_request_pending() {
    return session_end_signal != 0 || close_signal != 0;
}

void deliver_session_requests() {
    // The messages may run message loops of their own (a message box): the
    // request is delivered once.
    if (delivering || !session_request_pending()) {
        return;
    }
    delivering = true;
    if (int closing = close_signal; closing != 0) {
        close_signal = 0;
        close_windows();
    }
    if (int ending = session_end_signal; ending != 0) {
        end_session(ending);
        session_end_signal = 0;
    }
    delivering = false;
}

void end_session_on_display_loss() {
    // Delivered at once: the program waits for nothing more from a display
    // that is gone. A session end already under way just ends.
    if (!delivering) {
        delivering = true;
        send_session_end_messages();
    }
    std::fflush(nullptr);
    _exit(1);
}

bool session_has_ended() {
    return session_over;
}

void reset_session() {
    session_end_signal = 0;
    close_signal = 0;
    delivering = false;
    session_over = false;
}

} // namespace win32_layer
