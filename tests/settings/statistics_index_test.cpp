/*
 * Checks which statistics slot the settings select: one player gives 4 * ai + level, or + 3 under
 * the challenge (13 gives 55), two players 56 + level.
 */
#include "settings.h"

#include <gtest/gtest.h>

TEST(StatisticsIndex, SlotOfEverySettingsFamily) {
    struct Case {
        int players, ai, level_, challenge_, slot;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},  {1, 0, 2, 1, 3},  {1, 5, 2, 0, 22}, {1, 13, 2, 1, 55},
        {2, 0, 0, 0, 56}, {2, 0, 1, 0, 57}, {2, 0, 2, 0, 58},
    };
    for (const Case& c : cases) {
        player_count = c.players;
        ai_number = c.ai;
        level = c.level_;
        challenge = c.challenge_;
        EXPECT_EQ(statistics_index(), c.slot);
    }
    reset_settings();
}
