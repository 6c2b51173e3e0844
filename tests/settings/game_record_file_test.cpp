// "Parties.txt" as a file: what stands at its name, a last line cut short,
// the cut at exactly the limit, links and permissions kept through the cut,
// a bounded read of any file, and runs of the game appending at once.
#include "child_process.h"
#include "file_replacement.h"
#include "game_record.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::run_in_child;

// A game told apart from the others by its level field.
GameRecord game(std::int32_t number) {
    return {"2026-12-16T14:05:09", 1, 4, 7, number, 1, 7, '2', "4435"};
}

std::string line_of(std::int32_t number) {
    return format_record_line(game(number)) + "\n";
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The numbers of the games the file holds, in order.
std::vector<std::int32_t> numbers_in(const std::string& path) {
    std::vector<std::int32_t> numbers;
    const std::optional<std::vector<GameRecord>> records = read_game_records(path);
    for (const GameRecord& r : records.value()) {
        numbers.push_back(r.level);
    }
    return numbers;
}

std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

class RecordFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_support::make_temporary_folder("sorvane-record");
        path = (folder / game_record_file_name).string();
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::string path;
};

// Nothing else than a regular file is opened, read or written, and none of
// them is waited for: each append runs in a child that is killed when it
// hangs.
TEST_F(RecordFile, WhatIsNotARegularFileIsLeftAloneAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> still_there;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [&] { return fs::is_fifo(path); }},
        {"a folder", [&] { fs::create_directory(path); }, [&] { return fs::is_directory(path); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", path); },
         [&] { return fs::is_symlink(path) && fs::is_character_file(path); }},
        {"a link to a folder", [&] { fs::create_symlink(folder, path); },
         [&] { return fs::is_symlink(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make();
        const int appended =
            run_in_child([&] { return append_game_record(path, game(1)) ? 1 : 0; }, std::chrono::seconds(10));
        EXPECT_EQ(appended, 0) << (appended < 0 ? "the append did not end" : "the append said it wrote");
        const int read = run_in_child([&] { return read_game_records(path).has_value() ? 1 : 0; },
                                      std::chrono::seconds(10));
        EXPECT_EQ(read, 0) << (read < 0 ? "the read did not end" : "something was read");
        EXPECT_TRUE(c.still_there());
    }
}

TEST_F(RecordFile, NoFileReadsAsNoGameAndIsCreatedByTheFirst) {
    ASSERT_TRUE(read_game_records(path).has_value());
    EXPECT_TRUE(read_game_records(path)->empty());
    ASSERT_TRUE(append_game_record(path, game(1)));
    EXPECT_EQ(read_text(path), line_of(1));
}

// A last line without its line end (cut short by a crash, an editor) never
// swallows the next game.
TEST_F(RecordFile, ANewGameBeginsOnALineOfItsOwn) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::int32_t> read_after;
    };
    const std::string whole = format_record_line(game(1));
    const Case cases[] = {
        {"a whole game without its line end", whole, {1, 2}},
        {"a game cut short", whole.substr(0, 25), {2}},
        {"a line end of another system", whole + "\r", {1, 2}},
        {"an empty file", "", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_text(path, c.before);
        ASSERT_TRUE(append_game_record(path, game(2)));
        EXPECT_EQ(numbers_in(path), c.read_after);
        const std::string after = read_text(path);
        EXPECT_EQ(after.substr(after.size() - line_of(2).size()), line_of(2));
        EXPECT_EQ(after.substr(0, c.before.size()), c.before);
    }
}

// With the game's own limit: 999 games take one more as it is; at 1,000 the
// oldest makes room.
TEST_F(RecordFile, TheFileIsCutAtExactlyTheLimit) {
    std::string text;
    for (std::int32_t n = 1; n < static_cast<std::int32_t>(game_record_limit); ++n) {
        text += line_of(n);
    }
    write_text(path, text);
    ASSERT_TRUE(append_game_record(path, game(1000)));
    EXPECT_EQ(numbers_in(path), range(1, 1000));
    EXPECT_EQ(read_text(path), text + line_of(1000)) << "appended, not written anew";
    ASSERT_TRUE(append_game_record(path, game(1001)));
    EXPECT_EQ(numbers_in(path), range(2, 1001));
    ASSERT_TRUE(append_game_record(path, game(1002)));
    EXPECT_EQ(numbers_in(path), range(3, 1002));
}

// A file larger than its limit of lines can take is cut at once, keeping the
// games of its end, whatever came before them.
TEST_F(RecordFile, WhatLiesBeforeTheLastGamesIsDroppedByTheCut) {
    struct Case {
        const char* what;
        std::string before;
    };
    const Case cases[] = {
        {"one long line", std::string(3'000'000, 'x') + "\n"},
        {"one long line without a line end", std::string(3'000'000, 'x')},
        {"many games",
         [] {
             std::string text;
             for (int n = 0; n < 3000; ++n) {
                 text += line_of(-1);
             }
             return text;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.before;
        for (std::int32_t n = 1; n <= 5; ++n) {
            text += line_of(n);
        }
        write_text(path, text);
        ASSERT_TRUE(append_game_record(path, game(6), 5));
        EXPECT_EQ(numbers_in(path), range(2, 6));
        EXPECT_EQ(read_text(path).size(), 5 * line_of(1).size());
    }
}

// Reading and appending take the same bounded part of any file: a child held
// to 1 GiB of memory reads and appends to a file of 2 GiB.
TEST_F(RecordFile, AHugeFileIsReadOnlyAtItsEnd) {
    write_text(path, "");
    fs::resize_file(path, (std::uintmax_t{1} << 31) + 10);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n" << line_of(1);
    EXPECT_EQ(run_in_child([&] { return numbers_in(path) == std::vector<std::int32_t>{1} ? 0 : 1; }), 0);
    EXPECT_EQ(run_in_child([&] { return append_game_record(path, game(2)) ? 0 : 1; }), 0);
    EXPECT_EQ(read_text(path), line_of(1) + line_of(2));
}

// A read that begins inside a line never takes the rest of that line for a
// game, even when the rest reads as one: a damaged line ends in a valid record
// that starts exactly where the read of the last game begins.
TEST_F(RecordFile, ALineCutByTheBoundedReadIsNotTakenForAGame) {
    const std::string hidden_line = format_record_line(game(9));
    const std::size_t read_size = game_record_tail_bytes(1);
    // The last line is damaged and long enough that the read of one game
    // begins right after the junk before the hidden record.
    const std::string damaged_last = std::string(read_size - hidden_line.size() - 2, 'x') + "\n";
    // One byte of junk: the read begins at the second byte of the file.
    write_text(path, "j" + hidden_line + "\n" + damaged_last);
    ASSERT_EQ(hidden_line.size() + 1 + damaged_last.size(), read_size);
    const std::optional<std::vector<GameRecord>> records = read_game_records(path, 1);
    ASSERT_TRUE(records.has_value());
    EXPECT_TRUE(records->empty());
}

// The read reaches exactly as far back as the limit's games of the longest
// kind need, with Windows' line ends: none of them is lost, however long.
TEST_F(RecordFile, TheLastGamesOfTheLongestKindAreAllRead) {
    constexpr std::int32_t widest = std::numeric_limits<std::int32_t>::min();
    GameRecord longest{"2026-12-16T14:05:09",
                       widest,
                       widest,
                       widest,
                       widest,
                       widest,
                       widest,
                       '1',
                       std::string(game_record_moves_limit, '1')};
    ASSERT_EQ(format_record_line(longest).size(), game_record_longest_line);
    std::string text = "before\r\n";
    for (std::int32_t n = 1; n <= 3; ++n) {
        longest.date_time.back() = static_cast<char>('0' + n);
        text += format_record_line(longest) + "\r\n";
    }
    write_text(path, text);
    const std::optional<std::vector<GameRecord>> records = read_game_records(path, 3);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ(records->front().date_time.back(), '1');
}

// The cut keeps a linked file linked and the file's permissions; so does a
// plain append.
TEST_F(RecordFile, TheCutWritesThroughLinksAndKeepsPermissions) {
    const fs::path real = folder / "elsewhere" / "games";
    fs::create_directory(real.parent_path());
    fs::create_symlink("elsewhere/games", path);
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        write_text(real, line_of(1) + line_of(2) + line_of(3));
        fs::permissions(real, mode);
        ASSERT_TRUE(append_game_record(path, game(4), 3));
        ASSERT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(numbers_in(real.string()), (std::vector<std::int32_t>{2, 3, 4}));
        EXPECT_EQ(fs::status(real).permissions(), mode);
        ASSERT_TRUE(append_game_record(path, game(5), 4));
        EXPECT_EQ(numbers_in(real.string()), (std::vector<std::int32_t>{2, 3, 4, 5}));
        EXPECT_EQ(fs::status(real).permissions(), mode);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left";
}

// A line that does not fit (the disk full half way) is reported, and leaves
// no piece for the next line to be glued to.
TEST_F(RecordFile, ALineThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
    const std::string before = line_of(1);
    write_text(path, before);
    const int status = run_in_child([&] {
        const rlimit size{before.size() + 20, before.size() + 20};
        ::setrlimit(RLIMIT_FSIZE, &size);
        std::signal(SIGXFSZ, SIG_IGN);
        return append_game_record(path, game(2)) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the append did not fail";
    EXPECT_EQ(read_text(path), before);
}

// A run that holds the file for long makes the append give up after a
// moment, and say so.
TEST_F(RecordFile, AFileHeldByAnotherRunIsGivenUpOnAfterAMoment) {
    write_text(path, line_of(1));
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const int status =
        run_in_child([&] { return append_game_record(path, game(2)) ? 1 : 0; }, std::chrono::seconds(10));
    ::close(holder);
    EXPECT_EQ(status, 0) << (status < 0 ? "the append waited for ever" : "the append said it wrote");
    EXPECT_EQ(read_text(path), line_of(1));
    EXPECT_TRUE(append_game_record(path, game(2)));
}

// Runs of the game that end games at the same moment lose none of them, the
// cut included: each run's games that the file holds are the last ones it
// wrote, with no gap, and the file holds as many as the limit.
TEST_F(RecordFile, RunsAppendingAtOnceLoseNoGame) {
    struct Case {
        const char* what;
        std::size_t limit;
        int games_each;
    };
    const Case cases[] = {
        {"appends only", 1000, 300},
        {"a cut at every game past the first 400", 400, 300},
    };
    constexpr int runs = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        std::vector<pid_t> children;
        for (int run = 0; run < runs; ++run) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                bool all = true;
                for (int n = 0; n < c.games_each; ++n) {
                    all = append_game_record(path, game(run * 10000 + n), c.limit) && all;
                    // A run's games never end back to back: the others get
                    // their turn at the lock.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                std::_Exit(all ? 0 : 1);
            }
            children.push_back(child);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (const pid_t child : children) {
            int status = 0;
            while (::waitpid(child, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(child, SIGKILL);
                    ::waitpid(child, &status, 0);
                    status = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_TRUE(status == 0) << "a run lost a game, or did not end";
        }
        const std::vector<std::int32_t> numbers = numbers_in(path);
        const std::size_t written = static_cast<std::size_t>(runs * c.games_each);
        EXPECT_EQ(numbers.size(), std::min(written, c.limit));
        std::map<int, std::vector<std::int32_t>> of_run;
        for (const std::int32_t n : numbers) {
            of_run[n / 10000].push_back(n % 10000);
        }
        for (const auto& [run, kept] : of_run) {
            SCOPED_TRACE(run);
            EXPECT_EQ(kept, range(c.games_each - static_cast<std::int32_t>(kept.size()), c.games_each - 1));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "no temporary file left";
    }
}

} // namespace
