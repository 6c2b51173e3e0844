#pragma once
// The three ways the console code games read standard input. Every reading
// reports the end of input, after which the game stops at once.

#include <cstdint>
#include <cstdio>

// Where the readings take their characters: standard input, unless a program
// that drives the game in-process names another stream (nullptr gives
// standard input back).
void read_console_input_from(std::FILE* stream);

enum class NumberReading { number, not_a_number, end_of_input };

// Skips white space, then reads an integer with an optional sign: a leading 0
// makes it octal, a leading 0x or 0X hexadecimal. The character that stops the
// number stays in the input. When the first character cannot begin a number
// (a sign alone counts as no number), that character stays in the input too.
// Numbers beyond the 32-bit range are given as INT64_MIN or INT64_MAX so that
// no range check can mistake them for a small number.
NumberReading read_number(std::int64_t& value);

// Drops the input up to and including the next line break. False when the
// input ends first.
bool drop_line();

// Takes the very next character, whatever it is. False at the end of input.
bool read_character(char& character);
