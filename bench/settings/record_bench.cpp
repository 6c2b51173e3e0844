// The window's waits on "Parties.txt" as a file grown to 200 MB makes them:
// the read of Ctrl+R and the append at a game's end, with 200 MB of games and
// with one line of 200 MB. Each append starts from the 200 MB file again (its
// making is not timed): the first game's end after the file grew is the one
// that could wait on it. Then the usual game's end once the record holds its
// 1,000 games. Real time includes the wait for the disk (the cut file is put
// on it before it takes the old one's place); CPU time is the window's own
// work. Then the same game's end, and the end of the run, while another run
// of the game holds the file.
#include "file_replacement.h"
#include "game_record.h"
#include "line_writer.h"
#include "pending_lines.h"
#include "regular_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t file_bytes = std::uintmax_t{200} << 20;

const GameRecord game{"2026-12-16T14:05:09", 1, 4, 7, 2, 1, 7, '2', "4435443322"};

// Never destroyed: it is removed at the exit, after the static objects.
fs::path folder() {
    static const fs::path* made = [] {
        std::string pattern = (fs::temp_directory_path() / "sorvane-record-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { fs::remove_all(folder()); });
        return new fs::path(pattern);
    }();
    return *made;
}

// 200 MB of whole games, one a line.
const fs::path& games_file() {
    static const fs::path path = [] {
        const fs::path p = folder() / "games";
        std::ofstream out(p, std::ios::binary);
        const std::string line = format_record_line(game) + "\n";
        std::string block;
        while (block.size() < (1u << 20)) {
            block += line;
        }
        for (std::uintmax_t written = 0; written < file_bytes; written += block.size()) {
            out << block;
        }
        return p;
    }();
    return path;
}

// One line of 200 MB, without a line end.
const fs::path& long_line_file() {
    static const fs::path path = [] {
        const fs::path p = folder() / "line";
        std::ofstream out(p, std::ios::binary);
        const std::string block(1u << 20, 'x');
        for (std::uintmax_t written = 0; written < file_bytes; written += block.size()) {
            out << block;
        }
        return p;
    }();
    return path;
}

void read_at_ctrl_r(benchmark::State& state, const fs::path& (*file)()) {
    const std::string path = file().string();
    for (auto _ : state) {
        auto records = read_game_records(path);
        benchmark::DoNotOptimize(records);
    }
}

void append_at_game_end(benchmark::State& state, const fs::path& (*file)()) {
    const fs::path record = folder() / "Parties.txt";
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(file(), record, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        benchmark::DoNotOptimize(append_game_record(record.string(), game));
    }
}

// Another run holds "Parties.txt" (its lock taken on an open file of its own):
// what the window's thread spends on a game's end, handing the record to the
// writer, and what the end of the run waits before the records that cannot be
// written are left in a pending file.
class HeldRecord {
  public:
    HeldRecord() : path_((folder() / "held").string()) {
        std::ofstream(path_, std::ios::binary) << format_record_line(game) << "\n";
        other_run_ = open_regular_file(path_, RegularFileAccess::read_and_append);
        if (other_run_ < 0 || lock_file(other_run_, std::chrono::milliseconds(0)) != FileLock::taken) {
            std::abort();
        }
    }
    ~HeldRecord() {
        close_file(other_run_);
        for (const std::string& name : files_named_from(pending_file_prefix(path_))) {
            fs::remove(name);
        }
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int other_run_ = -1;
};

void game_end_while_another_run_holds_the_record(benchmark::State& state) {
    const HeldRecord held;
    LineWriter writer(game_record_file_rules());
    const std::string line = format_record_line(game);
    for (auto _ : state) {
        writer.add(held.path(), line);
    }
    writer.finish(game_record_end_wait);
}

void end_of_run_while_another_run_holds_the_record(benchmark::State& state) {
    const HeldRecord held;
    const std::string line = format_record_line(game);
    for (auto _ : state) {
        state.PauseTiming();
        LineWriter writer(game_record_file_rules());
        writer.add(held.path(), line);
        state.ResumeTiming();
        writer.finish(game_record_end_wait);
    }
}

// Once the record is full, every game's end cuts it: the usual wait.
void append_to_full_record(benchmark::State& state) {
    const fs::path record = folder() / "full";
    {
        std::ofstream out(record, std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < game_record_limit; ++i) {
            out << format_record_line(game) << "\n";
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(append_game_record(record.string(), game));
    }
}

} // namespace

BENCHMARK(game_end_while_another_run_holds_the_record)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(end_of_run_while_another_run_holds_the_record)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(append_to_full_record)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(read_at_ctrl_r, games_200_mb, games_file)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(read_at_ctrl_r, one_line_200_mb, long_line_file)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(append_at_game_end, games_200_mb, games_file)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(append_at_game_end, one_line_200_mb, long_line_file)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
