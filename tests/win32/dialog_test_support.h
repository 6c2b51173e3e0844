#pragma once
// Helpers for driving dialogs and message boxes on the headless backend: a
// dialog procedure that records what it receives, templates built in memory,
// and input steps that find their control when they run.
#include "dialog_template.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dialog_test {

// What a dialog procedure received: the message, and for commands the
// control id and notification code.
struct Received {
    UINT message = 0;
    int id = 0;
    int code = 0;
    bool operator==(const Received& other) const {
        return message == other.message && id == other.id && code == other.code;
    }
};

// The procedure of the dialog under test calls this handler; it records every
// message in `received` and answers with what the handler gives.
extern std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> handler;
extern std::vector<Received> received;
extern HWND dialog;
INT_PTR CALLBACK recording_procedure(HWND window, UINT message, WPARAM w, LPARAM l);

// A fresh layer on the headless backend with an owner window shown, whose
// paints are counted.
HWND start_with_owner();
extern int owner_paints;
// Run once by the owner's next paint handling, after its EndPaint.
extern std::function<void()> after_owner_paint;
extern int owner_clicks;

// Template helpers (dialog units).
dialogs::DialogTemplate make_template(int width, int height, bool system_menu = true);
void add_item(dialogs::DialogTemplate& t, const char* class_name, const char* text, int id, DWORD style,
              int x, int y, int width, int height);

// The dialog that has the focus now (a dialog or a message box).
HWND focused_dialog();

// Input steps run when the program waits; controls are found by id in the
// focused dialog at that moment.
void click_item(int id, int x = -1, int y = -1);
void double_click_item(int id, int x, int y);
void wheel_item(int id, int delta);
void key(int virtual_key, unsigned char character = 0);
void type(const std::string& text);
void later(std::function<void()> step);
// Moves, presses and releases the mouse at once (inside a step).
void click_now(HWND window, int x, int y);
void press_now(HWND window, int x, int y);
void release_now(HWND window, int x, int y);

// The commands (id, code) recorded so far, in order.
std::vector<std::pair<int, int>> commands();

} // namespace dialog_test
