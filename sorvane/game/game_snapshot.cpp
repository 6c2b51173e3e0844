#include "game_snapshot.h"

#include "engine_bridge.h"
#include "engine_state.h"
#include "game_lifecycle.h"
#include "special_rules.h"

#include <cstring>

namespace {

EngineSnapshot take_engine_snapshot() {
    EngineSnapshot e;
    if (engine_game_open == 0 || positions_allocated == 0 || stack_depth != 0) {
        return e;
    }
    const EnginePosition& p = position_stack[0];
    e.present = true;
    e.columns = engine_columns;
    e.rows = engine_rows;
    e.places = place_count;
    e.cells.resize(static_cast<std::size_t>(engine_columns) * static_cast<std::size_t>(engine_rows));
    for (std::int32_t x = 0; x < engine_columns; ++x) {
        std::memcpy(e.cells.data() + static_cast<std::size_t>(x * engine_rows), p.cells[x],
                    static_cast<std::size_t>(engine_rows));
    }
    e.place_values.resize(2 * static_cast<std::size_t>(place_count));
    for (int side = 0; side < 2; ++side) {
        std::memcpy(e.place_values.data() + static_cast<std::size_t>(side * place_count),
                    p.place_values[side], static_cast<std::size_t>(place_count) * sizeof(std::int32_t));
    }
    e.scores[0] = p.scores[0];
    e.scores[1] = p.scores[1];
    e.winner = p.winner;
    e.token_count = p.token_count;
    return e;
}

void restore_engine_snapshot(const EngineSnapshot& e) {
    if (!e.present || engine_game_open == 0 || positions_allocated == 0 || stack_depth != 0 ||
        e.columns != engine_columns || e.rows != engine_rows || e.places != place_count) {
        return;
    }
    EnginePosition& p = position_stack[0];
    for (std::int32_t x = 0; x < engine_columns; ++x) {
        std::memcpy(p.cells[x], e.cells.data() + static_cast<std::size_t>(x * engine_rows),
                    static_cast<std::size_t>(engine_rows));
    }
    for (int side = 0; side < 2; ++side) {
        std::memcpy(p.place_values[side],
                    e.place_values.data() + static_cast<std::size_t>(side * place_count),
                    static_cast<std::size_t>(place_count) * sizeof(std::int32_t));
    }
    p.scores[0] = e.scores[0];
    p.scores[1] = e.scores[1];
    p.winner = e.winner;
    p.token_count = e.token_count;
    current_position = &position_stack[0];
}

} // namespace

GameSnapshot take_game_snapshot() {
    GameSnapshot s{};
    std::memcpy(s.cells, mat, sizeof mat);
    s.current_player = current_player;
    s.turn_phase = turn_phase;
    s.game_result = game_result;
    s.game_in_progress = game_in_progress;
    s.engine_human_turn = engine_human_turn;
    s.planned_column = planned_column;
    s.moves = move_log;
    s.engine = take_engine_snapshot();
    return s;
}

void restore_game_snapshot(const GameSnapshot& s) {
    std::memcpy(mat, s.cells, sizeof mat);
    current_player = s.current_player;
    turn_phase = s.turn_phase;
    game_result = s.game_result;
    game_in_progress = s.game_in_progress;
    engine_human_turn = s.engine_human_turn;
    planned_column = s.planned_column;
    move_log = s.moves;
    restore_engine_snapshot(s.engine);
}
