#pragma once
// The map of win places: every set of cells in a row, a column or a diagonal
// that could become a winning line.
#include <cstdint>

// Creates place_map for `columns` x engine_rows cells and numbers the places:
// horizontal ones row by row, then vertical ones column by column, then the
// rising diagonals, then the falling ones.
void build_place_map(std::int32_t columns);

// Releases place_map and its arrays.
void release_place_map(std::int32_t columns);
