// Dialogs built in memory, driven with scripted keys and clicks on the
// headless backend: notifications, radio groups, edit and list boxes, the
// keys that end a dialog, the nested loop and the quit request, colours and
// owner drawing.
#include "dialog_test_support.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>

using namespace dialog_test;
using dialogs::DialogTemplate;

namespace {

constexpr DWORD push = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD default_push = BS_DEFPUSHBUTTON | WS_TABSTOP;

// Ends the dialog on OK and Cancel; answers 1 to WM_INITDIALOG.
INT_PTR end_on_ok_and_cancel(HWND window, UINT message, WPARAM w, LPARAM) {
    if (message == WM_INITDIALOG) {
        return 1;
    }
    if (message == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        EndDialog(window, LOWORD(w));
        return 1;
    }
    return 0;
}

INT_PTR run(const DialogTemplate& t, HWND owner) {
    return dialogs::run_modal_dialog(t, nullptr, owner, recording_procedure, 0);
}

DialogTemplate form() {
    DialogTemplate t = make_template(200, 100);
    add_item(t, "Button", "Un", 101, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 50, 10);
    add_item(t, "Button", "Deux", 102, BS_AUTORADIOBUTTON, 5, 17, 50, 10);
    add_item(t, "Button", "Case", 103, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 5, 30, 60, 10);
    add_item(t, "Edit", "", 104, ES_NUMBER | ES_CENTER | WS_BORDER | WS_TABSTOP, 5, 45, 30, 13);
    add_item(t, "Button", "OK", IDOK, default_push, 140, 5, 50, 14);
    add_item(t, "Button", "Annuler", IDCANCEL, push, 140, 22, 50, 14);
    return t;
}

} // namespace

TEST(Dialog, ProcedureReceivesNotificationsInOrder) {
    HWND owner = start_with_owner();
    handler = end_on_ok_and_cancel;
    click_item(102);
    click_item(103);
    click_item(104);
    type("4a2");
    std::string typed;
    UINT radio_one = 9;
    UINT radio_two = 9;
    UINT box = 9;
    later([&] {
        char buffer[100];
        GetDlgItemTextA(dialog, 104, buffer, sizeof buffer);
        typed = buffer;
        radio_one = IsDlgButtonChecked(dialog, 101);
        radio_two = IsDlgButtonChecked(dialog, 102);
        box = IsDlgButtonChecked(dialog, 103);
    });
    key(VK_RETURN, '\r');
    EXPECT_EQ(run(form(), owner), IDOK);

    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().message, static_cast<UINT>(WM_INITDIALOG));
    std::vector<std::pair<int, int>> expected = {
        {102, BN_CLICKED}, {103, BN_CLICKED}, {104, EN_SETFOCUS}, {104, EN_UPDATE},
        {104, EN_CHANGE},  {104, EN_UPDATE},  {104, EN_CHANGE},   {IDOK, BN_CLICKED},
    };
    std::vector<std::pair<int, int>> got = commands();
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(typed, "42"); // the letter was refused
    EXPECT_EQ(radio_one, static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(radio_two, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(box, static_cast<UINT>(BST_CHECKED));
}

TEST(Dialog, RadioGroupsFollowClicksAndArrows) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(200, 100);
    add_item(t, "Button", "A1", 201, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 40, 10);
    add_item(t, "Button", "A2", 202, BS_AUTORADIOBUTTON | WS_TABSTOP, 5, 15, 40, 10);
    add_item(t, "Button", "A3", 203, BS_AUTORADIOBUTTON | WS_TABSTOP, 5, 25, 40, 10);
    add_item(t, "Button", "B1", 301, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 60, 5, 40, 10);
    add_item(t, "Button", "B2", 302, BS_AUTORADIOBUTTON | WS_TABSTOP, 60, 15, 40, 10);
    add_item(t, "Button", "OK", IDOK, default_push | WS_GROUP, 140, 5, 50, 14);
    handler = [](HWND window, UINT message, WPARAM w, LPARAM l) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            CheckRadioButton(window, 201, 203, 202);
            CheckRadioButton(window, 301, 302, 301);
        }
        return end_on_ok_and_cancel(window, message, w, l);
    };
    struct Step {
        std::function<void()> act;
        int focus;
        std::vector<int> checked;
    };
    std::vector<std::pair<int, std::vector<int>>> seen;
    const auto look = [&] {
        later([&] {
            std::vector<int> checked;
            for (int id : {201, 202, 203, 301, 302}) {
                if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
                    checked.push_back(id);
                }
            }
            seen.emplace_back(GetDlgCtrlID(GetFocus()), checked);
        });
    };
    look();       // the focus starts on the checked button of the first group
    key(VK_DOWN); // next in the group, and checked
    look();
    key(VK_DOWN); // wraps inside the group
    look();
    key(VK_UP);
    look();
    click_item(302); // the other group is left alone
    look();
    key(VK_TAB); // one stop per group: on to OK
    look();
    key(VK_TAB, '\t'); // and round to the first group's checked button
    look();
    win32_layer::headless::key_down(VK_SHIFT); // Shift+Tab goes back round to OK
    key(VK_TAB, '\t');
    win32_layer::headless::key_up(VK_SHIFT);
    look();
    key(VK_RETURN, '\r');
    EXPECT_EQ(run(t, owner), IDOK);
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {202, {202, 301}}, {203, {203, 301}},  {201, {201, 301}}, {203, {203, 301}},
        {302, {203, 302}}, {IDOK, {203, 302}}, {203, {203, 302}}, {IDOK, {203, 302}},
    };
    EXPECT_EQ(seen, expected);
}

