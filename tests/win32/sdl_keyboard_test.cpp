// The SDL backend's keyboard on a real display (run under a virtual X
// server): SDL events pushed into its queue, as SDL queues a user's keys,
// reach the focused window as the virtual keys and characters Windows gives.
#include <windows.h>

#include "win32_layer/backend.h"
#include "win32_layer/layer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// "down <vk>", "char <code>", "up <vk>", as the window received them.
std::vector<std::string> journal;

LRESULT CALLBACK journal_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_KEYDOWN:
        journal.push_back("down " + std::to_string(w));
        return 0;
    case WM_KEYUP:
        journal.push_back("up " + std::to_string(w));
        return 0;
    case WM_CHAR:
        journal.push_back("char " + std::to_string(w));
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

std::string down(int virtual_key) {
    return "down " + std::to_string(virtual_key);
}
std::string up(int virtual_key) {
    return "up " + std::to_string(virtual_key);
}
std::string typed(unsigned char character) {
    return "char " + std::to_string(character);
}

void push_key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 modifiers) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void push_text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A key as SDL queues it: its down, its text when it types, its up.
void push_typing(SDL_Scancode scancode, SDL_Keycode sym, Uint16 modifiers, const char* text) {
    push_key(SDL_KEYDOWN, scancode, sym, modifiers);
    if (text != nullptr) {
        push_text(text);
    }
    push_key(SDL_KEYUP, scancode, sym, modifiers);
}

class SdlKeyboard : public ::testing::Test {
  protected:
    HWND window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(win32_layer::open_display());
        journal.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = journal_proc;
        wc.lpszClassName = "SdlKeyboard";
        RegisterClassExA(&wc);
        window = CreateWindowExA(0, "SdlKeyboard", "Clavier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200,
                                 150, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        SetFocus(window);
        take_all_messages();
        // What the window's appearance queued is not the test's.
        SDL_FlushEvent(SDL_KEYDOWN);
        journal.clear();
    }

    void TearDown() override {
        win32_layer::reset_layer();
        win32_layer::shut_down_backend();
    }

    static void take_all_messages() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // Runs the message loop until the journal holds `count` entries, for up
    // to 10 s.
    static void run_until_journal_holds(std::size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (journal.size() < count && std::chrono::steady_clock::now() < until) {
            take_all_messages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Anything more would come with the last messages.
        take_all_messages();
    }
};

// Each key of the numeric keypad with Num Lock on and off, every key queued
// before the window takes the first.
TEST_F(SdlKeyboard, TheNumericKeypadGivesDigitsWithNumLockAndNavigationKeysWithout) {
    struct Pad {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        const char* text;     // what SDL types with Num Lock on
        int with_num_lock;    // Windows' virtual keys
        int without_num_lock; // the key printed under it
    };
    const Pad pad[] = {
        {SDL_SCANCODE_KP_0, SDLK_KP_0, "0", VK_NUMPAD0, VK_INSERT},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, "1", VK_NUMPAD1, VK_END},
        {SDL_SCANCODE_KP_2, SDLK_KP_2, "2", VK_NUMPAD2, VK_DOWN},
        {SDL_SCANCODE_KP_3, SDLK_KP_3, "3", VK_NUMPAD3, VK_NEXT},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, "4", VK_NUMPAD4, VK_LEFT},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, "5", VK_NUMPAD5, VK_CLEAR},
        {SDL_SCANCODE_KP_6, SDLK_KP_6, "6", VK_NUMPAD6, VK_RIGHT},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, "7", VK_NUMPAD7, VK_HOME},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, "8", VK_NUMPAD8, VK_UP},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, "9", VK_NUMPAD9, VK_PRIOR},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, ".", VK_DECIMAL, VK_DELETE},
    };
    for (const bool num_lock : {true, false}) {
        SCOPED_TRACE(num_lock ? "Num Lock on" : "Num Lock off");
        journal.clear();
        std::vector<std::string> expected;
        for (const Pad& key : pad) {
            // Without Num Lock, SDL reports the navigation key's symbol and
            // types nothing.
            push_typing(key.scancode, num_lock ? key.sym : SDLK_UNKNOWN, num_lock ? KMOD_NUM : KMOD_NONE,
                        num_lock ? key.text : nullptr);
            const int virtual_key = num_lock ? key.with_num_lock : key.without_num_lock;
            expected.push_back(down(virtual_key));
            if (num_lock) {
                expected.push_back(typed(static_cast<unsigned char>(key.text[0])));
            }
            expected.push_back(up(virtual_key));
        }
        run_until_journal_holds(expected.size());
        EXPECT_EQ(journal, expected);
    }
}

// Keys typed ahead while the program is busy: all of them queued at once,
// the keys that type nothing before the digit take none of its text.
TEST_F(SdlKeyboard, KeysQueuedAtOnceTypeTheirOwnCharacters) {
    push_typing(SDL_SCANCODE_END, SDLK_END, KMOD_NONE, nullptr);
    for (int i = 0; i < 3; ++i) {
        push_typing(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, nullptr);
    }
    push_typing(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, nullptr);
    push_typing(SDL_SCANCODE_9, SDLK_9, KMOD_NONE, "9");
    // A key held while the next one types.
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE);
    push_typing(SDL_SCANCODE_E, SDLK_e, KMOD_NONE, "\xC3\xA9"); // é
    push_key(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE);
    // Text that no key typed (a compose sequence).
    push_text("\xC3\xA0"); // à
    push_typing(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, nullptr);
    const std::vector<std::string> expected = {
        down(VK_END),    up(VK_END),  down(VK_BACK), typed(8), up(VK_BACK),    down(VK_BACK),
        typed(8),        up(VK_BACK), down(VK_BACK), typed(8), up(VK_BACK),    down(VK_LEFT),
        up(VK_LEFT),     down('9'),   typed('9'),    up('9'),  down(VK_RIGHT), down('E'),
        typed(0xE9),     up('E'),     up(VK_RIGHT),  down(0),  typed(0xE0),    up(0),
        down(VK_RETURN), typed('\r'), up(VK_RETURN)};
    run_until_journal_holds(expected.size());
    EXPECT_EQ(journal, expected);
}

} // namespace
