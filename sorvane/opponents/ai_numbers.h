#pragma once
// The AI numbers whose rules reach beyond the reply: the look-ahead engine's
// number and the one board size it plays on.
#include <cstdint>

// The computer play number of the look-ahead engine.
inline constexpr std::int32_t engine_ai_number = 10;
// The engine plays on a grid of seven cells a side only (board_size 8).
inline constexpr std::int32_t engine_board_size = 8;
