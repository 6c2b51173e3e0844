#pragma once
// Placeholder until the engine lands: whose turn it is in an engine game.
#include <cstdint>

// 1: the human is to move; 0: the engine is.
extern std::int32_t engine_human_turn;
