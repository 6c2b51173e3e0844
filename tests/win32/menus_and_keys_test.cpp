// Keyboard translation, accelerators and menus, driven by scripted input
// through a loop like the game's.
#include <windows.h>

#include "win32_layer/headless.h"

#include "win32_layer/input.h"
#include "win32_layer/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int menu_id = 200;
constexpr int open_id = 201;
constexpr int quit_id = 202;
constexpr int one_id = 203;
constexpr int grey_id = 205;

std::vector<std::string> journal;
bool record_menu_messages = false;

void record_menu_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_ENTERMENULOOP:
        journal.push_back("entermenuloop");
        break;
    case WM_EXITMENULOOP:
        journal.push_back("exitmenuloop");
        break;
    case WM_INITMENU:
        journal.push_back("initmenu");
        break;
    case WM_INITMENUPOPUP:
        journal.push_back("initmenupopup " + std::to_string(LOWORD(l)));
        break;
    case WM_UNINITMENUPOPUP:
        journal.push_back("uninitmenupopup");
        break;
    case WM_MENUSELECT:
        if (HIWORD(w) == 0xFFFF && l == 0) {
            journal.push_back("menuselect end");
        } else {
            journal.push_back(
                "menuselect " + std::to_string(LOWORD(w)) + ((HIWORD(w) & MF_POPUP) ? " popup" : "") +
                ((HIWORD(w) & MF_GRAYED) ? " grey" : "") + ((HIWORD(w) & MF_MOUSESELECT) ? " by mouse" : ""));
        }
        break;
    default:
        break;
    }
}

