// sorvane-ai's input in both modes: any text gives one error line, or the
// tool's answer. Deep searches are cut to a few plies and the scoring runs on
// one thread, so that every input answers quickly; the reading of the items is
// what is under test, with the answer computed on whatever position it lets
// through.
#include "fast_scoring.h"
#include "fuzz_check.h"
#include "modes.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

constexpr std::int32_t deepest_engine_search = 4;
// The weighted look-ahead of level 2 on grids larger than this takes too long
// for a fuzzing run.
constexpr std::int64_t largest_size_at_level_2 = 9;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scoring_threads = 1;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines = read_input_lines(in);
    std::ostringstream out;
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
