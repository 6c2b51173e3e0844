#pragma once
// Keys of a browser page as the layer takes them: the same virtual keys and
// characters as the SDL backend gives for the same keys. A page names a key
// by its place on the keyboard (KeyboardEvent.code: "KeyA", "Digit1",
// "Numpad4", "Enter"...) and by what it types (KeyboardEvent.key: one
// character, or a name such as "ArrowLeft"); `typed` is that character's
// code point, 0 for a named key.
#include <string_view>

namespace win32_layer {

struct PageKeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
};

int virtual_key_of_page_key(std::string_view code, char32_t typed, bool num_lock);
// The code page 1252 character the key types (0 for none): the typed
// character ('?' when the code page lacks it), Ctrl + letter a control
// character, Enter '\r', Backspace 8, Tab '\t', Escape 27.
unsigned char character_of_page_key(std::string_view code, char32_t typed, const PageKeyModifiers& modifiers);

} // namespace win32_layer
