// The run of the window program: the marker file, the save file, the random
// generator, the main window (whose first paint opens the start-up dialogs)
// and the message loop with the accelerator keys.
#include "data_folder.h"
#include "game_record.h"
#include "main_window.h"
#include "menu_marks.h"
#include "random.h"
#include "resource.h"
#include "save_file.h"
#include "settings.h"
#include "start_up.h"
#include "window_handlers.h"
#include "window_rules.h"
#include "window_state.h"

char window_class_name[window_text_size] = "";
char window_title[window_text_size] = "";
std::FILE* marker_file = nullptr;

namespace {

// Tahoma, cell height 18: every text of the board picture.
constexpr int status_font_height = 18;
constexpr COLORREF dialog_colour = RGB(128, 192, 255);
constexpr COLORREF sky_colour = RGB(0, 160, 255);
constexpr COLORREF gold_colour = RGB(255, 210, 0);
constexpr COLORREF green_colour = RGB(128, 255, 128);
constexpr int variable_pitch_family = 2;

HICON load_icon(HINSTANCE instance, int id) {
    return LoadIconA(instance, MAKEINTRESOURCEA(id));
}

// Every message of the thread, the accelerator keys turned into commands for
// the window they are addressed to; gives the quit request's exit code.
int run_message_loop(HINSTANCE instance) {
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDC_SORVANE));
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorA(message.hwnd, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace

std::string marker_file_path() {
#ifdef _WIN32
    return "C:\\_.exe";
#else
    return data_file_path("_.exe");
#endif
}

void register_main_class(HINSTANCE instance) {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = main_window_proc;
    window_class.hInstance = instance;
    window_class.hIcon = load_icon(instance, plain_title != 0 ? IDI_SORVANE : IDI_DISCREET);
    window_class.hIconSm = plain_title != 0 ? load_icon(instance, IDI_SMALL) : nullptr;
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszMenuName = MAKEINTRESOURCEA(IDC_SORVANE);
    window_class.lpszClassName = window_class_name;
    RegisterClassExA(&window_class);
}

void create_drawing_objects() {
    status_font =
        CreateFontA(status_font_height, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, variable_pitch_family, "Tahoma");
    dialog_brush = CreateSolidBrush(dialog_colour);
    gold_brush = CreateSolidBrush(gold_colour);
    sky_brush = CreateSolidBrush(sky_colour);
    green_brush = CreateSolidBrush(green_colour);
    wait_cursor = LoadCursorA(nullptr, IDC_WAIT);
}

int create_main_window(HINSTANCE instance, int show_command) {
    app_instance = instance;
    const WindowSize size = default_window_size(board_size);
    main_window = CreateWindowExA(0, window_class_name, window_title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                  size.width, size.height, nullptr, nullptr, instance, nullptr);
    if (main_window == nullptr) {
        return 0;
    }
    // A small board's window may wrap its menu bar: it is made taller.
    if (const std::int32_t height = height_below_menu_bar(size.width, size.height); height != size.height) {
        SetWindowPos(main_window, nullptr, 0, 0, size.width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    ShowWindow(main_window, show_command);
    // The first paint, and with it the start-up dialogs, runs in here.
    UpdateWindow(main_window);
    // After the start-up home dialog: "Troujours carré" shows what its OK took
    // from the save file.
    set_menu_check_marks();
    return 1;
}

int run_program(HINSTANCE instance, int show_command) {
    marker_file = std::fopen(marker_file_path().c_str(), "a");
    load_save_file();
    random_seed_from_time();
    LoadStringA(instance, plain_title != 0 ? IDS_APP_TITLE : IDS_DISCREET_TITLE, window_title,
                window_text_size);
    LoadStringA(instance, IDS_WINDOW_CLASS, window_class_name, window_text_size);
    register_main_class(instance);
    create_drawing_objects();
    if (create_main_window(instance, show_command) == 0) {
        return 0;
    }
    const int exit_code = run_message_loop(instance);
    // A run left from the home dialog ends without the window's end: the
    // records of the games it played get their last try here.
    finish_game_records(game_record_end_wait);
    return exit_code;
}
