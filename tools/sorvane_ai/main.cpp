// sorvane-ai: shows what the computer thinks of a position.
//   sorvane-ai [--literal] < position
// A first line "engine" selects the look-ahead engine; otherwise the position
// is a board for the column-scoring characters.
#include "modes.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    bool literal = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--literal") {
            literal = true;
        } else {
            std::cerr << "sorvane-ai: unknown option " << arg
                      << " (usage: sorvane-ai [--literal] < position)\n";
            return 2;
        }
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    if (!lines.empty() && lines.front() == "engine") {
        lines.erase(lines.begin());
        return run_engine_mode(lines, std::cout, std::cerr);
    }
    return run_board_mode(lines, literal, std::cout, std::cerr);
}
