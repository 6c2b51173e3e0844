#pragma once
// The solve mode of the analysis tool, apart from the other modes so that they need not know the solver.
#include "solver_position.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The solve mode reads its options from the command line and its positions, one a line, as it goes: each
// answer is written before the next line is read. Its status is 0, 1 when a line was refused, 2 for a bad
// option. "--help" among the options prints the tool's usage (usage.h) and nothing else, with status 0.
struct SolveOptions {
    SolverRules rules;
    bool analyse = false;
    std::int64_t budget_ms = 0;                     // per position, 0: none
    std::uint64_t budget_nodes = 0;                 // per position, 0: none
    std::size_t table_bytes = std::size_t{4} << 20; // as Solver::default_table_bytes
    int threads = 1;                                // each with a table of table_bytes
};
std::optional<std::string> read_solve_options(const std::vector<std::string>& args, SolveOptions& options);
int answer_solve_lines(const SolveOptions& options, std::istream& in, std::ostream& out, std::ostream& err);
int run_solve_mode(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
