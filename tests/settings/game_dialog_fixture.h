#pragma once
// The game's dialogs opened from the compiled resource script with their real
// procedures, on the headless backend, in front of an owner that stands for
// the main window.
#include "dialog_test_support.h"
#include "message_box.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

class GameDialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens dialog `resource` owned by the main window and runs it until it ends.
    INT_PTR open(int resource, DLGPROC procedure);
    // Starts the layer afresh (for each case of a table).
    void restart();

    HWND owner = nullptr;
};

// Input steps, run when the dialog next waits for input.
void set_item_text(int id, const std::string& text); // as a paste would
void press_enter();
void press_escape();
// Answers the question box open then with "Non".
void answer_no();

// Reads of the dialog that has the focus, to be used inside a later() step.
std::string item_text(int id);
bool item_checked(int id);

// Titles of the message boxes shown since the case began, in order.
std::vector<std::string> message_titles();

// Whether a quit request waits in the queue (taking it out).
bool quit_posted();

// Pixel of the client area of control `id` of the dialog that has the focus.
COLORREF item_pixel(int id, int x, int y);