LRESULT CALLBACK main_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (record_menu_messages) {
        record_menu_message(message, w, l);
    }
    switch (message) {
    case WM_COMMAND:
        // The high word tells an accelerator (1) from a menu (0).
        journal.push_back("command " + std::to_string(LOWORD(w)) + (HIWORD(w) == 1 ? " by key" : "") +
                          (l != 0 ? " with a control" : ""));
        return 0;
    case WM_CHAR:
        journal.push_back("char " + std::string(1, static_cast<char>(w)));
        return 0;
    case WM_LBUTTONDOWN:
        journal.push_back("click");
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

class MenusAndKeys : public ::testing::Test {
  protected:
    HWND window = nullptr;
    HACCEL accelerators = nullptr;

    void SetUp() override {
        win32_layer::headless::start();
        journal.clear();
        record_menu_messages = false;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = main_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszMenuName = MAKEINTRESOURCEA(menu_id);
        wc.lpszClassName = "MenuWindow";
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }

    void open(int width, int height) {
        window = CreateWindowExA(0, "MenuWindow", "Menus", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, width,
                                 height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(GetMenu(window), nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menu_id));
        ASSERT_NE(accelerators, nullptr);
    }

    // The game's loop: accelerators first, then translation and dispatch.
    void run() {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            if (!TranslateAcceleratorA(msg.hwnd, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }

    POINT client_origin() {
        POINT p{0, 0};
        ClientToScreen(window, &p);
        return p;
    }
    // A point of the menu bar, `dx` pixels from its left end.
    void click_bar(int dx) {
        POINT o = client_origin();
        win32_layer::headless::click_screen(o.x + dx, o.y - 9);
    }
    // A point of the open drop-down, under the bar item at `dx`.
    void click_drop_down(int dx, int dy) {
        POINT o = client_origin();
        win32_layer::headless::click_screen(o.x + dx, o.y + dy);
    }
};

TEST_F(MenusAndKeys, AcceleratorsTakeTheirKeysOnlyWithoutModifiers) {
    struct Case {
        std::vector<int> modifiers;
        int key;
        unsigned char character;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, 'O', 'o', {"command 201 by key"}},
        {{VK_SHIFT}, 'O', 'O', {"char O"}},
        {{VK_CONTROL}, 'O', 15, {"char \x0f"}},
        {{VK_MENU}, 'O', 'o', {}},
        {{}, 'B', 'b', {"char b"}},
        {{}, '3', '3', {"char 3"}},
        // A character entry matches the typed character, and without Alt only.
        {{}, 'X', 'x', {"command 210 by key"}},
        {{VK_SHIFT}, 'X', 'X', {"char X"}},
        {{VK_MENU}, 'X', 'x', {}},
        // An entry with Control wants Control alone.
        {{VK_CONTROL}, 'Z', 26, {"command 204 by key"}},
        {{}, 'Z', 'z', {"char z"}},
        {{VK_CONTROL, VK_SHIFT}, 'Z', 26, {"char \x1a"}},
        {{}, 0xDE, 0xE9, {"char \xE9"}},
    };
    open(301, 319);
    for (const Case& c : cases) {
        journal.clear();
        for (int m : c.modifiers) {
            win32_layer::headless::key_down(m);
        }
        win32_layer::headless::key(c.key, c.character);
        for (int m : c.modifiers) {
            win32_layer::headless::key_up(m);
        }
        win32_layer::headless::call([] { PostQuitMessage(0); });
        run();
        EXPECT_EQ(journal, c.expected) << "key " << c.key;
    }
}

TEST_F(MenusAndKeys, ClickingTheBarAndAnItemSendsItsCommand) {
    open(301, 319);
    click_bar(10);
    win32_layer::headless::call([this] {
        // The drop-down is a window of its own below the bar.
        POINT o = client_origin();
        HWND drop_down = WindowFromPoint(POINT{o.x + 20, o.y + 10});
        EXPECT_NE(drop_down, nullptr);
        EXPECT_NE(drop_down, window);
    });
    click_drop_down(20, 3 + 17 + 9 + 8); // "Quit", below the separator
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    EXPECT_EQ(journal, std::vector<std::string>{"command 202"});
}

// A key taken from the queue after its window was disabled (a modal dialog
// opened meanwhile) is no accelerator: it types its character.
TEST_F(MenusAndKeys, ADisabledWindowTakesNoAccelerators) {
    open(301, 319);
    win32_layer::headless::call([this] {
        win32_layer::post_key_message(window, WM_KEYDOWN, 'O', 1, 'o');
        EnableWindow(window, FALSE);
    });
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    EXPECT_EQ(journal, std::vector<std::string>{"char o"});
}

// Items highlighted by the mouse say so in WM_MENUSELECT.
TEST_F(MenusAndKeys, ItemsChosenWithTheMouseAreSelectedByMouse) {
    open(301, 319);
    record_menu_messages = true;
    click_bar(10);
    click_drop_down(20, 3 + 17 + 9 + 8); // "Quit"
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    record_menu_messages = false;
    std::vector<std::string> selections;
    for (const std::string& entry : journal) {
        if (entry.rfind("menuselect", 0) == 0) {
            selections.push_back(entry);
        }
    }
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.front(), "menuselect 0 popup by mouse");
    EXPECT_EQ(selections.back(), "menuselect end");
    EXPECT_EQ(journal.back(), "command 202");
}

TEST_F(MenusAndKeys, AltAndMnemonicsOpenAndChoose) {
    open(301, 319);
    win32_layer::headless::key_down(VK_MENU);
    win32_layer::headless::key('F', 'f');
    win32_layer::headless::key_up(VK_MENU);
    win32_layer::headless::key('Q', 'q'); // in the drop-down: its mnemonic, not the accelerator
    // Alt was released while the menu was open: accelerators work again.
    win32_layer::headless::key('O', 'o');
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    EXPECT_EQ(journal, (std::vector<std::string>{"command 202", "command 201 by key"}));
}

TEST_F(MenusAndKeys, SubMenusOpenByArrowKeysAndGreyItemsGiveNoCommand) {
    open(301, 319);
    win32_layer::headless::key_down(VK_MENU);
    win32_layer::headless::key('V', 'v');
    win32_layer::headless::key_up(VK_MENU);
    win32_layer::headless::key(VK_RETURN, '\r'); // "Grey": grayed, the menu closes without command
    win32_layer::headless::key_down(VK_MENU);
    win32_layer::headless::key('V', 'v');
    win32_layer::headless::key_up(VK_MENU);
    win32_layer::headless::key(VK_DOWN);
    win32_layer::headless::key(VK_RIGHT);
    win32_layer::headless::key(VK_RETURN, '\r'); // "1x"
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    EXPECT_EQ(journal, std::vector<std::string>{"command " + std::to_string(one_id)});
    (void)grey_id;
}

TEST_F(MenusAndKeys, EscapeAndClicksElsewhereCloseWithoutCommand) {
    open(301, 319);
    click_bar(10);
    win32_layer::headless::key(VK_ESCAPE, 27);
    win32_layer::headless::key('O', 'o'); // the menu is closed: the accelerator works again
    click_bar(10);
    win32_layer::headless::click(window, 150, 150); // closes the menu, and goes no further
    win32_layer::headless::click(window, 150, 150);
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    EXPECT_EQ(journal, (std::vector<std::string>{"command 201 by key", "click"}));
}

TEST_F(MenusAndKeys, AWindowDestroyedFromOutsideClosesItsOpenMenuThenItself) {
    open(301, 319);
    record_menu_messages = true;
    click_bar(10);
    win32_layer::headless::destroy_from_outside(window);
    run();
    EXPECT_FALSE(IsWindow(window));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "exitmenuloop");
}

