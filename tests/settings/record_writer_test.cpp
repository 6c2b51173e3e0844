// The game's lines written off the window's thread, while another run of the
// game holds "Parties.txt": that run is a child process held at a known point
// (inside its own append, the file's lock taken) until the test lets it go, so
// nothing here depends on how long anything takes.
#include "file_replacement.h"
#include "game_record.h"
#include "line_file.h"
#include "line_writer.h"
#include "pending_lines.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Far longer than anything here takes on the slowest machine.
constexpr std::chrono::seconds patience{20};

GameRecord game(std::int32_t number) {
    return {"2026-12-16T14:05:09", 1, 4, 7, number, 1, 7, '2', "4435"};
}

std::string line_of(std::int32_t number) {
    return format_record_line(game(number));
}

std::vector<std::int32_t> numbers_in(const std::string& path) {
    std::vector<std::int32_t> numbers;
    const std::optional<std::vector<GameRecord>> records = read_game_records(path);
    for (const GameRecord& r : records.value()) {
        numbers.push_back(r.level);
    }
    return numbers;
}

std::vector<std::int32_t> numbers_of(const std::vector<std::string>& lines) {
    std::vector<std::int32_t> numbers;
    for (const std::string& line : lines) {
        numbers.push_back(parse_record_line(line).value().level);
    }
    return numbers;
}

// Polls `done` until it holds or the patience runs out.
template <typename Done>
bool eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Another run of the game in the middle of its append of game `number`: the
// child has taken the file's lock and waits on a pipe until release().
class HeldByAnotherRun {
  public:
    HeldByAnotherRun(const std::string& path, std::int32_t number) {
        int ready[2];
        int go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            const LineAppend result = append_lines(
                path, {line_of(number)}, 1 << 20,
                [](const FileTail&, std::size_t) { return std::optional<std::string>(); },
                std::chrono::milliseconds(0),
                [&] {
                    char c = 'h';
                    (void)!::write(ready[1], &c, 1);
                    // Let go when told, or when the test is gone.
                    pollfd p{go[0], POLLIN, 0};
                    ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(patience).count()));
                    return std::vector<std::string>{};
                });
            std::_Exit(result == LineAppend::written ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        holding_ = ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(patience).count())) == 1 &&
                   ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~HeldByAnotherRun() { release(); }

    // The child took the lock and has not let it go.
    bool holding() const { return holding_ && ::waitpid(child_, nullptr, WNOHANG) == 0; }

    // Lets the child finish its append; true when it wrote its line.
    bool release() {
        if (child_ <= 0) {
            return false;
        }
        const char c = 'g';
        (void)!::write(go_, &c, 1);
        ::close(go_);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t child_ = -1;
    int go_ = -1;
    bool holding_ = false;
};

LineFileRules record_rules() {
    // Short tries: many of them pass while the other run holds the file.
    return {game_record_tail_bytes(game_record_limit),
            [](const FileTail&, std::size_t) { return std::optional<std::string>(); },
            std::chrono::milliseconds(5)};
}

class RecordWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_support::make_temporary_folder("sorvane-writer");
        path = (folder / game_record_file_name).string();
        std::ofstream(path, std::ios::binary) << line_of(1) << "\n";
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder, error)) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(folder);
    }
    std::vector<std::string> names_beside() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (e.path().filename() != game_record_file_name) {
                names.push_back(e.path().filename().string());
            }
        }
        return names;
    }
    fs::path folder;
    std::string path;
};

