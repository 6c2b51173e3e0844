// The message queue and the message loop calls. Posted messages come first,
// then input, then the quit request, then painting: a window gets WM_PAINT only
// when nothing else waits.
//
// The queue belongs to the thread that runs the windows. PostMessageA from any
// other thread (a worker handing back its result) only appends to a small
// locked inbox and wakes the backend's wait; the queue's own thread moves the
// inbox into the queue, in posting order, each time it looks for a message.
#include "win32_layer/backend.h"
#include "win32_layer/messages.h"
#include "win32_layer/session.h"
#include "win32_layer/window.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace win32_layer {
namespace {

struct QueuedMessage {
    MSG msg{};
    bool input = false;
    int key = 0; // virtual key whose state this input message changes
    bool key_down = false;
    // A mouse message outside capture: its window gets WM_NCHITTEST and
    // WM_SETCURSOR when the message is taken.
    bool hit_test = false;
};

std::deque<QueuedMessage> queue;
bool quit_flag = false;
int quit_code = 0;
DWORD last_time = 0;
DWORD last_message_time = 0;
std::array<bool, 256> keys{};
std::map<DWORD, unsigned char> key_characters;

DWORD next_time() {
    DWORD now = backend().ticks();
    last_time = std::max(now, last_time + 1);
    return last_time;
}

// The thread that owns the queue: the program's main thread (static
// initialisation runs on it).
std::thread::id queue_thread = std::this_thread::get_id();
// Messages posted from other threads, not yet in the queue.
std::mutex inbox_mutex;
std::vector<MSG> inbox;
std::atomic<bool> inbox_filled{false};

bool on_queue_thread() {
    return std::this_thread::get_id() == queue_thread;
}

// Moves what other threads posted into the queue, before anything the queue's
// thread posts after them. Their time stamps are those of the move; a message
// for a window destroyed meanwhile is dropped later, as any other.
void take_inbox() {
    if (!inbox_filled.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<MSG> arrived;
    {
        std::lock_guard<std::mutex> lock(inbox_mutex);
        arrived.swap(inbox);
        inbox_filled.store(false, std::memory_order_relaxed);
    }
    for (const MSG& m : arrived) {
        QueuedMessage q;
        q.msg = MSG{m.hwnd, m.message, m.wParam, m.lParam, next_time(), POINT{0, 0}};
        queue.push_back(q);
    }
}

void post_from_other_thread(HWND window, UINT message, WPARAM w, LPARAM l) {
    {
        std::lock_guard<std::mutex> lock(inbox_mutex);
        inbox.push_back(MSG{window, message, w, l, 0, POINT{0, 0}});
        inbox_filled.store(true, std::memory_order_release);
    }
    backend().wake();
}

bool window_matches(HWND msg_window, HWND filter) {
    if (filter == nullptr) {
        return true;
    }
    for (Window* w = window_of(msg_window); w != nullptr; w = window_of(w->parent)) {
        if (w->handle == filter) {
            return true;
        }
        if (is_top_level(*w)) {
            break;
        }
    }
    return false;
}

bool range_matches(UINT message, UINT first, UINT last) {
    if (first == 0 && last == 0) {
        return true;
    }
    return message >= first && message <= last;
}

HWND find_paint(Window& w) {
    if (!w.visible()) {
        return nullptr;
    }
    if (w.needs_paint) {
        return w.handle;
    }
    for (HWND c : w.children) {
        if (Window* cw = window_of(c)) {
            if (HWND found = find_paint(*cw)) {
                return found;
            }
        }
    }
    return nullptr;
}

// WM_NCHITTEST and WM_SETCURSOR for a mouse message about to be delivered;
// false when they destroyed its window.
bool announce_mouse_message(const MSG& msg) {
    HWND target = msg.hwnd;
    LRESULT hit = call_procedure(target, WM_NCHITTEST, 0, MAKELPARAM(msg.pt.x, msg.pt.y));
    if (window_of(target) == nullptr) {
        return false;
    }
    call_procedure(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                   MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg.message)));
    return window_of(target) != nullptr;
}

