/*
 * Draws random test positions in three ways: free random play, mirrored play, and a full pattern
 * with cells taken off the top. Each function throws away an attempt that fails and starts afresh,
 * up to 1000 times. The randomness comes from the caller's generator, which moves on with each
 * draw, so the order of calls matters as well as the seed.
 */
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
            // Relies on an undecided position having a playable column: with an empty list,
            // open.size() - 1 would wrap to a huge number.
            std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
            position.play(open[pick(random)]);
        }
        // The count alone is not enough, because the last token may have ended the game.
        if (!position.decided() && position.tokens() == tokens) {
            return position;
        }
    }
    return std::nullopt;
}

std::optional<SolverPosition> random_symmetric_position(const SolverRules& rules, int tokens,
                                                        std::mt19937& random) {
    // Draws from the left half and the middle: columns 0 to 3 for width 7, 0 to 2 for width 6.
    std::uniform_int_distribution<int> pick(0, (rules.width - 1) / 2);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        SolverPosition position(rules);
        // A step that does not fit leaves the position unchanged, so the cap ends attempts in
        // which no further step can be played.
        for (int step = 0; step < 4 * rules.width * rules.height; ++step) {
            if (position.tokens() >= tokens || position.decided()) {
                break;
            }
            const int c = pick(random);
            const int mirror = rules.width - 1 - c;
            // The step is tried on a copy because it may fail halfway, for instance when a column
            // has one free cell, and that would leave the board lopsided. Two tokens per column
            // return the turn to the same player, so the mirror column receives the same players
            // in the same order.
            SolverPosition next = position;
            const bool played = c == mirror
                                    ? next.play(c)
                                    : next.play(c) && next.play(c) && next.play(mirror) && next.play(mirror);
            if (played) {
                position = next;
            }
        }
        // Steps add up to four tokens, so the count may pass the request: with an even width,
        // asking for 6 gives 8.
        if (!position.decided() && position.tokens() >= tokens) {
            return position;
        }
    }
    return std::nullopt;
}

std::optional<SolverPosition> random_nearly_full_position(const SolverRules& rules, int empty,
                                                          std::mt19937& random) {
    // Under the ceiling a token in the top row ends the game, so that row stays empty.
    const int filled = rules.ceiling ? rules.height - 1 : rules.height;
    std::uniform_int_distribution<int> pick(0, rules.width - 1);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::vector<int> heights(static_cast<std::size_t>(rules.width), filled);
        // An empty column is drawn again without counting, so `empty` must not exceed width times
        // filled or the loop would not end.
        for (int removed = 0; removed < empty;) {
            int& height = heights[static_cast<std::size_t>(pick(random))];
            if (height > 0) {
                --height;
                ++removed;
            }
        }
        std::vector<std::vector<int>> cells;
        for (int c = 0; c < rules.width; ++c) {
            std::vector<int> column(static_cast<std::size_t>(rules.height), 0);
            for (int r = 0; r < heights[static_cast<std::size_t>(c)]; ++r) {
                // Along row 0 the players run 1, 1, 2, 2, 1, 1; up a column they alternate; on the
                // diagonal from the corner they run 1, 2, 2, 1. No direction gets past two in a
                // row.
                column[static_cast<std::size_t>(r)] = 1 + (c / 2 + r) % 2;
            }
            cells.push_back(column);
        }
        // The cells removed change how many tokens each player has, so a grid that does not fit
        // play in turns is refused here and drawn again.
        if (auto position = SolverPosition::from_cells(rules, cells)) {
            return position;
        }
    }
    return std::nullopt;
}
