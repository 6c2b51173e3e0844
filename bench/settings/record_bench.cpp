// The window's waits on "Parties.txt" as a file grown to 200 MB makes them:
// the read of Ctrl+R and the append at a game's end, with 200 MB of games and
// with one line of 200 MB. Each append starts from the 200 MB file again (its
// making is not timed): the first game's end after the file grew is the one
// that could wait on it. Then the usual game's end once the record holds its
// 1,000 games. Real time includes the wait for the disk (the cut file is put
// on it before it takes the old one's place); CPU time is the window's own
// work.
#include "game_record.h"

#include <benchmark/benchmark.h>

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
