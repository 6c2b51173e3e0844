/*
 * Names a column for player 2 from the tokens on mat alone, without dropping any, so mat must hold
 * the real board when these functions are called. opening_rules works in a fixed order: bans
 * beside the human's column, pairs on the bottom row, the kept column, then diagonals. The first
 * rule that names a column returns, but bans already written stay in column_value.
 */
#include "special_rules.h"

#include "board.h"
#include "settings.h"

std::int32_t planned_column = 0;

namespace {

constexpr std::int32_t banned = -10000;

void ban(std::int32_t* column_value, int c) {
    if (c >= 1 && c <= board_size - 1) {
        column_value[c] = banned;
    }
}

} // namespace

std::int32_t count_rule() {
    const int n = board_size - 1;
    int best = -10000;
    std::int32_t chosen = 0;
    for (int c = 1; c <= n; ++c) {
        int surplus = 0;
        for (int r = 1; r <= n; ++r) {
            surplus += (mat[c][r] == 1) - (mat[c][r] == 2);
        }
        // Ties keep the earlier find, so a row must beat every column. With a surplus of 2 in
        // column 3 and 3 in row 7, the answer is 7, played as column 7; an empty board gives 1.
        if (surplus > best) {
            best = surplus;
            chosen = c;
        }
    }
    for (int r = 1; r <= n; ++r) {
        int surplus = 0;
        for (int c = 1; c <= n; ++c) {
            surplus += (mat[c][r] == 1) - (mat[c][r] == 2);
        }
        if (surplus > best) {
            best = surplus;
            chosen = r;
        }
    }
    return chosen;
}

std::int32_t opening_rules(std::int32_t c_h, std::int32_t* column_value) {
    const int size = board_size;
    const int b = size - 1; // bottom row
    auto cell = [](int c, int r) { return mat[c][r]; };

    // On a board of size 8, column 4 meets both tests and bans 5 and 3, while column 2 bans only
    // 3.
    if (c_h <= size - 4) {
        ban(column_value, c_h + 1);
    }
    if (c_h >= 4) {
        ban(column_value, c_h - 1);
    }

    // Two equal tokens side by side on the bottom row: cover the inner one.
    for (int c = 1; c <= size - 4; ++c) {
        if (cell(c, b) != 0 && cell(c, b) == cell(c + 1, b) && cell(c + 1, b - 1) == 0) {
            return c + 1;
        }
    }
    for (int c = 4; c <= size - 1; ++c) {
        if (cell(c, b) != 0 && cell(c, b) == cell(c - 1, b) && cell(c - 1, b - 1) == 0) {
            return c - 1;
        }
    }

    if (planned_column != 0) {
        const std::int32_t kept = planned_column;
        planned_column = 0;
        return kept;
    }

    // Diagonals rising to the right, then to the left. Equal cells include two empty ones.
    for (int c = 1; c <= size - 4; ++c) {
        // With c = 1 and b = 7 the diagonal runs (1,7), (2,6), (3,5). If (3,6) is empty above a
        // token, playing column 3 would give (3,5) its support, so it is banned; if (3,6) is
        // filled and (3,5) empty, column 3 is played.
        if (cell(c, b) != cell(c + 1, b - 1)) {
            continue;
        }
        if (cell(c + 2, b - 1) == 0 && cell(c + 2, b) != 0) {
            ban(column_value, c + 2);
        }
        if (cell(c + 2, b - 1) != 0 && cell(c + 3, b) != 0 && cell(c + 3, b - 1) == 0) {
            planned_column = c + 3;
        }
        if (cell(c + 2, b - 1) != 0 && cell(c + 2, b - 2) == 0) {
            return c + 2;
        }
    }
    for (int c = 4; c <= size - 1; ++c) {
        if (cell(c, b) != cell(c - 1, b - 1)) {
            continue;
        }
        if (cell(c - 2, b - 1) == 0 && cell(c - 2, b) != 0) {
            ban(column_value, c - 2);
        }
        if (cell(c - 2, b - 1) != 0 && cell(c - 3, b) != 0 && cell(c - 3, b - 1) == 0) {
            planned_column = c - 3;
        }
        if (cell(c - 2, b - 1) != 0 && cell(c - 2, b - 2) == 0) {
            return c - 2;
        }
    }
    return 0;
}