// Takes (or looks at) the next queued message; false when there is none.
bool next_queued(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    for (int pass = 0; pass < 2; ++pass) {
        bool want_input = pass == 1;
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->input != want_input || !range_matches(it->msg.message, first, last) ||
                !window_matches(it->msg.hwnd, filter)) {
                continue;
            }
            // Messages of a window destroyed meanwhile are dropped.
            if (it->msg.hwnd != nullptr && window_of(it->msg.hwnd) == nullptr) {
                continue;
            }
            *out = it->msg;
            bool hit_test = false;
            if (remove) {
                if (it->key != 0) {
                    keys[static_cast<std::size_t>(it->key & 0xFF)] = it->key_down;
                }
                hit_test = it->hit_test;
                queue.erase(it);
            }
            last_message_time = out->time;
            // The sends may change the queue: it is no longer walked here.
            return !hit_test || announce_mouse_message(*out) || next_queued(out, filter, first, last, remove);
        }
    }
    return false;
}

// Takes (or looks at) the next message for a loop; false when there is none.
bool next_message(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    // A signal that arrived meanwhile is delivered first.
    deliver_session_requests();
    take_inbox();
    if (next_queued(out, filter, first, last, remove)) {
        return true;
    }
    if (quit_flag && filter == nullptr && range_matches(WM_QUIT, first, last)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, next_time(), POINT{0, 0}};
        if (remove) {
            quit_flag = false;
        }
        return true;
    }
    if (range_matches(WM_PAINT, first, last)) {
        HWND paint = next_window_to_paint();
        if (paint != nullptr && window_matches(paint, filter)) {
            *out = MSG{paint, WM_PAINT, 0, 0, next_time(), POINT{0, 0}};
            return true;
        }
    }
    return false;
}

void drop_stale() {
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const QueuedMessage& q) {
                                   return q.msg.hwnd != nullptr && window_of(q.msg.hwnd) == nullptr;
                               }),
                queue.end());
}

} // namespace

void post_message(HWND window, UINT message, WPARAM w, LPARAM l) {
    // What other threads posted before comes first.
    take_inbox();
    QueuedMessage q;
    q.msg = MSG{window, message, w, l, next_time(), POINT{0, 0}};
    queue.push_back(q);
}

void post_mouse_message(HWND window, UINT message, WPARAM w, LPARAM l, POINT screen_point, bool hit_test) {
    post_input_message(window, message, w, l, screen_point);
    queue.back().hit_test = hit_test;
}

void post_input_message(HWND window, UINT message, WPARAM w, LPARAM l, POINT screen_point) {
    QueuedMessage q;
    q.msg = MSG{window, message, w, l, next_time(), screen_point};
    q.input = true;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP) {
        q.key = static_cast<int>(w);
        q.key_down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    }
    queue.push_back(q);
}

void drop_messages_for(HWND window) {
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [window](const QueuedMessage& q) { return q.msg.hwnd == window; }),
                queue.end());
}

bool quit_requested() {
    return quit_flag;
}
int quit_exit_code() {
    return quit_code;
}

HWND next_window_to_paint() {
    for (HWND h : top_level_windows()) {
        if (Window* w = window_of(h)) {
            if (HWND found = find_paint(*w)) {
                return found;
            }
        }
    }
    return nullptr;
}

void present_all() {
    // A shown window without a window on the display (destroyed from outside,
    // see input_window_destroyed) is made again; the windows above it are
    // shown again over it, bottom first.
    bool remade = false;
    for (HWND h : top_level_windows()) {
        Window* w = window_of(h);
        if (w == nullptr || !w->surface || !w->visible()) {
            continue;
        }
        if (w->surface->remake) {
            w->surface->remake = false;
            backend().create_window(*w);
            remade = true;
            backend().show_window(*w, true);
            w->surface->dirty = RECT{0, 0, w->surface->pixels.width, w->surface->pixels.height};
        } else if (remade) {
            backend().show_window(*w, true);
        }
        if (!is_empty(w->surface->dirty)) {
            backend().present(*w);
            w->surface->dirty = RECT{0, 0, 0, 0};
        }
    }
    if (Window* a = window_of(active_window()); remade && a != nullptr) {
        backend().take_focus(*a);
    }
}

void set_key_state(int virtual_key, bool down) {
    keys[static_cast<std::size_t>(virtual_key & 0xFF)] = down;
}
bool key_down(int virtual_key) {
    return keys[static_cast<std::size_t>(virtual_key & 0xFF)];
}

