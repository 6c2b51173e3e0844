/*
 * Checks that start_new_game first books the previous game in the statistics, by the settings and
 * game_result still in force, and then clears the board and the turn state. All of this lives in
 * globals, so the fixture resets the settings and counters before each test, and the settings
 * again after it.
 */
#include "board.h"
#include "game_lifecycle.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class GameLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        std::memset(statistics, 0, sizeof statistics);
        game_result = 0;
    }
    void TearDown() override { reset_settings(); }
};

// The slots listed fit ai_number * 4 + level + challenge, plus 56 for two players: 5 * 4 + 2 is
// 22, 13 * 4 + 2 + 1 is 55, and 56 + 0 + 1 is 57. Result 1 counts as won and 2 as lost; 0 and 3
// add to played alone.
TEST_F(GameLifecycle, CountsTheEndedGameInTheSlotOfTheSettingsInForce) {
    struct Case {
        const char* what;
        int players;
        int ai;
        int level_;
        int challenge_;
        int result;
        int slot;
        int won;
        int lost;
    };
    const Case cases[] = {
        {"start-up, initial settings", 1, 0, 0, 0, 0, 0, 0, 0},
        {"human wins at Dur against 5", 1, 5, 2, 0, 1, 22, 1, 0},
        {"computer wins", 1, 3, 1, 0, 2, 13, 0, 1},
        {"no winner", 1, 0, 0, 0, 3, 0, 0, 0},
        {"two players, case 2, player 2 wins", 2, 0, 1, 0, 2, 57, 0, 1},
        {"last one-player slot", 1, 13, 2, 1, 1, 55, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share slot 0, so counts from an earlier one would add up.
        std::memset(statistics, 0, sizeof statistics);
        player_count = c.players;
        ai_number = c.ai;
        level = c.level_;
        challenge = c.challenge_;
        game_result = c.result;
        start_new_game();
        EXPECT_EQ(statistics[c.slot].played, 1);
        EXPECT_EQ(statistics[c.slot].won, c.won);
        EXPECT_EQ(statistics[c.slot].lost, c.lost);
        // Cleared once counted, or the next new game would book the same result again.
        EXPECT_EQ(game_result, 0);
    }
}

TEST_F(GameLifecycle, ResetsBoardAndTurnState) {
    // Covers a marked token (1 + 16), a plain one and a cell outside the largest play area.
    mat[3][7] = 17;
    mat[4][7] = 2;
    mat[21][21] = 1;
    current_player = 2;
    turn_phase = 2;
    game_in_progress = 1;
    game_result = 2;
    start_new_game();
    for (auto& column : mat) {
        for (std::uint8_t cell : column) {
            ASSERT_EQ(cell, 0);
        }
    }
    EXPECT_EQ(current_player, 1);
    EXPECT_EQ(turn_phase, 1);
    EXPECT_EQ(game_in_progress, 0);
    EXPECT_EQ(engine_game_open, 1);
}

TEST_F(GameLifecycle, TwoNewGamesWithoutMoveCountTwoPlayed) {
    start_new_game();
    start_new_game();
    EXPECT_EQ(statistics[0].played, 2);
    EXPECT_EQ(statistics[0].won, 0);
    EXPECT_EQ(statistics[0].lost, 0);
}

// The counters hold 16 bits without a sign, so 65535 + 1 becomes 0 and does not stay at the
// maximum.
TEST_F(GameLifecycle, CountersWrapAt65536) {
    statistics[0].played = 65535;
    statistics[0].won = 65535;
    game_result = 1;
    start_new_game();
    EXPECT_EQ(statistics[0].played, 0);
    EXPECT_EQ(statistics[0].won, 0);
}

// By the same sum these settings would give slot 56 + 13 * 4 = 108. No entry may change, yet the
// result must still be cleared.
TEST_F(GameLifecycle, SettingsOutsideTheTableCountNothing) {
    player_count = 2;
    ai_number = 13;
    game_result = 1;
    start_new_game();
    for (const StatisticsEntry& entry : statistics) {
        EXPECT_EQ(entry.played, 0);
        EXPECT_EQ(entry.won, 0);
    }
    EXPECT_EQ(game_result, 0);
}

} // namespace
