#include "solver.h"

#include "solver_search.h"

#include <algorithm>
#include <thread>

namespace {

// Engines on one table if its entries can be shared, else each on a table of its own with a share of the
// bytes.
template <typename Word, bool FourInARow = false>
bool add_engines(std::vector<std::unique_ptr<SolverEngine>>& engines, const SolverRules& rules,
                 std::size_t table_bytes, int threads) {
    using Search = SolverSearch<Word, FourInARow>;
    auto table = Search::make_table(rules, table_bytes);
    const bool shared = threads == 1 || table->shareable();
    if (!shared) {
        table.reset();
    }
    for (int i = 0; i < threads; ++i) {
        engines.push_back(std::make_unique<Search>(
            rules,
            shared ? table : Search::make_table(rules, table_bytes / static_cast<std::size_t>(threads))));
    }
    return shared;
}

// The smallest word that holds the board with its spare row, and in which the widest shift of a line test
// stays below the word's size. Whether the engines share one table.
bool add_engines(std::vector<std::unique_ptr<SolverEngine>>& engines, const SolverRules& rules,
                 std::size_t table_bytes, int threads) {
    const int bits = rules.width * (rules.height + 1);
    const int longest = std::max(rules.line_length[0], rules.line_length[1]);
    if (bits <= 64 && (longest - 1) * (rules.height + 2) < 64) {
        if (rules.line_length[0] == 4 && rules.line_length[1] == 4 && !rules.ceiling) {
            return add_engines<std::uint64_t, true>(engines, rules, table_bytes, threads);
        }
        return add_engines<std::uint64_t>(engines, rules, table_bytes, threads);
    } else if (bits <= 128) {
        return add_engines<WideWord<2>>(engines, rules, table_bytes, threads);
    } else if (bits <= 192) {
        return add_engines<WideWord<3>>(engines, rules, table_bytes, threads);
    } else if (bits <= 256) {
        return add_engines<WideWord<4>>(engines, rules, table_bytes, threads);
    } else {
        return add_engines<WideWord<6>>(engines, rules, table_bytes, threads);
    }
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

Solver::Solver(const SolverRules& rules, std::size_t table_bytes, int threads) : rules_(rules) {
    shared_table_ = add_engines(engines_, rules, table_bytes, std::max(threads, 1));
    set_share_out_from_empty(share_from_empty_);
}

void Solver::set_share_out_from_empty(int empty) {
    share_from_empty_ = empty;
    if (engines_.size() > 1 && shared_table_) {
        for (const auto& engine : engines_) {
            engine->keep_own_below(empty);
        }
    }
}

Solver::~Solver() = default;

SolvedValue Solver::solve(const SolverPosition& position, const SolverBudget& budget) {
    const int empty = rules_.width * rules_.height - position.tokens();
    // Where the threads cannot share a table, one searches alone: asking each column for its value, even
    // only whether it beats the best so far, can cost far more than the whole position (on 19 x 19, "99aa"
    // is won within three tokens, while the value of column 10, the first asked, is a long game).
    if (engines_.size() == 1 || !shared_table_ || position.decided() || empty < parallel_from_empty_) {
        return engines_[0]->solve(position, budget);
    }
    return solve_together(position, budget);
}

SolvedValue Solver::solve_together(const SolverPosition& position, const SolverBudget& budget) {
    std::atomic<bool> done{false};
    BusyPositions busy;
    std::vector<SolvedValue> found(engines_.size());
    SolverBudget share = budget;
    if (budget.nodes > 0) {
        share.nodes = std::max<std::uint64_t>(budget.nodes / engines_.size(), 1);
    }
    const auto work = [&](std::size_t member) {
        SolverEngine& engine = *engines_[member];
        engine.set_team(&done, static_cast<int>(member), &busy, share_from_empty_);
        found[member] = engine.solve(position, share);
        if (found[member].proven) {
            done = true;
        }
        engine.set_team(nullptr, 0, nullptr, 0);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < engines_.size(); ++t) {
        helpers.emplace_back([this, &work, t] {
            if (thread_start_) {
                thread_start_();
            }
            work(t);
        });
    }
    work(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    // Every member's bounds hold the score: the narrowest range they give together.
    SolvedValue value = found[0];
    for (const SolvedValue& other : found) {
        value.lower = std::max(value.lower, other.lower);
        value.upper = std::min(value.upper, other.upper);
    }
    value.proven = value.lower == value.upper;
    value.score = value.proven ? value.lower : 0;
    return value;
}

std::vector<std::optional<SolvedValue>> Solver::analyse(const SolverPosition& position,
                                                        const SolverBudget& budget) {
    const int width = rules_.width;
    std::vector<std::optional<SolvedValue>> values(static_cast<std::size_t>(width));
    // In a position that reads the same in a mirror, a column and its mirror have one value.
    const bool mirror = symmetric(position);
    std::vector<int> open; // the columns to search, from the middle out
    for (int i = 0; i < width; ++i) {
        const int c = width / 2 + (1 - 2 * (i % 2)) * (i + 1) / 2;
        if (!position.can_play(c) || (mirror && 2 * c > width - 1)) {
            continue;
        }
        SolverPosition child = position;
        child.play(c);
        if (child.decided()) {
            const int score = -child.decided_score();
            values[static_cast<std::size_t>(c)] = SolvedValue{true, score, score, score};
        } else {
            open.push_back(c);
        }
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(budget.time_ms);
    const std::uint64_t thread_nodes = std::max<std::uint64_t>(budget.nodes / engines_.size(), 1);
    const std::atomic<bool> spent{true};
    std::atomic<std::size_t> next{0};
    const auto work = [&](SolverEngine& engine) {
        const std::uint64_t first_node = engine.nodes();
        for (std::size_t i; (i = next++) < open.size();) {
            const int c = open[i];
            SolverPosition child = position;
            child.play(c);
            // What is left of the budget for this column.
            SolverBudget rest = budget;
            if (budget.time_ms > 0) {
                rest.time_ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            }
            if (budget.nodes > 0) {
                const std::uint64_t used = engine.nodes() - first_node;
                rest.nodes = used < thread_nodes ? thread_nodes - used : 0;
            }
            if ((budget.time_ms > 0 && rest.time_ms <= 0) || (budget.nodes > 0 && rest.nodes == 0)) {
                rest.stop = &spent;
            }
            const SolvedValue reply = engine.solve(child, rest);
            const SolvedValue value{reply.proven, -reply.score, -reply.upper, -reply.lower};
            values[static_cast<std::size_t>(c)] = value;
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < engines_.size() && t < open.size(); ++t) {
        helpers.emplace_back([this, &work, t] {
            if (thread_start_) {
                thread_start_();
            }
            work(*engines_[t]);
        });
    }
    work(*engines_[0]);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (mirror) {
        for (int c = (width + 1) / 2; c < width; ++c) {
            values[static_cast<std::size_t>(c)] = values[static_cast<std::size_t>(width - 1 - c)];
        }
    }
    return values;
}

std::uint64_t Solver::nodes() const {
    std::uint64_t total = 0;
    for (const auto& engine : engines_) {
        total += engine->nodes();
    }
    return total;
}

void Solver::clear() {
    for (const auto& engine : engines_) {
        engine->clear();
    }
}
