// The turn handler: two calls per move, columns from the picture's x, the
// line lengths per AI number and the end of two-player games.
#include "board_fixture.h"

#include "board.h"
#include "game_lifecycle.h"
#include "line_check.h"
#include "random.h"
#include "settings.h"
#include "turn_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Every test starts from an empty 7 x 7 board, and the shared game state is reset afterwards
// because the handler works on globals.
class TurnHandler : public ::testing::Test {
  protected:
    void SetUp() override { load_board(std::vector<std::string>(7, ".......")); }
    void TearDown() override { reset_game_state(); }
};

// x of the middle of a column in the picture's reference coordinates.
std::int32_t x_of(int column) {
    // Columns are 30 wide and column 1 starts at 30, so column 4 spans 120 to 149 and gives 135.
    return 30 * column + 15;
}

TEST_F(TurnHandler, ColumnFromThePicturePosition) {
    struct Case {
        std::int32_t x;
        int column; // 0: refused
    };
    // The edges of x / 30 with the result limited to 1 to 7: 59 gives 1, 239 gives 7, 240 gives 8
    // and is refused. Integer division truncates toward zero, so -29 gives 0 and -31 gives -1,
    // both refused.
    const Case cases[] = {{30, 1}, {59, 1}, {60, 2}, {239, 7}, {0, 0}, {29, 0}, {-29, 0}, {-31, 0}, {240, 0}};
    for (const Case& c : cases) {
        // Reloaded for every case, because an accepted move leaves a token and phase 2, and the
        // next call would then be taken as its follow-up.
        load_board(std::vector<std::string>(7, "......."));
        play_turn(c.x, 100);
        if (c.column == 0) {
            EXPECT_EQ(turn_phase, 1) << "x " << c.x;
            EXPECT_EQ(board_rows().back(), ".......") << "x " << c.x;
        } else {
            EXPECT_EQ(turn_phase, 2) << "x " << c.x;
            EXPECT_EQ(mat[c.column][7], 1) << "x " << c.x;
        }
    }
}

TEST_F(TurnHandler, OnePlayerMoveTakesTwoCalls) {
    level = 1;
    current_player = 2; // the human always moves as player 1
    play_turn(x_of(4), 0);
    EXPECT_EQ(turn_phase, 2);
    EXPECT_EQ(mat[4][7], 1);
    EXPECT_EQ(board_rows().back(), "...x...");

    // The follow-up: the computer answers with one token; the window procedure resets the phase afterwards.
    play_turn(x_of(4), 0);
    // The reply's column depends on a random order, so the whole board is counted instead of one
    // cell being checked.
    int computer_tokens = 0;
    for (int c = 1; c <= 7; ++c) {
        for (int r = 1; r <= 7; ++r) {
            computer_tokens += mat[c][r] == 2;
        }
    }
    EXPECT_EQ(computer_tokens, 1);
    EXPECT_EQ(current_player, 1);
    EXPECT_EQ(game_result, 0);
}

TEST_F(TurnHandler, FullColumnIsRefused) {
    // The colours alternate so that the full column holds no line of its own, and the refusal can
    // come only from the lack of room.
    load_board({"x......", "o......", "x......", "o......", "x......", "o......", "x......"});
    play_turn(x_of(1), 0);
    EXPECT_EQ(turn_phase, 1);
    EXPECT_EQ(board_rows()[0], "x......");
}

TEST_F(TurnHandler, FinishedGameRestartsOnTheNextCall) {
    load_board({".......", ".......", ".......", ".......", ".......", ".......", "XXXX..."});
    game_result = 1;
    // With a result set, the click is used up by the restart: the board is cleared and no token
    // falls, although x points at a free column. The same click has to be repeated to play.
    play_turn(x_of(5), 0);
    EXPECT_EQ(game_result, 0);
    EXPECT_EQ(turn_phase, 1);
    EXPECT_EQ(board_rows().back(), ".......") << "the first call only starts the new game";
    play_turn(x_of(5), 0);
    EXPECT_EQ(board_rows().back(), "....x..");
}

