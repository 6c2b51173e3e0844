// A small program of the Win32 layer: a picture composed on a memory device
// context and stretched onto the window, a menu with a check mark and a
// sub-menu, accelerators, clicks and typed characters.
//
// The picture is a 4 x 4 grid of 25-pixel cells on a background colour
// (red, green, blue in turn). A click marks the cell under the pointer in
// yellow; typing "x" draws a black band at the bottom; "C" (or the menu) takes
// the next colour, "E" clears the marks, "Q" quits. "R" opens a dialog of
// settings (colour, stretching, band, a text drawn in the corner), "N" asks
// whether to start again, and the menu has an about box.
#include <windows.h>

#include "example_dialogs.h"
#include "example_resource.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int picture_size = 100;
constexpr int cell = 25;
constexpr COLORREF backgrounds[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

HINSTANCE instance;
HWND main_window;
HDC frame; // the memory context the picture is composed on
int colour_index = 0;
int smooth = 0; // halftone stretching when not 0
bool marked[4][4] = {};
bool band = false;
char last_typed[32] = "";
char base_title[100] = "";

void compose() {
    HBRUSH background = CreateSolidBrush(backgrounds[colour_index]);
    RECT all = {0, 0, picture_size, picture_size};
    FillRect(frame, &all, background);
    DeleteObject(background);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (marked[c][r]) {
                RECT cell_rect = {c * cell + 1, r * cell + 1, c * cell + cell, r * cell + cell};
                FillRect(frame, &cell_rect, yellow);
            }
        }
    }
    DeleteObject(yellow);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(frame, pen);
    for (int i = 0; i <= 4; ++i) {
        MoveToEx(frame, 0, i * cell, nullptr);
        LineTo(frame, picture_size, i * cell);
        MoveToEx(frame, i * cell, 0, nullptr);
        LineTo(frame, i * cell, picture_size);
    }
    SelectObject(frame, old_pen);
    DeleteObject(pen);
    if (band) {
        PatBlt(frame, 0, 90, picture_size, 10, BLACKNESS);
    }
    SetBkMode(frame, TRANSPARENT);
    SetTextColor(frame, RGB(255, 255, 255));
    TextOutA(frame, 3, 3, last_typed, static_cast<int>(std::strlen(last_typed)));
}

void present(HDC dc) {
    RECT client;
    GetClientRect(main_window, &client);
    SetStretchBltMode(dc, smooth ? HALFTONE : COLORONCOLOR);
    StretchBlt(dc, 0, 0, client.right, client.bottom, frame, 0, 0, picture_size, picture_size, SRCCOPY);
}

void resize_client(int width, int height) {
    RECT r = {0, 0, width, height};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, TRUE);
    SetWindowPos(main_window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

void set_smooth(int value) {
    smooth = value;
    CheckMenuItem(GetMenu(main_window), IDM_SMOOTH, MF_BYCOMMAND | (smooth ? MF_CHECKED : MF_UNCHECKED));
}

// The title shows the text chosen in the settings dialog after the program's name.
void show_title() {
    char title[160];
    if (last_typed[0] != '\0') {
        std::snprintf(title, sizeof title, "%s - %s", base_title, last_typed);
    } else {
        std::snprintf(title, sizeof title, "%s", base_title);
    }
    SetWindowTextA(main_window, title);
}

void clear_marks() {
    for (auto& column : marked) {
        for (bool& m : column) {
            m = false;
        }
    }
    band = false;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        compose();
        present(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN: {
        RECT client;
        GetClientRect(window, &client);
        int x = LOWORD(l);
        int y = HIWORD(l);
        if (client.right > 0 && client.bottom > 0) {
            int c = x * 4 / client.right;
            int r = y * 4 / client.bottom;
            if (c >= 0 && c < 4 && r >= 0 && r < 4) {
                marked[c][r] = !marked[c][r];
            }
        }
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case WM_CHAR:
        if (w == 'x') {
            band = true;
        }
        std::snprintf(last_typed, sizeof last_typed, "%c", static_cast<char>(w));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDM_NEXT_COLOUR:
            colour_index = (colour_index + 1) % 3;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case IDM_SMOOTH:
            set_smooth(1 - smooth);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case IDM_CLEAR:
            clear_marks();
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case IDM_SETTINGS: {
            ExampleSettings settings;
            settings.colour_index = colour_index;
            settings.smooth = smooth;
            settings.band = band;
            std::snprintf(settings.text, sizeof settings.text, "%s", last_typed);
            if (edit_settings(instance, window, settings)) {
                colour_index = settings.colour_index;
                set_smooth(settings.smooth);
                band = settings.band;
                std::snprintf(last_typed, sizeof last_typed, "%s", settings.text);
                show_title();
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        }
        case IDM_RESTART:
            if (confirm_restart(window)) {
                colour_index = 0;
                clear_marks();
                last_typed[0] = '\0';
                show_title();
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case IDM_ABOUT:
            show_about(window);
            return 0;
        case IDM_SIZE_SMALL:
            resize_client(200, 200);
            return 0;
        case IDM_SIZE_LARGE:
            resize_client(400, 400);
            return 0;
        case IDM_QUIT:
            DestroyWindow(window);
            return 0;
        default:
            return DefWindowProcA(window, message, w, l);
        }
    case WM_ENDSESSION:
        // The session ends (a log-off; on Linux SIGTERM or SIGHUP): the
        // program is ended after this, without WM_DESTROY.
        if (w) {
            std::printf("session ended\n");
            std::fflush(stdout);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE this_instance, HINSTANCE, LPSTR, int show_command) {
    instance = this_instance;
    LoadStringA(instance, IDS_EXAMPLE_TITLE, base_title, sizeof base_title);

    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_EXAMPLE);
    wc.lpszClassName = "LayerExample";
    if (!RegisterClassExA(&wc)) {
        return 1;
    }
    HDC screen = GetDC(nullptr);
    frame = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture_size, picture_size);
    ReleaseDC(nullptr, screen);
    SelectObject(frame, bitmap);

    // A client area of 200 x 200 pixels.
    RECT r = {0, 0, 200, 200};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, TRUE);
    main_window = CreateWindowExA(0, "LayerExample", base_title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (main_window == nullptr) {
        return 1;
    }
    ShowWindow(main_window, show_command);
    UpdateWindow(main_window);

    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_EXAMPLE));
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (!TranslateAcceleratorA(msg.hwnd, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
