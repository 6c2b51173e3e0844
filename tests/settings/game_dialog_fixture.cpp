/*
 * Gives the dialog tests a known start and short helpers for input and looks. restart() makes the
 * owner window, sets the globals the dialogs share to fixed values and empties the message box
 * history. The key helpers and set_item_text() queue their steps, so they come before open(),
 * which returns when the dialog has ended. item_text(), item_checked() and item_pixel() read at
 * once and belong inside a queued step.
 */
#include "game_dialog_fixture.h"

#include "home_dialog.h"
#include "settings.h"
#include "window_state.h"

#include <cstring>

using namespace dialog_test;

void GameDialogTest::SetUp() {
    restart();
}

void GameDialogTest::TearDown() {
    reset_settings();
    std::strcpy(player_name, "<Votre nom>");
}

void GameDialogTest::restart() {
    owner = start_with_owner();
    main_window = owner;
    dialog_brush = CreateSolidBrush(RGB(128, 192, 255));
    reset_settings();
    std::memset(statistics, 0, sizeof statistics);
    // strcpy writes just the name and its terminator; the zeros clear what a longer earlier name
    // left behind.
    std::memset(player_name, 0, sizeof player_name);
    std::strcpy(player_name, "<Votre nom>");
    save_record[keep_square_word] = 1;
    first_paint_pending = 1;
    home_dialog_open = 0;
    quit_requested = 0;
    dialogs::clear_message_box_history();
}

INT_PTR GameDialogTest::open(int resource, DLGPROC procedure) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), owner, procedure, 0);
}

void set_item_text(int id, const std::string& text) {
    later([=] { SetDlgItemTextA(focused_dialog(), id, text.c_str()); });
}

void press_enter() {
    key(VK_RETURN, '\r');
}

void press_escape() {
    key(VK_ESCAPE, 27);
}

void answer_no() {
    key('N', 'n');
}

std::string item_text(int id) {
    char buffer[1000];
    GetDlgItemTextA(focused_dialog(), id, buffer, sizeof buffer);
    return buffer;
}

bool item_checked(int id) {
    return IsDlgButtonChecked(focused_dialog(), id) == BST_CHECKED;
}

std::vector<std::string> message_titles() {
    std::vector<std::string> titles;
    for (const dialogs::MessageBoxRecord& record : dialogs::message_box_history()) {
        titles.push_back(record.caption);
    }
    return titles;
}

bool quit_posted() {
    MSG message;
    // PM_REMOVE takes the message away, so a second call returns false unless another quit was
    // posted.
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

COLORREF item_pixel(int id, int x, int y) {
    return win32_layer::headless::client_pixel(GetDlgItem(focused_dialog(), id), x, y);
}
