// Keys and their text as a display queues them, paired into the layer's key
// input: every character reaches the key that typed it, in the order typed,
// whatever else waits in the queue.
#include "win32_layer/typed_keys.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using win32_layer::KeyboardEvent;
using win32_layer::KeyInput;
using Kind = KeyboardEvent::Kind;

// Feeds hand-written and generated event queues to pair_key_events and compares the key input it
// returns with the input expected. Small builders make the events and leave the fields a kind does
// not use at zero or empty. The expectations follow one rule: text directly behind a key down
// belongs to that key, its first character replacing the untyped one, while further characters,
// and text behind anything else, become down and up pairs of key 0. The generated test writes
// queue and expectation side by side, without calling the pairing code for either.
KeyboardEvent down(int virtual_key, unsigned char untyped = 0) {
    return KeyboardEvent{Kind::key_down, virtual_key, untyped, {}};
}
KeyboardEvent up(int virtual_key) {
    return KeyboardEvent{Kind::key_up, virtual_key, 0, {}};
}
KeyboardEvent text(const std::string& typed) {
    return KeyboardEvent{Kind::text, 0, 0, typed};
}
KeyboardEvent other() {
    return KeyboardEvent{};
}

// As text, one comparison covers length, order and all fields, and a failure prints both lists.
// Characters appear as numbers, so control and high ones stay readable: '9' going down gives "down
// 57 57; ".
std::string shown(const std::vector<KeyInput>& inputs) {
    std::string out;
    for (const KeyInput& k : inputs) {
        out += (k.down ? "down " : "up ") + std::to_string(k.virtual_key) + " " +
               std::to_string(k.character) + "; ";
    }
    return out;
}

