#include "board.h"

#include "settings.h"

std::uint8_t mat[board_matrix_size][board_matrix_size];
std::int32_t current_player = 1;

std::uint8_t drop_token(std::int32_t column) {
    if (column < 1 || column > board_size - 1) {
        return 0;
    }
    std::int32_t row = board_size - 1;
    while (row > 0 && mat[column][row] != empty_cell) {
        --row;
    }
    if (row == 0) {
        return 0;
    }
    mat[column][row] = static_cast<std::uint8_t>(current_player);
    return mat[column][row];
}
