#pragma once
// Where each part of the board picture lies, in reference units (one unit is
// one pixel of frame_surface). A grid cell is cell_size x cell_size; grid
// column c and row r (1 .. board_size - 1) start at cell_size * c and
// cell_size * r, so the grid runs from cell_size to cell_size * board_size.
// Every position is a function of board_size, called n here.
#include "reference_units.h"

#include <cstdint>

namespace picture_layout {

using ::cell_size;

// The corner of grid cell (column, row).
constexpr std::int32_t cell_left(std::int32_t column) {
    return cell_size * column;
}
constexpr std::int32_t cell_top(std::int32_t row) {
    return cell_size * row;
}

// A marked cell is filled inside its grid lines.
inline constexpr std::int32_t marked_fill_inset = 1;

// A token picture sits in its cell at this offset, at this size; a letter
// token at its own offset.
inline constexpr std::int32_t token_picture_offset = 6;
inline constexpr std::int32_t token_picture_size = 20;
inline constexpr std::int32_t token_letter_offset_x = 11;
inline constexpr std::int32_t token_letter_offset_y = 7;

// Texts under the grid: the status line at the left, "Challenge" near the
// grid's right edge.
inline constexpr std::int32_t text_gap_below_grid = 8;
constexpr std::int32_t status_line_x() {
    return 0;
}
constexpr std::int32_t status_line_y(std::int32_t n) {
    return cell_size * n + text_gap_below_grid;
}
inline constexpr std::int32_t challenge_back_from_grid_edge = 9;
constexpr std::int32_t challenge_x(std::int32_t n) {
    return cell_size * n - challenge_back_from_grid_edge;
}
constexpr std::int32_t challenge_y(std::int32_t n) {
    return status_line_y(n);
}

// The character's picture right of the grid, at mid-height.
inline constexpr std::int32_t character_gap_right_of_grid = 10;
constexpr std::int32_t character_picture_x(std::int32_t n) {
    return cell_size * n + character_gap_right_of_grid;
}
constexpr std::int32_t character_picture_y(std::int32_t n) {
    return cell_size * n / 2;
}

// The band between the title line and the grid, where the keyboard's column
// cursor (a bar inset in its column) and the hint's mark are drawn.
inline constexpr std::int32_t cursor_band_top = 22;
inline constexpr std::int32_t cursor_band_bottom = 28;
inline constexpr std::int32_t cursor_bar_inset = 5;

// The title line on the top edge, roughly centred over the grid; on boards of
// five or fewer it starts at the left edge. The engine's frame places it a
// little further right.
inline constexpr std::int32_t title_units_per_size = 12;
inline constexpr std::int32_t title_back = 36;
inline constexpr std::int32_t engine_title_back = 28;
inline constexpr std::int32_t title_left_edge_up_to = 5;
constexpr std::int32_t title_x(std::int32_t n) {
    return n > title_left_edge_up_to ? title_units_per_size * n - title_back : 0;
}
constexpr std::int32_t engine_title_x(std::int32_t n) {
    return title_units_per_size * n - engine_title_back;
}
constexpr std::int32_t title_y() {
    return 0;
}

} // namespace picture_layout
