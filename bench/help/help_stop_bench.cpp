// How long the help takes to stop: from HelpWorker::stop() to the thread
// being idle, on 19 cells a side (the dearest board), with the window's
// table (32 MB) and two solver threads. Either the solver is searching (the
// stop comes `delay` ms after the question was taken) or the hint's
// look-ahead is (the solver settled nothing; the stop comes once the
// look-ahead has visited `positions` positions). Each run's time is the
// stop's latency; "worst_ms" is the longest of all runs.
#include "game_rules_for_solver.h"
#include "help_worker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr std::size_t table_bytes = std::size_t{32} << 20;
using Clock = std::chrono::steady_clock;

SolverPosition position_on_nineteen(std::int32_t ai_number, const char* moves) {
    const SolverRules rules = solver_rules_for_game(20, ai_number);
    SolverPosition position(rules);
    parse_moves(rules, moves, &position);
    return position;
}

// The latency of one stop, once `ready` says the search is where it should be.
double stop_latency(HelpWorker& worker, const std::atomic<bool>& ready) {
    while (!ready.load()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200)); // polling interval
    }
    const Clock::time_point asked = Clock::now();
    worker.stop();
    worker.wait_until_idle();
    return std::chrono::duration<double>(Clock::now() - asked).count();
}

void report(benchmark::State& state, double worst) {
    state.counters["worst_ms"] = worst * 1000.0;
}

// The solver searching: a hint question with the window's budget of a second.
void stop_in_solver(benchmark::State& state, std::int32_t ai_number, const char* moves) {
    const SolverPosition position = position_on_nineteen(ai_number, moves);
    std::atomic<bool> taken{false};
    HelpWorker worker([] {}, table_bytes, [&taken](HelpRequest&) { taken = true; });
    double worst = 0;
    int run = 0;
    for (auto _ : state) {
        taken = false;
        worker.ask({HelpRequest{HelpQuestion::hint, position, 0, 1000}});
        while (!taken.load()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Somewhere within the solver's share of the second.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + 97 * (run++ % 7)));
        const std::atomic<bool> ready{true};
        const double latency = stop_latency(worker, ready);
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    report(state, worst);
}

// The look-ahead searching, the solver having been given one position.
void stop_in_look_ahead(benchmark::State& state, std::int32_t ai_number, const char* moves) {
    const SolverPosition position = position_on_nineteen(ai_number, moves);
    HelpWorker worker([] {}, table_bytes);
    double worst = 0;
    int run = 0;
    for (auto _ : state) {
        std::atomic<bool> ready{false};
        HelpRequest hint{HelpQuestion::hint, position, 0, 0};
        hint.solver_nodes = 1;
        const std::int64_t at = 1 + 997 * (run++ % 11);
        hint.look_ahead_position = [&ready, at](std::int64_t n) {
            if (n == at) {
                ready = true;
            }
        };
        worker.ask({hint});
        const double latency = stop_latency(worker, ready);
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    report(state, worst);
}

} // namespace

BENCHMARK_CAPTURE(stop_in_solver, empty, 0, "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(14);
BENCHMARK_CAPTURE(stop_in_solver, ten_moves, 0, "aa99bb88cc")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(14);
BENCHMARK_CAPTURE(stop_in_look_ahead, empty, 0, "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(22);
BENCHMARK_CAPTURE(stop_in_look_ahead, lines_of_five, 11, "aa99b")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(22);
BENCHMARK_CAPTURE(stop_in_look_ahead, ten_moves, 0, "aa99bb88cc")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(22);
