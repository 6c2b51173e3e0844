#include "board.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "engine_search.h"
#include "engine_state.h"
#include "game_lifecycle.h"
#include "random.h"
#include "settings.h"

#include <gtest/gtest.h>

// Games set up by the lifecycle and played to their end by the engine on both
// sides: every game starts empty, and the storage of each game is released by
// the next set-up (the sanitizer build's leak check sees any byte kept).
TEST(EngineLifecycle, AThousandGamesSetUpPlayedAndEnded) {
    random_seed(2026);
    int wins[2] = {0, 0};
    int full_boards = 0;
    for (int game = 0; game < 1000; ++game) {
        start_new_game();
        ASSERT_EQ(engine_human_turn, 1);
        ASSERT_EQ(positions_allocated, 1);
        ASSERT_EQ(current_position->token_count, 0);
        // The human's side opens in a random column, then the engine plays both sides.
        ASSERT_TRUE(engine_play_column(1, random_number() % 7));
        int side = 0;
        while (!engine_has_won(0) && !engine_has_won(1) && !engine_board_full()) {
            ASSERT_TRUE(engine_choose_move(side, 2 + game % 2 * 2));
            side ^= 1;
        }
        ASSERT_EQ(stack_depth, 0);
        if (engine_has_won(0)) {
            ++wins[0];
        } else if (engine_has_won(1)) {
            ++wins[1];
        } else {
            ++full_boards;
        }
    }
    EXPECT_EQ(wins[0] + wins[1] + full_boards, 1000);
    engine_end_game();
    engine_game_open = 0;
    reset_settings();
}
