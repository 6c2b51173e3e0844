// The SDL2 backend: each top-level window is an SDL window showing the layer's
// pixels as they are (through the window surface, no filtering), with the
// system's window manager drawing caption and frame of captioned windows.
#include "win32_layer/backend.h"
#include "win32_layer/display_choice.h"
#include "win32_layer/gdi.h"
#include "win32_layer/input.h"
#include "win32_layer/menu.h"
#include "win32_layer/session.h"
#include "win32_layer/text.h"
#include "win32_layer/typed_keys.h"
#include "win32_layer/x11_errors.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <pthread.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace win32_layer {

// display_loss_x11.cpp
void watch_x11_display_loss(void (*handler)());
// window_name_x11.cpp: WM_NAME in Latin-1 (X11 only).
void set_latin1_window_name(SDL_Window* window, const std::string& latin1);
// window_destruction_x11.cpp: the X window of an SDL window, and the one a
// system event says was destroyed (0 for none).
unsigned long x11_window_of(SDL_Window* window);
unsigned long x11_destroyed_window(const SDL_SysWMmsg* message);

namespace {

// Set when the display went away: nothing may talk to it any more.
bool display_gone = false;

void display_lost() {
    display_gone = true;
    end_session_on_display_loss();
}

// Opens the first real display that answers (see display_choice.h); a
// refused X connection is tried again for a moment, as the server may be
// resetting. When none opens, says so on standard error.
bool open_real_display() {
    const DisplayEnvironment environment = display_environment_of_process();
    for (const std::string& driver : video_drivers_to_try(environment)) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        const bool retried =
            driver == "x11" && environment.display != nullptr && environment.display[0] != '\0';
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(x11_retry_milliseconds);
        while (SDL_Init(SDL_INIT_VIDEO) != 0) {
            if (!retried || std::chrono::steady_clock::now() >= until) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(x11_retry_pause_milliseconds));
        }
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            return true;
        }
    }
    std::fprintf(stderr, "%s\n", no_display_message(program_invocation_short_name, environment).c_str());
    return false;
}

POINT surface_origin_on_screen(const Window& w) {
    POINT o = window_origin_in_surface(w);
    return POINT{w.rect.left - o.x, w.rect.top - o.y};
}

int virtual_key_of(const SDL_Keysym& k) {
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z) {
        return 'A' + (c - SDLK_a);
    }
    if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9) {
        return '1' + (k.scancode - SDL_SCANCODE_1);
    }
    if (k.scancode == SDL_SCANCODE_0) {
        return '0';
    }
    const bool num_lock = (k.mod & KMOD_NUM) != 0;
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_9) {
        return keypad_virtual_key(1 + (k.scancode - SDL_SCANCODE_KP_1), num_lock);
    }
    if (k.scancode == SDL_SCANCODE_KP_0 || k.scancode == SDL_SCANCODE_KP_PERIOD) {
        return keypad_virtual_key(k.scancode == SDL_SCANCODE_KP_0 ? 0 : -1, num_lock);
    }
    if (k.scancode >= SDL_SCANCODE_F1 && k.scancode <= SDL_SCANCODE_F12) {
        return VK_F1 + (k.scancode - SDL_SCANCODE_F1);
    }
    switch (k.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return VK_MENU;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    default:
        break;
    }
    switch (c) {
    case ';':
        return 0xBA;
    case '=':
        return 0xBB;
    case ',':
        return 0xBC;
    case '-':
        return 0xBD;
    case '.':
        return 0xBE;
    case '/':
        return 0xBF;
    case '`':
        return 0xC0;
    case '[':
        return 0xDB;
    case '\\':
        return 0xDC;
    case ']':
        return 0xDD;
    case '\'':
        return 0xDE;
    default:
        return 0xDF;
    }
}

// The character of a key that SDL reports no text for: Return, BackSpace,
// Tab, Escape, Ctrl with a letter, Alt with a printable key; 0 for none.
unsigned char untyped_character_of(const SDL_Keysym& k) {
    const SDL_Keycode c = k.sym;
    switch (c) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return '\r';
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return '\t';
    case SDLK_ESCAPE:
        return 27;
    default:
        break;
    }
    if ((k.mod & KMOD_CTRL) != 0 && c >= SDLK_a && c <= SDLK_z) {
        return static_cast<unsigned char>(c - SDLK_a + 1);
    }
    if ((k.mod & KMOD_ALT) != 0 && c >= 32 && c < 127) {
        return static_cast<unsigned char>(c);
    }
    return 0;
}