TEST(TypedKeys, EachQueueGivesTheKeysTheirOwnCharacters) {
    struct Case {
        const char* name;
        std::vector<KeyboardEvent> queue;
        // Further characters come before the key's own release: "^a" on key 0xDE gives 0xDE down
        // with '^', key 0 down with 'a', key 0 up, then 0xDE up.
        std::vector<KeyInput> expected;
    };
    // In the first case the text "9" directly follows down('9'), so the earlier VK_END keeps 0 and
    // both VK_BACK keep their untyped 8, although all of them wait in the same queue.
    const Case cases[] = {
        {"keys that type nothing before a digit, all queued at once",
         {down(VK_END), up(VK_END), down(VK_BACK, 8), up(VK_BACK), down(VK_BACK, 8), up(VK_BACK), down('9'),
          text("9"), up('9'), down(VK_RETURN, '\r'), up(VK_RETURN)},
         {{VK_END, true, 0},
          {VK_END, false, 0},
          {VK_BACK, true, 8},
          {VK_BACK, false, 0},
          {VK_BACK, true, 8},
          {VK_BACK, false, 0},
          {'9', true, '9'},
          {'9', false, 0},
          {VK_RETURN, true, '\r'},
          {VK_RETURN, false, 0}}},
        {"an arrow pressed with a digit still held",
         {down('4'), text("4"), down(VK_LEFT), up('4'), down('5'), text("5"), up(VK_LEFT), up('5')},
         {{'4', true, '4'},
          {VK_LEFT, true, 0},
          {'4', false, 0},
          {'5', true, '5'},
          {VK_LEFT, false, 0},
          {'5', false, 0}}},
        {"text no key typed, between keys",
         {down(VK_SHIFT), up(VK_SHIFT), text("\xE9"), down('A'), text("a"), up('A')},
         {{VK_SHIFT, true, 0},
          {VK_SHIFT, false, 0},
          {0, true, 0xE9},
          {0, false, 0},
          {'A', true, 'a'},
          {'A', false, 0}}},
        {"a key whose text has two characters: the second on its own, after it",
         {down(0xDE), text("^a"), up(0xDE)},
         {{0xDE, true, '^'}, {0, true, 'a'}, {0, false, 0}, {0xDE, false, 0}}},
        {"text the code page cannot hold: the key types its untyped character",
         {down('Q', 0), text(""), up('Q')},
         {{'Q', true, 0}, {'Q', false, 0}}},
        {"an event that is no key between a key and a later text",
         {down(VK_END), other(), text("x")},
         {{VK_END, true, 0}, {0, true, 'x'}, {0, false, 0}}},
        {"a key down last in the queue", {down(VK_DOWN)}, {{VK_DOWN, true, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KeyInput> got = win32_layer::pair_key_events(c.queue);
        EXPECT_EQ(shown(got), shown(c.expected));
    }
}

// Generated typing: keys that type a character, several or none, held over
// later keys or not, text of no key, and other events, queued as a display
// queues them; the input expected is written down as the typing is made.
TEST(TypedKeys, GeneratedTypingReachesTheKeysThatTypedIt) {
    // The fixed seed repeats the same typing on each run, so a failing round can be reproduced.
    std::mt19937 random(20261218);
    // Gives 0 to n - 1; n must be above zero.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 2000; ++round) {
        std::vector<KeyboardEvent> queue;
        std::vector<KeyInput> expected;
        std::vector<int> held;
        // Works by position, because the same key code can be held twice. held[i] is read for both
        // lists before the erase moves later keys down.
        auto release = [&](std::size_t i) {
            queue.push_back(up(held[i]));
            expected.push_back({held[i], false, 0});
            held.erase(held.begin() + static_cast<long>(i));
        };
        const int events = 1 + below(12);
        for (int e = 0; e < events; ++e) {
            // 0 to 5 press a key, 6 and 7 release one, 8 is text of no key, 9 another event. A
            // release with nothing held, or text that would follow a lone key down, queues
            // nothing.
            const int what = below(10);
            // An other event behind the key down makes this false: text queued after it belongs to
            // no key.
            const bool after_lone_key_down = !queue.empty() && queue.back().kind == Kind::key_down;
            if (what < 6) {
                // 1 to 254; 0 is left out because it marks characters that no key typed.
                const int key = 1 + below(254);
                const unsigned char untyped = below(3) == 0 ? static_cast<unsigned char>(1 + below(31)) : 0;
                queue.push_back(down(key, untyped));
                const int characters = below(4) - 1; // -1: no text at all
                if (characters < 0) {
                    expected.push_back({key, true, untyped});
                } else {
                    std::string typed;
                    for (int i = 0; i < characters; ++i) {
                        // 0x20 to 0xFF. From 0x80 up a plain char can be negative, hence the casts
                        // to unsigned char in the expected values.
                        typed += static_cast<char>(0x20 + below(0xE0));
                    }
                    queue.push_back(text(typed));
                    expected.push_back(
                        {key, true, typed.empty() ? untyped : static_cast<unsigned char>(typed[0])});
                    for (std::size_t i = 1; i < typed.size(); ++i) {
                        expected.push_back({0, true, static_cast<unsigned char>(typed[i])});
                        expected.push_back({0, false, 0});
                    }
                }
                held.push_back(key);
                // About half the keys are let go at once; the others stay held while later events
                // are queued.
                if (below(2) == 0) {
                    release(held.size() - 1);
                }
            } else if (what < 8 && !held.empty()) {
                release(static_cast<std::size_t>(below(static_cast<int>(held.size()))));
            } else if (what == 8 && !after_lone_key_down) {
                // Text typed by no key never comes right behind a key down.
                const std::string typed(1 + static_cast<std::size_t>(below(2)),
                                        static_cast<char>(0xC0 + below(0x40)));
                queue.push_back(text(typed));
                for (char c : typed) {
                    expected.push_back({0, true, static_cast<unsigned char>(c)});
                    expected.push_back({0, false, 0});
                }
            } else if (what == 9) {
                queue.push_back(other());
            }
        }
        // Lets go what is still held, oldest first, so that each down of the round has its up.
        while (!held.empty()) {
            release(0);
        }
        const std::vector<KeyInput> got = win32_layer::pair_key_events(queue);
        ASSERT_EQ(shown(got), shown(expected)) << "round " << round;
    }
}

} // namespace