// A drop-down that would reach beyond the screen is moved onto it; one larger
// than the screen keeps its top-left corner on it.
TEST_F(MenusAndKeys, DropDownsAreKeptOnTheScreen) {
    struct Case {
        const char* name;
        SIZE screen;
        POINT window;
        bool at_right_and_bottom; // else at the screen's top-left corner
    };
    const Case cases[] = {
        {"the menu bar near the bottom-right corner", {640, 480}, {600, 440}, true},
        {"a screen smaller than the drop-down", {30, 20}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        win32_layer::headless::set_screen_size(c.screen.cx, c.screen.cy);
        open(301, 319);
        SetWindowPos(window, nullptr, c.window.x, c.window.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Opened from the keyboard: a drop-down moved over the bar would take
        // the release of a click on it.
        win32_layer::headless::key_down(VK_MENU);
        win32_layer::headless::key('F', 'f');
        win32_layer::headless::key_up(VK_MENU);
        RECT drop{};
        bool found = false;
        win32_layer::headless::call([&] {
            for (HWND h = GetWindow(window, GW_HWNDFIRST); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
                if (h != window && IsWindowVisible(h)) {
                    GetWindowRect(h, &drop);
                    found = true;
                }
            }
            PostQuitMessage(0);
        });
        run();
        ASSERT_TRUE(found);
        if (c.at_right_and_bottom) {
            EXPECT_EQ(drop.right, c.screen.cx);
            EXPECT_EQ(drop.bottom, c.screen.cy);
        } else {
            EXPECT_GT(drop.right - drop.left, c.screen.cx);
            EXPECT_GT(drop.bottom - drop.top, c.screen.cy);
            EXPECT_EQ(drop.left, 0);
            EXPECT_EQ(drop.top, 0);
        }
    }
}

TEST_F(MenusAndKeys, DropDownsReachBeyondASmallWindow) {
    open(121, 139);
    click_bar(40); // "View"
    win32_layer::headless::call([this] {
        POINT o = client_origin();
        RECT main;
        GetWindowRect(window, &main);
        // The drop-down holds items wider than the window and opens its
        // sub-menu to the right: points right of the window belong to it.
        HWND inside = WindowFromPoint(POINT{o.x + 40, o.y + 10});
        ASSERT_NE(inside, nullptr);
        ASSERT_NE(inside, window);
        RECT drop;
        GetWindowRect(inside, &drop);
        EXPECT_GT(drop.bottom - drop.top, 30);
        // The bar item is highlighted while its drop-down is open.
        EXPECT_EQ(win32_layer::headless::client_pixel(window, 40, -9) == GetSysColor(COLOR_MENU), false);
        PostQuitMessage(0);
    });
    run();
    (void)open_id;
    (void)quit_id;
}

TEST_F(MenusAndKeys, TheMenuBarIsDrawnAboveTheClientArea) {
    open(301, 319);
    const win32_layer::PixelBuffer& pixels = win32_layer::headless::surface(window);
    // The surface holds the 19-pixel bar and the client area.
    EXPECT_EQ(pixels.width, 293);
    EXPECT_EQ(pixels.height, 273 + 19);
    int text_pixels = 0;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (win32_layer::colorref_of(pixels.at(x, y)) != GetSysColor(COLOR_MENU)) {
                ++text_pixels;
            }
        }
    }
    EXPECT_GT(text_pixels, 10);
    EXPECT_EQ(win32_layer::colorref_of(pixels.at(280, 10)), GetSysColor(COLOR_MENU));
}