// A mnemonic typed where no control wants characters moves the focus to its
// control and clicks a radio button or check box; a static text's leads to the
// control after it.
TEST(Dialog, MnemonicsFocusAndClickTheirControl) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(200, 100);
    add_item(t, "Button", "&Un", 101, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 50, 10);
    add_item(t, "Button", "&Deux", 102, BS_AUTORADIOBUTTON, 5, 17, 50, 10);
    add_item(t, "Button", "&Case", 103, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 5, 30, 60, 10);
    add_item(t, "Static", "&Nombre", -1, SS_LEFT | WS_GROUP, 5, 45, 30, 10);
    add_item(t, "Edit", "", 104, WS_BORDER | WS_TABSTOP, 40, 45, 30, 13);
    add_item(t, "Button", "OK", IDOK, default_push | WS_GROUP, 140, 5, 50, 14);
    handler = end_on_ok_and_cancel;
    std::vector<std::pair<int, std::vector<int>>> seen; // focus, checked buttons
    const auto look = [&] {
        later([&] {
            std::vector<int> checked;
            for (int id : {101, 102, 103}) {
                if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
                    checked.push_back(id);
                }
            }
            seen.emplace_back(GetDlgCtrlID(GetFocus()), checked);
        });
    };
    look();
    type("c");
    look();
    type("D");
    look();
    type("n");
    look();
    key(VK_RETURN, '\r');
    EXPECT_EQ(run(t, owner), IDOK);
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {101, {}}, {103, {103}}, {102, {102, 103}}, {104, {102, 103}}};
    EXPECT_EQ(seen, expected);
}

// As on Windows, checking a radio button makes it a tab stop and unchecking
// takes that away, whatever its template said: a group whose buttons have no
// WS_TABSTOP gets the first focus when the procedure checks one of them before
// the push buttons that follow. Check boxes keep their style.
TEST(Dialog, CheckedRadioButtonsAreTheTabStops) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(200, 100);
    add_item(t, "Button", "A1", 201, BS_AUTORADIOBUTTON | WS_GROUP, 5, 5, 40, 10);
    add_item(t, "Button", "A2", 202, BS_AUTORADIOBUTTON, 5, 15, 40, 10);
    add_item(t, "Button", "R3", 203, BS_RADIOBUTTON, 5, 25, 40, 10);
    add_item(t, "Button", "Case", 204, BS_AUTOCHECKBOX | WS_GROUP, 5, 35, 40, 10);
    add_item(t, "Button", "OK", IDOK, default_push | WS_GROUP, 140, 5, 50, 14);
    handler = [](HWND window, UINT message, WPARAM w, LPARAM l) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            CheckRadioButton(window, 201, 203, 202);
            CheckDlgButton(window, 204, BST_CHECKED);
        }
        return end_on_ok_and_cancel(window, message, w, l);
    };
    std::vector<std::pair<int, std::vector<int>>> seen; // focus, tab stops
    const auto look = [&] {
        later([&] {
            std::vector<int> stops;
            for (int id : {201, 202, 203, 204}) {
                if (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_TABSTOP) {
                    stops.push_back(id);
                }
            }
            seen.emplace_back(GetDlgCtrlID(GetFocus()), stops);
        });
    };
    look();     // the checked button has the first focus
    key(VK_UP); // the arrows check the automatic buttons and move the tab stop
    look();
    later([] { CheckRadioButton(dialog, 201, 203, 203); }); // a plain radio button too
    look();
    key(VK_TAB, '\t'); // on to the next tab stop: the checked button
    look();
    key(VK_RETURN, '\r');
    EXPECT_EQ(run(t, owner), IDOK);
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {202, {202}},
        {201, {201}},
        {201, {203}},
        {203, {203}},
    };
    EXPECT_EQ(seen, expected);
}

