/*
 * Turns pictures of a board into the global game state and back, so a test can set a position, run
 * a reply and compare rows. Loading resets the state first, so settings and column order must be
 * set after it. Both directions go through mat, indexed column first from 1.
 */
#include "board_fixture.h"

#include "board.h"
#include "game_lifecycle.h"
#include "line_check.h"
#include "random.h"
#include "reply.h"
#include "settings.h"
#include "special_rules.h"
#include "turn_handler.h"

#include <cstring>

void reset_game_state() {
    reset_settings();
    std::memset(mat, 0, sizeof mat);
    std::memset(column_order, 0, sizeof column_order);
    std::memset(column_value, 0, sizeof column_value);
    current_player = 1;
    game_result = 0;
    turn_phase = 1;
    planned_column = 0;
    reply_scoring = ScoringMethod::fast;
    // A threshold is the line length minus one: 3 asks for four in a row.
    run_threshold[0] = run_threshold[1] = run_threshold[2] = 3;
    random_seed(1);
}

void load_board(const std::vector<std::string>& rows) {
    reset_game_state();
    board_size = static_cast<std::int32_t>(rows.size()) + 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char cell = rows[r][c];
            // Pictures are row first from 0: rows[6][4] lands in mat[5][7]. Capitals load as empty
            // cells.
            mat[c + 1][r + 1] = cell == 'x' ? 1 : cell == 'o' ? 2 : 0;
        }
    }
}

std::vector<std::string> board_rows() {
    std::vector<std::string> rows;
    for (int r = 1; r < board_size; ++r) {
        std::string row;
        for (int c = 1; c < board_size; ++c) {
            static constexpr char shown[] = ".xo";
            const int cell = mat[c][r];
            // The low two bits name the owner, so a marked token keeps its letter.
            char shape = shown[cell & 3];
            if (cell >= marked_cell && shape != '.') {
                shape = static_cast<char>(shape - 'a' + 'A');
            }
            row += shape;
        }
        rows.push_back(row);
    }
    return rows;
}

void set_column_order(std::initializer_list<std::int32_t> columns) {
    std::memset(column_order, 0, sizeof column_order);
    std::memset(column_value, 0, sizeof column_value);
    int i = 1;
    for (std::int32_t c : columns) {
        column_order[i++] = c;
    }
}
