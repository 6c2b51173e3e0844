#pragma once
// The look-ahead engine's own game: its positions on a stack, the map of
// every place where a line can be made, and the set-up and release of a game.
// Sides are 0 (the computer) and 1 (the human).
#include <cstdint>

// One position of the engine's game.
struct EnginePosition {
    // cells[x][y] for every playable column x, y = 0 at the bottom: 0 or 1 a
    // token of that side, engine_empty_cell when empty.
    std::uint8_t** cells;
    // Per side, per win place: 1 while the place is empty, 2 to the power of
    // the side's tokens there, 0 once the other side has a token there.
    std::int32_t* place_values[2];
    // Per side, the sum of its place_values.
    std::int32_t scores[2];
    // The side that completed the first line, or engine_no_winner.
    std::int16_t winner;
    // Tokens placed; only kept meaningful on the real game (entry 0).
    std::int32_t token_count;
};

inline constexpr std::uint8_t engine_empty_cell = 2;
inline constexpr std::int16_t engine_no_winner = 2;
// The real game and 16 levels of look-ahead.
inline constexpr int engine_stack_size = 17;

// Playable columns (the declared column count minus one once set up).
extern std::int32_t engine_columns;
extern std::int32_t engine_rows;
// Tokens in a row that win, and the place value of a completed line.
extern std::int32_t engine_run;
extern std::int32_t win_value;
extern std::int32_t place_count;
// place_map[x][y][k] is 1 when cell (x, y) belongs to win place k; it covers
// every declared column, the last one included.
extern std::uint8_t*** place_map;
// Columns from the centre outward, the order in which moves are tried.
extern std::int32_t* search_order;

extern EnginePosition position_stack[engine_stack_size];
// Index of the current position; 0 (the real game) outside a search.
extern std::int32_t stack_depth;
extern EnginePosition* current_position;
// Entries of position_stack, from entry 0 upward, whose storage exists.
extern std::int32_t positions_allocated;

// The number of win places of a `columns` x `rows` board with lines of `run`.
std::int32_t count_win_places(std::int32_t columns, std::int32_t rows, std::int32_t run);

// Sets up an empty game; the last of `columns` takes part in the win places
// only. The first call of the run seeds the random generator with the time.
void engine_new_game(std::int32_t columns, std::int32_t rows, std::int32_t run);

// Releases every byte of the current game. Must come before the next set-up.
void engine_end_game();

// Creates the storage of one stack entry: `columns` columns of engine_rows
// cells in one block after the column pointers, and both place_values arrays
// in one block of 2 x place_count values.
void create_position_storage(EnginePosition& position, std::int32_t columns);
