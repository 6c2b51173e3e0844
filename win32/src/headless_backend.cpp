// The headless backend: no display, scripted input.
#include "win32_layer/headless.h"

#include "win32_layer/backend.h"
#include "win32_layer/input.h"
#include "win32_layer/layer.h"
#include "win32_layer/typed_keys.h"

#include <cctype>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace win32_layer::headless {
namespace {

// A scripted step: an action, or a keyboard event as a display queues it.
struct Step {
    // A step holds one of the two: push() fills the action and leaves the keyboard event empty,
    // push_keyboard() does the reverse. pump() tests the keyboard event first, so a null action is
    // never called.
    std::function<void()> action;
    std::optional<KeyboardEvent> keyboard;
};

// The whole display is this object's fields. The free functions below append to the script or read
// the fields back, and pump() is where queued steps turn into layer input.
class HeadlessBackend : public Backend {
  public:
    std::deque<Step> script;
    // Set when pump() is asked to wait with an empty script, which is where a real display would
    // block. Within one backend it stays set, even if more steps are queued afterwards.
    bool exhausted = false;
    std::map<int, int> presents;
    // Ids start at 1 because 0 marks a surface without a display window; destroy_window() puts
    // that 0 back and on_display() tests for it. Ids are not reused, so a new window never
    // inherits an old present count.
    int next_id = 1;
    CursorShape shape = CursorShape::arrow;
    std::string clipboard;
    unsigned clock = 0;
    unsigned clock_step = 10;
    SIZE screen{1280, 1024};

    void create_window(Window& w) override { w.surface->backend_id = next_id++; }
    void destroy_window(Window& w) override { w.surface->backend_id = 0; }
    void show_window(Window&, bool) override {}
    void place_window(Window&) override {}
    void set_title(Window&) override {}
    void set_icon(Window&) override {}
    void present(Window& w) override { ++presents[w.surface->backend_id]; }
    void set_cursor(CursorShape s) override { shape = s; }
    // Returns true when a step was consumed, even one that did nothing because its window was
    // gone.
    bool pump(bool wait) override {
        if (!script.empty()) {
            // The step leaves the queue before it runs, so an action that leads back into pump()
            // meets the following step and not itself.
            Step step = std::move(script.front());
            script.pop_front();
            if (!step.keyboard) {
                step.action();
                return true;
            }
            // Paired as the SDL backend pairs them, with the step behind.
            std::optional<KeyboardEvent> next;
            // An action waiting behind is represented by a default event, so the pairing sees null
            // only when the script is empty.
            if (!script.empty()) {
                next = script.front().keyboard ? *script.front().keyboard : KeyboardEvent{};
            }
            std::vector<KeyInput> inputs;
            // A result of 2 means the event behind was used as well, so it must be dropped here or
            // it would be delivered again. This happens before input_key(), which could lead to
            // another pump().
            if (pair_key_events(*step.keyboard, next ? &*next : nullptr, inputs) == 2) {
                script.pop_front();
            }
            for (const KeyInput& k : inputs) {
                input_key(k.virtual_key, k.down, k.character);
            }
            return true;
        }
        if (wait) {
            exhausted = true;
        }
        return false;
    }
    // The clock moves only when it is read: 10, 20, 30 with the default step, whatever the real
    // time.
    unsigned ticks() override { return clock += clock_step; }
    std::string clipboard_text() override { return clipboard; }
    void set_clipboard_text(const std::string& text) override { clipboard = text; }
    SIZE screen_size() override { return screen; }
    bool ends_process_at_session_end() const override { return false; }
};

// Not owned: install_backend() takes the object, and this pointer gives the functions below access
// to the fields that Backend does not expose.
HeadlessBackend* instance = nullptr;

// Starts the backend on first use, so a script may be queued without calling start(). That also
// runs reset_layer(), so windows should be created after the first call.
HeadlessBackend& headless() {
    if (instance == nullptr) {
        start();
    }
    return *instance;
}

void push(std::function<void()> step) {
    headless().script.push_back(Step{std::move(step), std::nullopt});
}

void push_keyboard(KeyboardEvent event) {
    headless().script.push_back(Step{nullptr, std::move(event)});
}

// Runs `action` with the screen position of a client point, if the window still exists.
void at_client(HWND window, int x, int y, std::function<void(int, int)> action) {
    // Captured by value, since the step runs long after this call returns. The origin is looked up
    // at that moment, so a window moved by an earlier step is still hit at the right client point.
    push([=] {
        Window* w = window_of(window);
        if (w == nullptr) {
            return;
        }
        POINT o = client_origin_on_screen(*w);
        action(o.x + x, o.y + y);
    });
}

// Letters of either case give the upper-case code, 65 for both 'a' and 'A', and digits give their
// own character code. Other characters share one fallback code, so only the character sent along
// tells them apart.
int key_for(char c) {
    auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 0x80) {
        return std::toupper(u);
    }
    if (std::isdigit(u)) {
        return u;
    }
    switch (c) {
    case ' ':
        return VK_SPACE;
    case '\r':
    case '\n':
        return VK_RETURN;
    case '\t':
        return VK_TAB;
    case '\b':
        return VK_BACK;
    default:
        return 0xDE;
    }
}

} // namespace