TEST(Dialog, EditBoxTypesCodePage1252AndKeepsItsRules) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(200, 100);
    add_item(t, "Edit", "", 401, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 5, 5, 55, 12);
    add_item(t, "Edit", "", 402, ES_NUMBER | ES_CENTER | WS_BORDER | WS_TABSTOP, 5, 25, 30, 13);
    add_item(t, "Button", "OK", IDOK, default_push, 140, 5, 50, 14);
    handler = end_on_ok_and_cancel;
    std::vector<std::string> texts;
    const auto look = [&](int id) {
        later([&texts, id] {
            char buffer[100];
            GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
            texts.emplace_back(buffer);
        });
    };
    // The name box: typed accents, editing keys, and a text longer than the box.
    type("Andr");
    key('E', 0xE9);
    look(401);
    key(VK_HOME);
    key(VK_DELETE);
    key(VK_END);
    key(VK_BACK, '\b');
    look(401);
    type(" de la Fontaine-Montmorency");
    look(401);
    // The number box: digits only, and no wider than the box.
    click_item(402);
    type("1x9");
    look(402);
    type("99999999");
    look(402);
    key(VK_HOME);
    key(VK_DELETE);
    look(402);
    // A paste keeps what digits-only typing would refuse.
    later([] { win32_layer::headless::set_clipboard(" -7"); });
    key(VK_END);
    for (int i = 0; i < 12; ++i) {
        key(VK_BACK, '\b');
    }
    key('V', 22);
    look(402);
    key(VK_RETURN, '\r');
    EXPECT_EQ(run(t, owner), IDOK);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "Andr\xE9");
    EXPECT_EQ(texts[1], "ndr");
    EXPECT_EQ(texts[2], "ndr de la Fontaine-Montmorency"); // the box scrolls instead of refusing
    EXPECT_EQ(texts[3], "19");
    EXPECT_LT(texts[4].size(), 10u); // the narrow box stops taking digits when full
    EXPECT_GT(texts[4].size(), 2u);
    EXPECT_EQ(texts[5], texts[4].substr(1));
    EXPECT_EQ(texts[6], " -7");
}

TEST(Dialog, ListBoxSelectsScrollsAndNotifies) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(200, 100);
    add_item(t, "ListBox", "", 501, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
             5, 5, 83, 55);
    add_item(t, "Button", "OK", IDOK, default_push, 140, 5, 50, 14);
    handler = [](HWND window, UINT message, WPARAM w, LPARAM l) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            for (int i = 0; i < 14; ++i) {
                const std::string name = "Personnage " + std::to_string(i);
                SendDlgItemMessageA(window, 501, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            }
            SendDlgItemMessageA(window, 501, LB_SETCURSEL, 3, 0);
            SetFocus(GetDlgItem(window, IDOK));
            return 0;
        }
        return end_on_ok_and_cancel(window, message, w, l);
    };
    std::vector<int> selections;
    std::vector<int> tops;
    const auto look = [&] {
        later([&] {
            selections.push_back(static_cast<int>(SendDlgItemMessageA(dialog, 501, LB_GETCURSEL, 0, 0)));
            tops.push_back(static_cast<int>(SendDlgItemMessageA(dialog, 501, LB_GETTOPINDEX, 0, 0)));
        });
    };
    look();
    int row = 0;
    later([&] { row = static_cast<int>(SendDlgItemMessageA(dialog, 501, LB_GETITEMHEIGHT, 0, 0)); });
    later([&] { received.clear(); });
    later([&] {});          // keep the order of the steps below after the row is known
    click_item(501, 10, 1); // the first row
    look();
    key(VK_DOWN);
    look();
    later([&] {
        // The third row, clicked twice in quick succession.
        double_click_item(501, 10, row * 2 + 1);
        look();
        wheel_item(501, -120);
        look();
        key(VK_END);
        look();
        key(VK_TAB, '\t');
        key(VK_RETURN, '\r');
    });
    EXPECT_EQ(run(t, owner), IDOK);

    EXPECT_EQ(selections, (std::vector<int>{3, 0, 1, 2, 2, 13}));
    EXPECT_EQ(tops[0], 0);
    EXPECT_EQ(tops[4], 3); // three rows per notch
    EXPECT_GT(tops[5], 3); // the last entry scrolled into view
    const std::vector<std::pair<int, int>> expected = {
        {501, LBN_SETFOCUS}, {501, LBN_SELCHANGE}, {501, LBN_SELCHANGE}, {501, LBN_SELCHANGE},
        {501, LBN_DBLCLK},   {501, LBN_SELCHANGE}, {501, LBN_KILLFOCUS}, {IDOK, BN_CLICKED},
    };
    EXPECT_EQ(commands(), expected);
}

