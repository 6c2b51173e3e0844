// The record of games read back: sound lines, damaged lines skipped.
#include "game_record_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Nine fields parted by tabs: the time, seven single values and the moves, one digit per move
// naming its column counted from 1.
constexpr const char* sound = "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7\t2\t4455";

} // namespace

TEST(ReadRecordedGame, ReadsEveryField) {
    const auto game = read_recorded_game(sound);
    // An assertion, since the lines below dereference the optional and must not run when it is
    // empty.
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->player_count, 1);
    EXPECT_EQ(game->character, 3);
    EXPECT_EQ(game->ai_number, 3);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->challenge, 1);
    EXPECT_EQ(game->cells_a_side, 7);
    EXPECT_EQ(game->result, '2');
    EXPECT_EQ(game->moves, "4455");
    // A carriage return left over from a CR LF line end does no harm, and a game without moves is
    // still sound as long as the tab before the empty field is there.
    EXPECT_TRUE(read_recorded_game(std::string(sound) + "\r").has_value());
    EXPECT_TRUE(read_recorded_game("2026-12-16T14:20:00\t2\t0\t0\t0\t0\t7\tA\t").has_value());
}

TEST(ReadRecordedGame, RefusesDamagedLines) {
    // Apart from the empty line, each entry departs from the sound line in one field, so a wrongly
    // accepted line points to the check that let it through.
    const char* damaged[] = {
        "",
        "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7\t2",           // a field missing
        "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7\t2\t4455\tx",  // one too many
        "2026-12-16T14:20:00\t3\t3\t3\t2\t1\t7\t2\t4455",     // mode
        "2026-12-16T14:20:00\t1\t14\t3\t2\t1\t7\t2\t4455",    // character
        "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7x\t2\t4455",    // cells
        "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7\tB\t4455",     // result
        "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7\t2\t4485",     // column 8 on 7 cells
        "2026-12-16T14:20:00\t1\t3\t3\t2\t1\t7\t2\t11111111", // a full column
    };
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(read_recorded_game(line).has_value());
    }
}

TEST(LastRecordedGame, SkipsDamagedLinesAfterTheLastSoundOne) {
    // The earlier game has the moves 1 and the last line breaks off after three fields. Getting
    // 4455 shows that the later sound game wins and that the damaged end does not hide it.
    std::istringstream record(std::string("2026-12-16T10:00:00\t2\t0\t0\t0\t0\t7\t0\t1\n") + sound +
                              "\n2026-12-16T15:00:00\t1\t3\n");
    const auto game = last_recorded_game(record);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->moves, "4455");
    std::istringstream empty;
    EXPECT_FALSE(last_recorded_game(empty).has_value());
}
