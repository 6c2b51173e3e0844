#pragma once
// Runs a console program with a given standard input and collects all it
// writes to standard output.

#include <string>

struct ProgramRun {
    std::string output;
    // Exit status, or minus the signal number when a signal ended the program.
    int exit_status = 0;
};

// Where the program's standard output goes: a pipe, or a pseudo-terminal in
// raw mode so that line breaks come through unchanged.
enum class OutputTo { pipe, terminal };

// Runs the program at path with input as its whole standard input. When seed
// is not empty, GUESSCODE2_TEST_SEED is set to it for the program.
ProgramRun run_program(const std::string& path, const std::string& input, const std::string& seed = "",
                       OutputTo output_to = OutputTo::pipe);
