/*
 * Collects the input as lines, dropping one trailing '\r' so CRLF text reads like LF.
 */
#include "modes.h"

std::vector<std::string> read_input_lines(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}
