// Pairs a display's key events with the text they type (see typed_keys.h).
#include "win32_layer/typed_keys.h"

namespace win32_layer {
namespace {

// Characters that no key typed: each a press and release of its own.
void loose_characters(const std::string& text, std::size_t from, std::vector<KeyInput>& out) {
    for (std::size_t i = from; i < text.size(); ++i) {
        out.push_back(KeyInput{0, true, static_cast<unsigned char>(text[i])});
        out.push_back(KeyInput{0, false, 0});
    }
}

} // namespace

int pair_key_events(const KeyboardEvent& first, const KeyboardEvent* next, std::vector<KeyInput>& out) {
    switch (first.kind) {
    case KeyboardEvent::Kind::key_down: {
        const bool typed = next != nullptr && next->kind == KeyboardEvent::Kind::text;
        if (!typed) {
            out.push_back(KeyInput{first.virtual_key, true, first.untyped});
            return 1;
        }
        // Text the code page cannot hold types nothing.
        const unsigned char character =
            next->text.empty() ? first.untyped : static_cast<unsigned char>(next->text[0]);
        out.push_back(KeyInput{first.virtual_key, true, character});
        loose_characters(next->text, 1, out);
        return 2;
    }
    case KeyboardEvent::Kind::key_up:
        out.push_back(KeyInput{first.virtual_key, false, 0});
        return 1;
    case KeyboardEvent::Kind::text:
        loose_characters(first.text, 0, out);
        return 1;
    case KeyboardEvent::Kind::other:
        break;
    }
    return 1;
}

std::vector<KeyInput> pair_key_events(const std::vector<KeyboardEvent>& queue) {
    std::vector<KeyInput> out;
    for (std::size_t i = 0; i < queue.size();) {
        const KeyboardEvent* next = i + 1 < queue.size() ? &queue[i + 1] : nullptr;
        i += static_cast<std::size_t>(pair_key_events(queue[i], next, out));
    }
    return out;
}

} // namespace win32_layer