// A menu bar too wide for its window wraps: its items go on onto as many rows
// as they need, each row the height of a one-row bar, and the client area
// shrinks by the rows added. AdjustWindowRectEx and SM_CYMENU still give one
// row, as documented; the window's own frame (window less client) counts them.
class WrappedMenuBar : public MenusAndKeys {
  protected:
    void SetUp() override {
        win32_layer::headless::start();
        journal.clear();
        record_menu_messages = false;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = main_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszMenuName = MAKEINTRESOURCEA(wide_menu_id);
        wc.lpszClassName = "WideMenuWindow";
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }
    void open_wide(int width, int height) {
        window = CreateWindowExA(0, "WideMenuWindow", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menu_id));
    }
    // The window's frame above and below its client area.
    int frame_height() {
        RECT w{};
        RECT c{};
        GetWindowRect(window, &w);
        GetClientRect(window, &c);
        return (w.bottom - w.top) - c.bottom;
    }
    static constexpr int wide_menu_id = 220;
};

constexpr int one_row_frame = 4 + 19 + 19 + 4;

TEST_F(WrappedMenuBar, RowsFollowTheWidthAndTheClientAreaGivesThemRoom) {
    open_wide(121, 200);
    struct Case {
        int width;
        int rows;
    };
    // Each menu is 60 to 90 pixels wide: two pass a bar of 113 pixels, three
    // one of 192, none one of 392.
    const Case cases[] = {{121, 3}, {200, 2}, {400, 1}, {121, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // What the default processing gives for a window rectangle of that
        // width, asked before the window takes it.
        RECT r{0, 0, c.width, 200};
        SendMessageA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.top, 4 + 19 + c.rows * 19);
        EXPECT_EQ(r.bottom, 200 - 4);
        SetWindowPos(window, nullptr, 0, 0, c.width, 200, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(frame_height(), one_row_frame + (c.rows - 1) * 19);
        // The surface holds the bar's rows and the client area.
        EXPECT_EQ(win32_layer::headless::surface(window).height, 200 - 4 - 19 - 4);
    }
    RECT adjusted{0, 0, 100, 100};
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, TRUE, 0);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 100 + one_row_frame);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
    // A wider window needs less frame: the client area grows at the same
    // height, and a program that asks for its client area back grows it.
    SetWindowPos(window, nullptr, 0, 0, 121, 200 + 2 * 19, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.bottom, 200 - one_row_frame);
}