class SdlBackend : public Backend {
  public:
    SdlBackend() {
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Signals are the layer's (session end, close requests), not SDL's.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Window surfaces go straight to the display (X shared memory or
        // XPutImage), never through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Before SDL's X11 driver starts: its error handler calls the one in
        // force now, and it puts that one back as it shuts down.
        keep_x11_protocol_errors_harmless();
        ready_ = open_real_display();
        if (ready_) {
            start_waker();
            wake_event_ = SDL_RegisterEvents(1);
        }
        if (const char* driver = ready_ ? SDL_GetCurrentVideoDriver() : nullptr;
            driver != nullptr && SDL_strcmp(driver, "x11") == 0) {
            x11_ = true;
            // Losing the display ends the session.
            watch_x11_display_loss(display_lost);
            // A window destroyed by another program comes as a system event.
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        }
    }

    bool opened() const { return ready_; }

    ~SdlBackend() override {
        for (auto& [shape, cursor] : cursors_) {
            SDL_FreeCursor(cursor);
        }
        if (ready_) {
            stop_waker();
            SDL_Quit();
        }
    }

    void create_window(Window& w) override {
        if (!usable()) {
            return;
        }
        FrameMetrics m = frame_metrics(w);
        Uint32 flags = SDL_WINDOW_HIDDEN;
        bool popup = !m.decorated_by_system;
        if (popup) {
            flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
            if (w.owner != nullptr) {
                // Drop-downs take no keyboard focus (the owner keeps it, as the
                // menu code handles the keys); other pop-ups are utility windows.
                flags |= (w.ex_style & WS_EX_TOPMOST) ? SDL_WINDOW_TOOLTIP : SDL_WINDOW_UTILITY;
            }
        }
        if (w.style & WS_THICKFRAME) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        POINT o = surface_origin_on_screen(w);
        SIZE s = surface_size(w);
        std::string title = cp1252_to_utf8(w.text);
        SDL_Window* window =
            SDL_CreateWindow(title.c_str(), o.x, o.y, std::max<int>(1, s.cx), std::max<int>(1, s.cy), flags);
        if (window == nullptr) {
            return;
        }
        set_latin1_window_name(window, cp1252_to_latin1(w.text));
        Uint32 id = SDL_GetWindowID(window);
        w.surface->backend_id = static_cast<int>(id);
        windows_[id] = w.handle;
        set_icon(w);
    }

    void destroy_window(Window& w) override {
        if (SDL_Window* window = sdl_window(w)) {
            windows_.erase(SDL_GetWindowID(window));
            SDL_DestroyWindow(window);
        }
        w.surface->backend_id = 0;
    }

    void show_window(Window& w, bool show) override {
        SDL_Window* window = sdl_window(w);
        if (window == nullptr) {
            return;
        }
        if (show) {
            place_window(w);
            SDL_ShowWindow(window);
            FrameMetrics m = frame_metrics(w);
            if (m.decorated_by_system) {
                SDL_RaiseWindow(window);
            }
            w.surface->dirty = make_rect(0, 0, w.surface->pixels.width, w.surface->pixels.height);
        } else {
            SDL_HideWindow(window);
        }
    }

    void place_window(Window& w) override {
        SDL_Window* window = sdl_window(w);
        if (window == nullptr) {
            return;
        }
        POINT o = surface_origin_on_screen(w);
        SIZE s = surface_size(w);
        int cw = 0;
        int ch = 0;
        SDL_GetWindowSize(window, &cw, &ch);
        if (cw != s.cx || ch != s.cy) {
            SDL_SetWindowSize(window, std::max<int>(1, s.cx), std::max<int>(1, s.cy));
        }
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        if (x != o.x || y != o.y) {
            SDL_SetWindowPosition(window, o.x, o.y);
        }
    }

    void take_focus(Window& w) override {
        SDL_Window* window = sdl_window(w);
        if (window != nullptr && SDL_GetKeyboardFocus() != window) {
            SDL_SetWindowInputFocus(window);
        }
    }

    void set_title(Window& w) override {
        if (SDL_Window* window = sdl_window(w)) {
            SDL_SetWindowTitle(window, cp1252_to_utf8(w.text).c_str());
            set_latin1_window_name(window, cp1252_to_latin1(w.text));
        }
    }

    void set_icon(Window& w) override {
        SDL_Window* window = sdl_window(w);
        Icon* icon = lookup<Icon>(w.big_icon != nullptr ? w.big_icon : w.small_icon);
        if (window == nullptr || icon == nullptr) {
            return;
        }
        const Icon::Image* image = icon->best_for(32, 32);
        if (image == nullptr) {
            return;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image->colour.width, image->colour.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        if (s == nullptr) {
            return;
        }
        for (int y = 0; y < image->colour.height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < image->colour.width; ++x) {
                bool clear = image->transparent[static_cast<std::size_t>(y) * image->colour.width + x];
                row[x] = (clear ? 0u : 0xFF000000u) | image->colour.at(x, y);
            }
        }
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }

    void present(Window& w) override {
        SDL_Window* window = sdl_window(w);
        if (window == nullptr) {
            return;
        }
        const PixelBuffer& p = w.surface->pixels;
        // SDL makes the window's pixels at the size it last heard of: a size
        // from outside that the layer refused (say 32767 x 32767, beyond what
        // SDL can make) is not taken; the window comes back to the layer's
        // size, whose own resize event presents it again.
        int shown_width = 0;
        int shown_height = 0;
        SDL_GetWindowSize(window, &shown_width, &shown_height);
        const SIZE screen = screen_size();
        if ((shown_width != p.width || shown_height != p.height) &&
            (shown_width > std::max(p.width, screen.cx + 12) ||
             shown_height > std::max(p.height, screen.cy + 12))) {
            return;
        }
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (target == nullptr) {
            return;
        }
        int width = std::min(p.width, target->w);
        int height = std::min(p.height, target->h);
        if (width <= 0 || height <= 0) {
            return;
        }
        SDL_LockSurface(target);
        if (target->format->format == SDL_PIXELFORMAT_RGB888 ||
            target->format->format == SDL_PIXELFORMAT_ARGB8888) {
            for (int y = 0; y < height; ++y) {
                std::memcpy(static_cast<Uint8*>(target->pixels) + y * target->pitch,
                            &p.pixels[static_cast<std::size_t>(y) * p.width],
                            static_cast<std::size_t>(width) * 4);
            }
        } else {
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, p.pixels.data(), p.width * 4,
                              target->format->format, target->pixels, target->pitch);
        }
        SDL_UnlockSurface(target);
        SDL_UpdateWindowSurface(window);
    }

