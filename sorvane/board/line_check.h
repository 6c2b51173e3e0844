#pragma once
// Line detection: the first run of a player's line length in one fixed scan
// order over the whole board.
#include <cstdint>

// Per cell value 0, 1, 2: the line length minus one (3 means four in a row).
extern std::int32_t run_threshold[3];

// Owner (1 or 2) of the first run in scan order, 0 when there is none.
std::uint8_t find_line();

// Same scan; adds 16 to the cells of the first run and gives its owner.
std::uint8_t mark_line();
