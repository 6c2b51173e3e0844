// The engine's move choice at the program's depths, on the empty board and on
// two positions of a game under way.
//
// Nodes are counted without touching the engine: every trial token adds one to
// the token count of its stack entry, which trial positions never reset, so
// the growth of those counts over a search is the number of positions tried.
#include "engine_moves.h"
#include "engine_search.h"
#include "engine_state.h"
#include "random.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using Board = std::array<const char*, 7>;

const Board empty_board = {".......", ".......", ".......", ".......", ".......", ".......", "......."};
// Eleven tokens, side 0 to move.
const Board opening = {".......", ".......", ".......", "...o...", "..xx...", "..ox...", ".xoxoox"};
// Twenty-two tokens, neither side with a line to complete at once.
const Board middle_game = {".......", ".o.....", "oo....o", "xx...xx", "ox...oo", "xo.x.xo", "ox.o.xx"};

const Board* const boards[] = {&empty_board, &opening, &middle_game};

void play_board(const Board& rows) {
    for (int x = 0; x < 7; ++x) {
        for (int r = 6; r >= 0; --r) {
            if (rows[r][x] != '.') {
                engine_play_column(rows[r][x] == 'x' ? 1 : 0, x);
            }
        }
    }
}

// The real game's contents, to take the chosen move back between iterations.
struct SavedGame {
    std::vector<std::uint8_t> cells;
    std::vector<std::int32_t> values;
    std::int32_t scores[2];
    std::int16_t winner;
    std::int32_t token_count;
};

SavedGame save_game() {
    const EnginePosition& game = position_stack[0];
    SavedGame saved;
    saved.cells.assign(game.cells[0], game.cells[0] + engine_columns * engine_rows);
    saved.values.assign(game.place_values[0], game.place_values[0] + 2 * place_count);
    saved.scores[0] = game.scores[0];
    saved.scores[1] = game.scores[1];
    saved.winner = game.winner;
    saved.token_count = game.token_count;
    return saved;
}

void restore_game(const SavedGame& saved) {
    EnginePosition& game = position_stack[0];
    std::memcpy(game.cells[0], saved.cells.data(), saved.cells.size());
    std::memcpy(game.place_values[0], saved.values.data(), saved.values.size() * sizeof(std::int32_t));
    game.scores[0] = saved.scores[0];
    game.scores[1] = saved.scores[1];
    game.winner = saved.winner;
    game.token_count = saved.token_count;
}

std::int64_t trial_tokens() {
    std::int64_t total = 0;
    for (int entry = 1; entry < positions_allocated; ++entry) {
        total += position_stack[entry].token_count;
    }
    return total;
}

void choose_move(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    engine_new_game(8, 7, 4);
    play_board(*boards[state.range(1)]);
    if (engine_has_won(0) || engine_has_won(1)) {
        state.SkipWithError("the position already holds a line");
        engine_end_game();
        return;
    }
    const SavedGame saved = save_game();
    std::int64_t nodes = 0;
    for (auto _ : state) {
        random_seed(1);
        const std::int64_t before = trial_tokens();
        std::int32_t column = -1;
        benchmark::DoNotOptimize(engine_choose_move(0, depth, &column));
        nodes += trial_tokens() - before;
        restore_game(saved);
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["nodes_per_second"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    engine_end_game();
}

} // namespace

// Arguments: depth, then the position (0 empty, 1 opening, 2 middle game).
BENCHMARK(choose_move)
    ->ArgNames({"depth", "position"})
    ->ArgsProduct({{2, 4, 6, 8}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
