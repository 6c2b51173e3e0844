#pragma once
// The board picture, composed off screen on frame_surface in reference
// coordinates (a grid cell is 30 x 30 units) before it is stretched onto the
// window.
#include <windows.h>

#include <cstdint>

// Width and height at which each character's picture is drawn.
extern const std::int32_t character_picture_size[14][2];

// Composes the frame of the game on mat: the ceiling rule (frame_rules.h),
// which may end the game, then draw_board_frame.
void compose_frame();

// Composes the frame of a running game against the look-ahead engine: the
// end of a decided engine game (frame_rules.h), then draw_engine_frame.
void compose_engine_frame();

// The drawing steps alone, which only read the game: the frame of the game on
// mat, and the frame of a running engine game from the engine's own board.
void draw_board_frame();
void draw_engine_frame();

// Draws a token of player 1 or 2 into grid cell (column, row) of
// frame_surface; any other player draws nothing.
void draw_token(std::int32_t column, std::int32_t row, std::int32_t player);

// Loads bitmap resource `bitmap_id` scaled to width x height and transfers it
// to (x, y) of `surface` with `raster_operation` (SRCCOPY, SRCAND, SRCPAINT).
// A bitmap that cannot be loaded draws nothing.
void draw_bitmap(HDC surface, int bitmap_id, int x, int y, int width, int height, DWORD raster_operation);
