#include "engine_bridge.h"

std::int32_t engine_human_turn = 1;
