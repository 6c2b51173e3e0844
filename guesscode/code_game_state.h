#pragma once
// The state of one game of the console code games: the code's length, the
// secret code and the current attempt.

// Longest code the games accept.
inline constexpr int max_code_length = 10;

// Number of characters of the code, 1 to max_code_length once accepted.
extern int code_length;

// Positions 1 to code_length are kept at indices 0 to code_length - 1.
extern char secret_code[max_code_length];
extern char guess[max_code_length];