TEST_F(TurnHandler, LineLengthsPerAiNumber) {
    struct Case {
        const char* name;
        int ai;
        const char* bottom;
        int player;
        int result;
    };
    const Case cases[] = {
        {"three of player 2 with AI 3", 3, "ooo....", 2, 2},
        {"three of player 1 with AI 3", 3, "xxx....", 1, 0},
        {"four with AI 0", 0, "xxxx...", 1, 1},
        {"four with AI 11", 11, "xxxx...", 1, 0},
        {"five with AI 11", 11, "ooooo..", 2, 2},
    };
    for (const Case& c : cases) {
        load_board({".......", ".......", ".......", ".......", ".......", ".......", c.bottom});
        player_count = 2;
        ai_number = c.ai;
        current_player = c.player;
        // Starting in phase 2 skips the drop, so the call goes straight to the line check for the
        // row already on the board.
        turn_phase = 2; // the follow-up of the move that made the row
        play_turn(x_of(1), 0);
        EXPECT_EQ(game_result, c.result) << c.name;
        // The threshold is one less than the line length: four in a row gives 3, five with AI 11
        // gives 4, and player 2's three with AI 3 gives 2. Player 1 still needs four with AI 3.
        const int expected_threshold1 = c.ai == 11 ? 4 : 3;
        const int expected_threshold2 = c.ai == 3 ? 2 : c.ai == 11 ? 4 : 3;
        EXPECT_EQ(run_threshold[1], expected_threshold1) << c.name;
        EXPECT_EQ(run_threshold[2], expected_threshold2) << c.name;
    }
}

TEST_F(TurnHandler, TwoPlayerTurns) {
    player_count = 2;
    play_turn(x_of(2), 0);
    play_turn(x_of(2), 0);
    EXPECT_EQ(current_player, 2);
    // The handler leaves the phase at 2 after the follow-up. The window procedure normally sets it
    // back, so the test does so before the next move.
    turn_phase = 1;
    play_turn(x_of(2), 0);
    // Index 5 is row 6 counted from the top, directly above the first player's token in the same
    // column.
    EXPECT_EQ(board_rows()[5], ".o.....");

    // A line ends the game and keeps the winner as current player, with the line marked.
    load_board({".......", ".......", ".......", ".......", ".......", ".......", "xxxx..."});
    // Set again after load_board, since the two-player branch is wanted for this board too.
    player_count = 2;
    turn_phase = 2;
    play_turn(x_of(4), 0);
    EXPECT_EQ(game_result, 1);
    EXPECT_EQ(current_player, 1);
    // Capitals stand for the marked tokens of the finished line.
    EXPECT_EQ(board_rows().back(), "XXXX...");
}

TEST_F(TurnHandler, TwoPlayersFillingTheBoardEndWithoutWinner) {
    // A 2 x 2 board cannot hold a line of four, so a full one must give result 3, a game without a
    // winner.
    load_board({"xo", "ox"});
    player_count = 2;
    turn_phase = 2;
    play_turn(x_of(1), 0);
    EXPECT_EQ(game_result, 3);
    // A board with room left goes on.
    load_board({".o", "ox"});
    player_count = 2;
    turn_phase = 2;
    play_turn(x_of(2), 0);
    EXPECT_EQ(game_result, 0);
    // With one cell free the game continues and the turn passes to the other player.
    EXPECT_EQ(current_player, 2);
}

TEST_F(TurnHandler, ColumnOrderIsAFreshUniformPermutation) {
    board_size = 4; // three columns: six orders
    random_seed(2024);
    std::map<std::vector<int>, int> seen;
    // Each of the six orders is expected 1000 times and may be off by 200. The standard deviation
    // is about 29, so a uniform shuffle stays well inside, and the fixed seed makes the outcome
    // repeatable.
    constexpr int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        draw_column_order();
        std::vector<int> order(column_order + 1, column_order + 4);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        // Entries run from 1 to board_size - 1; the slots on either side must stay zero.
        EXPECT_EQ(column_order[0], 0);
        EXPECT_EQ(column_order[4], 0);
        // Drawing an order also clears every column value, so scores of the previous turn cannot
        // carry over.
        EXPECT_TRUE(
            std::all_of(column_value, column_value + board_matrix_size, [](int v) { return v == 0; }));
        ++seen[order];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, draws / 6, draws / 30);
    }
}

} // namespace
