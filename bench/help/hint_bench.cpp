// The time from asking for a hint to its answer, with the window's budget (one
// second) and table (32 MB), on the smallest usual board and the largest, at
// the start of a game and a few moves in. A fresh thread and table each time:
// the first hint of a run.
#include "game_rules_for_solver.h"
#include "help_worker.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

namespace {

constexpr std::int64_t hint_time_ms = 1000;
constexpr std::size_t table_bytes = std::size_t{32} << 20;

void hint(benchmark::State& state, int cells_a_side, const char* moves) {
    const SolverRules rules = solver_rules_for_game(cells_a_side + 1, 0);
    SolverPosition position(rules);
    parse_moves(rules, moves, &position);
    int proven = 0;
    for (auto _ : state) {
        HelpWorker worker([] {}, table_bytes);
        worker.ask({HelpRequest{HelpQuestion::hint, position, 0, hint_time_ms}});
        worker.wait_until_idle();
        const auto answers = worker.take_answers();
        proven = !answers.empty() && answers.front().value.proven ? 1 : 0;
    }
    state.counters["proven"] = proven;
}

} // namespace

BENCHMARK_CAPTURE(hint, seven_start, 7, "")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(hint, seven_ten_moves, 7, "4343544335")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(hint, seven_twenty_moves, 7, "43435443352266771155")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(hint, nineteen_start, 19, "")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(hint, nineteen_ten_moves, 19, "aa99bb88cc")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
