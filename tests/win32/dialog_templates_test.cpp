// The game's four dialog templates, opened from the compiled resource script
// and driven like the game's dialog procedures drive them.
#include "dialog_test_support.h"
#include "dialog_units.h"
#include "message_box.h"
#include "resource.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <string>

using namespace dialog_test;
using win32_layer::headless::client_pixel;

namespace {

// Blocks until the dialog ends and gives the value passed to EndDialog. Everything the dialog is
// to receive must therefore be queued before the call, and the handler must already be set, since
// recording_procedure passes each message on to it.
INT_PTR open(int resource, HWND owner) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), owner, recording_procedure,
                           0);
}

// Reads through the global dialog handle, which is filled in at WM_INITDIALOG, so it belongs
// inside a queued step while the dialog is open. Text longer than 199 characters would come back
// cut, because the buffer also holds the terminating zero.
std::string item_text(int id) {
    char buffer[200];
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A procedure that ends its dialog with OK (1) and cancel (2), as the about box does.
HBRUSH about_brush = nullptr;
INT_PTR about_like(HWND window, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return 1;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
            // The button's id doubles as the result, so one branch gives 1 for IDOK and 2 for
            // IDCANCEL.
            EndDialog(window, LOWORD(w));
            return 1;
        }
        return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // Without a transparent background mode, each static text would paint its own background
        // box over the brush's colour.
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        // The returned brush paints the background, so about_brush has to exist before the dialog
        // opens and stay valid until it closes.
        return reinterpret_cast<INT_PTR>(about_brush);
    default:
        return 0;
    }
}

} // namespace

