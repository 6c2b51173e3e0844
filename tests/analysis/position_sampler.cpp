#include "position_sampler.h"

std::optional<SolverPosition> random_open_position(const SolverRules& rules, int tokens,
                                                   std::mt19937& random) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        SolverPosition position(rules);
        while (position.tokens() < tokens && !position.decided()) {
            std::vector<int> open;
            for (int c = 0; c < rules.width; ++c) {
                if (position.can_play(c)) {
                    open.push_back(c);
                }
            }
            std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
            position.play(open[pick(random)]);
        }
        if (!position.decided() && position.tokens() == tokens) {
            return position;
        }
    }
    return std::nullopt;
}
