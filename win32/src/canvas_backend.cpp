// The browser backend: every shown top-level window composed on one canvas
// of the page (canvas_compositor.h), keys and mouse from the page, and the
// program's waits for input as waits on a promise that the next event of the
// page (or a message posted from a worker thread) resolves, so that an idle
// program takes no time. Built with emscripten and -sASYNCIFY only.
#include "win32_layer/backend.h"
#include "win32_layer/canvas_compositor.h"
#include "win32_layer/input.h"
#include "win32_layer/menu.h"
#include "win32_layer/page_keys.h"
#include "win32_layer/session.h"
#include "win32_layer/text.h"

#include <emscripten.h>
#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten/threading.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <string>

namespace win32_layer {
namespace {

// What the page reported, kept until the program looks for input.
struct PageEvent {
    // Each kind fills just its own fields: button, down and double_click for a button, delta for
    // the wheel, virtual_key and character for a key. A close_box starts as a left press and also
    // names the window; the other fields keep their defaults.
    enum class Kind { mouse_move, mouse_button, wheel, key, close_box } kind = Kind::mouse_move;
    POINT at{0, 0}; // canvas coordinates
    MouseButton button = MouseButton::left;
    bool down = false;
    bool double_click = false;
    int delta = 0;
    int virtual_key = 0;
    unsigned char character = 0;
    HWND window = nullptr;
};

// Filled by page_mouse and page_key from inside the page's listeners and emptied by deliver_one
// when the program pumps, so no window code runs inside a listener.
std::deque<PageEvent> page_events;
// Its address goes to the page once, in page_install, so it must outlive every listener. The next
// key overwrites it; the text has to be used before canvas_page_key returns.
char key_code_buffer[32];

// The page's side: listeners that hand each event to the exported functions
// below, the canvas, and the promise that the program's wait awaits.
EM_JS(void, page_install, (char* code_buffer, int code_size), {
    const canvas = document.getElementById('sorvane-canvas');
    Module.sorvaneCanvas = canvas;
    Module.sorvaneWoken = false;
    Module.sorvaneWake = function() {
        // A stored resolve means the program is suspended in page_wait. It is taken out before the
        // call, so a second event does not resolve the same promise again.
        const resolve = Module.sorvaneResolve;
        if (resolve) {
            Module.sorvaneResolve = null;
            resolve();
        } else {
            // Nobody is waiting yet. The flag makes the next page_wait return at once; without it,
            // an event that comes between the last look at the queue and the wait would leave the
            // program asleep. Several wakes collapse into one flag.
            Module.sorvaneWoken = true;
        }
    };
    const at = function(e) {
        // Read anew for each event, since the canvas can move when the page scrolls or is laid out
        // again. With the canvas at 100, a clientX of 110.5 gives 10.
        const r = canvas.getBoundingClientRect();
        return [ Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top) ];
    };
    const buttonOf = function(e) {
        // The page numbers buttons left 0, middle 1, right 2; page_mouse expects left 0, right 1,
        // middle 2.
        return e.button == 2 ? 1 : (e.button == 1 ? 2 : 0);
    };
    canvas.addEventListener(
        'mousedown', function(e) {
            const p = at(e);
            // preventDefault below also stops the browser from moving the focus on a press, so the
            // canvas asks for it itself.
            canvas.focus();
            Module._canvas_page_mouse(1, p[0], p[1], buttonOf(e), e.detail);
            e.preventDefault();
        });
    window.addEventListener(
        'mouseup', function(e) {
            // Heard on the window, not the canvas, so that a drag released outside the canvas
            // still ends. The coordinates may then be negative or beyond the canvas size.
            const p = at(e);
            Module._canvas_page_mouse(2, p[0], p[1], buttonOf(e), e.detail);
        });
    window.addEventListener(
        'mousemove', function(e) {
            const p = at(e);
            Module._canvas_page_mouse(0, p[0], p[1], 0, 0);
        });
    canvas.addEventListener(
        'contextmenu', function(e) { e.preventDefault(); });
    canvas.addEventListener('wheel',
                            function(e) {
                                const p = at(e);
                                // For kind 3 the button argument carries the direction: 1 for away
                                // from the user, -1 for towards. The distance the browser reports
                                // is dropped.
                                Module._canvas_page_mouse(3, p[0], p[1], e.deltaY < 0 ? 1 : -1, 0);
                                e.preventDefault();
                            },
                            {passive : false});
    const key = function(down, e) {
        // Keys the browser keeps: reload, full screen, developer tools.
        if (e.code == 'F5' || e.code == 'F11' || e.code == 'F12') {
            // Returns before preventDefault, so the browser still acts on the key; the program
            // does not see it.
            return;
        }
        const code = String(e.code || "");
        // A fresh view for each key: when the program's memory grows, its buffer is replaced and
        // an older view would no longer reach it.
        const bytes = new Uint8Array(wasmMemory.buffer, code_buffer, code_size);
        let n = 0;
        // One byte is kept for the closing zero, so a buffer of 32 holds at most 31 characters of
        // the code.
        for (; n < code.length && n < code_size - 1; ++n) {
            bytes[n] = code.charCodeAt(n) & 0x7F;
        }
        bytes[n] = 0;
        // A printable key reports its character, others a name: "a" gives 97, "Enter" gives 0.
        // Spreading counts code points, so a character made of two UTF-16 units still counts as
        // one.
        const typed = e.key && [... e.key].length == 1 ? e.key.codePointAt(0) : 0;
        // One bit for each modifier, taken apart again in page_key: Shift with Alt gives 5.
        const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                          (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0);
        Module._canvas_page_key(down ? 1 : 0, code_buffer, typed, modifiers);
        // Otherwise Tab would move the focus away and the space bar could scroll the page.
        e.preventDefault();
    };
    window.addEventListener(
        'keydown', function(e) { key(true, e); });
    window.addEventListener(
        'keyup', function(e) { key(false, e); });
    // Closing the page ends the session, as a log-off does on the desktop.
    window.addEventListener(
        'pagehide', function() { Module._canvas_page_closing(); });
});

// Does nothing until page_install has put the function in place.
EM_JS(void, page_wake, (), {
    if (Module.sorvaneWake) {
        Module.sorvaneWake();
    }
});

// Resolved by the next event (or at once when one came since the last wait).
EM_ASYNC_JS(void, page_wait, (), {
    if (Module.sorvaneWoken) {
        // Uses up the remembered wake. The page's script runs on one thread, so no event can slip
        // in between the test and the new promise below.
        Module.sorvaneWoken = false;
        return;
    }
    await new Promise(function(resolve) { Module.sorvaneResolve = resolve; });
    Module.sorvaneWoken = false;
});

// Gives the browser the chance to show the canvas and run its events while
// the program computes without waiting.
EM_ASYNC_JS(void, page_yield, (), { await new Promise(function(resolve) { setTimeout(resolve, 0); }); });

// Expects width * height * 4 bytes, rows from the top without padding, and replaces the whole
// canvas, including titles drawn earlier.
EM_JS(void, page_show, (const unsigned char* rgba, int width, int height), {
    const canvas = Module.sorvaneCanvas;
    if (canvas.width != width || canvas.height != height) {
        // Setting a size clears the canvas and resets its drawing state even when the value is the
        // same, hence the test first.
        canvas.width = width;
        canvas.height = height;
    }
    if (width == 0 || height == 0) {
        // The browser refuses to make an image with a zero side.
        return;
    }
    // A copy: the program's memory may be shared between threads, which an
    // image may not be made from.
    const pixels = new Uint8ClampedArray(width * height * 4);
    pixels.set(new Uint8Array(wasmMemory.buffer, rgba, width * height * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
});

// The place is in canvas pixels. The clip cuts a long title at the end of its place, short of the
// close box; save and restore take the clip away again, or it would also confine the next title.
EM_JS(void, page_title, (const char* text, int left, int top, int right, int bottom, int active), {
    const context = Module.sorvaneCanvas.getContext('2d');
    context.save();
    context.beginPath();
    context.rect(left, top, right - left, bottom - top);
    context.clip();
    context.font = 'bold 12px sans-serif';
    context.textBaseline = 'middle';
    context.fillStyle = active ? '#ffffff' : '#c0c0c0';
    context.fillText(UTF8ToString(text), left, (top + bottom) / 2);
    context.restore();
});

EM_JS(void, page_shown, (), {
    if (!window.sorvaneReady) {
        // Set before the event goes out, so a script that starts listening too late can still read
        // the flag.
        window.sorvaneReady = true;
        document.dispatchEvent(new Event('sorvane-ready'));
    }
});

EM_JS(void, page_program_ended, (), {
    window.sorvaneEnded = true;
    document.dispatchEvent(new Event('sorvane-ended'));
});

EM_JS(void, page_cursor, (const char* css), { Module.sorvaneCanvas.style.cursor = UTF8ToString(css); });

// The lower bound also covers a page that reports no size yet: 0 becomes 640.
EM_JS(int, page_screen_width, (), { return Math.max(window.innerWidth || 0, 640); });
EM_JS(int, page_screen_height, (), { return Math.max(window.innerHeight || 0, 480); });

// Lets main_frame pass over popup menus, which could otherwise be taken for the main window when
// they have no owner.
bool is_menu(const Window& w) {
    return w.window_class != nullptr && w.window_class->name == menu_popup_class_name;
}

class CanvasBackend : public Backend {
  public:
    CanvasBackend() {
        // Must come before any other page call that draws or sets the cursor: it stores the canvas
        // those functions use.
        page_install(key_code_buffer, sizeof key_code_buffer);
        // Read once. Resizing the browser window later does not change the screen the program
        // sees.
        screen_ = SIZE{page_screen_width(), page_screen_height()};
    }

    ~CanvasBackend() override { page_program_ended(); }

    void create_window(Window& w) override {
        // Ids start at 1 because 0 marks a surface without a backend window. destroy_window puts
        // the 0 back, and drawing and close box tests skip such windows.
        w.surface->backend_id = next_id_++;
        // As a window manager places a new main window: in the middle of the
        // screen, so that what is centred on the screen (message boxes) is
        // centred over it.
        if (w.owner == nullptr && frame_metrics(w).decorated_by_system) {
            const int width = w.rect.right - w.rect.left;
            const int height = w.rect.bottom - w.rect.top;
            // A 640 wide window on a 1000 wide screen goes to 180. One wider than the screen
            // starts at 0, so its left edge stays on the screen.
            const int left = std::max(0, (screen_.cx - width) / 2);
            const int top = std::max(0, (screen_.cy - height) / 2);
            w.rect = make_rect(left, top, width, height);
        }
        changed_ = true;
    }
    void destroy_window(Window& w) override {
        w.surface->backend_id = 0;
        changed_ = true;
    }
    // This and the calls below only mark the picture as stale. The next pump reads the state of
    // the windows themselves, so many changes between two pumps cost one drawing.
    void show_window(Window&, bool) override { changed_ = true; }
    void place_window(Window&) override { changed_ = true; }
    void set_title(Window&) override { changed_ = true; }
    void set_icon(Window&) override {}
    void present(Window&) override { changed_ = true; }

    void set_cursor(CursorShape shape) override {
        // Shapes without a case below get the browser's ordinary pointer.
        const char* css = "default";
        switch (shape) {
        case CursorShape::none:
            css = "none";
            break;
        case CursorShape::wait:
            css = "wait";
            break;
        case CursorShape::ibeam:
            css = "text";
            break;
        case CursorShape::cross:
            css = "crosshair";
            break;
        case CursorShape::hand:
            css = "pointer";
            break;
        case CursorShape::app_starting:
            css = "progress";
            break;
        default:
            break;
        }
        page_cursor(css);
    }

    // Shows pending changes, then hands on at most one round of events. With wait set it returns
    // true after at most one suspension, even when no page event came, so true means "look again",
    // not "input was delivered".
    bool pump(bool wait) override {
        // Comes before any wait: nothing redraws while the program is suspended, and the user
        // would be looking at an old picture.
        show_if_changed();
        if (deliver_one()) {
            return true;
        }
        if (!wait) {
            // A program that computes for long between looks at its queue
            // still lets the page show its frames.
            const double now = emscripten_get_now();
            // Yielding on every look would slow a busy program, so the page gets its turn at most
            // about every 50 ms.
            if (now - last_yield_ > 50) {
                last_yield_ = now;
                page_yield();
            }
            // Listeners may have run during the yield, so the queue is looked at once more.
            return deliver_one();
        }
        // A session request is not in page_events. Without this test the program could go to sleep
        // with the request still pending.
        if (session_request_pending()) {
            return true;
        }
        // Suspends the program; the listeners run meanwhile, fill page_events and wake it.
        page_wait();
        // The wait already gave the browser its time, so the 50 ms count starts afresh.
        last_yield_ = emscripten_get_now();
        // The result is dropped on purpose: the wake may come from a posted message, with no page
        // event to deliver.
        deliver_one();
        return true;
    }

    void wake() override {
#ifdef __EMSCRIPTEN_PTHREADS__
        // The page functions live on the main thread's Module, so a worker sends the call there.
        // It is asynchronous, so the worker does not block while the main thread is busy.
        if (!emscripten_is_main_runtime_thread()) {
            MAIN_THREAD_ASYNC_EM_ASM({
                if (Module.sorvaneWake) {
                    Module.sorvaneWake();
                }
            });
            return;
        }
#endif
        page_wake();
    }

    unsigned ticks() override {
        return static_cast<unsigned>(emscripten_get_now());
    }
    std::string clipboard_text() override {
        // The text lives in this object; the browser's own clipboard is not touched.
        return clipboard_;
    }
    void set_clipboard_text(const std::string& text) override {
        clipboard_ = text;
    }
    SIZE screen_size() override {
        return screen_;
    }
    // The page stays: after the session end messages the program's loops end
    // and it returns.
    bool ends_process_at_session_end() const override {
        return false;
    }

    // Kind 0 is a move, 1 a press, 2 a release, and the rest the wheel. It just queues, since it
    // runs inside a listener while the program may be suspended.
    void page_mouse(int kind, int x, int y, int button, int clicks) {
        PageEvent e;
        e.at = POINT{x, y};
        const MouseButton which = button == 1   ? MouseButton::right
                                  : button == 2 ? MouseButton::middle
                                                : MouseButton::left;
        switch (kind) {
        case 0:
            e.kind = PageEvent::Kind::mouse_move;
            // Moves pile up while the program is busy: the last one counts.
            if (!page_events.empty() && page_events.back().kind == PageEvent::Kind::mouse_move) {
                // Replaces a move only at the end of the queue, so the order around buttons holds:
                // move, press, move, move is kept as move, press, move.
                page_events.back() = e;
                return;
            }
            break;
        case 1:
        case 2:
            e.kind = PageEvent::Kind::mouse_button;
            e.button = which;
            e.down = kind == 1;
            // Just the second press counts; a third quick press has a count of 3 and is a plain
            // press again.
            e.double_click = kind == 1 && clicks == 2;
            if (e.down && button == 0) {
                // Caption and close box are drawn by the compositor, so a hit on the box is found
                // here. The press is then queued as a close request; its release still arrives as
                // an ordinary button event.
                if (HWND closed = close_box_at(screen_point(e.at))) {
                    e.kind = PageEvent::Kind::close_box;
                    e.window = closed;
                }
            }
            break;
        default:
            e.kind = PageEvent::Kind::wheel;
            // One step for each wheel event, whatever the distance: 1 gives 120, -1 gives -120.
            e.delta = button * WHEEL_DELTA;
            break;
        }
        page_events.push_back(e);
    }

    void page_key(bool down, const char* code, char32_t typed, int modifiers) {
        PageKeyModifiers m;
        m.shift = (modifiers & 1) != 0;
        m.ctrl = (modifiers & 2) != 0;
        m.alt = (modifiers & 4) != 0;
        m.num_lock = (modifiers & 8) != 0;
        PageEvent e;
        e.kind = PageEvent::Kind::key;
        e.down = down;
        e.virtual_key = virtual_key_of_page_key(code, typed, m.num_lock);
        // A release carries no character, so a key types once, on its press.
        e.character = down ? character_of_page_key(code, typed, m) : 0;
        page_events.push_back(e);
    }

  private:
    int next_id_ = 1;
    // True from the start, so the first pump tries to draw.
    bool changed_ = true;
    bool shown_once_ = false;
    double last_yield_ = 0;
    SIZE screen_{1280, 1024};
    // The screen point shown at the canvas corner: the top left of the main window at the last
    // drawing. With an origin of 200, 100 the canvas point 10, 5 is the screen point 210, 105.
    POINT origin_{0, 0};
    std::string clipboard_;
    // Its pixel pointers lead into the window surfaces, so they may be used only right after
    // shown_layers has filled it.
    std::vector<CanvasLayer> layers_;
    // Kept between drawings so that its byte buffer can be reused.
    CanvasPicture picture_;

    POINT screen_point(POINT canvas) const {
        return POINT{canvas.x + origin_.x, canvas.y + origin_.y};
    }

    // The shown windows, bottom first, as the compositor takes them.
    std::vector<CanvasLayer> shown_layers() {
        std::vector<CanvasLayer> layers;
        const HWND active = active_window();
        for (HWND h : top_level_windows()) {
            Window* w = window_of(h);
            if (w == nullptr || !w->visible() || !w->surface || w->surface->backend_id == 0) {
                continue;
            }
            const FrameMetrics m = frame_metrics(*w);
            CanvasLayer layer;
            layer.pixels = &w->surface->pixels;
            // The window's corner need not be the first pixel of its surface. With the window at
            // 100 and its corner at 4 in the surface, the surface starts at 96 on the screen.
            const POINT o = window_origin_in_surface(*w);
            layer.pixels_origin = POINT{w->rect.left - o.x, w->rect.top - o.y};
            layer.frame = w->rect;
            if (m.decorated_by_system) {
                layer.border = m.border;
                layer.caption = m.caption;
                layer.close_box = (w->style & WS_SYSMENU) != 0;
                // Window text is in code page 1252, while page_title reads UTF-8.
                layer.title = cp1252_to_utf8(w->text);
            }
            layer.active = h == active;
            layers.push_back(std::move(layer));
        }
        return layers;
    }

    // The main window: the lowest shown window that no other owns.
    bool main_frame(RECT& frame) {
        // The list runs bottom first, so the first match is the lowest.
        for (HWND h : top_level_windows()) {
            Window* w = window_of(h);
            if (w != nullptr && w->visible() && w->owner == nullptr && !is_menu(*w) && w->surface &&
                w->surface->backend_id != 0) {
                frame = w->rect;
                return true;
            }
        }
        return false;
    }

    void show_if_changed() {
        if (!changed_) {
            return;
        }
        // Cleared before the drawing. Without a main window the canvas keeps its last picture
        // until another change sets the flag again.
        changed_ = false;
        RECT frame{0, 0, 0, 0};
        if (!main_frame(frame)) {
            return;
        }
        // Set together with the picture, so that mouse positions are converted with the origin the
        // user actually sees.
        origin_ = POINT{frame.left, frame.top};
        layers_ = shown_layers();
        // The canvas takes the size of the main window; parts of other windows beyond it are cut
        // off.
        compose_canvas(layers_, origin_, frame.right - frame.left, frame.bottom - frame.top, picture_);
        page_show(picture_.rgba.data(), picture_.width, picture_.height);
        for (const CanvasTitle& t : picture_.titles) {
            // After page_show, which would paint over the text.
            page_title(t.text.c_str(), t.place.left, t.place.top, t.place.right, t.place.bottom,
                       t.active ? 1 : 0);
        }
        if (!shown_once_) {
            shown_once_ = true;
            page_shown();
        }
    }

    HWND close_box_at(POINT p) {
        const std::vector<HWND> windows = top_level_windows();
        // Top window first, the reverse of the drawing order.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            Window* w = window_of(*it);
            if (w == nullptr || !w->visible() || !w->surface || w->surface->backend_id == 0) {
                continue;
            }
            const RECT& r = w->rect;
            if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) {
                continue;
            }
            const FrameMetrics m = frame_metrics(*w);
            // Filled just as far as close_box_of needs, with the same metrics as in shown_layers,
            // so the box hit is the box drawn.
            CanvasLayer layer;
            layer.frame = r;
            layer.border = m.decorated_by_system ? m.border : 0;
            layer.caption = m.decorated_by_system ? m.caption : 0;
            layer.close_box = m.decorated_by_system && (w->style & WS_SYSMENU) != 0;
            const RECT box = close_box_of(layer);
            // The topmost window under the point decides, hit or not, so a box covered by another
            // window does not react. An empty box contains no point and gives null.
            return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom ? *it : nullptr;
        }
        return nullptr;
    }

    // Keys, buttons and close requests one at a time, as the SDL backend
    // hands them: what one opens is in place before the next is routed.
    bool deliver_one() {
        bool any = false;
        while (!page_events.empty()) {
            // Copied and removed before it is handed on, so a pump entered from within the input
            // call would find the next event and not this one again.
            const PageEvent e = page_events.front();
            page_events.pop_front();
            any = true;
            const POINT p = screen_point(e.at);
            switch (e.kind) {
            case PageEvent::Kind::mouse_move:
                input_mouse_move(p.x, p.y);
                // Goes on with the queue: moves do not end the round. From move, press, release,
                // one call delivers the move and the press and leaves the release for the next.
                continue;
            case PageEvent::Kind::mouse_button:
                // The pointer is brought to the place first, so the button acts where it was
                // pressed even if no move was reported.
                input_mouse_move(p.x, p.y);
                input_mouse_button(p.x, p.y, e.button, e.down, e.double_click);
                break;
            case PageEvent::Kind::wheel:
                input_mouse_wheel(p.x, p.y, e.delta);
                break;
            case PageEvent::Kind::key:
                input_key(e.virtual_key, e.down, e.character);
                break;
            case PageEvent::Kind::close_box:
                input_close(e.window);
                break;
            }
            break;
        }
        return any;
    }
};

// Not an owner: the exported functions have no object argument and reach the backend through it.
// The unique_ptr returned below owns the object.
CanvasBackend* instance = nullptr;

} // namespace

