// Cost of the GDI work of one frame of the game: composing on a 660 x 660
// memory surface, and stretching the picture onto the window in both modes.
#include <windows.h>

#include "win32_layer/headless.h"
#include "win32_layer/raster.h"

#include <benchmark/benchmark.h>

namespace {

// Holds both ends of a stretch: frame is a 660 x 660 source already filled with a pattern, window
// a blank target of the size asked for. The headless backend is started before the first GDI call.
struct Surfaces {
    HDC frame;
    HDC window;
    Surfaces(int w, int h) {
        win32_layer::headless::start();
        frame = CreateCompatibleDC(nullptr);
        SelectObject(frame, CreateCompatibleBitmap(frame, 660, 660));
        // Only every third row and seventh column gets a pixel. The masks wrap each channel at
        // 256: x = 294, y = 3 gives RGB(38, 3, 41).
        for (int y = 0; y < 660; y += 3) {
            for (int x = 0; x < 660; x += 7) {
                SetPixel(frame, x, y, RGB(x & 255, y & 255, (x + y) & 255));
            }
        }
        window = CreateCompatibleDC(nullptr);
        SelectObject(window, CreateCompatibleBitmap(window, w, h));
    }
};

// Shared body of the two StretchBlt benchmarks. Surfaces and mode are set up before the loop, so
// the stretch alone is timed.
void stretch(benchmark::State& state, int mode) {
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    Surfaces s(w, h);
    SetStretchBltMode(s.window, mode);
    for (auto _ : state) {
        StretchBlt(s.window, 0, 0, w, h, s.frame, 0, 0, 293, 273, SRCCOPY);
        // Makes the compiler assume memory is read here, so the pixel writes count as used.
        benchmark::ClobberMemory();
    }
    // Counts destination pixels, which makes rates comparable between sizes: 293 x 273 is 79,989
    // items per iteration.
    state.SetItemsProcessed(state.iterations() * w * h);
}

void stretch_colour_on_colour(benchmark::State& state) {
    stretch(state, COLORONCOLOR);
}
void stretch_halftone(benchmark::State& state) {
    stretch(state, HALFTONE);
}

// The game's 293 x 273 picture at 1x, 2x, 3x and 4x, and shrunk.
void frame_sizes(benchmark::internal::Benchmark* b) {
    b->Args({293, 273})->Args({586, 546})->Args({879, 819})->Args({1172, 1092})->Args({200, 180});
}
BENCHMARK(stretch_colour_on_colour)->Apply(frame_sizes);
BENCHMARK(stretch_halftone)->Apply(frame_sizes);

// The plain stretching that the fast one replaced (kept as the tests'
// oracle), for comparison on the same pictures.
void stretch_plain(benchmark::State& state, win32_layer::StretchMode mode) {
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    win32_layer::PixelBuffer source;
    source.resize(660, 660);
    for (int y = 0; y < 660; ++y) {
        for (int x = 0; x < 660; ++x) {
            // Every pixel is set here. The largest value is 659 * 7 + 659 * 13 = 13180, so the
            // mask never cuts anything.
            source.at(x, y) = static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFFFFFF);
        }
    }
    win32_layer::PixelBuffer dest;
    dest.resize(w, h);
    for (auto _ : state) {
        win32_layer::stretch_blit_reference(dest, RECT{0, 0, w, h}, 0, 0, w, h, source, 0, 0, 293, 273,
                                            SRCCOPY, mode, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
void stretch_colour_on_colour_plain(benchmark::State& state) {
    stretch_plain(state, win32_layer::StretchMode::nearest);
}
void stretch_halftone_plain(benchmark::State& state) {
    stretch_plain(state, win32_layer::StretchMode::smooth);
}
BENCHMARK(stretch_colour_on_colour_plain)->Apply(frame_sizes);
BENCHMARK(stretch_halftone_plain)->Apply(frame_sizes);

// The background copy, a token (mask AND, picture OR) and the status text.
void compose_parts(benchmark::State& state) {
    // Only s.frame is drawn on below, so the window surface is kept at 1 x 1.
    Surfaces s(1, 1);
    HDC background = CreateCompatibleDC(nullptr);
    SelectObject(background, CreateCompatibleBitmap(background, 660, 660));
    HDC token = CreateCompatibleDC(nullptr);
    SelectObject(token, CreateCompatibleBitmap(token, 20, 20));
    HFONT font = CreateFontA(18, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Tahoma");
    SelectObject(s.frame, font);
    SetBkMode(s.frame, TRANSPARENT);
    for (auto _ : state) {
        PatBlt(s.frame, 0, 0, 293, 273, BLACKNESS);
        BitBlt(s.frame, 0, 0, 293, 273, background, 0, 0, SRCCOPY);
        // Lays 49 tokens out as 7 x 7 cells, 30 pixels apart: i = 10 is column 3, row 1, drawn at
        // (126, 66).
        for (int i = 0; i < 49; ++i) {
            // The AND must come before the OR: it clears the pixels where the mask is black, and
            // the OR then puts the picture into them.
            BitBlt(s.frame, 30 * (i % 7) + 36, 30 * (i / 7) + 36, 20, 20, token, 0, 0, SRCAND);
            BitBlt(s.frame, 30 * (i % 7) + 36, 30 * (i / 7) + 36, 20, 20, token, 0, 0, SRCPAINT);
        }
        // The last argument is the character count, 25 here, and must follow any change of the
        // text.
        TextOutA(s.frame, 60, 0, "Sorvane 4 v5.5 - Joueur 1", 25);
        TextOutA(s.frame, 0, 248, "Normal", 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(compose_parts);

} // namespace
