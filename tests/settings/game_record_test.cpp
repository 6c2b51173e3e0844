// The lines of "Parties.txt": their fields, the damaged lines that reading
// skips, and the limit on the games kept.
#include "game_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const GameRecord sample{"2026-12-16T14:05:09", 1, 4, 7, 2, 1, 11, '2', "45a3j"};

TEST(GameRecordLine, FieldsAreSeparatedByTabs) {
    EXPECT_EQ(format_record_line(sample), "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\t2\t45a3j");
    const std::optional<GameRecord> back = parse_record_line(format_record_line(sample));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(format_record_line(*back), format_record_line(sample));
}

// The longest line a game can give is read; one character more is damaged,
// so that a bounded read of the file's end holds every line it must.
TEST(GameRecordLine, NoLineIsLongerThanTheLongestGame) {
    const std::string longest_moves(game_record_moves_limit, '1');
    const std::string widest = "2026-12-16T14:05:09\t-2147483648\t-2147483648\t-2147483648\t-2147483648\t"
                               "-2147483648\t-2147483648\t2\t" +
                               longest_moves;
    ASSERT_EQ(widest.size(), game_record_longest_line);
    EXPECT_TRUE(parse_record_line(widest).has_value());
    // A leading zero is still a number: only the length refuses this one.
    const std::string one_more = "2026-12-16T14:05:09\t-02147483648" + widest.substr(31);
    ASSERT_EQ(one_more.size(), game_record_longest_line + 1);
    EXPECT_FALSE(parse_record_line(one_more).has_value());
    EXPECT_TRUE(parse_record_line("2026-12-16T14:05:09\t1\t4\t7\t2\t1\t19\t2\t" + longest_moves).has_value());
    EXPECT_FALSE(
        parse_record_line("2026-12-16T14:05:09\t1\t4\t7\t2\t1\t19\t2\t1" + longest_moves).has_value());
}

TEST(GameRecordLine, DamagedLinesAreRefused) {
    const std::string good = format_record_line(sample);
    const char* damaged[] = {
        "",
        "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\t2",            // a field missing
        "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\t2\t45\textra", // one too many
        "2026-12-16 14:05:09\t1\t4\t7\t2\t1\t11\t2\t45",        // not the date's shape
        "2026-12-16T14:05:09\tx\t4\t7\t2\t1\t11\t2\t45",        // not a number
        "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\tB\t45",        // no such result
        "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\t3\t45",        // a draw is 0, not the board's 3
        "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\t2\t45k",       // no such column
        "2026-12-16T14:05:09\t1\t4\t7\t2\t1\t11\t12\t45",       // a result of two characters
    };
    EXPECT_TRUE(parse_record_line(good).has_value());
    for (const char* line : damaged) {
        EXPECT_FALSE(parse_record_line(line).has_value()) << line;
    }
}

class GameRecordFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvane_record_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "Parties.txt").string();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(GameRecordFile, ReadingSkipsDamagedLines) {
    write(format_record_line(sample) + "\ngarbage\n" + format_record_line(sample) + "\r\n");
    const auto records = read_game_records(path_);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), 2u);
}

TEST_F(GameRecordFile, OnlyTheLastGamesAreKept) {
    GameRecord first = sample, second = sample, third = sample;
    first.moves = "1";
    second.moves = "2";
    third.moves = "3";
    write(format_record_line(first) + "\ndamaged\n" + format_record_line(second) + "\n");
    ASSERT_TRUE(append_game_record(path_, third, 3));
    ASSERT_EQ(read_game_records(path_)->size(), 3u);
    GameRecord fourth = sample;
    fourth.moves = "4";
    ASSERT_TRUE(append_game_record(path_, fourth, 3));
    const std::vector<GameRecord> kept = read_game_records(path_).value();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].moves, "2");
    EXPECT_EQ(kept[1].moves, "3");
    EXPECT_EQ(kept[2].moves, "4");
}

TEST_F(GameRecordFile, AFailedWriteIsReportedAndLosesNothing) {
    // A folder where the file should be: nothing can be appended to it.
    std::filesystem::create_directories(path_);
    EXPECT_FALSE(append_game_record(path_, sample, 3));
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_FALSE(read_game_records(path_).has_value());
}

} // namespace
