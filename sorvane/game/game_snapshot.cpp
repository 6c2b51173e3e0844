/*
 * Copies a game out of the live variables and puts it back later. The engine's position holds
 * pointers, so its contents are copied into vectors and restored into storage that already exists.
 * Cells, place values and scores travel together because they describe the same position and must
 * agree.
 */
#include "game_snapshot.h"

#include "engine_state.h"
#include "game_lifecycle.h"

#include <cstring>

namespace {

EngineSnapshot take_engine_snapshot() {
    EngineSnapshot e;
    // During a search the current position is not the real game, so the snapshot is left marked as
    // absent.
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
        // Column x starts at x * rows: with 6 rows, cell (2, 3) lands at index 15.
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
    // Equal dimensions and place counts keep the copies below within both the vectors and the live
    // blocks.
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
    return {GameVariableValues(carried_by_undo), take_engine_snapshot()};
}

// The variables go back even when the engine part is absent or refused; whose turn it is in the
// engine's game is among them.
void restore_game_snapshot(const GameSnapshot& s) {
    s.variables.put_back();
    restore_engine_snapshot(s.engine);
}
