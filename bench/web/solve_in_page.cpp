// The exact solver as `sorvane-ai solve` runs it, built with emscripten for a web page or node by
// bench/web/solver_in_browser.py, so that the same positions can be timed there and natively.
//
//   solve_in_page POSITIONS-FILE [--width W] [--height H] [--analyse] [--threads N] [--table-mb M]
//
// Answers each position of the file (in the module's own file system) with one Solver, as the command does,
// in the command's format (the line, then the score, or with --analyse one field per column), then writes a
// last line "time_ms T": the time from the Solver's making to the last answer, on the page's clock (loading
// and compiling the module left out). Lines that are no position are left out, as the command refuses them.
// (The command's own reading of its input needs a newer C++ library than emscripten's, hence this loop.)
#include "solver.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string field(const SolvedValue& value) {
    return value.proven ? std::to_string(value.score) : "?";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: solve_in_page POSITIONS-FILE [options]\n";
        return 2;
    }
    SolverRules rules;
    bool analyse = false;
    int threads = 1;
    std::size_t table_bytes = Solver::default_table_bytes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--analyse") {
            analyse = true;
        } else if (arg == "--width" && has_value) {
            rules.width = std::atoi(argv[++i]);
        } else if (arg == "--height" && has_value) {
            rules.height = std::atoi(argv[++i]);
        } else if (arg == "--threads" && has_value) {
            threads = std::atoi(argv[++i]);
        } else if (arg == "--table-mb" && has_value) {
            table_bytes = static_cast<std::size_t>(std::atoi(argv[++i])) << 20;
        } else {
            std::cerr << "solve_in_page: unknown option " << arg << "\n";
            return 2;
        }
    }
    std::ifstream positions(argv[1]);
    if (!positions) {
        std::cerr << "solve_in_page: cannot read " << argv[1] << "\n";
        return 2;
    }
    // The answers are kept until the end, so that printing them (a call into the page's script for each
    // line) is not timed.
    std::ostringstream answers;
    const auto start = std::chrono::steady_clock::now();
    Solver solver(rules, table_bytes, threads);
    for (std::string line; std::getline(positions, line);) {
        SolverPosition position(rules);
        if (parse_moves(rules, line, &position).error || position.outcome() == SolverOutcome::first_wins ||
            position.outcome() == SolverOutcome::second_wins) {
            continue;
        }
        answers << line;
        if (analyse) {
            for (const auto& value : solver.analyse(position)) {
                answers << ' ' << (value ? field(*value) : "-");
            }
        } else {
            answers << ' ' << field(solver.solve(position));
        }
        answers << '\n';
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::cout << answers.str() << "time_ms " << took.count() << std::endl;
    return 0;
}
