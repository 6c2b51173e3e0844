/*
 * Counts the win places of a board and builds the map that tells which places a cell belongs to.
 * The count sizes each cell's array before the loops number the places, so the formulas and the
 * loops must agree exactly: one extra place would be written past the end of the arrays.
 */
#include "win_places.h"

#include "engine_memory.h"
#include "engine_state.h"

#include <cstdlib>
#include <cstring>

std::int32_t count_win_places(std::int32_t columns, std::int32_t rows, std::int32_t run) {
    const std::int32_t w = columns;
    const std::int32_t h = rows;
    const std::int32_t n = run;
    if (w >= n && h >= n) {
        // Expanded sum of (w-n+1)*h horizontal, w*(h-n+1) vertical and 2*(w-n+1)*(h-n+1) diagonal
        // places; 8 x 7 with a run of 4 gives 35 + 32 + 40 = 107.
        return 4 * w * h - 3 * n * (w + h) + 3 * (w + h) + 2 * n * n - 4 * n + 2;
    }
    // The board is too low for vertical and diagonal lines here, so horizontal ones alone count.
    if (w >= n) {
        return (w - n + 1) * h;
    }
    if (h >= n) {
        return (h - n + 1) * w;
    }
    return 0;
}

namespace {

// Marks the `engine_run` cells from (x, y) in direction (dx, dy) as place k.
void mark_place(std::int32_t k, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
    for (std::int32_t i = 0; i < engine_run; ++i) {
        place_map[x + i * dx][y + i * dy][k] = 1;
    }
}

} // namespace

void build_place_map(std::int32_t columns) {
    const std::int32_t w = columns;
    const std::int32_t h = engine_rows;
    const std::int32_t n = engine_run;

    place_map = static_cast<std::uint8_t***>(emalloc(static_cast<std::int32_t>(w * sizeof(std::uint8_t**))));
    for (std::int32_t x = 0; x < w; ++x) {
        place_map[x] =
            static_cast<std::uint8_t**>(emalloc(static_cast<std::int32_t>(h * sizeof(std::uint8_t*))));
        for (std::int32_t y = 0; y < h; ++y) {
            place_map[x][y] = static_cast<std::uint8_t*>(emalloc(place_count));
            // mark_place writes nothing but ones, so the zeroes must be there first.
            std::memset(place_map[x][y], 0, static_cast<std::size_t>(place_count));
        }
    }

    std::int32_t k = 0;
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x <= w - n; ++x) {
            mark_place(k++, x, y, 1, 0);
        }
    }
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t y = 0; y <= h - n; ++y) {
            mark_place(k++, x, y, 0, 1);
        }
    }
    for (std::int32_t y = 0; y <= h - n; ++y) {
        for (std::int32_t x = 0; x <= w - n; ++x) {
            mark_place(k++, x, y, 1, 1);
        }
    }
    for (std::int32_t y = 0; y <= h - n; ++y) {
        // These run leftwards, so x starts no lower than n - 1 to keep the last cell at column 0
        // or above.
        for (std::int32_t x = w - 1; x >= n - 1; --x) {
            mark_place(k++, x, y, -1, 1);
        }
    }
}

// Needs the column count given to build_place_map and an unchanged engine_rows.
void release_place_map(std::int32_t columns) {
    if (place_map == nullptr) {
        return;
    }
    for (std::int32_t x = 0; x < columns; ++x) {
        for (std::int32_t y = 0; y < engine_rows; ++y) {
            std::free(place_map[x][y]);
        }
        std::free(place_map[x]);
    }
    std::free(place_map);
    place_map = nullptr;
}
