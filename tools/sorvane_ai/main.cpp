// sorvane-ai: shows what the computer thinks of a position.
//   sorvane-ai [--literal] [--threads N] [--time] < position
// A first line "engine" selects the look-ahead engine; otherwise the position
// is a board for the column-scoring characters.
//   --literal    score by the move-by-move walk instead of the fast scorer
//   --threads N  number of threads of the fast scorer (default: one per core)
//   --time       write the time the mode took to standard error
//   sorvane-ai solve [options] < positions    the exact value of each position (see solve_mode.cpp)
//   sorvane-ai --help, sorvane-ai solve --help   every mode and option (usage.h)
#include "modes.h"
#include "solve_mode.h"
#include "usage.h"

#include "fast_scoring.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* usage =
    "usage: sorvane-ai [--literal] [--threads N] [--time] < position, or sorvane-ai "
    "solve [options] < positions; sorvane-ai --help tells more";

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "solve") {
        // Its own buffers rather than the C library's, which read and write a character at a time.
        std::ios::sync_with_stdio(false);
        return run_solve_mode(std::vector<std::string>(argv + 2, argv + argc), std::cin, std::cout,
                              std::cerr);
    }
    bool literal = false;
    bool timed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--literal") {
            literal = true;
        } else if (arg == "--time") {
            timed = true;
        } else if (arg == "--threads" && i + 1 < argc) {
            const std::string value = argv[++i];
            int threads = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), threads);
            if (error != std::errc() || end != value.data() + value.size() || threads < 1 || threads > 16) {
                std::cerr << "sorvane-ai: --threads needs a number from 1 to 16\n";
                return 2;
            }
            scoring_threads = threads;
        } else if (arg == "--help") {
            std::cout << sorvane_ai_usage;
            return 0;
        } else {
            std::cerr << "sorvane-ai: unknown option " << arg << " (" << usage << ")\n";
            return 2;
        }
    }
    std::vector<std::string> lines = read_input_lines(std::cin);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    if (!lines.empty() && lines.front() == "engine") {
        lines.erase(lines.begin());
        status = run_engine_mode(lines, std::cout, std::cerr);
    } else {
        status = run_board_mode(lines, literal, std::cout, std::cerr);
    }
    if (timed && status == 0) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::cerr << "time " << took.count() << " ms\n";
    }
    return status;
}
