#include "screen_hiding.h"

#include <cstdio>
#include <windows.h>

void hide_secret_code() {
    for (int line = 0; line < hiding_line_breaks; ++line) {
        std::fputc('\n', stdout);
    }
    // The line breaks must reach the console before the cursor moves.
    std::fflush(stdout);
    COORD top_left = {0, 0};
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), top_left);
}
