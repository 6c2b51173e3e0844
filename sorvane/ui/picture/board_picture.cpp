// The board picture, composed on frame_surface in reference units. Both
// frames run the same steps in the same order; they differ in the rule that
// may change the game first, the status case, the board the tokens come from
// and the title's position:
//
//   1. the rule that changes the game (ceiling rule, or the engine game's end)
//   2. the background, with a black top pixel row
//   3. the text font
//   4. the grid
//   5. transparent text background
//   6. "Challenge"
//   7. the status line
//   8. the cells: marked backgrounds and tokens
//   9. the character's picture
//  10. the title line
#include "board_picture.h"

#include "board.h"
#include "character_rules.h"
#include "cp1252_text.h"
#include "display_geometry.h"
#include "engine_moves.h"
#include "engine_state.h"
#include "frame_rules.h"
#include "game_lifecycle.h"
#include "picture_layout.h"
#include "resource.h"
#include "roster.h"
#include "settings.h"
#include "status_line.h"
#include "window_state.h"

#include <algorithm>
#include <cstdio>

const std::int32_t character_picture_size[14][2] = {
    {31, 30}, // 0
    {29, 38}, // 1
    {32, 30}, // 2
    {38, 33}, // 3
    {19, 39}, // 4
    {32, 37}, // 5
    {23, 38}, // 6
    {28, 38}, // 7
    {32, 39}, // 8
    {32, 49}, // 9
    {23, 68}, // 10: half the size of its bitmap
    {32, 41}, // 11
    {27, 48}, // 12: one and a half times its bitmap
    {32, 32}, // 13
};

namespace {

using namespace picture_layout;

constexpr COLORREF challenge_colour = RGB(255, 0, 0);
constexpr COLORREF status_colour = RGB(255, 128, 0);
constexpr COLORREF title_colour = RGB(255, 192, 0);

constexpr int character_picture_base = IDB_CHARACTER_FIRST;
constexpr std::uint8_t highest_marked_value = 48;

constexpr auto challenge_text = cp1252_field<10>(u8"Challenge");
constexpr auto title_pattern = cp1252_field<32>(u8"Sorvane 4 v5.5 - Joueur %i");

// Draws what snprintf just formatted into text_buffer; `formatted` is its
// result, the length it wanted.
void draw_formatted(int x, int y, COLORREF colour, int formatted) {
    if (formatted <= 0) {
        return;
    }
    SetTextColor(frame_surface, colour);
    TextOutA(frame_surface, x, y, text_buffer, std::min(formatted, static_cast<int>(text_buffer_size) - 1));
}

void draw_background() {
    PatBlt(frame_surface, 0, 0, reference_width, reference_height, BLACKNESS);
    BitBlt(frame_surface, 0, 0, reference_width, reference_height, background_surface, 0, 0, SRCCOPY);
    PatBlt(frame_surface, 0, 0, reference_width, 1, BLACKNESS);
}

// Lines end just before their end point, so each spans 30 .. 30 * n - 1.
void draw_grid(std::int32_t n) {
    SelectObject(frame_surface, grid_pen);
    const int grid_end = cell_left(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        MoveToEx(frame_surface, cell_size, cell_top(i), nullptr);
        LineTo(frame_surface, grid_end, cell_top(i));
        MoveToEx(frame_surface, cell_left(i), cell_size, nullptr);
        LineTo(frame_surface, cell_left(i), grid_end);
    }
}

void draw_challenge(std::int32_t n) {
    if (challenge != 0) {
        draw_formatted(challenge_x(n), challenge_y(n), challenge_colour,
                       std::snprintf(text_buffer, text_buffer_size, "%s", challenge_text.data()));
    }
}

void draw_status_line(std::int32_t n, StatusCase status) {
    draw_formatted(status_line_x(), status_line_y(n), status_colour, format_status_text(status));
}

HBRUSH marked_cell_brush(std::uint8_t owner) {
    switch (owner) {
    case 1:
        return sky_brush;
    case 2:
        return gold_brush;
    default:
        return green_brush;
    }
}

void draw_cell(std::int32_t column, std::int32_t row, std::uint8_t value) {
    if (value >= marked_cell && value <= highest_marked_value) {
        const std::uint8_t owner = static_cast<std::uint8_t>(value - marked_cell);
        const RECT inside{cell_left(column) + marked_fill_inset, cell_top(row) + marked_fill_inset,
                          cell_left(column) + cell_size, cell_top(row) + cell_size};
        FillRect(frame_surface, &inside, marked_cell_brush(owner));
        if (owner == 1 || owner == 2) {
            draw_token(column, row, owner);
        }
    } else if (value == 1 || value == 2) {
        draw_token(column, row, value);
    }
}

// Columns and rows run to n, one past the grid, as far as mat reaches; AI
// number 13 shows the board upside down.
void draw_cells_from_board(std::int32_t n) {
    const std::int32_t last = std::min(n, board_matrix_size - 1);
    const bool upside_down = rules_for_ai(ai_number).upside_down;
    for (std::int32_t column = 1; column <= last; ++column) {
        for (std::int32_t row = 1; row <= last; ++row) {
            const std::int32_t board_row = upside_down ? n - row : row;
            if (board_row >= 0 && board_row < board_matrix_size) {
                draw_cell(column, row, mat[column][board_row]);
            }
        }
    }
}

// The engine counts columns from 0 and heights from 0 at the bottom; side 1
// is the human (player 1), side 0 the computer (player 2).
void draw_cells_from_engine(std::int32_t n) {
    if (engine_game_open == 0) {
        return;
    }
    const std::uint8_t* const* cells = engine_cells();
    for (std::int32_t column = 1; column <= n - 1; ++column) {
        for (std::int32_t row = 1; row <= n - 1; ++row) {
            const std::int32_t engine_column = column - 1;
            const std::int32_t height = n - 1 - row;
            if (engine_column >= engine_columns || height < 0 || height >= engine_rows) {
                continue;
            }
            switch (cells[engine_column][height]) {
            case 1:
                draw_token(column, row, 1);
                break;
            case 0:
                draw_token(column, row, 2);
                break;
            default:
                break;
            }
        }
    }
}

// Drawn in every mode; a character outside the roster has no picture.
void draw_character_picture(std::int32_t n) {
    if (character < 0 || character >= character_count) {
        return;
    }
    const std::int32_t* size = character_picture_size[character];
    draw_bitmap(frame_surface, character_picture_base + character, character_picture_x(n),
                character_picture_y(n), size[0], size[1], SRCCOPY);
}

void draw_title_line(int x) {
    draw_formatted(x, title_y(), title_colour,
                   std::snprintf(text_buffer, text_buffer_size, title_pattern.data(), current_player));
}

void draw_frame_start(std::int32_t n) {
    draw_background();
    SelectObject(frame_surface, status_font);
    draw_grid(n);
    SetBkMode(frame_surface, TRANSPARENT);
    draw_challenge(n);
}

} // namespace

void compose_frame() {
    apply_ceiling_rule();
    draw_board_frame();
}

void compose_engine_frame() {
    end_decided_engine_game();
    draw_engine_frame();
}

void draw_board_frame() {
    const std::int32_t n = board_size;
    draw_frame_start(n);
    draw_status_line(n, standard_status_case());
    draw_cells_from_board(n);
    draw_character_picture(n);
    draw_title_line(title_x(n));
}

void draw_engine_frame() {
    const std::int32_t n = board_size;
    draw_frame_start(n);
    draw_status_line(n, engine_status_case());
    draw_cells_from_engine(n);
    draw_character_picture(n);
    draw_title_line(engine_title_x(n));
}
