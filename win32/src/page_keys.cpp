// Keys of a browser page (see page_keys.h), mapped as the SDL backend maps
// the same keys: letters by what they type (the keyboard's layout), digits
// and the keypad by their place, punctuation by what it types.
#include "win32_layer/page_keys.h"

#include "win32_layer/input.h"
#include "win32_layer/text.h"

#include <string>
#include <windows.h>

namespace win32_layer {
namespace {

// Turns a browser key, given by its place code and the character it types, into a virtual key or a
// one-byte character. The two public functions are independent and keep no state. Each is a chain
// of tests where the first match wins, so their order decides whether place or character counts.
// The tables serve only the virtual key, after letters, digits and function keys.
struct NamedKey {
    std::string_view code;
    int virtual_key;
};

// Keypad digits and the decimal key are left out because theirs is worked out with Num Lock.
constexpr NamedKey named_keys[] = {
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Backspace", VK_BACK},
    {"Tab", VK_TAB},
    {"Space", VK_SPACE},
    {"Delete", VK_DELETE},
    {"Insert", VK_INSERT},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"ArrowLeft", VK_LEFT},
    {"ArrowRight", VK_RIGHT},
    {"ArrowUp", VK_UP},
    {"ArrowDown", VK_DOWN},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadDivide", VK_DIVIDE},
};

// The punctuation keys of the US layout, by what they type and by place.
struct PunctuationKey {
    char typed;
    std::string_view code;
    int virtual_key;
};

constexpr PunctuationKey punctuation_keys[] = {
    {';', "Semicolon", 0xBA},    {'=', "Equal", 0xBB},       {',', "Comma", 0xBC},
    {'-', "Minus", 0xBD},        {'.', "Period", 0xBE},      {'/', "Slash", 0xBF},
    {'`', "Backquote", 0xC0},    {'[', "BracketLeft", 0xDB}, {'\\', "Backslash", 0xDC},
    {']', "BracketRight", 0xDD}, {'\'', "Quote", 0xDE},
};

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The digit after `prefix` ("Digit7" → 7), -1 when the code is not that.
int digit_after(std::string_view code, std::string_view prefix) {
    // The exact length keeps longer codes out: "NumpadAdd" starts with "Numpad" but gives -1, and
    // so gets as far as named_keys.
    if (code.size() != prefix.size() + 1 || !starts_with(code, prefix)) {
        return -1;
    }
    const char c = code.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The range picks the length, and each trailing byte holds six bits: U+00E9 becomes C3 A9, U+20AC
// becomes E2 82 AC.
std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

int virtual_key_of_page_key(std::string_view code, char32_t typed, bool num_lock) {
    // Letters ignore the code, so a key at "KeyQ" that types 'a' gives 'A'. Bit 0x20 folds the
    // case: 'Q' (0x51) becomes 0x71, 16 past 'a'.
    if ((typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z')) {
        return 'A' + static_cast<int>((typed | 0x20) - 'a');
    }
    if (const int digit = digit_after(code, "Digit"); digit >= 0) {
        return '0' + digit;
    }
    if (const int digit = digit_after(code, "Numpad"); digit >= 0) {
        return keypad_virtual_key(digit, num_lock);
    }
    // Here -1 stands for the decimal key, a value no digit can take.
    if (code == "NumpadDecimal") {
        return keypad_virtual_key(-1, num_lock);
    }
    if (starts_with(code, "F") && code.size() >= 2 && code.size() <= 3) {
        int n = 0;
        for (char c : code.substr(1)) {
            // A character that is no digit drives n so far below zero that a later digit cannot
            // bring it back into 1 to 12.
            n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -1000;
        }
        if (n >= 1 && n <= 12) {
            return VK_F1 + n - 1;
        }
    }
    for (const NamedKey& k : named_keys) {
        if (k.code == code) {
            return k.virtual_key;
        }
    }
    // The whole table is tried by character before place, so the layout wins: a key at "Semicolon"
    // that types '-' gives 0xBD.
    for (const PunctuationKey& k : punctuation_keys) {
        if (typed == static_cast<char32_t>(k.typed)) {
            return k.virtual_key;
        }
    }
    // Shifted punctuation types another character: its place says which key.
    for (const PunctuationKey& k : punctuation_keys) {
        if (k.code == code) {
            return k.virtual_key;
        }
    }
    return 0xDF;
}

unsigned char character_of_page_key(std::string_view code, char32_t typed,
                                    const PageKeyModifiers& modifiers) {
    // These keys are settled before typed and the modifiers are looked at, so they give their
    // character even with Ctrl held.
    if (code == "Enter" || code == "NumpadEnter") {
        return '\r';
    }
    if (code == "Backspace") {
        return 8;
    }
    if (code == "Tab") {
        return '\t';
    }
    if (code == "Escape") {
        return 27;
    }
    if (typed == 0) {
        return 0;
    }
    // Ctrl and Alt together stand for AltGr, which types characters.
    if (modifiers.ctrl && !modifiers.alt) {
        // Ctrl with a letter of either case gives its number in the alphabet: 'C' folds to 0x63,
        // and 0x63 - 0x61 + 1 is 3.
        if ((typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z')) {
            return static_cast<unsigned char>((typed | 0x20) - 'a' + 1);
        }
        return 0;
    }
    if (typed < 0x20 || typed == 0x7F) {
        return 0;
    }
    // The result is a single byte, so only the first converted one is kept; an empty conversion
    // gives 0, like a key that types nothing.
    const std::string cp1252 = utf8_to_cp1252(utf8_of(typed));
    return cp1252.empty() ? 0 : static_cast<unsigned char>(cp1252[0]);
}

} // namespace win32_layer
