/*
 * Holds the shared cell matrix and drops the current player's token into the lowest empty cell of
 * a column.
 */
#include "board.h"

#include "settings.h"

#include <algorithm>

std::uint8_t mat[board_matrix_size][board_matrix_size];
std::int32_t current_player = 1;

int board_size_in_matrix() {
    return std::clamp(board_size, 0, board_matrix_size - 1);
}

std::uint8_t drop_token(std::int32_t column) {
    const int n = board_size_in_matrix();
    if (column < 1 || column >= n) {
        return 0;
    }
    std::int32_t row = n - 1;
    while (row > 0 && mat[column][row] != empty_cell) {
        --row;
    }
    // Row 0 is never filled, so reaching it means a full column.
    if (row == 0) {
        return 0;
    }
    mat[column][row] = static_cast<std::uint8_t>(current_player);
    return mat[column][row];
}