// Every row's items are drawn in their row and open their drop-down right
// below it; a command chosen there is given as on a bar of one row.
TEST_F(WrappedMenuBar, EachRowsItemOpensBelowItsRow) {
    open_wide(121, 200);
    const win32_layer::PixelBuffer& pixels = win32_layer::headless::surface(window);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        int text_pixels = 0;
        for (int y = row * 19; y < (row + 1) * 19; ++y) {
            for (int x = 0; x < 60; ++x) {
                text_pixels += win32_layer::colorref_of(pixels.at(x, y)) != GetSysColor(COLOR_MENU) ? 1 : 0;
            }
        }
        EXPECT_GT(text_pixels, 10);
    }
    std::vector<LONG> drop_down_tops;
    std::vector<LONG> row_bottoms;
    const POINT o = client_origin();
    for (int row = 0; row < 3; ++row) {
        // The middle of the row's item, counted up from the client area.
        win32_layer::headless::click_screen(o.x + 10, o.y - (3 - row) * 19 + 9);
        win32_layer::headless::call([&, o, row] {
            const LONG row_bottom = o.y - (2 - row) * 19;
            row_bottoms.push_back(row_bottom);
            HWND drop_down = WindowFromPoint(POINT{o.x + 20, row_bottom + 8});
            RECT r{};
            if (drop_down != nullptr && drop_down != window) {
                GetWindowRect(drop_down, &r);
            }
            drop_down_tops.push_back(r.top);
        });
        win32_layer::headless::key(VK_ESCAPE, 0);
    }
    // The third menu's item, through its drop-down.
    win32_layer::headless::click_screen(o.x + 10, o.y - 10);
    win32_layer::headless::click_screen(o.x + 20, o.y + 3 + 8);
    win32_layer::headless::call([] { PostQuitMessage(0); });
    run();
    EXPECT_EQ(drop_down_tops, row_bottoms);
    EXPECT_EQ(journal, std::vector<std::string>{"command 223"});
}

// The keypad's keys as Windows names them: digits with Num Lock, the keys
// printed under them without.
TEST(KeypadKeys, DigitsWithNumLockNavigationWithout) {
    const int navigation[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(win32_layer::keypad_virtual_key(digit, true), VK_NUMPAD0 + digit);
        EXPECT_EQ(win32_layer::keypad_virtual_key(digit, false), navigation[digit]);
    }
    EXPECT_EQ(win32_layer::keypad_virtual_key(-1, true), VK_DECIMAL);
    EXPECT_EQ(win32_layer::keypad_virtual_key(-1, false), VK_DELETE);
}

