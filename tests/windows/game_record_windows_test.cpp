// The record file "Parties.txt" on Windows: its bytes are those written on
// every system (a line feed ends each line), and when the system refuses to
// write it, because another program holds it or it is read-only, the file is
// kept whole and nothing is left beside it; another run's lock delays the
// lines and loses none.
#include "windows_file_support.h"

#include "game_record.h"
#include "line_writer.h"
#include "pending_lines.h"
#include "regular_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <deque>
#include <vector>

namespace {

using namespace windows_test;

// Game `number`, with a date and moves of its own.
GameRecord game(int number) {
    char date_time[32];
    std::snprintf(date_time, sizeof date_time, "2026-12-16T14:%02d:%02d", number / 60, number % 60);
    return {date_time, 1, 3, 4, 2, 0, 7, '1', std::string(static_cast<std::size_t>(number % 9 + 1), '4')};
}

// The file's text with the records of these games.
std::string lines_of(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) {
        text += format_record_line(game(n)) + "\n";
    }
    return text;
}

class RecordFileOnWindows : public FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        path = folder / game_record_file_name;
    }
    bool append(int number, std::size_t limit) {
        return append_game_record(path.string(), game(number), limit);
    }
    std::string text() {
        const Bytes bytes = read_bytes(path);
        return std::string(bytes.begin(), bytes.end());
    }
    fs::path path;
};

TEST_F(RecordFileOnWindows, LinesEndInALineFeedWhenAppendedAndWhenCut) {
    struct Case {
        const char* what;
        std::size_t limit;
        std::string kept;
    };
    const Case cases[] = {{"appended", 10, lines_of({1, 2, 3, 4, 5})},
                          {"cut to the last three", 3, lines_of({3, 4, 5})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        for (int n = 1; n <= 5; ++n) {
            ASSERT_TRUE(append(n, c.limit));
        }
        EXPECT_EQ(text(), c.kept);
    }
}

// Adding a line at the end is allowed while another program reads the file
// and lets others write it; cutting it means replacing it, which waits until
// the program lets go: meanwhile the line is appended, past the limit.
TEST_F(RecordFileOnWindows, FileHeldByAnotherProgramIsCutOnlyOnceLetGo) {
    for (const Opener& opener : other_programs) {
        SCOPED_TRACE(opener.what);
        fs::remove(path);
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(append(n, 3));
        }
        OpenCopy copy(path, opener);
        ASSERT_TRUE(copy.is_open());
        const bool shares_writing = (opener.sharing & FILE_SHARE_WRITE) != 0;
        EXPECT_EQ(append(4, 100), shares_writing);
        EXPECT_EQ(append(5, 3), shares_writing);
        copy.close();
        EXPECT_EQ(text(), shares_writing ? lines_of({1, 2, 3, 4, 5}) : lines_of({1, 2, 3}));
        EXPECT_EQ(names_beside(folder, game_record_file_name), std::vector<std::string>{});
        ASSERT_TRUE(append(6, 3));
        EXPECT_EQ(text(), shares_writing ? lines_of({4, 5, 6}) : lines_of({2, 3, 6}));
    }
}

// Another run's lock, taken as the game takes it on Windows (a byte far past
// the end of the file, on a handle of its own): the writer keeps the lines
// while it is held, leaves them in a pending file at the end of the run, and
// the next run writes them first, in their order.
TEST_F(RecordFileOnWindows, LinesHeldOutByAnotherRunsLockWaitForTheNextRun) {
    ASSERT_TRUE(append(1, 100));
    const LineFileRules rules{game_record_tail_bytes(game_record_limit),
                              [](const FileTail&, std::size_t) { return std::optional<std::string>(); },
                              std::chrono::milliseconds(5)};
    const int other_run = open_regular_file(path.string(), RegularFileAccess::read_and_append);
    ASSERT_GE(other_run, 0);
    ASSERT_EQ(lock_file(other_run, std::chrono::milliseconds(0)), FileLock::taken);
    {
        LineWriter ending_run(rules);
        ending_run.add(path.string(), format_record_line(game(2)));
        ending_run.add(path.string(), format_record_line(game(3)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ending_run.busy_tries() < 5 && std::chrono::steady_clock::now() < deadline) {
            Sleep(2);
        }
        EXPECT_GE(ending_run.busy_tries(), 5u);
        EXPECT_EQ(text(), lines_of({1}));
        EXPECT_TRUE(ending_run.finish(std::chrono::seconds(20)));
    }
    EXPECT_EQ(read_pending_lines(path.string(), 1 << 20).size(), 2u);
    close_file(other_run);
    LineWriter next_run(rules);
    next_run.add(path.string(), format_record_line(game(4)));
    ASSERT_TRUE(next_run.finish(std::chrono::seconds(20)));
    EXPECT_EQ(text(), lines_of({1, 2, 3, 4}));
    EXPECT_EQ(names_beside(folder, game_record_file_name), std::vector<std::string>{});
}

// Windows writes no read-only file (Wine, run by root, may): either way each
// game is either added whole or not at all, and nothing is left beside it.
TEST_F(RecordFileOnWindows, ReadOnlyFileGetsWholeLinesOrNone) {
    std::deque<int> kept;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(append(n, 3));
        kept.push_back(n);
    }
    set_read_only(path, true);
    int number = 4;
    for (const std::size_t limit : {100, 100, 4, 4}) {
        SCOPED_TRACE(limit);
        if (append(number, limit)) {
            kept.push_back(number);
            while (kept.size() > limit) {
                kept.pop_front();
            }
        }
        ++number;
        EXPECT_EQ(text(), lines_of({kept.begin(), kept.end()}));
        EXPECT_EQ(names_beside(folder, game_record_file_name), std::vector<std::string>{});
    }
}

TEST_F(RecordFileOnWindows, FolderInTheFilesPlaceIsLeftAsItIs) {
    fs::create_directory(path);
    std::ofstream(path / "inside") << "kept";
    EXPECT_FALSE(read_game_records(path.string()).has_value());
    for (const std::size_t limit : {100, 1}) {
        EXPECT_FALSE(append(1, limit));
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::exists(path / "inside"));
    EXPECT_EQ(names_beside(folder, game_record_file_name), std::vector<std::string>{});
}

} // namespace
