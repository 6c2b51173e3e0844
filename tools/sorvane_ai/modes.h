#pragma once
// The two modes of the analysis tool. Each reads its items (the lines after
// the mode's first line for the engine mode, every line for the board mode),
// writes its findings to `out` and one error line to `err`, and gives the exit
// status (0, or 2 for bad input).
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The lines of the tool's input, without their line breaks (CR LF or LF).
std::vector<std::string> read_input_lines(std::istream& in);

int run_engine_mode(const std::vector<std::string>& lines, std::ostream& out, std::ostream& err);
int run_board_mode(const std::vector<std::string>& lines, bool literal, std::ostream& out, std::ostream& err);

// Each mode in its two steps: reading the items, which gives the error text
// (without the tool's name) or nothing for a sound request, then answering.

struct EngineRequest {
    std::int32_t depth = 2;
    std::int32_t side = 0;
    std::optional<std::uint32_t> seed;
    std::vector<std::string> board; // top row first
};
std::optional<std::string> read_engine_request(const std::vector<std::string>& lines, EngineRequest& request);
void answer_engine_request(const EngineRequest& request, std::ostream& out);

struct BoardRequest {
    std::int64_t size = 8;
    std::int64_t ai = 0;
    std::int64_t level = 1;
    std::int64_t challenge = 0;
    std::int64_t human = 0;
    bool has_seed = false;
    std::int64_t seed = 0;
    bool has_order = false;
    std::vector<std::int64_t> order;
    std::vector<std::string> rows;
};
std::optional<std::string> read_board_request(const std::vector<std::string>& lines, BoardRequest& request);
void answer_board_request(const BoardRequest& request, bool literal, std::ostream& out);
