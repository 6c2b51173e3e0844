// The program entry of sorvane.
#include "start_up.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line*/, int show_command) {
    return run_program(instance, show_command);
}
