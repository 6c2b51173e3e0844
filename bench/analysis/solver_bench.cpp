// The exact solver on the position sets of positions/ (written by make_positions.py): random 7 x 6 games that
// are not decided yet, solved one after the other by one Solver, as the command does; the analysis of 7 x 7
// positions; how many late 19 x 19 positions are proven within a second each; and the opening positions
// "4453", "44", "1", "4" and the empty board (minutes: --benchmark_filter=opening to run them alone, or leave
// them out with --benchmark_filter=-opening).
#include "solver.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<SolverPosition> load(const SolverRules& rules, const std::string& name) {
    std::ifstream file(std::string(SORVANE_POSITION_SETS) + "/" + name);
    std::vector<SolverPosition> positions;
    for (std::string line; std::getline(file, line);) {
        SolverPosition position(rules);
        if (!parse_moves(rules, line, &position).error) {
            positions.push_back(position);
        }
    }
    return positions;
}

SolverRules board(int width, int height) {
    SolverRules rules;
    rules.width = width;
    rules.height = height;
    return rules;
}

void solve_set(benchmark::State& state, const char* name) {
    const SolverRules rules = board(7, 6);
    const std::vector<SolverPosition> positions = load(rules, name);
    if (positions.empty()) {
        state.SkipWithError("no positions");
        return;
    }
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        Solver solver(rules);
        for (const SolverPosition& position : positions) {
            benchmark::DoNotOptimize(solver.solve(position));
        }
        nodes += solver.nodes();
    }
    const double solved = static_cast<double>(positions.size() * state.iterations());
    state.counters["positions_per_s"] = benchmark::Counter(solved, benchmark::Counter::kIsRate);
    state.counters["nodes_per_s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["nodes_per_position"] = static_cast<double>(nodes) / solved;
}

void analyse_set(benchmark::State& state, const char* name) {
    const SolverRules rules = board(7, 7);
    const std::vector<SolverPosition> positions = load(rules, name);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        Solver solver(rules);
        for (const SolverPosition& position : positions) {
            benchmark::DoNotOptimize(solver.analyse(position));
        }
        nodes += solver.nodes();
    }
    state.counters["nodes_per_position"] =
        static_cast<double>(nodes) / static_cast<double>(positions.size() * state.iterations());
    // An inverted rate: seconds per position.
    state.counters["time_per_position"] =
        benchmark::Counter(static_cast<double>(positions.size() * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void wide_late(benchmark::State& state) {
    const SolverRules rules = board(19, 19);
    const std::vector<SolverPosition> positions = load(rules, "19x19_late.txt");
    int proven = 0;
    for (auto _ : state) {
        Solver solver(rules);
        proven = 0;
        SolverBudget budget;
        budget.time_ms = 1000;
        for (const SolverPosition& position : positions) {
            proven += solver.solve(position, budget).proven ? 1 : 0;
        }
    }
    state.counters["proven_within_1s"] = proven;
    state.counters["positions"] = static_cast<double>(positions.size());
}

// The exact value of positions from the opening of a 7 x 6 game, on one thread and on two (real time: the
// threads' work counts once).
void opening(benchmark::State& state, const char* moves) {
    const SolverRules rules = board(7, 6);
    SolverPosition position(rules);
    if (parse_moves(rules, moves, &position).error) {
        state.SkipWithError("not a position");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Solver solver(rules, Solver::default_table_bytes, threads);
        benchmark::DoNotOptimize(solver.solve(position));
    }
}

void one_and_two_threads(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);
}

} // namespace

BENCHMARK_CAPTURE(solve_set, tokens_28_40, "7x6_28_40.txt")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(solve_set, tokens_16_27, "7x6_16_27.txt")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(solve_set, tokens_10_15, "7x6_10_15.txt")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(analyse_set, board_7x7_after_30, "7x7_30.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(analyse_set, board_7x7_after_20, "7x7_20.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(analyse_set, board_7x7_after_10, "7x7_10.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(wide_late)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(opening, moves_4453, "4453")->Apply(one_and_two_threads);
BENCHMARK_CAPTURE(opening, moves_44, "44")->Apply(one_and_two_threads);
BENCHMARK_CAPTURE(opening, moves_1, "1")->Apply(one_and_two_threads);
BENCHMARK_CAPTURE(opening, moves_4, "4")->Apply(one_and_two_threads);
BENCHMARK_CAPTURE(opening, empty_board, "")->Arg(2)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
