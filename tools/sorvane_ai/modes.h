#pragma once
// The two modes of the analysis tool. Each reads its items (the lines after
// the mode's first line for the engine mode, every line for the board mode),
// writes its findings to `out` and one error line to `err`, and gives the exit
// status (0, or 2 for bad input).
#include <ostream>
#include <string>
#include <vector>

int run_engine_mode(const std::vector<std::string>& lines, std::ostream& out, std::ostream& err);
int run_board_mode(const std::vector<std::string>& lines, bool literal, std::ostream& out, std::ostream& err);
