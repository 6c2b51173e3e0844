// The computer's reply timed with the fast scorer against the move-by-move
// walk, on the positions where the walk is slowest.
//
//   opponents_bench                               every position, fast and literal (the literal
//                                                 walk with the challenge on nineteen columns
//                                                 takes about a minute per position)
//   opponents_bench --benchmark_filter=Fast       fast scorer only
// The same positions, for the sorvane-ai tool, are in positions/.
#include "fast_scoring.h"
#include "game_lifecycle.h"
#include "reply.h"
#include "rule_variants.h"
#include "settings.h"
#include "turn_handler.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct BenchPosition {
    const char* name;
    int level;
    int challenge;
    std::vector<std::string> rows; // top row first
};

std::vector<std::string> empty_rows(int columns) {
    return std::vector<std::string>(static_cast<std::size_t>(columns),
                                    std::string(static_cast<std::size_t>(columns), '.'));
}

// Fifty tokens around the centre, each player with several lines one token short (none playable at once).
const std::vector<std::string> middle_game_19 = {
    "...................", "...................", "...................", "...................",
    "...................", "...................", "...................", "...................",
    "...................", "...................", "...................", "......x.o..........",
    "......o.oo..x......", "......x.xo..o......", ".....xx.xx..o......", ".....xo.ox..x......",
    "o....oo.oo..o......", "x.xo.xx.xx.xxo..o..", "xoxo.xo.ox.oxx..o.o",
};

const std::vector<std::string> middle_game_7 = {
    ".......", ".......", ".......", "...o...", "..xx...", "..ox.o.", ".xoxxo.",
};

void set_position(const BenchPosition& position) {
    reset_settings();
    const int columns = static_cast<int>(position.rows.size());
    board_size = columns + 1;
    level = position.level;
    challenge = position.challenge;
    game_result = 0;
    set_line_lengths();
    std::memset(mat, 0, sizeof mat);
    for (int r = 0; r < columns; ++r) {
        for (int c = 0; c < columns; ++c) {
            const char cell = position.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            mat[c + 1][r + 1] = cell == 'x' ? 1 : cell == 'o' ? 2 : 0;
        }
    }
}

void reply(benchmark::State& state, const BenchPosition& position, ScoringMethod method) {
    set_position(position);
    std::uint8_t start[board_matrix_size][board_matrix_size];
    std::memcpy(start, mat, sizeof mat);
    reply_scoring = method;
    for (auto _ : state) {
        std::memcpy(mat, start, sizeof mat);
        game_result = 0;
        draw_column_order();
        choose_reply(0, column_order, column_value);
        benchmark::DoNotOptimize(mat);
    }
    if (reply_scored == 0) {
        state.SkipWithError("the reply did not reach the scoring");
    }
    reply_scoring = ScoringMethod::fast;
}

const BenchPosition positions[] = {
    {"HardChallenge19/Empty", 2, 1, empty_rows(19)},    {"HardChallenge19/MiddleGame", 2, 1, middle_game_19},
    {"Hard19/MiddleGame", 2, 0, middle_game_19},        {"Normal7/MiddleGame", 1, 0, middle_game_7},
    {"Hard7/MiddleGame", 2, 0, middle_game_7},          {"Hard7/Empty", 2, 0, empty_rows(7)},
    {"HardChallenge7/MiddleGame", 2, 1, middle_game_7},
};

const int registered = [] {
    for (const BenchPosition& position : positions) {
        benchmark::RegisterBenchmark(
            (std::string("Fast/") + position.name).c_str(),
            [&position](benchmark::State& state) { reply(state, position, ScoringMethod::fast); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
        auto* literal = benchmark::RegisterBenchmark(
            (std::string("Literal/") + position.name).c_str(),
            [&position](benchmark::State& state) { reply(state, position, ScoringMethod::literal); });
        literal->Unit(benchmark::kMillisecond)->UseRealTime();
        // The literal walk with the challenge on nineteen columns takes a minute or more per reply.
        if (position.rows.size() == 19 && position.challenge == 1) {
            literal->Iterations(1);
        } else {
            literal->Repetitions(3)->ReportAggregatesOnly(true);
        }
    }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
