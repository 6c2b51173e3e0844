/*
 * Holds the look-ahead engine's shared state and takes a game from set-up to release.
 * engine_new_game stores the dimensions and the place count first, because the allocations for the
 * real game and the place map read them. engine_end_game frees by the same globals, so they must
 * not change in between. Deeper stack entries are freed here too, as far as positions_allocated
 * counts them.
 */
#include "engine_state.h"

#include "engine_memory.h"
#include "random.h"
#include "win_places.h"

#include <cstdlib>

std::int32_t engine_columns = 0;
std::int32_t engine_rows = 0;
std::int32_t engine_run = 0;
std::int32_t win_value = 0;
std::int32_t place_count = 0;
std::uint8_t*** place_map = nullptr;
std::int32_t* search_order = nullptr;

EnginePosition position_stack[engine_stack_size];
std::int32_t stack_depth = 0;
EnginePosition* current_position = &position_stack[0];
std::int32_t positions_allocated = 0;

namespace {

// The generator is seeded by the first set-up of the run only.
bool generator_seeded = false;

// The second place_values pointer lies inside the first one's block, and the cells share a block
// with their column pointers, so two frees release everything.
void release_position_storage(EnginePosition& position) {
    std::free(position.cells);
    std::free(position.place_values[0]);
    position.cells = nullptr;
    position.place_values[0] = nullptr;
    position.place_values[1] = nullptr;
}

} // namespace

void create_position_storage(EnginePosition& position, std::int32_t columns) {
    const std::int32_t rows = engine_rows;
    const auto pointer_bytes = static_cast<std::int32_t>(columns * sizeof(std::uint8_t*));
    void* block = emalloc(pointer_bytes + columns * rows);
    position.cells = static_cast<std::uint8_t**>(block);
    std::uint8_t* column_cells = static_cast<std::uint8_t*>(block) + pointer_bytes;
    for (std::int32_t x = 0; x < columns; ++x) {
        position.cells[x] = column_cells + x * rows;
    }
    const auto value_bytes = static_cast<std::int32_t>(2 * place_count * sizeof(std::int32_t));
    position.place_values[0] = static_cast<std::int32_t*>(emalloc(value_bytes));
    position.place_values[1] = position.place_values[0] + place_count;
    position.token_count = 0;
}

void engine_new_game(std::int32_t columns, std::int32_t rows, std::int32_t run) {
    engine_columns = columns;
    engine_rows = rows;
    engine_run = run;
    // With a run of 4 this is 16: an empty place is worth 1 and doubles with each token.
    win_value = 1 << run;
    place_count = count_win_places(columns, rows, run);

    if (!generator_seeded) {
        random_seed_from_time();
        generator_seeded = true;
    }

    stack_depth = 0;
    current_position = &position_stack[0];

    EnginePosition& game = position_stack[0];
    create_position_storage(game, columns - 1);
    for (std::int32_t x = 0; x < columns - 1; ++x) {
        for (std::int32_t y = 0; y < rows; ++y) {
            game.cells[x][y] = engine_empty_cell;
        }
    }
    for (int side = 0; side < 2; ++side) {
        for (std::int32_t k = 0; k < place_count; ++k) {
            game.place_values[side][k] = 1;
        }
        // Each place starts at 1 for both sides, so the sum equals the number of places.
        game.scores[side] = place_count;
    }
    game.winner = engine_no_winner;
    game.token_count = 0;
    positions_allocated = 1;

    build_place_map(columns);

    search_order =
        static_cast<std::int32_t*>(emalloc(static_cast<std::int32_t>(columns * sizeof(std::int32_t))));
    // The step grows by one and changes sign each time: 8 declared columns give 3, 4, 2, 5, 1, 6,
    // 0, 7, where 7 is the extra column without cells.
    std::int32_t column = (columns - 1) / 2;
    for (std::int32_t i = 1; i <= columns; ++i) {
        search_order[i - 1] = column;
        column += i % 2 == 1 ? i : -i;
    }

    // The map was built with the extra column, so engine_end_game adds the 1 back.
    engine_columns = columns - 1;
}

void engine_end_game() {
    release_place_map(engine_columns + 1);
    for (std::int32_t entry = 0; entry < positions_allocated; ++entry) {
        release_position_storage(position_stack[entry]);
    }
    std::free(search_order);
    search_order = nullptr;
    positions_allocated = 0;
    stack_depth = 0;
    current_position = &position_stack[0];
}
