// The window program's own time on the headless backend (no display work):
// from a click to the paint that shows the computer's token (also with the
// analysis on, its solver searching on its own thread when the click comes),
// and from the start of a run to its first frame.
#include "board.h"
#include "game_lifecycle.h"
#include "main_window.h"
#include "player_help.h"
#include "resource.h"
#include "program_reset.h"
#include "random.h"
#include "settings.h"
#include "start_up.h"
#include "window_state.h"
#include "win32_layer/headless.h"
#include "win32_layer/layer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace headless = win32_layer::headless;

// A data folder of the benchmark's own, so no save file of the user is read.
void use_own_data_folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sorvane_ui_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

// The main window up and past its start-up dialogs, with the settings given.
void open_main_window(std::int32_t board, std::int32_t difficulty, std::int32_t challenge_on) {
    use_own_data_folder();
    reset_window_program();
    headless::start();
    board_size = board;
    level = difficulty;
    challenge = challenge_on;
    const HINSTANCE instance = win32_layer::program_instance();
    LoadStringA(instance, 103, window_title, window_text_size);
    LoadStringA(instance, 109, window_class_name, window_text_size);
    register_main_class(instance);
    create_drawing_objects();
    headless::key(VK_RETURN, '\r'); // the home dialog, as it was opened
    headless::key(VK_RETURN, '\r'); // the character dialog
    create_main_window(instance, SW_SHOWNORMAL);
    // The reference size is measured over the first calls after the dialogs.
    for (int i = 0; i < 12; ++i) {
        SendMessageA(main_window, WM_MOUSEMOVE, 0, 0);
    }
}

int tokens_on_board_count() {
    int count = 0;
    for (int c = 1; c < board_size; ++c) {
        for (int r = 1; r < board_size; ++r) {
            count += mat[c][r] != 0 ? 1 : 0;
        }
    }
    return count;
}

LPARAM client_point(int x, int y) {
    return static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | static_cast<unsigned>(x));
}

// A click on a column and the paints up to the one that shows the answer, at
// "Dur" with the challenge; CPU time counts every thread of the reply.
void click_to_answer_on_screen(benchmark::State& state) {
    const auto board = static_cast<std::int32_t>(state.range(0));
    open_main_window(board, 2, 1);
    random_seed(12345);
    int column = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (game_result != 0 || tokens_on_board_count() > (board - 1) * (board - 1) / 2) {
            start_new_game();
            UpdateWindow(main_window);
        }
        column = column % (board - 1) + 1;
        state.ResumeTiming();
        SendMessageA(main_window, WM_MOUSEMOVE, 0, client_point(30 * column + 15, 60));
        SendMessageA(main_window, WM_LBUTTONDOWN, MK_LBUTTON, client_point(30 * column + 15, 60));
        UpdateWindow(main_window); // the human's token, then the answer is worked out
        UpdateWindow(main_window); // the answer on screen
    }
    DestroyWindow(main_window);
}

// The same click in wall-clock time, with the analysis off (0) or on (1). With
// it on, the solver has been searching the position for a while when the
// click comes (as when a player thinks): the click stops it, and the
// computer's answer has the processors.
void click_to_answer_with_analysis(benchmark::State& state) {
    const auto board = static_cast<std::int32_t>(state.range(0));
    const bool analysis_on = state.range(1) != 0;
    open_main_window(board, 2, 1);
    if (analysis_on) {
        SendMessageA(main_window, WM_COMMAND, IDM_ANALYSIS, 0);
    }
    random_seed(12345);
    int column = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (game_result != 0 || tokens_on_board_count() > (board - 1) * (board - 1) / 2) {
            start_new_game();
            UpdateWindow(main_window);
        }
        // The answers that came meanwhile are shown, and the analysis of the
        // position is under way.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
        UpdateWindow(main_window);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        column = column % (board - 1) + 1;
        state.ResumeTiming();
        SendMessageA(main_window, WM_MOUSEMOVE, 0, client_point(30 * column + 15, 60));
        SendMessageA(main_window, WM_LBUTTONDOWN, MK_LBUTTON, client_point(30 * column + 15, 60));
        UpdateWindow(main_window); // the human's token, then the answer is worked out
        UpdateWindow(main_window); // the answer on screen
    }
    DestroyWindow(main_window);
}

// From the start of a run to its first frame: the steps of the program entry
// up to the first paint's presentation, timed to the moment the program first
// waits (the start-up home dialog is then open over the frame).
void start_to_first_frame(benchmark::State& state) {
    use_own_data_folder();
    for (auto _ : state) {
        reset_window_program();
        headless::start();
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        headless::call([&] {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        headless::key(VK_ESCAPE, 27); // "Pas Ok": the run ends
        run_program(win32_layer::program_instance(), SW_SHOWNORMAL);
        state.SetIterationTime(seconds);
    }
}

} // namespace

BENCHMARK(click_to_answer_on_screen)->Arg(8)->Arg(20)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(click_to_answer_with_analysis)
    ->ArgsProduct({{8, 20}, {0, 1}})
    ->ArgNames({"board", "analysis"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(start_to_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond);