TEST_F(MenusAndKeys, MenuLoopsAndAcceleratorsOfMenuItemsTellTheWindowInOrder) {
    struct Case {
        const char* what;
        std::function<void(HWND)> before;                // on the window, before the keys
        std::vector<std::pair<int, unsigned char>> keys; // VK_MENU pressed around the first key
        bool alt_first;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a sub-menu item chosen with the keyboard",
         [](HWND) {},
         {{'V', 'v'}, {VK_DOWN, 0}, {VK_RIGHT, 0}, {VK_RETURN, '\r'}},
         true,
         {"entermenuloop", "initmenu", "menuselect 1 popup", "initmenupopup 1", "menuselect 205 grey",
          "menuselect 1 popup", "initmenupopup 1", "menuselect 203", "uninitmenupopup", "uninitmenupopup",
          "menuselect end", "exitmenuloop", "command 203"}},
        {"Return on a grey item",
         [](HWND) {},
         {{'V', 'v'}, {VK_RETURN, '\r'}},
         true,
         {"entermenuloop", "initmenu", "menuselect 1 popup", "initmenupopup 1", "menuselect 205 grey",
          "uninitmenupopup", "menuselect end", "exitmenuloop"}},
        {"Space on an item chooses nothing",
         [](HWND) {},
         {{'F', 'f'}, {VK_SPACE, ' '}, {VK_ESCAPE, 27}},
         true,
         {"entermenuloop", "initmenu", "menuselect 0 popup", "initmenupopup 0", "menuselect 201",
          "uninitmenupopup", "menuselect end", "exitmenuloop"}},
        {"Escape",
         [](HWND) {},
         {{'F', 'f'}, {VK_ESCAPE, 27}},
         true,
         {"entermenuloop", "initmenu", "menuselect 0 popup", "initmenupopup 0", "menuselect 201",
          "uninitmenupopup", "menuselect end", "exitmenuloop"}},
        {"the accelerator of a menu item",
         [](HWND) {},
         {{'O', 'o'}},
         false,
         {"initmenu", "initmenupopup 0", "command 201 by key"}},
        {"the accelerator of a sub-menu item: each drop-down with its position",
         [](HWND) {},
         {{'1', '1'}},
         false,
         {"initmenu", "initmenupopup 1", "initmenupopup 1", "command 203 by key"}},
        {"the accelerator of a menu item while the mouse is captured: the command alone",
         [](HWND w) { SetCapture(w); },
         {{'O', 'o'}},
         false,
         {"command 201 by key"}},
        {"the accelerator of a grey menu item",
         [](HWND w) { EnableMenuItem(GetMenu(w), open_id, MF_BYCOMMAND | MF_GRAYED); },
         {{'O', 'o'}},
         false,
         {"initmenu", "initmenupopup 0"}},
        {"the accelerator of a disabled menu item",
         [](HWND w) { EnableMenuItem(GetMenu(w), quit_id, MF_BYCOMMAND | MF_DISABLED); },
         {{'Q', 'q'}},
         false,
         {"initmenu", "initmenupopup 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        open(301, 319);
        c.before(window);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (i == 0 && c.alt_first) {
                win32_layer::headless::key_down(VK_MENU);
            }
            win32_layer::headless::key(c.keys[i].first, c.keys[i].second);
            if (i == 0 && c.alt_first) {
                win32_layer::headless::key_up(VK_MENU);
            }
        }
        win32_layer::headless::call([] { PostQuitMessage(0); });
        journal.clear();
        record_menu_messages = true;
        run();
        record_menu_messages = false;
        EXPECT_EQ(journal, c.expected);
    }
}

// The menu calls give the item's previous state, -1 for an item that is not
// there, and texts cut to the buffer.
TEST_F(MenusAndKeys, MenuCallsGiveThePreviousStateAndTheText) {
    open(301, 319);
    HMENU menu = GetMenu(window);
    const auto check = [&](UINT flags) { return CheckMenuItem(menu, open_id, MF_BYCOMMAND | flags); };
    EXPECT_EQ(check(MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(check(MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(check(MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));

    const auto enable = [&](UINT flags) { return EnableMenuItem(menu, quit_id, MF_BYCOMMAND | flags); };
    EXPECT_EQ(enable(MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(enable(MF_GRAYED), static_cast<BOOL>(MF_DISABLED));
    EXPECT_EQ(enable(MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_BYCOMMAND | MF_GRAYED), -1);

    char text[32];
    EXPECT_EQ(GetMenuStringA(menu, open_id, text, sizeof text, MF_BYCOMMAND), 10);
    EXPECT_STREQ(text, "&Open\t   O");
    EXPECT_EQ(GetMenuStringA(menu, open_id, text, 5, MF_BYCOMMAND), 4);
    EXPECT_STREQ(text, "&Ope");
    EXPECT_EQ(GetMenuStringA(menu, 1, nullptr, 0, MF_BYPOSITION), 5); // "&View"

    // A pop-up item: its item count in the high byte, no command.
    HMENU view = GetSubMenu(menu, 1);
    EXPECT_EQ(GetMenuState(view, 1, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (2 << 8)));
    EXPECT_EQ(GetMenuItemID(view, 1), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(view, 0), static_cast<UINT>(grey_id));
    EXPECT_EQ(GetMenuItemCount(view), 2);
}

TEST_F(MenusAndKeys, ASeparatorIsReportedGreyAndDisabled) {
    open(301, 319);
    HMENU file = GetSubMenu(GetMenu(window), 0);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION),
              static_cast<UINT>(MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), static_cast<UINT>(MF_ENABLED));
}

} // namespace