void start() {
    reset_layer();
    auto b = std::make_unique<HeadlessBackend>();
    // The raw pointer has to be taken before the move, which leaves b null.
    instance = b.get();
    install_backend(std::move(b));
}

void set_screen_size(int width, int height) {
    headless().screen = SIZE{width, height};
}

void stop_clock() {
    // Later ticks() calls repeat the last value until start() installs a new backend with the
    // default step.
    headless().clock_step = 0;
}

void move_to(HWND window, int x, int y) {
    at_client(window, x, y, [](int sx, int sy) { input_mouse_move(sx, sy); });
}

void press_mouse(HWND window, int x, int y) {
    at_client(window, x, y, [](int sx, int sy) { input_mouse_button(sx, sy, MouseButton::left, true); });
}

void release_mouse(HWND window, int x, int y) {
    at_client(window, x, y, [](int sx, int sy) { input_mouse_button(sx, sy, MouseButton::left, false); });
}

// Three separate steps, each finding the window again, so a press that destroys the window turns
// the release into a no-op.
void click(HWND window, int x, int y) {
    move_to(window, x, y);
    press_mouse(window, x, y);
    release_mouse(window, x, y);
}

// Five steps in all: a full click, then a press carrying an extra true argument, then its release.
void double_click(HWND window, int x, int y) {
    click(window, x, y);
    at_client(window, x, y,
              [](int sx, int sy) { input_mouse_button(sx, sy, MouseButton::left, true, true); });
    release_mouse(window, x, y);
}

void wheel(HWND window, int x, int y, int delta) {
    at_client(window, x, y, [delta](int sx, int sy) { input_mouse_wheel(sx, sy, delta); });
}

void move_to_screen(int x, int y) {
    push([=] { input_mouse_move(x, y); });
}

void click_screen(int x, int y) {
    move_to_screen(x, y);
    push([=] { input_mouse_button(x, y, MouseButton::left, true); });
    push([=] { input_mouse_button(x, y, MouseButton::left, false); });
}

void key_down(int virtual_key, unsigned char character) {
    // As a display reports it: control characters come with the key, any
    // other character as text behind it.
    const bool as_text = character >= 0x20 && character != 0x7F;
    // 'A' (0x41) queues a key event with character 0 and then a text event "A"; '\r' (0x0D)
    // travels inside the key event and queues no text. The text must directly follow its key for
    // pump() to offer the two as a pair.
    push_keyboard(KeyboardEvent{
        KeyboardEvent::Kind::key_down, virtual_key, as_text ? static_cast<unsigned char>(0) : character, {}});
    if (as_text) {
        text(std::string(1, static_cast<char>(character)));
    }
}

