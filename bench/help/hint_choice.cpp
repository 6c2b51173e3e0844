// The hint's column at the window's budget (one second) for positions read
// one a line from standard input as move strings ("4343" ...; an empty line
// is the empty board), on a board of `cells` a side given as the argument
// (7 by default). Prints, per position: the moves, the column advised now,
// the column the bounds alone would advise, and whether the value was proven.
// Compare with `sorvane-ai solve --analyse` for the best columns.
#include "game_rules_for_solver.h"
#include "help_texts.h"
#include "help_worker.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    constexpr std::int64_t hint_time_ms = 1000;
    constexpr std::size_t table_bytes = std::size_t{32} << 20;
    const int cells = argc > 1 ? std::stoi(argv[1]) : 7;
    const SolverRules rules = solver_rules_for_game(cells + 1, 0);
    for (std::string moves; std::getline(std::cin, moves);) {
        SolverPosition position(rules);
        if (parse_moves(rules, moves, &position).error) {
            std::printf("%s refused\n", moves.c_str());
            continue;
        }
        HelpWorker worker([] {}, table_bytes);
        worker.ask({HelpRequest{HelpQuestion::hint, position, 0, hint_time_ms}});
        worker.wait_until_idle();
        const auto answers = worker.take_answers();
        if (answers.empty()) {
            continue;
        }
        const HelpAnswer& a = answers.front();
        std::printf("'%s' hint %d bounds-only %d %s\n", moves.c_str(), a.advised_column + 1,
                    advised_column(a.columns) + 1, a.value.proven ? "proven" : "unproven");
        std::fflush(stdout);
    }
}
