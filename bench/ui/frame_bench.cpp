// Cost of one frame: composing the board picture on frame_surface and
// presenting it on a window's context at its own size (1x), in the states
// that draw the most: every cell holding a token picture, every cell marked,
// letters, the engine's board, the largest board.
#include <windows.h>

#include "board.h"
#include "board_picture.h"
#include "display_geometry.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "game_lifecycle.h"
#include "settings.h"
#include "window_state.h"

#include "win32_layer/headless.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

enum class Board { empty, tokens, marked, letters, engine };

// What the window program has made by its first frame, for a board size and
// its default window's client area as reference size.
struct Program {
    HDC window = nullptr;

    Program(std::int32_t size, Board board, std::int32_t smooth) {
        win32_layer::headless::start();
        reset_settings();
        board_size = size;
        smooth_stretch = smooth;
        level = 1;
        app_instance = GetModuleHandleA(nullptr);
        status_font = CreateFontA(18, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Tahoma");
        sky_brush = CreateSolidBrush(RGB(0, 160, 255));
        gold_brush = CreateSolidBrush(RGB(255, 210, 0));
        green_brush = CreateSolidBrush(RGB(128, 255, 128));
        grid_pen = CreatePen(PS_SOLID, 1, RGB(0, 192, 255));
        frame_surface = surface(surface_size, surface_size);
        SelectObject(frame_surface, grid_pen);
        background_surface = surface(surface_size, surface_size);
        // The client area of the default window: 30 x size + 61 by 30 x size + 79, less frame, caption and
        // menu.
        reference_width = 30 * size + 53;
        reference_height = 30 * size + 33;
        draw_bitmap(background_surface, 148, 0, 0, reference_width, reference_height, SRCCOPY);
        window = surface(reference_width, reference_height);
        update_display_geometry();
        display_width = reference_width;
        display_height = reference_height;
        offset_x = 0;
        offset_y = 0;
        start_new_game();
        fill(board);
    }
    ~Program() {
        game_result = 0;
        start_new_game();
        reset_settings();
    }

    static HDC surface(int w, int h) {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, w, h));
        return dc;
    }

    void fill(Board board) {
        const std::int32_t last = board_size - 1;
        for (std::int32_t c = 1; c <= last; ++c) {
            for (std::int32_t r = 1; r <= last; ++r) {
                const std::uint8_t player = static_cast<std::uint8_t>((c + r) % 2 + 1);
                switch (board) {
                case Board::empty:
                case Board::engine:
                    break;
                case Board::tokens:
                    mat[c][r] = player;
                    break;
                case Board::marked:
                    mat[c][r] = static_cast<std::uint8_t>(player + marked_cell);
                    break;
                case Board::letters:
                    show_pictures = 0;
                    mat[c][r] = player;
                    break;
                }
            }
        }
        if (board == Board::marked) {
            game_result = 2;
        }
        if (board == Board::engine) {
            ai_number = 10;
            character = 10;
            // The five lower rows of a full board without line, top row first ('x' the human).
            const char* rows[] = {"xoxoxoo", "oxoxoxx", "oooxxxo", "xoxooox", "oxooxxo"};
            for (int x = 0; x < 7; ++x) {
                for (int r = 4; r >= 0; --r) {
                    engine_play_column(rows[r][x] == 'x' ? 1 : 0, x);
                }
            }
        }
    }

    void frame(Board board) {
        if (board == Board::engine) {
            compose_engine_frame();
        } else {
            compose_frame();
        }
        present_frame(window);
    }
};

void frame_at_its_own_size(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    const auto board = static_cast<Board>(state.range(1));
    Program program(size, board, static_cast<std::int32_t>(state.range(2)));
    for (auto _ : state) {
        program.frame(board);
        benchmark::ClobberMemory();
    }
    if (board == Board::engine && game_result != 0) {
        state.SkipWithError("the engine's game ended");
    }
}

BENCHMARK(frame_at_its_own_size)
    ->ArgNames({"size", "board", "smooth"})
    ->Args({8, static_cast<int>(Board::empty), 0})
    ->Args({8, static_cast<int>(Board::tokens), 0})
    ->Args({8, static_cast<int>(Board::tokens), 1})
    ->Args({8, static_cast<int>(Board::marked), 0})
    ->Args({8, static_cast<int>(Board::letters), 0})
    ->Args({8, static_cast<int>(Board::engine), 0})
    ->Args({20, static_cast<int>(Board::empty), 0})
    ->Args({20, static_cast<int>(Board::tokens), 0})
    ->Args({20, static_cast<int>(Board::tokens), 1})
    ->Args({20, static_cast<int>(Board::marked), 0})
    ->Args({20, static_cast<int>(Board::letters), 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
