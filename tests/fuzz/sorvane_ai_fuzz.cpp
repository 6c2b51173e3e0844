// sorvane-ai's input in its modes: any text gives one error line, or the
// tool's answer. A first line "solve ..." holds the solve mode's options, the
// lines after it its positions, each searched within a small node budget. Deep searches are cut to a few
// plies and the scoring runs on one thread, so that every input answers quickly; the reading of the items is
// what is under test, with the answer computed on whatever position it lets
// through.
#include "fast_scoring.h"
#include "fuzz_check.h"
#include "modes.h"
#include "solve_mode.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

constexpr std::int32_t deepest_engine_search = 4;
// The weighted look-ahead of level 2 on grids larger than this takes too long
// for a fuzzing run.
constexpr std::int64_t largest_size_at_level_2 = 9;
constexpr std::uint64_t solve_nodes_per_position = 2000;

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Every position line gets one answer line or one error line, never both.
void fuzz_solve_mode(const std::vector<std::string>& lines) {
    const std::vector<std::string> words = words_of(lines.front());
    SolveOptions options;
    if (const auto error =
            read_solve_options(std::vector<std::string>(words.begin() + 1, words.end()), options)) {
        fuzz_check(!error->empty() && error->find('\n') == std::string::npos, "error is not one line");
        return;
    }
    fuzz_check(!solver_rules_error(options.rules), "options let unsound rules through");
    options.budget_nodes = solve_nodes_per_position;
    options.table_bytes = std::size_t{1} << 16;
    std::string positions;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        positions += lines[i] + "\n";
    }
    std::istringstream in(positions);
    std::ostringstream out;
    std::ostringstream err;
    const int status = answer_solve_lines(options, in, out, err);
    const auto count_lines = [](const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    fuzz_check(count_lines(out.str()) + count_lines(err.str()) == lines.size() - 1,
               "a line without one answer");
    fuzz_check((status == 0) == err.str().empty(), "status does not follow the refused lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scoring_threads = 1;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines = read_input_lines(in);
    std::ostringstream out;
    if (!lines.empty() && lines.front().rfind("solve", 0) == 0) {
        fuzz_solve_mode(lines);
        return 0;
    }
    if (!lines.empty() && lines.front() == "engine") {
        lines.erase(lines.begin());
        EngineRequest request;
        if (const auto error = read_engine_request(lines, request)) {
            fuzz_check(!error->empty() && error->find('\n') == std::string::npos, "error is not one line");
            return 0;
        }
        fuzz_check(request.depth >= 1 && request.depth <= 16, "depth out of range");
        request.depth = std::min(request.depth, deepest_engine_search);
        answer_engine_request(request, out);
        fuzz_check(out.str().find("choose ") != std::string::npos, "engine answer without its choice");
        return 0;
    }
    BoardRequest request;
    if (const auto error = read_board_request(lines, request)) {
        fuzz_check(!error->empty() && error->find('\n') == std::string::npos, "error is not one line");
        return 0;
    }
    fuzz_check(request.size >= 2 && request.size <= 20, "size out of range");
    if (request.size > largest_size_at_level_2) {
        request.level = std::min<std::int64_t>(request.level, 1);
    }
    answer_board_request(request, false, out);
    fuzz_check(out.str().find("reply ") != std::string::npos, "board answer without its reply");
    return 0;
}
