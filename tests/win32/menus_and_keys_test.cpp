// Keyboard translation, accelerators and menus, driven by scripted input
// through a loop like the game's.
#include <windows.h>

#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int menu_id = 200;
constexpr int open_id = 201;
constexpr int quit_id = 202;
constexpr int one_id = 203;
constexpr int grey_id = 205;

std::vector<std::string> journal;

LRESULT CALLBACK main_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_COMMAND:
        journal.push_back("command " + std::to_string(LOWORD(w)));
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
        {{}, 'O', 'o', {"command 201"}},
        {{VK_SHIFT}, 'O', 'O', {"char O"}},
        {{VK_CONTROL}, 'O', 15, {"char \x0f"}},
        {{VK_MENU}, 'O', 'o', {}},
        {{}, 'B', 'b', {"char b"}},
        {{}, '3', '3', {"char 3"}},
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
    EXPECT_EQ(journal, (std::vector<std::string>{"command 202", "command 201"}));
}

TEST_F(MenusAndKeys, SubMenusOpenByArrowKeysAndGreyItemsDoNothing) {
    open(301, 319);
    win32_layer::headless::key_down(VK_MENU);
    win32_layer::headless::key('V', 'v');
    win32_layer::headless::key_up(VK_MENU);
    win32_layer::headless::key(VK_RETURN, '\r'); // "Grey": grayed, nothing happens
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
    EXPECT_EQ(journal, (std::vector<std::string>{"command 201", "click"}));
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

} // namespace
