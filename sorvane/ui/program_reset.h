#pragma once
// Puts every program-wide variable of the window program back as at the start
// of a run, for tests and benchmarks that run the program several times in one
// process. The marker file is closed if it is open.
void reset_window_program();
