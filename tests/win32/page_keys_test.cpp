// Keys of a browser page give the virtual keys and characters that the SDL
// backend gives for the same keys.
#include "win32_layer/page_keys.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace win32_layer;

// Each row gives a key's place on the keyboard, the character it typed and the state of Num Lock,
// and the virtual key expected from them. The rows fix which of these decides: the typed character
// for letters, the place for the top row's digits, and Num Lock for the keypad's digits and
// decimal point. Thus "KeyQ" typing 'A' gives 'A', while "Digit1" typing '&' stays '1'.
TEST(PageKeys, VirtualKeys) {
    struct Case {
        const char* code;
        // 0 when the key types nothing, as for arrows or the keypad without Num Lock.
        char32_t typed;
        bool num_lock;
        // Virtual keys of letters and digits equal their ASCII capitals and digits, so a typed 'a'
        // expects 'A'. Function keys are consecutive, which makes F10 VK_F1 + 9.
        int expected;
    } cases[] = {
        {"KeyA", U'a', false, 'A'},
        {"KeyQ", U'A', false, 'A'}, // a French keyboard: the letter typed counts
        {"KeyZ", U'z', false, 'Z'},
        {"Digit1", U'&', false, '1'}, // the top row by its place, shifted or not
        {"Digit0", U'0', false, '0'},
        {"Digit9", U'9', false, '9'},
        {"Numpad4", U'4', true, VK_NUMPAD4},
        {"Numpad4", 0, false, VK_LEFT},
        {"Numpad0", U'0', true, VK_NUMPAD0},
        {"Numpad0", 0, false, VK_INSERT},
        {"Numpad9", U'9', true, VK_NUMPAD9},
        {"NumpadDecimal", U'.', true, VK_DECIMAL},
        {"NumpadDecimal", 0, false, VK_DELETE},
        {"NumpadEnter", 0, true, VK_RETURN},
        {"NumpadAdd", U'+', true, VK_ADD},
        {"NumpadSubtract", U'-', true, VK_SUBTRACT},
        {"NumpadMultiply", U'*', true, VK_MULTIPLY},
        {"NumpadDivide", U'/', true, VK_DIVIDE},
        {"F1", 0, false, VK_F1},
        {"F10", 0, false, VK_F1 + 9},
        {"F12", 0, false, VK_F1 + 11},
        {"F13", 0, false, 0xDF},
        {"Enter", 0, false, VK_RETURN},
        {"Escape", 0, false, VK_ESCAPE},
        {"Backspace", 0, false, VK_BACK},
        {"Tab", 0, false, VK_TAB},
        {"Space", U' ', false, VK_SPACE},
        {"Delete", 0, false, VK_DELETE},
        {"Insert", 0, false, VK_INSERT},
        {"Home", 0, false, VK_HOME},
        {"End", 0, false, VK_END},
        {"PageUp", 0, false, VK_PRIOR},
        {"PageDown", 0, false, VK_NEXT},
        {"ArrowLeft", 0, false, VK_LEFT},
        {"ArrowRight", 0, false, VK_RIGHT},
        {"ArrowUp", 0, false, VK_UP},
        {"ArrowDown", 0, false, VK_DOWN},
        {"ShiftLeft", 0, false, VK_SHIFT},
        {"ShiftRight", 0, false, VK_SHIFT},
        {"ControlLeft", 0, false, VK_CONTROL},
        {"ControlRight", 0, false, VK_CONTROL},
        {"AltLeft", 0, false, VK_MENU},
        {"AltRight", 0, false, VK_MENU},
        {"Semicolon", U';', false, 0xBA},
        {"Semicolon", U':', false, 0xBA}, // shifted: by its place
        {"Equal", U'=', false, 0xBB},
        {"Comma", U',', false, 0xBC},
        {"Minus", U'-', false, 0xBD},
        {"Period", U'.', false, 0xBE},
        {"Slash", U'/', false, 0xBF},
        {"Backquote", U'`', false, 0xC0},
        {"BracketLeft", U'[', false, 0xDB},
        {"Backslash", U'\\', false, 0xDC},
        {"BracketRight", U']', false, 0xDD},
        {"Quote", U'\'', false, 0xDE},
        {"KeyM", U',', false, 0xBC}, // a French keyboard's comma: what it types counts
        {"IntlBackslash", U'<', false, 0xDF},
        {"Digit2", U'\u00E9', false, '2'},
    };
    for (const Case& c : cases) {
        // The typed character is printed as a number, so é shows as 233 in a failure.
        EXPECT_EQ(virtual_key_of_page_key(c.code, c.typed, c.num_lock), c.expected)
            << c.code << " typing " << static_cast<unsigned>(c.typed) << (c.num_lock ? " with Num Lock" : "");
    }
}

// The expected character is a single byte of code page 1252, whatever Unicode character the page
// reports. Keys that report no character, such as Enter or Tab, get theirs from the key's code.
TEST(PageKeys, Characters) {
    const PageKeyModifiers none;
    // Ctrl turns a letter into its position in the alphabet, in either case: 'c' gives 3 and 'Z'
    // gives 26. A digit with Ctrl gives no character.
    PageKeyModifiers ctrl;
    ctrl.ctrl = true;
    // Alt alone leaves the character as typed.
    PageKeyModifiers alt;
    alt.alt = true;
    // AltGr is represented as Ctrl and Alt together. The pair must not count as Ctrl, or the euro
    // sign typed with "KeyE" would be lost instead of giving 0x80.
    PageKeyModifiers alt_gr;
    alt_gr.ctrl = true;
    alt_gr.alt = true;
    struct Case {
        const char* code;
        char32_t typed;
        PageKeyModifiers modifiers;
        // 0 means no character, and '?' stands for one that the code page lacks. The type is
        // unsigned so that bytes from 0x80 up, such as 0xE9, compare as positive values.
        unsigned char expected;
    } cases[] = {
        {"KeyA", U'a', none, 'a'},
        {"KeyA", U'A', none, 'A'},
        {"Digit2", U'\u00E9', none, 0xE9}, // é
        {"KeyE", U'\u20AC', alt_gr, 0x80}, // the euro sign in code page 1252
        {"KeyE", U'\u0153', none, 0x9C},   // œ
        {"KeyX", U'\u4E2D', none, '?'},    // beyond the code page
        {"KeyC", U'c', ctrl, 3},
        {"KeyZ", U'Z', ctrl, 26},
        {"Digit1", U'1', ctrl, 0},
        {"KeyF", U'f', alt, 'f'},
        {"Enter", 0, none, '\r'},
        {"NumpadEnter", 0, none, '\r'},
        {"Backspace", 0, none, 8},
        {"Tab", 0, none, '\t'},
        {"Escape", 0, none, 27},
        {"Space", U' ', none, ' '},
        {"ArrowLeft", 0, none, 0},
        {"ShiftLeft", 0, none, 0},
        {"F1", 0, none, 0},
        {"Numpad5", U'5', none, '5'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(character_of_page_key(c.code, c.typed, c.modifiers), c.expected)
            << c.code << " typing " << static_cast<unsigned>(c.typed);
    }
}

} // namespace
