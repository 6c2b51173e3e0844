#pragma once
// Keys and the text they type, as a display reports them, paired into the
// layer's key input. A display reports a key that types as its key down
// followed at once by its text, and a key that types nothing (End, an arrow,
// BackSpace) as its key down alone; text that no key typed (a dead key, a
// compose sequence, an input method) comes on its own. Many events may wait
// in a display's queue while the program is busy: a key takes only the text
// right behind it, never the text of a later key, so every character reaches
// the key that typed it, in the order typed. Every backend with a keyboard
// pairs its events here; nothing here needs a window.
#include <string>
#include <vector>

namespace win32_layer {

struct KeyboardEvent {
    enum class Kind { key_down, key_up, text, other };
    Kind kind = Kind::other;
    int virtual_key = 0;
    // For a key down: the character the key gives when the display reports
    // no text for it ('\r' for Return, 8 for BackSpace, 1 for Ctrl+A...), or 0.
    unsigned char untyped = 0;
    // For text: its characters in code page 1252 (those it has none for left
    // out).
    std::string text;
};

// One call of input_key.
struct KeyInput {
    int virtual_key = 0;
    bool down = false;
    unsigned char character = 0;
    bool operator==(const KeyInput& other) const {
        return virtual_key == other.virtual_key && down == other.down && character == other.character;
    }
};

// The key input of the display's event `first`, given the event queued right
// behind it (null when none), appended to `out`; gives how many of the two
// it used (1, or 2 when `first` is a key down and `next` its text). A key
// down types the first character of the text behind it, or its untyped
// character; each character of text it does not type arrives as a key press
// of its own (virtual key 0) after it. Events that are not keys give nothing.
int pair_key_events(const KeyboardEvent& first, const KeyboardEvent* next, std::vector<KeyInput>& out);

// The key input of a whole queue of events, taken as a backend takes them.
std::vector<KeyInput> pair_key_events(const std::vector<KeyboardEvent>& queue);

} // namespace win32_layer
