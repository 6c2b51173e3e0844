#pragma once
// Prompts of the console code games. A prompt ends without a line break and
// must be on screen before the program waits for the answer.

// Writes text and flushes standard output.
void show_prompt(const char* text);

// Writes format with its one "%i" replaced by position, and flushes.
void show_numbered_prompt(const char* format, int position);
