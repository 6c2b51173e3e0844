#include "line_check.h"

#include "board.h"
#include "settings.h"

std::int32_t run_threshold[3];

namespace {

// Walks `count` cells from (c, r) in direction (dc, dr), each compared with the
// next one. Gives the owner of the first run met (marking it when asked), or 0.
template <bool Mark>
std::uint8_t walk(int c, int r, int dc, int dr, int count) {
    int steps = 0;
    for (int k = 0; k < count; ++k, c += dc, r += dr) {
        const std::uint8_t value = mat[c][r];
        // Marked cells never take part in a run (and never index past the thresholds).
        if (value != empty_cell && value < 3 && value == mat[c + dc][r + dr]) {
            ++steps;
            if (steps >= run_threshold[value]) {
                if constexpr (Mark) {
                    for (int back = -1; back < steps; ++back) {
                        mat[c - back * dc][r - back * dr] += marked_cell;
                    }
                }
                return value;
            }
        } else {
            steps = 0;
        }
    }
    return 0;
}

template <bool Mark>
std::uint8_t scan_board() {
    const int n = board_size_in_matrix();
    for (int r = 1; r <= n; ++r) {
        if (std::uint8_t owner = walk<Mark>(1, r, 1, 0, n - 1)) {
            return owner;
        }
    }
    for (int c = 1; c <= n; ++c) {
        if (std::uint8_t owner = walk<Mark>(c, 1, 0, 1, n - 1)) {
            return owner;
        }
    }
    // Diagonals with at least three cells in play, down to the right: from the top row, then from the left
    // column.
    for (int s = 0; s <= n - 4; ++s) {
        if (std::uint8_t owner = walk<Mark>(s + 1, 1, 1, 1, n - 1 - s)) {
            return owner;
        }
    }
    for (int s = 0; s <= n - 4; ++s) {
        if (std::uint8_t owner = walk<Mark>(1, s + 1, 1, 1, n - 1 - s)) {
            return owner;
        }
    }
    // Down to the left: from the rightmost column of play, then from the top row.
    for (int s = 0; s <= n - 4; ++s) {
        const int count = s == 0 ? n - 1 : n - s;
        if (std::uint8_t owner = walk<Mark>(n - 1, s + 1, -1, 1, count)) {
            return owner;
        }
    }
    for (int s = 0; s <= n - 4; ++s) {
        if (std::uint8_t owner = walk<Mark>(n - 1 - s, 1, -1, 1, n - 1 - s)) {
            return owner;
        }
    }
    return 0;
}

} // namespace

std::uint8_t find_line() {
    return scan_board<false>();
}

std::uint8_t mark_line() {
    return scan_board<true>();
}