// Each case queues one way of closing the box and expects the matching result. The size and the
// background colour are checked every time, from values read while the box was still open.
TEST(GameDialogs, AboutBoxEndsWithOkEnterEscapeAndTheCloseBox) {
    struct Case {
        const char* name;
        std::function<void()> script;
        INT_PTR result;
    };
    const std::vector<Case> cases = {
        {"OK button", [] { click_item(IDOK); }, IDOK},
        {"Enter", [] { key(VK_RETURN, '\r'); }, IDOK},
        {"Escape", [] { key(VK_ESCAPE, 27); }, IDCANCEL},
        {"close box", [] { later([] { win32_layer::headless::close(focused_dialog()); }); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        about_brush = CreateSolidBrush(RGB(128, 192, 255));
        // Set after start_with_owner, which resets the handler to null.
        handler = about_like;
        COLORREF background = 0;
        RECT client{};
        // Queued ahead of the closing script, so it runs while the window still exists. Capturing
        // locals by reference works because the steps run inside open, before this scope ends.
        later([&] {
            background = client_pixel(dialog, 2, 2);
            GetClientRect(dialog, &client);
        });
        c.script();
        EXPECT_EQ(open(IDD_ABOUTBOX, owner), c.result);
        EXPECT_EQ(background, RGB(128, 192, 255));
        // 195 x 28 dialog units in the dialog's own font.
        HFONT font = CreateFontA(dialogs::font_height_for_points(10), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                                 0, "Comic Sans MS");
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, font);
        SIZE letters{};
        // Dialog units rest on the average width of these 52 letters and on the height of the
        // font, so both are measured in the same font as the dialog's.
        GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        // The font is still selected in this device context, and GDI does not delete a selected
        // font, so the context goes first.
        DeleteDC(dc);
        DeleteObject(font);
        const dialogs::BaseUnits base = dialogs::base_units_from_metrics(letters.cx, metrics.tmHeight);
        // A horizontal unit is a quarter of the base width and a vertical one an eighth of the
        // base height. With a base of 8 by 16 pixels, for example, 195 x 28 units would make 390 x
        // 56 pixels.
        EXPECT_EQ(client.right, dialogs::dialog_x_to_pixels(195, base));
        EXPECT_EQ(client.bottom, dialogs::dialog_y_to_pixels(28, base));
    }
}

namespace {

// The home dialog's procedure in small: radio buttons, the cell count, the
// owner-drawn buttons, and "Pas Ok" ending the program.
int chosen_cells = 0;
// Ends with 1 for OK after storing the cell count, and with 2 for cancel after also asking the
// program to quit. Escape and the close box reach the cancel branch too, because the dialog
// manager turns them into an IDCANCEL command.
INT_PTR home_like(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_INITDIALOG:
        // Setting the text by program also raises EN_CHANGE, which the test counts as the first
        // change.
        SetDlgItemTextA(window, IDC_HOME_CELLS, "7");
        // Id 0 names no button to check, so this call only clears the buttons in the range. The
        // next two calls then set the starting choices.
        CheckRadioButton(window, IDC_HOME_EASY, IDC_HOME_TWO_PLAYERS, 0);
        CheckDlgButton(window, IDC_HOME_ONE_PLAYER, BST_CHECKED);
        CheckDlgButton(window, IDC_HOME_EASY, BST_CHECKED);
        return 1;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item->CtlID != IDOK && item->CtlID != IDCANCEL) {
            return 0;
        }
        fill(item->hDC, item->rcItem, item->CtlID == IDOK ? RGB(255, 128, 128) : RGB(128, 128, 255));
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(item->hDC, &item->rcItem, black);
        DeleteObject(black);
        SetBkMode(item->hDC, TRANSPARENT);
        // DrawTextA takes a rectangle it may modify, while the item here is const, so it gets a
        // copy.
        RECT r = item->rcItem;
        // DT_VCENTER has an effect only together with DT_SINGLELINE.
        DrawTextA(item->hDC, item->CtlID == IDOK ? "Ok" : "Pas Ok", -1, &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return 1;
    }
    case WM_COMMAND:
        if (LOWORD(w) == IDCANCEL) {
            EndDialog(window, 2);
            // The quit request is posted on top of the dialog's own result: the caller still gets
            // 2, and WM_QUIT waits in the queue for whoever reads messages next.
            PostQuitMessage(0);
        } else if (LOWORD(w) == IDOK) {
            // With a null success pointer, a box that holds no number cannot be told from one that
            // holds 0.
            chosen_cells = static_cast<int>(GetDlgItemInt(window, IDC_HOME_CELLS, nullptr, TRUE));
            EndDialog(window, 1);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace

// Runs one long script against a single dialog: mouse and arrow key on the radio buttons, editing
// in the cell box, then Enter. Snapshots taken between the steps are compared once the dialog has
// closed.
TEST(GameDialogs, HomeDialogRadioGroupsCellsAndOwnerDrawnButtons) {
    HWND owner = start_with_owner();
    handler = home_like;
    chosen_cells = 0;
    std::vector<int> checked;
    COLORREF ok_centre = 0;
    COLORREF cancel_centre = 0;
    // Queues a snapshot that appends the ids of the checked buttons, in the order of the list
    // below, followed by a 0 that separates it from the next snapshot.
    const auto look = [&] {
        later([&] {
            for (int id : {IDC_HOME_ONE_PLAYER, IDC_HOME_TWO_PLAYERS, IDC_HOME_EASY, IDC_HOME_NORMAL,
                           IDC_HOME_HARD, IDC_HOME_CHALLENGE}) {
                if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
                    checked.push_back(id);
                }
            }
            checked.push_back(0);
        });
    };
    later([&] {
        HWND ok = GetDlgItem(dialog, IDOK);
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        RECT r;
        GetClientRect(ok, &r);
        // Three pixels in lies past the one-pixel black frame and left of the centred label, so
        // the sample is the plain fill colour. The height of the OK button serves for both
        // samples.
        ok_centre = client_pixel(ok, 3, r.bottom / 2);
        cancel_centre = client_pixel(cancel, 3, r.bottom / 2);
    });
    click_item(IDC_HOME_TWO_PLAYERS);
    // The challenge button is clicked between the two groups' choices and must stay checked after
    // "Hard" is clicked, which shows that it is independent of the difficulty.
    click_item(IDC_HOME_CHALLENGE);
    // Clicked last so that the focus is on it when the Up key arrives.
    click_item(IDC_HOME_HARD);
    look();
    key(VK_UP); // the focus is on "Dur": up to "Normal", which gets checked
    look();
    click_item(IDC_HOME_CELLS);
    key(VK_END);
    key(VK_BACK, '\b');
    // The box refuses the letter, so "1x9" leaves "19", and the x raises no change notification.
    type("1x9");
    key(VK_RETURN, '\r');
    EXPECT_EQ(open(IDD_HOME, owner), 1);
    EXPECT_EQ(chosen_cells, 19);
    EXPECT_EQ(ok_centre, RGB(255, 128, 128));
    EXPECT_EQ(cancel_centre, RGB(128, 128, 255));
    const std::vector<int> expected = {IDC_HOME_TWO_PLAYERS, IDC_HOME_HARD,   IDC_HOME_CHALLENGE, 0,
                                       IDC_HOME_TWO_PLAYERS, IDC_HOME_NORMAL, IDC_HOME_CHALLENGE, 0};
    // The first snapshot has the hard level and the second the normal one; the number of players
    // and the challenge stay as they were.
    EXPECT_EQ(checked, expected);
    // Every change of the cell box reaches the procedure.
    int changes = 0;
    for (const auto& [id, code] : commands()) {
        changes += id == IDC_HOME_CELLS && code == EN_CHANGE ? 1 : 0;
    }
    EXPECT_EQ(changes, 1 + 1 + 2); // initial text, Backspace, "1" and "9"
}

// The button, Escape and the close box must all lead to the same end: result 2, a pending quit
// request and an owner that accepts input again.
TEST(GameDialogs, HomeDialogPasOkEndsTheProgram) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        HWND owner = start_with_owner();
        handler = home_like;
        if (way == 0) {
            click_item(IDCANCEL);
        } else if (way == 1) {
            key(VK_ESCAPE, 27);
        } else {
            later([] { win32_layer::headless::close(focused_dialog()); });
        }
        EXPECT_EQ(open(IDD_HOME, owner), 2);
        MSG msg;
        // GetMessageA answers FALSE only for WM_QUIT, and reading it here also takes it off the
        // queue.
        EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE); // the quit request is pending
        // A modal dialog disables its owner while it runs, so it has to be enabled again even when
        // the program is about to quit.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

namespace {

// Kept as a global because character_like is a plain function and needs the owner's handle to have
// it repainted.
HWND character_owner = nullptr;
INT_PTR character_like(HWND window, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (int i = 0; i < 14; ++i) {
            const std::string name = "Personnage " + std::to_string(i);
            SendDlgItemMessageA(window, IDC_CHARACTER_LIST, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(name.c_str()));
        }
        // Matches the row selected below. LB_SETCURSEL sends no notification, so the list branch
        // would not fill this box at the start.
        SetDlgItemTextA(window, IDC_CHARACTER_AI_NUMBER, "3");
        SetDlgItemTextA(window, IDC_CHARACTER_NAME, "<Votre nom>");
        SendDlgItemMessageA(window, IDC_CHARACTER_LIST, LB_SETCURSEL, 3, 0);
        return 1;
    case WM_COMMAND:
        // The notification code is not looked at, so gaining or losing the focus also rewrites the
        // number box from the current selection. A number typed by hand lasts only until the
        // list's next notification.
        if (LOWORD(w) == IDC_CHARACTER_LIST) {
            const int selection =
                static_cast<int>(SendDlgItemMessageA(window, IDC_CHARACTER_LIST, LB_GETCURSEL, 0, 0));
            SetDlgItemTextA(window, IDC_CHARACTER_AI_NUMBER, std::to_string(selection).c_str());
            // The owner is disabled but still gets its WM_PAINT from the dialog's message loop,
            // which is how it can follow the selection.
            InvalidateRect(character_owner, nullptr, FALSE);
        } else if (LOWORD(w) == IDC_CHARACTER_HELP) {
            // The box runs its own message loop inside this call, so the procedure goes on only
            // after the box has been answered.
            MessageBoxA(nullptr, "S\xE9lectionnez le personnage...", "Ch'tite aide",
                        MB_OK | MB_ICONINFORMATION);
        } else if (LOWORD(w) == IDCANCEL) {
            EndDialog(window, 2);
            PostQuitMessage(0);
        } else if (LOWORD(w) == IDOK) {
            EndDialog(window, 1);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace

TEST(GameDialogs, CharacterDialogListNameHelpAndOwnerRepaint) {
    HWND owner = start_with_owner();
    character_owner = owner;
    handler = character_like;
    // Cleared so that the count checked at the end covers this test alone.
    dialogs::clear_message_box_history();
    std::vector<std::string> numbers;
    int paints_before = 0;
    int paints_after = 0;
    later([&] {
        numbers.push_back(item_text(IDC_CHARACTER_AI_NUMBER)); // selecting by program notifies nobody
        paints_before = owner_paints;
    });
    // The point (10, 2) falls in the top row, so the selection goes from 3 to 0 and the number box
    // follows. The Down key then gives 1.
    click_item(IDC_CHARACTER_LIST, 10, 2);
    later([&] { numbers.push_back(item_text(IDC_CHARACTER_AI_NUMBER)); });
    // Steps run once the program waits for input, so the repaint caused by the click has been
    // handled by now.
    later([&] { paints_after = owner_paints; });
    key(VK_DOWN);
    later([&] { numbers.push_back(item_text(IDC_CHARACTER_AI_NUMBER)); });
    click_item(IDC_CHARACTER_NAME);
    key(VK_END);
    // "<Votre nom>" has 11 characters, so the box is empty afterwards.
    for (int i = 0; i < 11; ++i) {
        key(VK_BACK, '\b');
    }
    type("Jean-Baptiste Poquelin de Moli\xE8re");
    click_item(IDC_CHARACTER_HELP);
    key(VK_RETURN, '\r'); // answers the help box; the dialog stays
    std::string name;
    later([&] { name = item_text(IDC_CHARACTER_NAME); });
    click_item(IDC_CHARACTER_NAME);
    key(VK_TAB, '\t'); // on to the number box: its text is selected
    type("7");
    later([&] { numbers.push_back(item_text(IDC_CHARACTER_AI_NUMBER)); });
    key(VK_ESCAPE, 27);
    EXPECT_EQ(open(IDD_CHARACTER, owner), 2);
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "0", "1", "7"}));
    EXPECT_GT(paints_after, paints_before);                  // the owner repaints while the dialog is open
    EXPECT_EQ(name, "Jean-Baptiste Poquelin de Moli\xE8re"); // the box scrolls, it keeps everything
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(dialogs::message_box_history().size(), 1u);
    EXPECT_EQ(dialogs::message_box_history()[0].caption, "Ch'tite aide");
    const std::vector<std::pair<int, int>> got = commands();
    ASSERT_GE(got.size(), 2u);
    // The number box is the first control given a text in WM_INITDIALOG, and an edit control sends
    // EN_UPDATE ahead of EN_CHANGE.
    EXPECT_EQ(got[0], (std::pair<int, int>{IDC_CHARACTER_AI_NUMBER, EN_UPDATE}));
    std::vector<int> list_codes;
    for (const auto& [id, code] : got) {
        if (id == IDC_CHARACTER_LIST) {
            list_codes.push_back(code);
        }
    }
    // The click brings the focus and a first selection change, the Down key the second, and the
    // click on the name box takes the focus away. The selection made at the start adds nothing.
    EXPECT_EQ(list_codes, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_KILLFOCUS}));
}

