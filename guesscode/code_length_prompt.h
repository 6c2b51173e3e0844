#pragma once
// Asks for the length of the code until an answer from 1 to max_code_length
// comes, and stores it in code_length. False when the input ends first.
bool read_code_length();
