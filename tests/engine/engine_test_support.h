#pragma once
// Shared helpers of the engine tests: a fresh game per test, positions drawn
// as text, and a recount of a position from its cells alone.
#include "engine_moves.h"
#include "engine_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The program's engine game: 8 columns declared, 7 played, 7 rows, four in a row.
class EngineGame : public ::testing::Test {
  protected:
    void SetUp() override { engine_new_game(8, 7, 4); }
    void TearDown() override {
        EXPECT_EQ(stack_depth, 0) << "a search left trial positions on the stack";
        engine_end_game();
    }
};

// Plays a position given as 7 lines of 7 cells, top row first ('x' side 1,
// 'o' side 0, '.' empty), column by column from the bottom.
inline void play_board(const std::array<const char*, 7>& rows) {
    for (int x = 0; x < 7; ++x) {
        for (int r = 6; r >= 0; --r) {
            const char cell = rows[r][x];
            if (cell != '.') {
                ASSERT_TRUE(engine_play_column(cell == 'x' ? 1 : 0, x)) << "column " << x;
            }
        }
    }
}

// A win place of the declared board, found from geometry alone.
struct Line {
    int x, y, dx, dy;
};

// Every place of `run` cells in a row on a `columns` x `rows` board.
inline std::vector<Line> all_lines(int columns, int rows, int run) {
    std::vector<Line> lines;
    const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (const auto& d : directions) {
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                const int ex = x + (run - 1) * d[0];
                const int ey = y + (run - 1) * d[1];
                if (ex >= 0 && ex < columns && ey >= 0 && ey < rows) {
                    lines.push_back({x, y, d[0], d[1]});
                }
            }
        }
    }
    return lines;
}

// The value of one place for side s, recounted from cells (the declared last
// column is never played and always empty).
inline std::int32_t recount_place_value(const std::uint8_t* const* cells, const Line& line, int s, int run,
                                        int playable_columns) {
    std::int32_t value = 1;
    for (int i = 0; i < run; ++i) {
        const int x = line.x + i * line.dx;
        const int y = line.y + i * line.dy;
        const int cell = x < playable_columns ? cells[x][y] : engine_empty_cell;
        if (cell == s) {
            value *= 2;
        } else if (cell != engine_empty_cell) {
            return 0;
        }
    }
    return value;
}

// The score of side s recounted from the cells of the program's engine game.
inline std::int32_t recount_score(const std::uint8_t* const* cells, int s) {
    std::int32_t score = 0;
    for (const Line& line : all_lines(8, 7, 4)) {
        score += recount_place_value(cells, line, s, 4, 7);
    }
    return score;
}

// True when side s holds a complete line in cells.
inline bool has_line(const std::uint8_t* const* cells, int s) {
    for (const Line& line : all_lines(8, 7, 4)) {
        if (recount_place_value(cells, line, s, 4, 7) == 16) {
            return true;
        }
    }
    return false;
}
