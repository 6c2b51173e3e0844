// The program entry of Win32 programs on Linux: main() calls the program's
// WinMain with its instance, the command line and SW_SHOWNORMAL, and gives
// its result as the exit status. Session signals are installed first, and the
// display is opened before the program runs: without one, the program ends at
// once with status 1 (the reason on standard error) and writes nothing.
#include <windows.h>

#include "win32_layer/backend.h"
#include "win32_layer/layer.h"
#include "win32_layer/session.h"

#include <string>

int main(int argc, char** argv) {
    // The command line without the program name, arguments separated by spaces.
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            command_line += ' ';
        }
        command_line += argv[i];
    }
    // SIGTERM and SIGHUP end the session as a log-off does; SIGINT closes.
    win32_layer::install_session_signals();
    if (!win32_layer::open_display()) {
        return 1;
    }
    const int status = WinMain(win32_layer::program_instance(), nullptr, command_line.data(), SW_SHOWNORMAL);
    win32_layer::shut_down_backend();
    return status;
}