TEST(Dialog, EnterEscapeAndCloseBox) {
    struct Case {
        const char* name;
        bool system_menu;
        bool ignore_cancel;
        std::function<void()> script;
        INT_PTR result;
    };
    const std::vector<Case> cases = {
        {"Enter", true, false, [] { key(VK_RETURN, '\r'); }, IDOK},
        {"Escape", true, false, [] { key(VK_ESCAPE, 27); }, IDCANCEL},
        {"close box", true, false, [] { later([] { win32_layer::headless::close(focused_dialog()); }); },
         IDCANCEL},
        {"Enter on Cancel", true, false,
         [] {
             key(VK_TAB, '\t');
             key(VK_RETURN, '\r');
         },
         IDCANCEL},
        {"Escape ignored by the procedure", true, true,
         [] {
             key(VK_ESCAPE, 27);
             key(VK_RETURN, '\r');
         },
         IDOK},
        {"Enter with the default button disabled", true, false,
         [] {
             later([] { EnableWindow(GetDlgItem(focused_dialog(), IDOK), FALSE); });
             key(VK_RETURN, '\r'); // nothing but a beep
             key(VK_ESCAPE, 27);
         },
         IDCANCEL},
        {"no close box without system menu", false, false,
         [] {
             later([] { win32_layer::headless::close(focused_dialog()); });
             key(VK_RETURN, '\r');
         },
         IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        DialogTemplate t = make_template(100, 40, c.system_menu);
        add_item(t, "Button", "OK", IDOK, default_push, 5, 5, 40, 14);
        add_item(t, "Button", "Annuler", IDCANCEL, push, 50, 5, 40, 14);
        const bool ignore_cancel = c.ignore_cancel;
        handler = [ignore_cancel](HWND window, UINT message, WPARAM w, LPARAM l) -> INT_PTR {
            if (ignore_cancel && message == WM_COMMAND && LOWORD(w) == IDCANCEL) {
                return 0;
            }
            return end_on_ok_and_cancel(window, message, w, l);
        };
        c.script();
        EXPECT_EQ(run(t, owner), c.result);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

namespace {

// A control of the program's own class that asks the dialog for keys with
// its WM_GETDLGCODE answer and records the keys and characters it gets.
LRESULT key_taker_code = 0;
std::vector<std::string> key_taker_got;

LRESULT CALLBACK key_taker_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_GETDLGCODE:
        return key_taker_code;
    case WM_KEYDOWN:
        key_taker_got.push_back("key " + std::to_string(w));
        return 0;
    case WM_CHAR:
        key_taker_got.push_back("char " + std::to_string(w));
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

} // namespace

// Tab, Enter and mnemonics belong to the dialog unless the control with the
// focus asks for them; the character of a key the dialog took goes nowhere.
TEST(Dialog, ControlsGetTheKeysTheirDialogCodeAsksFor) {
    struct Case {
        const char* name;
        LRESULT code;
        std::function<void()> script;
        std::vector<std::string> got;
        INT_PTR result;
    };
    const auto end_later = [] { later([] { EndDialog(focused_dialog(), 77); }); };
    const std::vector<Case> cases = {
        {"nothing asked", 0, [] { key(VK_RETURN, '\r'); }, {}, IDOK},
        {"nothing asked, nothing to press",
         0,
         [&] {
             later([] { EnableWindow(GetDlgItem(focused_dialog(), IDOK), FALSE); });
             key(VK_RETURN, '\r');
             end_later();
         },
         {},
         77},
        {"all keys",
         DLGC_WANTALLKEYS,
         [&] {
             key(VK_RETURN, '\r');
             key(VK_TAB, '\t');
             end_later();
         },
         {"key 13", "char 13", "key 9", "char 9"},
         77},
        {"Tab",
         DLGC_WANTTAB,
         [&] {
             key(VK_TAB, '\t');
             key(VK_RETURN, '\r');
         },
         {"key 9", "char 9"},
         IDOK},
        {"characters: no mnemonics",
         DLGC_WANTCHARS,
         [&] {
             type("o");
             end_later();
         },
         {"key 79", "char 111"},
         77},
        {"no characters: the mnemonic presses its button", 0, [] { type("o"); }, {"key 79"}, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = start_with_owner();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = key_taker_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KeyTaker";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        key_taker_code = c.code;
        key_taker_got.clear();
        DialogTemplate t = make_template(100, 40);
        add_item(t, "KeyTaker", "", 100, WS_TABSTOP, 5, 5, 40, 14);
        add_item(t, "Button", "&Oui", IDOK, default_push, 50, 5, 40, 14);
        handler = end_on_ok_and_cancel;
        c.script();
        EXPECT_EQ(run(t, owner), c.result);
        EXPECT_EQ(key_taker_got, c.got);
    }
}

TEST(Dialog, NestedLoopLeavesTheQuitRequestPending) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(100, 40);
    add_item(t, "Button", "OK", IDOK, default_push, 5, 5, 40, 14);
    handler = end_on_ok_and_cancel;
    later([] { PostQuitMessage(7); });
    EXPECT_EQ(run(t, owner), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 7u);

    // A dialog opened while a quit request is pending closes at once and leaves it.
    received.clear();
    PostQuitMessage(3);
    EXPECT_EQ(run(t, owner), 0);
    EXPECT_EQ(received.front().message, static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(Dialog, OwnerIsDisabledAndKeepsPainting) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(100, 40);
    add_item(t, "Button", "OK", IDOK, default_push, 5, 5, 40, 14);
    handler = end_on_ok_and_cancel;
    BOOL enabled_inside = TRUE;
    int paints_before = 0;
    int paints_inside = 0;
    later([&] {
        enabled_inside = IsWindowEnabled(owner);
        paints_before = owner_paints;
        InvalidateRect(owner, nullptr, FALSE);
    });
    later([&] { paints_inside = owner_paints; });
    // A click on the disabled owner does nothing.
    later([&] { click_now(owner, 50, 50); });
    key(VK_RETURN, '\r');
    EXPECT_EQ(run(t, owner), IDOK);
    EXPECT_EQ(owner_clicks, 0);
    EXPECT_FALSE(enabled_inside);
    EXPECT_EQ(paints_inside, paints_before + 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(Dialog, OpensFromThePaintHandlingOfItsOwner) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(100, 40);
    add_item(t, "Button", "OK", IDOK, default_push, 5, 5, 40, 14);
    handler = end_on_ok_and_cancel;
    INT_PTR result = 0;
    int paints_at_open = 0;
    int paints_inside = 0;
    after_owner_paint = [&] {
        paints_at_open = owner_paints;
        later([&] { InvalidateRect(owner, nullptr, FALSE); });
        later([&] { paints_inside = owner_paints; });
        key(VK_RETURN, '\r');
        result = run(t, owner);
        PostQuitMessage(0);
    };
    InvalidateRect(owner, nullptr, FALSE);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(result, IDOK);
    // The owner painted again while its own paint handling was running the dialog.
    EXPECT_EQ(paints_inside, paints_at_open + 1);
}

TEST(Dialog, DestroyingTheOwnerEndsTheDialogSafely) {
    HWND owner = start_with_owner();
    DialogTemplate t = make_template(100, 40);
    add_item(t, "Button", "OK", IDOK, default_push, 5, 5, 40, 14);
    handler = end_on_ok_and_cancel;
    later([&] { DestroyWindow(owner); });
    EXPECT_EQ(run(t, owner), 0);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(dialog));
}
