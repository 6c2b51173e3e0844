#pragma once
// The board picture's own units, shared by the picture, the pointer and the
// moves: a grid cell is cell_size x cell_size units, and grid column c spans x
// from cell_size * c to cell_size * c + cell_size - 1 (the grid starts one
// cell from the picture's left edge).
#include <cstdint>

inline constexpr std::int32_t cell_size = 30;

// The grid column under x, the quotient truncated toward zero: x from -29 to
// 29 gives column 0, which no move accepts.
constexpr std::int32_t column_at(std::int32_t x) {
    return x / cell_size;
}