TEST(GameDialogs, CharacterDialogMeetsAPendingQuitRequest) {
    // After "Pas Ok" the game still opens the character dialog: it must close
    // at once and leave the request for the main loop.
    HWND owner = start_with_owner();
    character_owner = owner;
    handler = character_like;
    PostQuitMessage(0);
    // No one calls EndDialog here: the modal loop meets WM_QUIT and gives up, hence the 0. It has
    // to post the request again for the check below to find it.
    EXPECT_EQ(open(IDD_CHARACTER, owner), 0);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().message, static_cast<UINT>(WM_INITDIALOG));
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

namespace {

// Answers only IDOK, so the IDCANCEL command that Escape produces leaves the dialog open.
INT_PTR statistics_like(HWND window, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // The literal is split because "e" is a hexadecimal digit and would otherwise be read as
        // part of the \xE9 escape.
        SetDlgItemTextA(window, IDC_STATS_PLAYED,
                        "Parties jou\xE9"
                        "es:\t 12");
        SetDlgItemTextA(window, IDC_STATS_SHARE, "Moyennant:\t\t 66.67%");
        return 1;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            EndDialog(window, 1);
            return 1;
        }
        return 0; // Escape is ignored
    default:
        return 0;
    }
}

} // namespace

TEST(GameDialogs, StatisticsDialogClosesOnlyWithItsButtonOrEnter) {
    HWND owner = start_with_owner();
    handler = statistics_like;
    std::string played;
    bool open_after_escape = false;
    key(VK_ESCAPE, 27);
    later([&] { win32_layer::headless::close(focused_dialog()); }); // no close box
    // Runs after both attempts to close and before Enter, so a visible window here proves that
    // neither of them worked.
    later([&] {
        open_after_escape = IsWindowVisible(dialog) != FALSE;
        played = item_text(IDC_STATS_PLAYED);
    });
    key(VK_RETURN, '\r');
    EXPECT_EQ(open(IDD_STATISTICS, owner), 1);
    EXPECT_TRUE(open_after_escape);
    EXPECT_EQ(played, "Parties jou\xE9"
                      "es:\t 12");
    int cancels = 0;
    for (const auto& [id, code] : commands()) {
        cancels += id == IDCANCEL ? 1 : 0;
    }
    EXPECT_EQ(cancels, 1); // Escape sent it; the close box, which does not exist, did not
}
