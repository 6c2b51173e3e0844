// The engine mode: what the look-ahead engine thinks of a position.
//
//   engine
//   depth 6        search depth, 1 to 16 (default 2)
//   side 0         side to move: 0 the computer 'o', 1 the human 'x' (default 0)
//   seed 12345     seeds the generator before the move is chosen (optional)
//   board
//   .......        7 lines of 7 cells, top row first
//
// For every playable column in search order it prints "value C V" (V is "win",
// "full" or the exact negamax value after a token of the side there), then
// "choose C R" (or "choose none") for the move the engine plays.
#include "modes.h"

#include "engine_moves.h"
#include "engine_search.h"
#include "engine_state.h"
#include "random.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>

namespace {

constexpr int grid_columns = 7;
constexpr int grid_rows = 7;
// The first input line ("engine") is line 1; items start on line 2.
constexpr std::size_t first_item_line = 2;

bool is_blank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Parses a whole word as a number of type T; false when it is not one.
template <typename T>
bool parse_number(const std::string& word, T& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return !word.empty() && result.ec == std::errc() && result.ptr == end;
}

} // namespace

std::optional<std::string> read_engine_request(const std::vector<std::string>& lines,
                                               EngineRequest& request) {
    std::size_t i = 0;
    bool board_seen = false;
    for (; i < lines.size() && !board_seen; ++i) {
        const std::string where = "line " + std::to_string(i + first_item_line) + ": ";
        if (is_blank(lines[i])) {
            continue;
        }
        std::istringstream fields(lines[i]);
        std::string word;
        std::string number;
        std::string extra;
        fields >> word >> number >> extra;
        if (word == "board") {
            if (!number.empty()) {
                return where + "\"board\" takes no value";
            }
            board_seen = true;
            continue;
        }
        if (word != "depth" && word != "side" && word != "seed") {
            return where + "unknown word \"" + word + "\" (expected depth, side, seed or board)";
        }
        if (number.empty() || !extra.empty()) {
            return where + "\"" + word + "\" takes exactly one number";
        }
        if (word == "seed") {
            std::uint32_t seed = 0;
            if (!parse_number(number, seed)) {
                return where + "seed must be a number from 0 to 4294967295, not \"" + number + "\"";
            }
            request.seed = seed;
            continue;
        }
        std::int32_t value = 0;
        const bool parsed = parse_number(number, value);
        if (word == "depth") {
            if (!parsed || value < engine_min_depth || value > engine_max_depth) {
                return where + "depth must be from 1 to 16, not \"" + number + "\"";
            }
            request.depth = value;
        } else {
            if (!parsed || (value != 0 && value != 1)) {
                return where + "side must be 0 or 1, not \"" + number + "\"";
            }
            request.side = value;
        }
    }
    if (!board_seen) {
        return std::string("no board (expected a line \"board\" followed by 7 lines of 7 cells)");
    }
    for (int r = 0; r < grid_rows; ++r, ++i) {
        const std::string where = "line " + std::to_string(i + first_item_line) + ": ";
        if (i >= lines.size()) {
            return "the board has " + std::to_string(r) + " lines, 7 are needed";
        }
        const std::string& row = lines[i];
        if (row.size() != grid_columns) {
            return where + "a board line has 7 cells, this one has " + std::to_string(row.size());
        }
        const std::size_t bad = row.find_first_not_of(".xo");
        if (bad != std::string::npos) {
            return where + "unknown cell '" + row.substr(bad, 1) + "' (use '.', 'x' or 'o')";
        }
        request.board.push_back(row);
    }
    for (; i < lines.size(); ++i) {
        if (!is_blank(lines[i])) {
            return "line " + std::to_string(i + first_item_line) + ": nothing may follow the board";
        }
    }
    // Tokens rest on the bottom or on another token.
    for (int x = 0; x < grid_columns; ++x) {
        for (int r = 0; r + 1 < grid_rows; ++r) {
            if (request.board[r][x] != '.' && request.board[r + 1][x] == '.') {
                return "column " + std::to_string(x) + ": the token at row " +
                       std::to_string(grid_rows - 1 - r) + " floats above an empty cell";
            }
        }
    }
    return std::nullopt;
}

namespace {

// Plays the board's tokens on the fresh engine game, column by column from
// the bottom.
void build_position(const EngineRequest& request) {
    for (int x = 0; x < grid_columns; ++x) {
        for (int r = grid_rows - 1; r >= 0; --r) {
            const char cell = request.board[r][x];
            if (cell != '.') {
                engine_play_column(cell == 'x' ? 1 : 0, x);
            }
        }
    }
}

void report_column_values(const EngineRequest& request, std::ostream& out) {
    for (std::int32_t i = 0; i < engine_columns; ++i) {
        const std::int32_t x = search_order[i];
        out << "value " << x << ' ';
        push_position();
        if (place_token(request.side, x) < 0) {
            out << "full";
        } else if (current_position->winner == request.side) {
            out << "win";
        } else {
            out << search_value(request.side, request.depth, -engine_value_bound, engine_value_bound);
        }
        pop_position();
        out << '\n';
    }
}

} // namespace

int run_engine_mode(const std::vector<std::string>& lines, std::ostream& out, std::ostream& err) {
    EngineRequest request;
    if (const auto error = read_engine_request(lines, request)) {
        err << "sorvane-ai: " << *error << '\n';
        return 2;
    }
    answer_engine_request(request, out);
    return 0;
}

void answer_engine_request(const EngineRequest& request, std::ostream& out) {
    engine_new_game(8, grid_rows, 4);
    build_position(request);
    report_column_values(request, out);
    if (request.seed) {
        random_seed(*request.seed);
    }
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (engine_choose_move(request.side, request.depth, &column, &row)) {
        out << "choose " << column << ' ' << row << '\n';
    } else {
        out << "choose none\n";
    }
    engine_end_game();
}
