#pragma once
// Everything a game under way is made of, taken and put back whole: the
// board, the turn state, the result, the move log, the opening rules' kept
// column and the engine's real game. Undo and redo are restores of
// snapshots; nothing of the statistics or the settings is in one.
#include "board.h"
#include "move_log.h"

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
    std::uint8_t cells[board_matrix_size][board_matrix_size];
    std::int32_t current_player;
    std::int32_t turn_phase;
    std::int32_t game_result;
    std::int32_t game_in_progress;
    std::int32_t engine_human_turn;
    std::int32_t planned_column;
    MoveLog moves;
    EngineSnapshot engine;
};

GameSnapshot take_game_snapshot();
// Puts a snapshot back. The engine's game is put back only into an engine
// game of the same shape that is set up and not searching.
void restore_game_snapshot(const GameSnapshot& snapshot);
