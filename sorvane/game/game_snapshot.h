#pragma once
// Everything a game under way is made of, taken and put back whole: the
// game variables that undo carries (game_variables.cpp) and the engine's
// real game. Undo and redo are restores of snapshots; nothing of the
// statistics or the settings is in one.
#include "game_variables.h"

#include <cstdint>
#include <vector>

struct EngineSnapshot {
    bool present = false; // false when no engine game was set up
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t places = 0;
    std::vector<std::uint8_t> cells;        // columns x rows, column after column
    std::vector<std::int32_t> place_values; // 2 x places, side 0 first
    std::int32_t scores[2] = {0, 0};
    std::int16_t winner = 0;
    std::int32_t token_count = 0;
};

struct GameSnapshot {
    GameVariableValues variables;
    EngineSnapshot engine;
};

GameSnapshot take_game_snapshot();
// Puts a snapshot back. The engine's game is put back only into an engine
// game of the same shape that is set up and not searching.
void restore_game_snapshot(const GameSnapshot& snapshot);
