#pragma once
// Placeholder until the engine lands: set-up and release of an engine game.
#include <cstdint>

void engine_new_game(std::int32_t columns, std::int32_t rows, std::int32_t run);
void engine_end_game();