    void set_cursor(CursorShape shape) override {
        if (!usable()) {
            return;
        }
        if (shape == CursorShape::none) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        SDL_Cursor*& c = cursors_[shape];
        if (c == nullptr) {
            SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
            switch (shape) {
            case CursorShape::wait:
                id = SDL_SYSTEM_CURSOR_WAIT;
                break;
            case CursorShape::ibeam:
                id = SDL_SYSTEM_CURSOR_IBEAM;
                break;
            case CursorShape::cross:
                id = SDL_SYSTEM_CURSOR_CROSSHAIR;
                break;
            case CursorShape::hand:
                id = SDL_SYSTEM_CURSOR_HAND;
                break;
            case CursorShape::app_starting:
                id = SDL_SYSTEM_CURSOR_WAITARROW;
                break;
            default:
                break;
            }
            c = SDL_CreateSystemCursor(id);
        }
        if (c != nullptr) {
            SDL_SetCursor(c);
            // Show the new cursor at once, even while the program computes.
            SDL_PumpEvents();
        }
    }

    bool pump(bool wait) override {
        if (!usable()) {
            return false;
        }
        // Keys, text, buttons and close requests are taken one at a time: the
        // program handles what one produced before the next is routed, so a
        // key typed ahead reaches the menu that the previous key opened.
        auto one_at_a_time = [](const SDL_Event& event) {
            return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
                   event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                   (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
        };
        if (x11_) {
            keep_x11_protocol_errors_harmless();
        }
        SDL_Event e;
        bool any = false;
        bool routed_input = false;
        if (wait) {
            // Blocked until an event arrives; a signal ends the wait through
            // the waker's event, and the message retrieval delivers it.
            if (session_request_pending()) {
                return true;
            }
            if (SDL_WaitEvent(&e) == 0) {
                SDL_Delay(5); // no wait possible: polled instead
                return true;
            }
            handle(e);
            any = true;
            routed_input = one_at_a_time(e);
        }
        while (!routed_input && SDL_PollEvent(&e)) {
            handle(e);
            any = true;
            routed_input = one_at_a_time(e);
        }
        if (focus_check_) {
            focus_check_ = false;
            SDL_Window* focused = SDL_GetKeyboardFocus();
            HWND owner = focused != nullptr ? handle_of(SDL_GetWindowID(focused)) : nullptr;
            if (owner == nullptr && menu_is_open()) {
                input_focus_lost(nullptr);
            }
        }
        return any || wait;
    }

    // SDL's event queue is safe to push to from any thread; the event itself
    // is handled as nothing, it only ends the wait.
    void wake() override {
        if (ready_ && wake_event_ != static_cast<Uint32>(-1)) {
            SDL_Event e{};
            e.type = wake_event_;
            SDL_PushEvent(&e);
        }
    }

    unsigned ticks() override { return usable() ? SDL_GetTicks() : 0; }

    std::string clipboard_text() override {
        if (!usable()) {
            return "";
        }
        char* text = SDL_GetClipboardText();
        std::string out = text != nullptr ? utf8_to_cp1252(text) : "";
        SDL_free(text);
        return out;
    }

    void set_clipboard_text(const std::string& text) override {
        if (usable()) {
            SDL_SetClipboardText(cp1252_to_utf8(text).c_str());
        }
    }

    SIZE screen_size() override {
        SDL_DisplayMode mode;
        if (usable() && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
            return SIZE{mode.w, mode.h};
        }
        return SIZE{1280, 1024};
    }

  private:
    bool ready_ = false;
    // Wakes the wait for events when a session request arrives: the signal
    // handler writes to a pipe (see session.h), which a thread of its own
    // turns into an SDL event, as an SDL event cannot be pushed from a signal
    // handler.
    int wake_pipe_[2] = {-1, -1};
    std::thread waker_;

    void start_waker() {
        const Uint32 wake_event = SDL_RegisterEvents(1);
        if (wake_event == static_cast<Uint32>(-1) || pipe2(wake_pipe_, O_CLOEXEC) != 0) {
            return;
        }
        // A handler never blocks on a full pipe (one byte there is enough).
        fcntl(wake_pipe_[1], F_SETFL, O_NONBLOCK);
        // The thread takes no signals: the program's thread handles them.
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);
        waker_ = std::thread([read_end = wake_pipe_[0], wake_event] {
            // Until the write end is closed.
            while (true) {
                char byte = 0;
                const ssize_t got = read(read_end, &byte, 1);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    return;
                }
                SDL_Event event{};
                event.type = wake_event;
                SDL_PushEvent(&event);
            }
        });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        wake_on_session_request(wake_pipe_[1]);
    }

    void stop_waker() {
        wake_on_session_request(-1);
        if (wake_pipe_[1] >= 0) {
            close(wake_pipe_[1]);
            wake_pipe_[1] = -1;
        }
        if (waker_.joinable()) {
            waker_.join();
        }
        for (int& fd : wake_pipe_) {
            if (fd >= 0) {
                close(fd);
                fd = -1;
            }
        }
    }

    bool usable() const { return ready_ && !display_gone; }
    bool x11_ = false;
    Uint32 wake_event_ = static_cast<Uint32>(-1);
    bool focus_check_ = false;
    std::map<Uint32, HWND> windows_;
    std::map<CursorShape, SDL_Cursor*> cursors_;

    SDL_Window* sdl_window(const Window& w) {
        if (!usable() || !w.surface || w.surface->backend_id == 0) {
            return nullptr;
        }
        return SDL_GetWindowFromID(static_cast<Uint32>(w.surface->backend_id));
    }

    // The X window of one of ours was destroyed from outside (not by
    // destroy_window, which forgets it first): SDL's window is let go and the
    // layer told.
    void destroyed_from_outside(unsigned long x11_window) {
        for (const auto& [id, handle] : windows_) {
            Window* w = window_of(handle);
            if (w != nullptr && x11_window_of(SDL_GetWindowFromID(id)) == x11_window) {
                const HWND gone = handle;
                destroy_window(*w);
                input_window_destroyed(gone);
                return;
            }
        }
    }

    HWND handle_of(Uint32 id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second;
    }

    POINT to_screen(Uint32 id, int x, int y) {
        Window* w = window_of(handle_of(id));
        if (w == nullptr) {
            return POINT{x, y};
        }
        POINT o = surface_origin_on_screen(*w);
        return POINT{o.x + x, o.y + y};
    }

    // What the layer pairs: a key, the text typed, or something else.
    static KeyboardEvent keyboard_event_of(const SDL_Event& e) {
        KeyboardEvent k;
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            k.kind = e.type == SDL_KEYDOWN ? KeyboardEvent::Kind::key_down : KeyboardEvent::Kind::key_up;
            k.virtual_key = virtual_key_of(e.key.keysym);
            k.untyped = e.type == SDL_KEYDOWN ? untyped_character_of(e.key.keysym) : 0;
        } else if (e.type == SDL_TEXTINPUT) {
            k.kind = KeyboardEvent::Kind::text;
            k.text = utf8_to_cp1252(e.text.text);
        }
        return k;
    }

    // A key event, or text, taken from the queue: a key down takes the text
    // right behind it (SDL queues a key's text just after the key), never
    // the text of a later key still queued.
    static void take_keyboard_event(const SDL_Event& e) {
        const KeyboardEvent first = keyboard_event_of(e);
        KeyboardEvent next;
        SDL_Event behind;
        bool queued = false;
        if (first.kind == KeyboardEvent::Kind::key_down) {
            SDL_PumpEvents();
            queued = SDL_PeepEvents(&behind, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
            if (queued) {
                next = keyboard_event_of(behind);
            }
        }
        std::vector<KeyInput> inputs;
        if (pair_key_events(first, queued ? &next : nullptr, inputs) == 2) {
            // The text at the head of the queue, peeked above.
            SDL_PeepEvents(&behind, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        }
        for (const KeyInput& k : inputs) {
            input_key(k.virtual_key, k.down, k.character);
        }
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_SYSWMEVENT:
            if (const unsigned long gone = x11_destroyed_window(e.syswm.msg); gone != 0) {
                destroyed_from_outside(gone);
            }
            break;
        case SDL_QUIT:
            for (HWND h : top_level_windows()) {
                Window* w = window_of(h);
                if (w != nullptr && w->visible() && frame_metrics(*w).decorated_by_system) {
                    input_close(h);
                }
            }
            break;
        case SDL_WINDOWEVENT: {
            HWND h = handle_of(e.window.windowID);
            Window* w = window_of(h);
            if (w == nullptr) {
                break;
            }
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                input_close(h);
                break;
            case SDL_WINDOWEVENT_MOVED: {
                POINT o = surface_origin_on_screen(*w);
                if (o.x != e.window.data1 || o.y != e.window.data2) {
                    input_client_moved(h, e.window.data1, e.window.data2);
                }
                break;
            }
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                SIZE s = surface_size(*w);
                if (s.cx != e.window.data1 || s.cy != e.window.data2) {
                    input_client_resized(h, e.window.data1, e.window.data2);
                }
                if (Window* again = window_of(h); again != nullptr && again->surface) {
                    again->surface->dirty =
                        make_rect(0, 0, again->surface->pixels.width, again->surface->pixels.height);
                }
                break;
            }
            case SDL_WINDOWEVENT_EXPOSED:
                w->surface->dirty = make_rect(0, 0, w->surface->pixels.width, w->surface->pixels.height);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Decided once every pending event is handled: focus moving to
                // a window of ours (a drop-down) keeps the menu open.
                focus_check_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (w->enabled() && frame_metrics(*w).decorated_by_system && active_window() != h) {
                    SetActiveWindow(h);
                }
                break;
            default:
                break;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            POINT p = to_screen(e.motion.windowID, e.motion.x, e.motion.y);
            input_mouse_move(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            POINT p = to_screen(e.button.windowID, e.button.x, e.button.y);
            MouseButton b = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::left
                            : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::right
                                                                  : MouseButton::middle;
            input_mouse_move(p.x, p.y);
            input_mouse_button(p.x, p.y, b, e.type == SDL_MOUSEBUTTONDOWN, e.button.clicks == 2);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            input_mouse_wheel(x, y, e.wheel.y * WHEEL_DELTA);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            take_keyboard_event(e);
            break;
        default:
            break;
        }
    }
};

} // namespace

std::unique_ptr<Backend> make_sdl_backend() {
    auto made = std::make_unique<SdlBackend>();
    if (!made->opened()) {
        return nullptr;
    }
    return made;
}

} // namespace win32_layer
