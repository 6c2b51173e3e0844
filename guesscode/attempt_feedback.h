#pragma once
// Tells the player, position by position, how the attempt in guess compares
// with secret_code.

// Writes the feedback lines of the current attempt.
void write_feedback();

// True when guess equals secret_code at every position of the code.
bool code_found();
