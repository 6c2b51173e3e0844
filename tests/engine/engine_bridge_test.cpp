#include "board.h"
#include "engine_bridge.h"
#include "engine_state.h"
#include "engine_test_support.h"
#include "line_check.h"
#include "repaint_flag.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

class EngineTransfer : public EngineGame {
  protected:
    void SetUp() override {
        EngineGame::SetUp();
        prepare();
    }
    void TearDown() override {
        reset_settings();
        EngineGame::TearDown();
    }
    // A fresh engine game, with the screen state it meets in the program.
    void prepare() {
        board_size = 8;
        repaint_again = 0;
        // Thresholds as at the program's start, and leftovers of an earlier
        // game on and around the grid.
        run_threshold[0] = run_threshold[1] = run_threshold[2] = 0;
        std::memset(mat, 0x13, sizeof mat);
    }
};

using Cell = std::pair<int, int>;

struct TransferCase {
    const char* name;
    std::array<const char*, 7> board;
    std::vector<Cell> marked; // mat cells (column, row) of the marked line
    int marked_value;
};

} // namespace

// The engine's cells land on mat with engine column x as grid column x + 1
// and engine row y as grid row 7 - y; the first line found is marked.
TEST_F(EngineTransfer, CopiesTheFinalPositionAndMarksTheLine) {
    const TransferCase cases[] = {
        {"the human's line on the bottom row",
         {".......", ".......", ".......", ".......", ".......", "ooo....", "xxxx..o"},
         {{1, 7}, {2, 7}, {3, 7}, {4, 7}},
         17},
        {"the computer's line up the last column",
         {".......", "......o", "......o", "......o", "......o", "x....xx", "xx...ox"},
         {{7, 5}, {7, 4}, {7, 3}, {7, 2}},
         18},
        {"a full board without line",
         {"xxoxoxx", "xoooxox", "xoxoxoo", "oxoxoxx", "oooxxxo", "xoxooox", "oxooxxo"},
         {},
         0},
    };
    for (const TransferCase& c : cases) {
        engine_end_game();
        engine_new_game(8, 7, 4);
        prepare();
        play_board(c.board);
        transfer_engine_position();
        EXPECT_EQ(repaint_again, 1) << c.name;
        EXPECT_EQ(run_threshold[0], 3);
        EXPECT_EQ(run_threshold[1], 3);
        EXPECT_EQ(run_threshold[2], 3);
        for (int column = 0; column < board_matrix_size; ++column) {
            for (int row = 0; row < board_matrix_size; ++row) {
                int expected = 0;
                if (column >= 1 && column <= 7 && row >= 1 && row <= 7) {
                    const char cell = c.board[row - 1][column - 1];
                    expected = cell == 'x' ? 1 : cell == 'o' ? 2 : 0;
                }
                for (const Cell& mark : c.marked) {
                    if (mark == Cell{column, row}) {
                        expected = c.marked_value;
                    }
                }
                EXPECT_EQ(mat[column][row], expected) << c.name << ": cell " << column << "," << row;
            }
        }
    }
}

TEST(EngineSearchDepth, FollowsLevelAndChallenge) {
    struct Case {
        int level, challenge, depth;
    };
    const Case cases[] = {{0, 0, 2}, {1, 0, 4}, {2, 0, 6}, {2, 1, 8}, {0, 1, 8}, {1, 1, 8}};
    for (const Case& c : cases) {
        level = c.level;
        challenge = c.challenge;
        EXPECT_EQ(engine_search_depth(), c.depth) << "level " << c.level << " challenge " << c.challenge;
    }
    reset_settings();
}