// The lines given while the other run holds the file are taken at once, wait
// through many tries, and follow the other run's line in their order once it
// lets go.
TEST_F(RecordWriter, LinesGivenWhileAnotherRunHoldsTheFileAreWrittenInOrderOnceItLetsGo) {
    HeldByAnotherRun other(path, 2);
    ASSERT_TRUE(other.holding());
    LineWriter writer(record_rules());
    for (std::int32_t n = 3; n <= 5; ++n) {
        writer.add(path, line_of(n));
    }
    EXPECT_TRUE(other.holding()) << "adding a line waited for the other run";
    ASSERT_TRUE(eventually([&] { return writer.busy_tries() >= 20; })) << "the writer stopped trying";
    EXPECT_EQ(numbers_of(writer.unwritten(path).lines), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(numbers_in(path), (std::vector<std::int32_t>{1}));
    ASSERT_TRUE(other.release());
    ASSERT_TRUE(writer.wait_until_written(patience));
    EXPECT_EQ(numbers_in(path), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(writer.unwritten(path).lines.empty());
}

// At the end of the run the writer does not wait for the other run: its lines
// go to a pending file, which the next run's first line brings in first.
TEST_F(RecordWriter, LinesHeldOutAtTheEndOfTheRunAreWrittenByTheNextRun) {
    {
        HeldByAnotherRun other(path, 2);
        ASSERT_TRUE(other.holding());
        LineWriter ending_run(record_rules());
        ending_run.add(path, line_of(3));
        ending_run.add(path, line_of(4));
        EXPECT_TRUE(ending_run.finish(patience));
        EXPECT_TRUE(other.holding()) << "the end of the run waited for the other run";
        EXPECT_EQ(numbers_of(read_pending_lines(path, 1 << 20)), (std::vector<std::int32_t>{3, 4}));
        ASSERT_TRUE(other.release());
    }
    EXPECT_EQ(numbers_in(path), (std::vector<std::int32_t>{1, 2}));
    LineWriter next_run(record_rules());
    next_run.add(path, line_of(5));
    ASSERT_TRUE(next_run.finish(patience));
    EXPECT_EQ(numbers_in(path), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(names_beside(), std::vector<std::string>{}) << "the pending file is removed";
}

// Where no thread can be started (a page without threads), a line is written
// before add() returns, and one that another run keeps out goes to a pending
// file at once.
TEST_F(RecordWriter, WithoutAThreadTheLineGetsItsLastTryAtOnce) {
    const LineWriter::ThreadStart no_thread = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    LineWriter writer(record_rules(), no_thread);
    writer.add(path, line_of(2));
    EXPECT_EQ(numbers_in(path), (std::vector<std::int32_t>{1, 2}));
    {
        HeldByAnotherRun other(path, 3);
        ASSERT_TRUE(other.holding());
        writer.add(path, line_of(4));
        EXPECT_EQ(numbers_of(read_pending_lines(path, 1 << 20)), (std::vector<std::int32_t>{4}));
        ASSERT_TRUE(other.release());
    }
    writer.add(path, line_of(5));
    EXPECT_EQ(numbers_in(path), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

// The review reads what is on its way to the file as well, once.
TEST_F(RecordWriter, PendingLinesAreReadAfterTheFilesOwn) {
    ASSERT_TRUE(keep_pending_lines(path, {line_of(1), line_of(2)}));
    ASSERT_TRUE(keep_pending_lines(path, {line_of(3)}));
    const std::optional<std::vector<GameRecord>> records = read_recorded_games(path);
    ASSERT_TRUE(records.has_value());
    std::vector<std::int32_t> numbers;
    for (const GameRecord& r : *records) {
        numbers.push_back(r.level);
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3})) << "game 1 is in the file already";
}

// With "Parties.txt" a link to a file in a folder where no temporary file can
// be made, a full record cannot be cut: the game's line is appended instead,
// and the next cut that can be made brings the file back to its limit.
TEST_F(RecordWriter, AFullRecordThatCannotBeCutIsAppendedTo) {
    const fs::path locked_folder = folder / "elsewhere";
    fs::create_directory(locked_folder);
    const fs::path real = locked_folder / "games";
    std::ofstream(real, std::ios::binary) << line_of(1) << "\n" << line_of(2) << "\n" << line_of(3) << "\n";
    fs::remove(path);
    fs::create_symlink("elsewhere/games", path);
    // Every name the cut would try is taken (root may write in a read-only
    // folder), and the folder is read-only.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::create_directory(temporary_file_prefix(real.string()) + std::to_string(::getpid()) + "-" +
                             std::to_string(attempt));
    }
    fs::permissions(locked_folder, fs::perms(0555));
    ASSERT_TRUE(append_game_record(path, game(4), 3));
    EXPECT_EQ(numbers_in(real.string()), (std::vector<std::int32_t>{1, 2, 3, 4}));
    fs::permissions(locked_folder, fs::perms(0755));
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::remove(temporary_file_prefix(real.string()) + std::to_string(::getpid()) + "-" +
                   std::to_string(attempt));
    }
    ASSERT_TRUE(append_game_record(path, game(5), 3));
    EXPECT_EQ(numbers_in(real.string()), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_TRUE(fs::is_symlink(path));
}

} // namespace
