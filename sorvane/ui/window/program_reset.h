#pragma once
// Puts every program-wide variable of the window program back as at the start
// of a run, for tests and benchmarks that run the program several times in one
// process. The marker file is closed if it is open, and the engine's game is
// ended.
#include <vector>

void reset_window_program();

// A program-wide variable of the window program's libraries, by its name, and
// what a new run does to it (nothing for those kept for the process): the
// game's variables from their list (game_variables.h), then every other.
struct ProgramGlobal {
    const char* name;
    void (*reset)();
};
std::vector<ProgramGlobal> window_program_globals();