void key_up(int virtual_key) {
    push_keyboard(KeyboardEvent{KeyboardEvent::Kind::key_up, virtual_key, 0, {}});
}

void text(const std::string& typed) {
    push_keyboard(KeyboardEvent{KeyboardEvent::Kind::text, 0, 0, typed});
}

void key(int virtual_key, unsigned char character) {
    key_down(virtual_key, character);
    key_up(virtual_key);
}

// "Hi" queues Shift down, H down, text "H", H up and Shift up, then three steps for "i". Shift is
// added for ASCII capitals only; a character such as '!' comes without it.
void type(const std::string& text) {
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        bool shifted = std::isupper(u) && u < 0x80;
        if (shifted) {
            key_down(VK_SHIFT);
        }
        // Return produces '\r' as its character, so a newline in the text is sent as one.
        unsigned char typed = c == '\n' ? '\r' : u;
        key(key_for(c), typed);
        if (shifted) {
            key_up(VK_SHIFT);
        }
    }
}

void close(HWND window) {
    push([=] { input_close(window); });
}

void destroy_from_outside(HWND window) {
    push([=] {
        // destroy_window() writes through the surface, hence the test for it. The id is cleared
        // first, so the layer hears of the loss when the window is already off the display.
        if (Window* w = window_of(window); w != nullptr && w->surface) {
            headless().destroy_window(*w);
            input_window_destroyed(window);
        }
    });
}

void resize_client(HWND window, int width, int height) {
    push([=] {
        Window* w = window_of(window);
        if (w == nullptr) {
            return;
        }
        // The bar's rows at the width asked.
        FrameMetrics m = frame_metrics(*w);
        // The second call needs the outer width, the client width plus both borders: 200 with a
        // border of 4 asks for 208. The first call is there to learn the border.
        m = frame_metrics(*w, width + 2 * m.border);
        input_client_resized(window, width, height + m.menu_bar);
    });
}

void call(std::function<void()> step) {
    push(std::move(step));
}

// Counts steps, not keystrokes: a typed lower-case letter adds three, and one pump() may remove
// two of them.
std::size_t pending_events() {
    return headless().script.size();
}

bool script_exhausted() {
    return headless().exhausted;
}

// The reference points into the window's own surface, so it must not be kept past the window's
// life. A missing window or surface gives a shared empty buffer.
const PixelBuffer& surface(HWND top_level) {
    static PixelBuffer empty;
    Window* w = window_of(top_level);
    if (w == nullptr || !w->surface) {
        return empty;
    }
    return w->surface->pixels;
}

COLORREF client_pixel(HWND window, int x, int y) {
    Window* w = window_of(window);
    if (w == nullptr) {
        // All bits set cannot be mistaken for an RGB colour, whose top byte is zero.
        return static_cast<COLORREF>(-1);
    }
    Window* top = top_level_of(*w);
    POINT o = client_origin_in_surface(*w);
    // The pixels belong to the top-level window, so the client point is shifted by the window's
    // origin inside that surface before the bounds test.
    if (!top->surface || !top->surface->pixels.contains(o.x + x, o.y + y)) {
        return static_cast<COLORREF>(-1);
    }
    return colorref_of(top->surface->pixels.at(o.x + x, o.y + y));
}

bool on_display(HWND top_level) {
    Window* w = window_of(top_level);
    return w != nullptr && w->surface && w->surface->backend_id != 0;
}

int present_count(HWND top_level) {
    Window* w = window_of(top_level);
    if (w == nullptr || !w->surface) {
        return 0;
    }
    // A window that was never presented gets a zero entry here. After destruction the id is 0, so
    // the earlier count is no longer reachable through the window.
    return headless().presents[w->surface->backend_id];
}

int cursor_shape() {
    return static_cast<int>(headless().shape);
}

void set_clipboard(const std::string& text) {
    headless().clipboard = text;
}

std::string clipboard() {
    return headless().clipboard;
}

} // namespace win32_layer::headless
