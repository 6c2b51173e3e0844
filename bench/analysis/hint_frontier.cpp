// How early in a game on the 7 x 7 board the hint's answer is proven: random games (seeded), each position
// analysed in turn as the help's hint does (one solver for the whole game, a budget of one second), and for
// each game the first move from which every later hint is proven. The frontier is the move from which the
// hint is proven in 9 games of 10.
//
//     hint_frontier [--games N] [--seed S] [--budget-ms T] [--table-mb M] [--threads N] [--from K]
//
// The solver is made like the help's: two threads and its 32 MB (give the size of each thread's table to a
// solver that gives each thread a table of its own). Moves are drawn among those that do not make a line,
// so that games run long; a game ends when no such move is left. Hints before move K (0 = the empty board)
// are not asked (all are by default).
#include "solver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
    int games = 10;
    unsigned seed = 1;
    std::int64_t budget_ms = 1000;
    std::size_t table_mb = 32;
    int threads = 2;
    int from = 0;
};

bool read_options(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--games") {
            options.games = static_cast<int>(value);
        } else if (name == "--seed") {
            options.seed = static_cast<unsigned>(value);
        } else if (name == "--budget-ms") {
            options.budget_ms = value;
        } else if (name == "--table-mb") {
            options.table_mb = static_cast<std::size_t>(value);
        } else if (name == "--threads") {
            options.threads = static_cast<int>(value);
        } else if (name == "--from") {
            options.from = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// Every column's value proven.
bool proven(const std::vector<std::optional<SolvedValue>>& columns) {
    return std::all_of(columns.begin(), columns.end(), [](const auto& c) { return !c || c->proven; });
}

// The columns where a token makes no line.
std::vector<int> quiet_moves(const SolverPosition& position) {
    std::vector<int> moves;
    for (int c = 0; c < position.rules().width; ++c) {
        if (position.can_play(c)) {
            SolverPosition child = position;
            child.play(c);
            if (!child.decided() || child.outcome() == SolverOutcome::draw) {
                moves.push_back(c);
            }
        }
    }
    return moves;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!read_options(argc, argv, options)) {
        std::cerr
            << "usage: hint_frontier [--games N] [--seed S] [--budget-ms T] [--table-mb M] [--threads N] "
               "[--from K]\n";
        return 2;
    }
    SolverRules rules;
    rules.width = 7;
    rules.height = 7;
    std::mt19937 random(options.seed);
    std::vector<int> firsts;
    for (int game = 0; game < options.games; ++game) {
        Solver solver(rules, options.table_mb << 20, options.threads);
        SolverPosition position(rules);
        std::string moves;
        int first_proven = -1; // the first move from which every hint was proven
        int move = 0;
        for (std::vector<int> choices; !(choices = quiet_moves(position)).empty(); ++move) {
            if (move >= options.from) {
                const auto started = std::chrono::steady_clock::now();
                const bool sure =
                    proven(solver.analyse(position, SolverBudget{options.budget_ms, 0, nullptr}));
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count();
                std::cerr << "game " << game + 1 << " move " << move << (sure ? " proven " : " open ") << ms
                          << " ms\n";
                if (!sure) {
                    first_proven = -1;
                } else if (first_proven < 0) {
                    first_proven = move;
                }
            }
            const int column =
                choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
            position.play(column);
            moves += static_cast<char>('1' + column);
        }
        if (first_proven < 0) {
            first_proven = move; // the game ended before any proven hint
        }
        std::cout << "game " << game + 1 << " (" << moves << "): proven from move " << first_proven << "\n";
        firsts.push_back(first_proven);
    }
    std::sort(firsts.begin(), firsts.end());
    const std::size_t nine_in_ten = (firsts.size() * 9 + 9) / 10 - 1;
    std::cout << "proven in 9 games of 10 from move " << firsts[nine_in_ten] << "\n";
    return 0;
}
