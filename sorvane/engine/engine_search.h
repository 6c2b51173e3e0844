#pragma once
// The engine's choice of a move: a fixed-depth negamax search with
// alpha-beta bounds over trial positions on the stack.
#include <cstdint>

// The value bound; its negation stands for minus infinity and stays in range
// when negated again.
inline constexpr std::int32_t engine_value_bound = 2147483647;

// Depth limits the stack can hold (the real game plus 16 trial positions).
inline constexpr std::int32_t engine_min_depth = 1;
inline constexpr std::int32_t engine_max_depth = 16;

// Value of current_position for side s, the side that has just moved, with
// the other side's answers explored down to stack_depth `depth`. A completed
// line is worth engine_value_bound minus the depth where it happens. Leaves
// the stack as it found it.
std::int32_t search_value(std::int32_t s, std::int32_t depth, std::int32_t alpha, std::int32_t beta);

// Chooses a column for side s & 1 in the real game by a search `depth` moves
// deep (its own move counted), plays it, stores column and row through the
// given places and gives true; gives false with nothing changed when no column
// takes a token. Columns of equal value are chosen among at random.
bool engine_choose_move(std::int32_t s, std::int32_t depth, std::int32_t* column_out = nullptr,
                        std::int32_t* row_out = nullptr);
