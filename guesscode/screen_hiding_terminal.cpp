#include "screen_hiding.h"

#include <cstdio>
#include <unistd.h>

void hide_secret_code() {
    for (int line = 0; line < hiding_line_breaks; ++line) {
        std::fputc('\n', stdout);
    }
    // On a terminal the code would still be in the scroll-back: put the cursor
    // home, clear the screen, then clear the scroll-back. A file or a pipe gets
    // the line breaks alone.
    if (isatty(STDOUT_FILENO)) {
        std::fputs("\x1b[H\x1b[2J\x1b[3J", stdout);
    }
    std::fflush(stdout);
}