std::unique_ptr<Backend> make_canvas_backend() {
    auto made = std::make_unique<CanvasBackend>();
    instance = made.get();
    return made;
}

} // namespace win32_layer

// Called by the page's listeners (page_install).
extern "C" {

EMSCRIPTEN_KEEPALIVE void canvas_page_mouse(int kind, int x, int y, int button, int clicks) {
    if (win32_layer::instance != nullptr) {
        // The event is queued before the wake, so the woken program finds it. Events that come
        // before a backend exists are dropped.
        win32_layer::instance->page_mouse(kind, x, y, button, clicks);
        win32_layer::instance->wake();
    }
}

EMSCRIPTEN_KEEPALIVE void canvas_page_key(int down, const char* code, int typed, int modifiers) {
    if (win32_layer::instance != nullptr) {
        win32_layer::instance->page_key(down != 0, code, static_cast<char32_t>(typed), modifiers);
        win32_layer::instance->wake();
    }
}

// The page is closed (or left): the session ends, and the program's files
// are written before the page goes.
EMSCRIPTEN_KEEPALIVE void canvas_page_closing() {
    if (win32_layer::instance != nullptr) {
        // The request goes around the event queue; the wake brings the program out of page_wait to
        // deal with it.
        win32_layer::request_session_end(SIGTERM);
        win32_layer::instance->wake();
    }
}
}
