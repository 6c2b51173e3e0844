#include "engine_bridge.h"

#include "board.h"
#include "engine_moves.h"
#include "engine_state.h"
#include "line_check.h"
#include "repaint_flag.h"
#include "settings.h"

#include <algorithm>
#include <cstring>

std::int32_t engine_human_turn = 1;

std::int32_t engine_search_depth() {
    if (challenge != 0) {
        return 8;
    }
    switch (level) {
    case 0:
        return 2;
    case 1:
        return 4;
    default:
        return 6;
    }
}

void transfer_engine_position() {
    repaint_again = 1;
    // The turn handler, which sets the thresholds for the other characters,
    // never runs in an engine game.
    run_threshold[0] = 3;
    run_threshold[1] = 3;
    run_threshold[2] = 3;
    std::memset(mat, 0, sizeof mat);

    const std::uint8_t* const* cells = engine_cells();
    // Only cells both of the grid and of the engine's board are copied.
    const std::int32_t last_column = std::min(board_size - 2, engine_columns - 1);
    const std::int32_t last_row = std::min(board_size - 2, engine_rows - 1);
    for (std::int32_t x = 0; x <= last_column; ++x) {
        for (std::int32_t y = 0; y <= last_row; ++y) {
            const std::uint8_t value = cells[x][y];
            if (value == 1) {
                mat[x + 1][board_size - 1 - y] = 1;
            } else if (value == 0) {
                mat[x + 1][board_size - 1 - y] = 2;
            }
        }
    }
    if (find_line() != 0) {
        mark_line();
    }
}
