/*
 * Writes prompts and flushes each one, as buffered text could otherwise appear late.
 */
#include "console_output.h"

#include <cstdio>

void show_prompt(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void show_numbered_prompt(const char* format, int position) {
    std::printf(format, position);
    std::fflush(stdout);
}
