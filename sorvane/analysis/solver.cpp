#include "solver.h"

class SolverEngine {
  public:
    std::uint64_t nodes = 0;
};

int solver_max_score(const SolverRules& rules) {
    return (rules.width * rules.height + 2 - 1) / 2;
}

Solver::Solver(const SolverRules& rules, std::size_t) : rules_(rules), engine_(new SolverEngine) {}
Solver::~Solver() = default;

SolvedValue Solver::solve(const SolverPosition&, const SolverBudget&) {
    const int bound = solver_max_score(rules_);
    return SolvedValue{false, 0, -bound, bound};
}

std::vector<std::optional<SolvedValue>> Solver::analyse(const SolverPosition& position, const SolverBudget&) {
    std::vector<std::optional<SolvedValue>> values(static_cast<std::size_t>(rules_.width));
    const int bound = solver_max_score(rules_);
    for (int c = 0; c < rules_.width; ++c) {
        if (position.can_play(c)) {
            values[static_cast<std::size_t>(c)] = SolvedValue{false, 0, -bound, bound};
        }
    }
    return values;
}

std::uint64_t Solver::nodes() const {
    return engine_->nodes;
}
void Solver::clear() {}