void remember_key_character(DWORD time, unsigned char character) {
    if (key_characters.size() > 256) {
        key_characters.erase(key_characters.begin());
    }
    key_characters[time] = character;
}

void post_key_message(HWND window, UINT message, int virtual_key, LPARAM l, unsigned char character) {
    post_input_message(window, message, static_cast<WPARAM>(virtual_key), l, POINT{0, 0});
    if (character != 0) {
        remember_key_character(queue.back().msg.time, character);
    }
}

void reset_messages() {
    queue.clear();
    {
        std::lock_guard<std::mutex> lock(inbox_mutex);
        inbox.clear();
        inbox_filled.store(false, std::memory_order_relaxed);
    }
    queue_thread = std::this_thread::get_id();
    quit_flag = false;
    quit_code = 0;
    keys.fill(false);
    key_characters.clear();
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    if (msg == nullptr) {
        return FALSE;
    }
    drop_stale();
    if (next_message(msg, window, first, last, (remove & PM_REMOVE) != 0)) {
        return TRUE;
    }
    present_all();
    if (backend().pump(false)) {
        return next_message(msg, window, first, last, (remove & PM_REMOVE) != 0);
    }
    return FALSE;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT first, UINT last) {
    if (msg == nullptr) {
        return -1;
    }
    drop_stale();
    while (!next_message(msg, window, first, last, true)) {
        present_all();
        if (!backend().pump(true)) {
            // Nothing will ever arrive: end the program's loops.
            if (!quit_flag) {
                PostQuitMessage(0);
            }
            if (window != nullptr) {
                *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, POINT{0, 0}};
                return FALSE;
            }
        }
    }
    return msg->message != WM_QUIT;
}

BOOL WINAPI WaitMessage(void) {
    MSG m;
    if (next_message(&m, nullptr, 0, 0, false)) {
        return TRUE;
    }
    present_all();
    backend().pump(true);
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    auto it = key_characters.find(msg->time);
    if (it == key_characters.end()) {
        return FALSE;
    }
    unsigned char c = it->second;
    key_characters.erase(it);
    if (c == 0) {
        return FALSE;
    }
    // The character comes before any input that follows its key.
    QueuedMessage q;
    q.msg = MSG{
        msg->hwnd, msg->message == WM_SYSKEYDOWN ? static_cast<UINT>(WM_SYSCHAR) : static_cast<UINT>(WM_CHAR),
        c,         msg->lParam,
        msg->time, msg->pt};
    auto pos = std::find_if(queue.begin(), queue.end(), [](const QueuedMessage& m) { return m.input; });
    queue.insert(pos, q);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    Window* w = window_of(msg->hwnd);
    if (w == nullptr) {
        return 0;
    }
    if (msg->message == WM_PAINT) {
        paint_window_now(msg->hwnd);
        return 0;
    }
    return call_procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM w, LPARAM l) {
    return call_procedure(window, message, w, l);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The window table is the queue thread's: another thread's message is
    // checked when it reaches the queue.
    if (!on_queue_thread()) {
        post_from_other_thread(window, message, w, l);
        return TRUE;
    }
    if (window != nullptr && window_of(window) == nullptr) {
        return FALSE;
    }
    post_message(window, message, w, l);
    return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
    quit_flag = true;
    quit_code = exit_code;
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM w, LPARAM l) {
    if (procedure == nullptr) {
        return 0;
    }
    return procedure(window, message, w, l);
}

DWORD WINAPI GetMessageTime(void) {
    return last_message_time;
}

DWORD WINAPI GetTickCount(void) {
    return backend().ticks();
}

SHORT WINAPI GetKeyState(int virtual_key) {
    auto down = [](int vk) { return keys[static_cast<std::size_t>(vk & 0xFF)]; };
    bool pressed = down(virtual_key);
    if (virtual_key == VK_SHIFT) {
        pressed = pressed || down(VK_LSHIFT) || down(VK_RSHIFT);
    } else if (virtual_key == VK_CONTROL) {
        pressed = pressed || down(VK_LCONTROL) || down(VK_RCONTROL);
    } else if (virtual_key == VK_MENU) {
        pressed = pressed || down(VK_LMENU) || down(VK_RMENU);
    }
    return pressed ? static_cast<SHORT>(0x8000) : 0;
}

} // extern "C"
