#pragma once
// The engine-driven opponent: whose turn it is in an engine game, the search
// depth of each difficulty, and the copy of a finished engine game onto mat.
#include <cstdint>

// 1 while the human is to move, 0 while the engine is. It is also the engine
// side of a click (the human is side 1, the computer side 0).
extern std::int32_t engine_human_turn;

// The search depth for the live difficulty: 2 at "Facile", 4 at "Normal",
// 6 at "Dur", and 8 whenever the challenge is on.
std::int32_t engine_search_depth();

// Copies the engine's current position onto mat (side 1 as player 1, side 0
// as player 2, engine row 0 on the grid's bottom row), marks the winning line
// there and asks for one more repaint.
void transfer_engine_position();
