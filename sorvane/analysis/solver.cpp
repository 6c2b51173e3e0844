#include "solver.h"

#include "solver_search.h"

#include <algorithm>

namespace {

// The smallest word that holds the board with its spare row, and in which the widest shift of a line test
// stays below the word's size.
std::unique_ptr<SolverEngine> make_engine(const SolverRules& rules, std::size_t table_bytes) {
    const int bits = rules.width * (rules.height + 1);
    const int longest = std::max(rules.line_length[0], rules.line_length[1]);
    if (bits <= 64 && (longest - 1) * (rules.height + 2) < 64) {
        return std::make_unique<SolverSearch<std::uint64_t>>(rules, table_bytes);
    }
    if (bits <= 128) {
        return std::make_unique<SolverSearch<WideWord<2>>>(rules, table_bytes);
    }
    if (bits <= 192) {
        return std::make_unique<SolverSearch<WideWord<3>>>(rules, table_bytes);
    }
    if (bits <= 256) {
        return std::make_unique<SolverSearch<WideWord<4>>>(rules, table_bytes);
    }
    return std::make_unique<SolverSearch<WideWord<6>>>(rules, table_bytes);
}

// Whether the position reads the same in a mirror (the columns in the opposite order).
bool symmetric(const SolverPosition& position) {
    const int width = position.rules().width;
    for (int c = 0; c < width / 2; ++c) {
        const int other = width - 1 - c;
        if (position.height_of(c) != position.height_of(other)) {
            return false;
        }
        for (int r = 0; r < position.height_of(c); ++r) {
            if (position.cell(c, r) != position.cell(other, r)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

int solver_max_score(const SolverRules& rules) {
    return (rules.width * rules.height + 1) / 2;
}

Solver::Solver(const SolverRules& rules, std::size_t table_bytes)
    : rules_(rules), engine_(make_engine(rules, table_bytes)) {}

Solver::~Solver() = default;

SolvedValue Solver::solve(const SolverPosition& position, const SolverBudget& budget) {
    return engine_->solve(position, budget);
}

std::vector<std::optional<SolvedValue>> Solver::analyse(const SolverPosition& position,
                                                        const SolverBudget& budget) {
    std::vector<std::optional<SolvedValue>> values(static_cast<std::size_t>(rules_.width));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(budget.time_ms);
    const std::uint64_t first_node = engine_->nodes();
    const std::atomic<bool> spent{true};
    // In a position that reads the same in a mirror, a column and its mirror have one value.
    const bool mirror = symmetric(position);
    for (int c = 0; c < rules_.width; ++c) {
        if (!position.can_play(c)) {
            continue;
        }
        if (mirror && 2 * c > rules_.width - 1) {
            values[static_cast<std::size_t>(c)] = values[static_cast<std::size_t>(rules_.width - 1 - c)];
            continue;
        }
        SolverPosition child = position;
        child.play(c);
        if (child.decided()) {
            const int score = -child.decided_score();
            values[static_cast<std::size_t>(c)] = SolvedValue{true, score, score, score};
            continue;
        }
        // What is left of the budget for this column.
        SolverBudget rest = budget;
        if (budget.time_ms > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            rest.time_ms = left.count();
        }
        if (budget.nodes > 0) {
            const std::uint64_t used = engine_->nodes() - first_node;
            rest.nodes = used < budget.nodes ? budget.nodes - used : 0;
        }
        if ((budget.time_ms > 0 && rest.time_ms <= 0) || (budget.nodes > 0 && rest.nodes == 0)) {
            rest.stop = &spent;
        }
        const SolvedValue reply = engine_->solve(child, rest);
        values[static_cast<std::size_t>(c)] =
            SolvedValue{reply.proven, -reply.score, -reply.upper, -reply.lower};
    }
    return values;
}

std::uint64_t Solver::nodes() const {
    return engine_->nodes();
}

void Solver::clear() {
    engine_->clear();
}
