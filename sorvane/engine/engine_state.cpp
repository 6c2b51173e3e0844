#include "engine_state.h"

void engine_new_game(std::int32_t, std::int32_t, std::int32_t) {}
void engine_end_game() {}
