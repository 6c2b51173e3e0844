#pragma once
// Reads one character per position of the code, positions 1 to code_length,
// into answers[0] to answers[code_length - 1]. Before each prompt the rest of
// the previous answer's line is dropped, so each answer line counts by its
// first character. False when the input ends first.
bool read_character_answers(const char* prompt_format, char* answers);
