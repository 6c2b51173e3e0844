// Window classes and windows: creation, destruction, visibility, geometry,
// long values, text, relations.
#include "win32_layer/backend.h"
#include "win32_layer/menu.h"
#include "win32_layer/messages.h"
#include "win32_layer/window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace win32_layer {
namespace {

// Classes are stored and looked up under this form, so their names match without regard to case.
// Null becomes the empty string. The cast to unsigned char matters because tolower is undefined
// for negative char values.
std::string lowercase(const char* text) {
    std::string s(text == nullptr ? "" : text);
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Built on first use, so a registration that runs during static initialization finds the table
// ready. Windows keep plain pointers to the entries, which stay where they are while other classes
// are added.
std::map<std::string, std::unique_ptr<WindowClass>>& classes() {
    static std::map<std::string, std::unique_ptr<WindowClass>> table;
    return table;
}

bool registrars_ran = false;
// Counts upward from 0xC000, where the string atoms of Windows begin. reset_windows() does not set
// it back.
ATOM next_atom = 0xC000;
// Destroying a window leaves its handle here until top_level_windows() next drops the dead ones.
std::vector<HWND> stacking; // top-level windows, bottom first
// These three can name a window that has since been destroyed. focus_window(), active_window() and
// capture_window() clear such a handle before returning it.
HWND focus = nullptr;
HWND active = nullptr;
HWND capture = nullptr;
// Tells whether the program as a whole counts as active, so that WM_ACTIVATEAPP goes out only when
// this changes and not on a switch between two of its own windows.
bool app_active = false;
// Counts activation changes, so a change that a message handler overtook by
// activating another window stops where it is.
unsigned activation_serial = 0;
int default_position_count = 0;

// Turns an integer resource into text that can be stored: 101 becomes "#101". CreateWindowExA
// turns a menu name of this form back into the integer.
std::string resource_name_text(LPCSTR name) {
    if (name == nullptr) {
        return "";
    }
    if (IS_INTRESOURCE(name)) {
        // Appended rather than concatenated: GCC 12 warns falsely of overlapping
        // copies in `"#" + std::string` at -O3.
        std::string text = "#";
        text += std::to_string(reinterpret_cast<std::uintptr_t>(name));
        return text;
    }
    return name;
}

// The caller sets the focus variable before calling. The handler of WM_KILLFOCUS may destroy the
// new window or move the focus again, so WM_SETFOCUS is sent only if new_focus still exists and
// still holds the focus.
void send_focus_change(HWND old_focus, HWND new_focus) {
    if (old_focus != nullptr && window_of(old_focus) != nullptr) {
        call_procedure(old_focus, WM_KILLFOCUS, reinterpret_cast<WPARAM>(new_focus), 0);
    }
    if (new_focus != nullptr && window_of(new_focus) != nullptr && focus == new_focus) {
        call_procedure(new_focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old_focus), 0);
    }
}

// A window counts as inside itself. The walk follows parents, not owners, so a dialog is not
// inside the window that owns it.
bool is_inside(HWND window, HWND ancestor) {
    for (Window* w = window_of(window); w != nullptr; w = window_of(w->parent)) {
        if (w->handle == ancestor) {
            return true;
        }
    }
    return false;
}

// Takes a point in the client coordinates of the parent and returns the deepest child under it.
// The first match in the list wins, so the front of the list is the top of the overlapping
// siblings. Disabled children are found too.
HWND hit_child(Window& parent, POINT client_point) {
    for (HWND child : parent.children) {
        Window* c = window_of(child);
        if (c == nullptr || !c->visible() || c->mouse_transparent) {
            continue;
        }
        if (client_point.x >= c->rect.left && client_point.x < c->rect.right &&
            client_point.y >= c->rect.top && client_point.y < c->rect.bottom) {
            RECT client = client_rect_in_window(*c);
            // Moves the point into the client coordinates of the child: for a child at (10, 10)
            // with a border of 1, the point (30, 25) becomes (19, 14). On the child's own frame no
            // grandchild is expected to match, and the child itself is the answer.
            POINT inner{client_point.x - c->rect.left - client.left,
                        client_point.y - c->rect.top - client.top};
            HWND deeper = hit_child(*c, inner);
            return deeper != nullptr ? deeper : child;
        }
    }
    return nullptr;
}

} // namespace

// Any message can end in the destruction of a window, so a pointer from here must not be used
// after call_procedure() without another lookup.
Window* window_of(HWND handle) {
    return lookup<Window>(handle);
}

// WS_CHILD alone does not make a child: without a parent the window is still treated as top-level.
// A window whose WS_CHILD bit was cleared is top-level even if its parent field is set.
bool is_top_level(const Window& w) {
    return (w.style & WS_CHILD) == 0 || w.parent == nullptr;
}

// Does not return null: if the chain of parents breaks, the last window reached is the answer.
Window* top_level_of(Window& w) {
    Window* t = &w;
    while (!is_top_level(*t)) {
        Window* p = window_of(t->parent);
        if (p == nullptr) {
            break;
        }
        t = p;
    }
    return t;
}

// Works from styles alone, so AdjustWindowRectEx can use it before a window exists. The first
// matching border style decides (4, 3 or 1) and a client edge adds 2. The menu bar is taken as one
// row here.
FrameMetrics frame_metrics_for(DWORD style, DWORD ex_style, bool has_menu, bool child) {
    FrameMetrics m;
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, and either alone is no caption,
    // hence the comparison with the whole mask.
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (style & WS_THICKFRAME) {
        m.border = 4;
    } else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
        m.border = 3;
    } else if (style & WS_BORDER) {
        m.border = 1;
    }
    if (ex_style & WS_EX_CLIENTEDGE) {
        m.border += 2;
    }
    if (caption) {
        m.caption = 19;
    }
    if (!child && has_menu) {
        m.menu_bar = menu_bar_height;
    }
    if (style & WS_VSCROLL) {
        m.scroll_v = 16;
    }
    // Set for a top-level window with a caption. Its border and caption then lie outside the
    // surface, which window_origin_in_surface() and surface_size() both depend on.
    m.decorated_by_system = !child && caption;
    return m;
}

// The number of menu rows depends on the width between the borders. The width is a parameter so
// that a caller can ask about a size the window does not have yet.
FrameMetrics frame_metrics(const Window& w, int window_width) {
    FrameMetrics m = frame_metrics_for(w.style, w.ex_style, w.menu != nullptr, !is_top_level(w));
    if (m.menu_bar > 0) {
        m.menu_bar = menu_bar_height * menu_bar_rows(w.menu, window_width - 2 * m.border);
    }
    return m;
}

FrameMetrics frame_metrics(const Window& w) {
    return frame_metrics(w, w.rect.right - w.rect.left);
}

// Relative to the window's own top left corner. A window of 480 by 360 with border 4, caption 19
// and neither menu nor scroll bar gives {4, 23, 476, 356}, a client area of 472 by 333.
RECT client_rect_in_window(const Window& w) {
    FrameMetrics m = frame_metrics(w);
    int width = w.rect.right - w.rect.left;
    int height = w.rect.bottom - w.rect.top;
    RECT r{m.border, m.border + m.caption + m.menu_bar, width - m.border - m.scroll_v, height - m.border};
    // A window smaller than its frame gets an empty client area, not one of negative size.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

SIZE client_size(const Window& w) {
    RECT r = client_rect_in_window(w);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Only top-level windows own a surface, and their children are placed within it. If the system
// draws the frame, the surface begins inside it, so the window's corner has negative coordinates,
// such as (-4, -23) for border 4 and caption 19.
POINT window_origin_in_surface(const Window& w) {
    if (is_top_level(w)) {
        FrameMetrics m = frame_metrics(w);
        if (m.decorated_by_system) {
            return POINT{-m.border, -m.border - m.caption};
        }
        return POINT{0, 0};
    }
    Window* parent = window_of(w.parent);
    if (parent == nullptr) {
        return POINT{0, 0};
    }
    // This function and client_origin_in_surface() call each other one level further up each time,
    // until a top-level window or a missing parent ends the recursion.
    POINT p = client_origin_in_surface(*parent);
    return POINT{p.x + w.rect.left, p.y + w.rect.top};
}

POINT client_origin_in_surface(const Window& w) {
    POINT o = window_origin_in_surface(w);
    RECT c = client_rect_in_window(w);
    return POINT{o.x + c.left, o.y + c.top};
}

// Without a system frame the surface covers the whole window. With one, border and caption are
// taken off: 480 by 360 with border 4 and caption 19 leaves 472 by 333. The menu bar and the
// scroll bar stay part of the surface.
SIZE surface_size(const Window& w) {
    FrameMetrics m = frame_metrics(w);
    int width = w.rect.right - w.rect.left;
    int height = w.rect.bottom - w.rect.top;
    if (m.decorated_by_system) {
        return SIZE{std::max(0, width - 2 * m.border), std::max(0, height - 2 * m.border - m.caption)};
    }
    return SIZE{std::max(0, width), std::max(0, height)};
}

// A window shows only if it and its ancestors up to the top-level window are visible. A chain that
// breaks before reaching one counts as hidden. Owners are not asked.
bool is_visible_on_screen(const Window& w) {
    const Window* c = &w;
    while (c != nullptr) {
        if (!c->visible()) {
            return false;
        }
        if (is_top_level(*c)) {
            return true;
        }
        c = window_of(c->parent);
    }
    return false;
}

// The rectangle is in surface coordinates, which the whole tree shares, so it needs no conversion
// between levels. Siblings that overlap the window are not cut out.
static RECT clip_by_ancestors(const Window& w, RECT r) {
    const Window* c = &w;
    while (!is_top_level(*c)) {
        const Window* p = window_of(c->parent);
        if (p == nullptr) {
            break;
        }
        POINT po = client_origin_in_surface(*p);
        SIZE ps = client_size(*p);
        r = intersect(r, make_rect(po.x, po.y, ps.cx, ps.cy));
        c = p;
    }
    // The loop leaves c at the top of the chain, whose surface is the last limit.
    SIZE s = surface_size(*c);
    return intersect(r, make_rect(0, 0, s.cx, s.cy));
}

RECT visible_client_in_surface(const Window& w) {
    if (!is_visible_on_screen(w)) {
        return RECT{0, 0, 0, 0};
    }
    POINT o = client_origin_in_surface(w);
    SIZE s = client_size(w);
    return clip_by_ancestors(w, make_rect(o.x, o.y, s.cx, s.cy));
}

RECT visible_window_in_surface(const Window& w) {
    if (!is_visible_on_screen(w)) {
        return RECT{0, 0, 0, 0};
    }
    POINT o = window_origin_in_surface(w);
    return clip_by_ancestors(w, make_rect(o.x, o.y, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top));
}

// Adds up the position and the frame offset at each level; the rectangle of a top-level window is
// already in screen coordinates. A frameless child at (10, 10) in a window at (100, 100) with
// client offset (4, 23) gives (114, 133).
POINT client_origin_on_screen(const Window& w) {
    const Window* c = &w;
    POINT p{0, 0};
    while (true) {
        RECT client = client_rect_in_window(*c);
        p.x += c->rect.left + client.left;
        p.y += c->rect.top + client.top;
        if (is_top_level(*c)) {
            break;
        }
        const Window* parent = window_of(c->parent);
        if (parent == nullptr) {
            break;
        }
        c = parent;
    }
    return p;
}

// Drops dead handles from the stacking order and returns a copy. Callers can therefore send
// messages while looping over it, but must look up each handle again because a handler may have
// destroyed that window.
std::vector<HWND> top_level_windows() {
    std::vector<HWND> live;
    for (HWND h : stacking) {
        if (window_of(h) != nullptr) {
            live.push_back(h);
        }
    }
    stacking = live;
    return live;
}

// With A, B, D from bottom to top and D owned by A, raising A first gives B, D, A, and raising D
// after it gives B, A, D. A handle that is not in the list is not added.
void raise_top_level(HWND handle) {
    auto it = std::find(stacking.begin(), stacking.end(), handle);
    if (it != stacking.end()) {
        stacking.erase(it);
        stacking.push_back(handle);
    }
    // Windows owned by it stay above it.
    std::vector<HWND> owned;
    // The owned windows are collected first because the recursive calls reorder the list being
    // read.
    for (HWND h : stacking) {
        Window* w = window_of(h);
        if (w != nullptr && w->owner == handle) {
            owned.push_back(h);
        }
    }
    for (HWND h : owned) {
        raise_top_level(h);
    }
}

HWND focus_window() {
    if (window_of(focus) == nullptr) {
        focus = nullptr;
    }
    return focus;
}
HWND active_window() {
    if (window_of(active) == nullptr) {
        active = nullptr;
    }
    return active;
}
HWND capture_window() {
    if (window_of(capture) == nullptr) {
        capture = nullptr;
    }
    return capture;
}

// Searches from the topmost window down. The first visible window that contains the point ends the
// search: if no child is hit, for instance on the frame, that window itself is returned and
// nothing below it is considered.
HWND window_at(POINT screen) {
    std::vector<HWND> tops = top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = window_of(*it);
        if (w == nullptr || !w->visible()) {
            continue;
        }
        if (screen.x < w->rect.left || screen.x >= w->rect.right || screen.y < w->rect.top ||
            screen.y >= w->rect.bottom) {
            continue;
        }
        POINT o = client_origin_on_screen(*w);
        HWND child = hit_child(*w, POINT{screen.x - o.x, screen.y - o.y});
        return child != nullptr ? child : *it;
    }
    return nullptr;
}

// Sorts a screen point into one part of the window. The tests run from the inside out, and
// whatever lies in the window but matches none of them is border.
int hit_code(const Window& w, POINT screen) {
    RECT window_rect = w.rect;
    POINT client_origin = client_origin_on_screen(w);
    if (!is_top_level(w)) {
        const Window* parent = window_of(w.parent);
        POINT o = parent != nullptr ? client_origin_on_screen(*parent) : POINT{0, 0};
        // The rectangle of a child is relative to its parent's client area and has to be moved to
        // screen coordinates before the comparison.
        window_rect = offset(w.rect, o.x, o.y);
    }
    if (screen.x < window_rect.left || screen.x >= window_rect.right || screen.y < window_rect.top ||
        screen.y >= window_rect.bottom) {
        return HTNOWHERE;
    }
    SIZE client = client_size(w);
    int x = screen.x - client_origin.x;
    int y = screen.y - client_origin.y;
    if (x >= 0 && y >= 0 && x < client.cx && y < client.cy) {
        return HTCLIENT;
    }
    FrameMetrics m = frame_metrics(w);
    // The client width already leaves out the scroll bar, so the bar begins at x equal to
    // client.cx.
    if (m.scroll_v > 0 && x >= client.cx && y >= 0 && y < client.cy) {
        return HTVSCROLL;
    }
    // Caption and menu bar are bands counted from the top of the window. With border 4 and caption
    // 19, rows 4 to 22 are the caption and the menu bar starts at row 23.
    int from_top = screen.y - window_rect.top;
    if (m.menu_bar > 0 && from_top >= m.border + m.caption && from_top < m.border + m.caption + m.menu_bar) {
        return HTMENU;
    }
    if (m.caption > 0 && from_top >= m.border && from_top < m.border + m.caption) {
        return HTCAPTION;
    }
    return HTBORDER;
}

// Runs the registrars first, so built-in classes are found even if the program has registered none
// of its own. The pointer is valid until the class is unregistered or reset_windows() clears the
// table.
const WindowClass* find_class(const char* name) {
    run_builtin_registrars();
    auto it = classes().find(lowercase(name));
    return it == classes().end() ? nullptr : it->second.get();
}

// Returns 0 if the name or the procedure is missing or the name is already taken; the earlier
// registration stays as it is.
static ATOM add_class(const WNDCLASSEXA& wc, bool builtin) {
    if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr) {
        return 0;
    }
    // The temporary string behind c_str() lives until the end of this statement, by which time
    // lowercase() has made its copy.
    std::string key = lowercase(
        IS_INTRESOURCE(wc.lpszClassName) ? resource_name_text(wc.lpszClassName).c_str() : wc.lpszClassName);
    if (classes().count(key) != 0) {
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = key;
    c->style = wc.style;
    c->procedure = wc.lpfnWndProc;
    // A negative count would become a huge size when CreateWindowExA allocates the extra bytes, so
    // it is raised to 0.
    c->window_extra = std::max(0, wc.cbWndExtra);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->small_icon = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->menu_name = resource_name_text(wc.lpszMenuName);
    c->builtin = builtin;
    classes()[key] = std::move(c);
    return next_atom++;
}

void register_builtin_class(const WNDCLASSEXA& wc) {
    add_class(wc, true);
}

void run_builtin_registrars() {
    if (registrars_ran) {
        return;
    }
    // Set before the calls, because a registration or lookup made by a registrar comes back here
    // and must not start them again.
    registrars_ran = true;
    register_layer_classes();
    register_dialog_classes();
}

// Calls the procedure at once, without the message queue. A dead window answers 0, which
// CreateWindowExA reads as a refusal of WM_NCCREATE.
LRESULT call_procedure(HWND handle, UINT message, WPARAM w, LPARAM l) {
    Window* window = window_of(handle);
    if (window == nullptr || window->procedure == nullptr) {
        return 0;
    }
    return window->procedure(handle, message, w, l);
}

// A new style can move the client area: the pixels follow the frame at once,
// so no drawing reaches past them.
static void frame_changed(Window& w) {
    // Children have no surface of their own, so a change of their style needs no fitting here.
    if (!is_top_level(w) || !w.surface) {
        return;
    }
    fit_surface(w);
    backend().place_window(w);
    draw_menu_bar(w);
    // An update area left from before may reach past the new client area. It is cut to fit, and if
    // nothing remains the paint request is dropped with it.
    if (w.needs_paint) {
        SIZE s = client_size(w);
        w.update = intersect(w.update, make_rect(0, 0, s.cx, s.cy));
        w.needs_paint = !is_empty(w.update);
    }
}

bool program_is_active() {
    return app_active;
}

// Takes the focus away if the window or one of its descendants has it. The variable is cleared
// before the message, so a handler of WM_KILLFOCUS that asks for the focus gets null, and a focus
// it sets itself stands.
void drop_focus_from(HWND hidden) {
    if (is_inside(focus_window(), hidden)) {
        HWND old = focus;
        focus = nullptr;
        send_focus_change(old, nullptr);
    }
}

// Tells the top-level windows except menu popups, which must not take part in activation.
static void send_activate_app(BOOL activating) {
    for (HWND h : top_level_windows()) {
        Window* t = window_of(h);
        if (t != nullptr && t->window_class != nullptr && t->window_class->name != menu_popup_class_name) {
            call_procedure(h, WM_ACTIVATEAPP, static_cast<WPARAM>(activating), 0);
        }
    }
}

// Tells the old window, switches the active handle, raises the new window, reports a change of the
// whole program and then tells the new window. Handlers run at each of these messages, so the
// state is checked again after them. SetFocus passes false for give_focus because it places the
// focus itself.
void change_activation(HWND target, WORD how, bool give_focus) {
    HWND old = active_window();
    if (Window* t = window_of(target)) {
        target = top_level_of(*t)->handle;
    } else {
        target = nullptr;
    }
    // Also ends the call when nothing is active and nothing is to be activated.
    if (old == target) {
        return;
    }
    // If this call takes 5 and a handler activates another window, the inner call takes 6. Back
    // here 5 no longer matches, and the call returns without overwriting what the inner one did.
    const unsigned serial = ++activation_serial;
    if (old != nullptr) {
        call_procedure(old, WM_NCACTIVATE, FALSE, 0);
        if (serial != activation_serial) {
            return;
        }
        call_procedure(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(target));
        if (serial != activation_serial) {
            return;
        }
    }
    // A handler of the old window may have destroyed the target. The call then goes on as a plain
    // deactivation.
    if (window_of(target) == nullptr) {
        target = nullptr;
    }
    // Changed only after the old window was told, so during its WM_ACTIVATE GetActiveWindow still
    // returns the old window.
    active = target;
    if (target == nullptr) {
        if (app_active) {
            app_active = false;
            send_activate_app(FALSE);
            if (serial != activation_serial) {
                return;
            }
        }
        // With no active window left, nothing may keep the focus. On a switch to another window
        // the focus is left alone here and moves later through SetFocus.
        if (HWND f = focus_window()) {
            focus = nullptr;
            send_focus_change(f, nullptr);
        }
        return;
    }
    raise_top_level(target);
    if (!app_active) {
        app_active = true;
        send_activate_app(TRUE);
        if (serial != activation_serial || window_of(target) == nullptr) {
            return;
        }
    }
    call_procedure(target, WM_NCACTIVATE, TRUE, 0);
    if (serial != activation_serial || window_of(target) == nullptr) {
        return;
    }
    // The old window may be gone by now, and the new one must not be handed a dead handle.
    LPARAM other = window_of(old) != nullptr ? reinterpret_cast<LPARAM>(old) : 0;
    call_procedure(target, WM_ACTIVATE, MAKEWPARAM(how, 0), other);
    if (serial != activation_serial || window_of(target) == nullptr) {
        return;
    }
    // The active window of the program takes the keyboard of the display.
    if (Window* activated = window_of(target);
        activated->surface && frame_metrics(*activated).decorated_by_system) {
        backend().take_focus(*activated);
    }
    // The default processing of WM_ACTIVATE has given the window the focus;
    // a procedure that answers it alone gets it now, unless one of its
    // children has it.
    if (give_focus && active == target && !is_inside(focus_window(), target)) {
        SetFocus(target);
    }
}

// The owner comes first, so closing a dialog returns to the window it belongs to. Otherwise the
// topmost suitable window is taken.
void activate_other_than(HWND leaving) {
    // Windows that are hidden, disabled or being destroyed are passed over, and so are menu
    // popups.
    auto can_take = [leaving](HWND h) {
        Window* t = window_of(h);
        return t != nullptr && h != leaving && is_top_level(*t) && t->visible() && t->enabled() &&
               !t->destroying && t->window_class != nullptr && t->window_class->name != menu_popup_class_name;
    };
    HWND next = nullptr;
    if (Window* w = window_of(leaving); w != nullptr && can_take(w->owner)) {
        next = w->owner;
    } else {
        std::vector<HWND> tops = top_level_windows();
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
            if (can_take(*it)) {
                next = *it;
                break;
            }
        }
    }
    // If no window qualifies, next is null and the program becomes inactive.
    change_activation(next, WA_ACTIVE, true);
}

// The loop removes the backend's windows without sending WM_DESTROY. Since registrars_ran is
// cleared together with the table, the next lookup registers the built-in classes again.
void reset_windows() {
    close_menus();
    for (HWND h : top_level_windows()) {
        if (Window* w = window_of(h); w != nullptr && w->surface && w->surface->backend_id != 0) {
            backend().destroy_window(*w);
        }
    }
    stacking.clear();
    classes().clear();
    registrars_ran = false;
    focus = active = capture = nullptr;
    app_active = false;
    default_position_count = 0;
}

} // namespace win32_layer

using namespace win32_layer;

namespace {

// The second pass of destruction, after send_destroy(). Children go before their parent, and each
// step that runs a handler is followed by a new lookup.
void destroy_tree(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return;
    }
    // A copy, because each child removes itself from the parent's list as it goes.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        destroy_tree(c);
    }
    w = window_of(handle);
    if (w == nullptr) {
        return;
    }
    call_procedure(handle, WM_NCDESTROY, 0, 0);
    // Comes after WM_NCDESTROY, so messages posted by that handler are dropped as well.
    drop_messages_for(handle);
    w = window_of(handle);
    if (w == nullptr) {
        return;
    }
    if (w->surface && w->surface->backend_id != 0) {
        backend().destroy_window(*w);
    }
    if (Window* parent = window_of(w->parent)) {
        auto& list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), handle), list.end());
    }
    // A child has no menu of its own: the menu argument of CreateWindowExA was its identifier.
    if (w->menu != nullptr && is_top_level(*w)) {
        DestroyMenu(w->menu);
    }
    // Must stay last, since w may not be used once the object is released.
    release_object(handle);
}

// The first pass: a parent gets WM_DESTROY before its children, while the children still exist and
// its handler can still read from them.
void send_destroy(HWND handle) {
    call_procedure(handle, WM_DESTROY, 0, 0);
    Window* w = window_of(handle);
    if (w == nullptr) {
        return;
    }
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (Window* cw = window_of(c)) {
            // Makes DestroyWindow return FALSE if a handler calls it for this child, so the child
            // is not torn down twice.
            cw->destroying = true;
            send_destroy(c);
        }
    }
}

} // namespace

extern "C" {

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (wc == nullptr) {
        return 0;
    }
    // Built-in names are taken first, so a program that registers one of them again gets 0.
    run_builtin_registrars();
    return add_class(*wc, false);
}

BOOL WINAPI UnregisterClassA(LPCSTR class_name, HINSTANCE) {
    if (class_name == nullptr) {
        return FALSE;
    }
    return classes().erase(lowercase(class_name)) != 0;
}

// Builds the Window, registers it, gives a top-level window its surface and backend window, and
// only then sends WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE. A handler may destroy the window at
// any of these, and the result is then null.
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
    const WindowClass* cls = find_class(IS_INTRESOURCE(class_name) ? nullptr : class_name);
    if (cls == nullptr) {
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    Window* parent_window = window_of(parent);
    if (child && parent_window == nullptr) {
        return nullptr;
    }
    // A null parent is fine for a top-level window, but a handle that names no window is refused.
    if (parent != nullptr && parent_window == nullptr) {
        return nullptr;
    }
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->window_class = cls;
    w->procedure = cls->procedure;
    // Visibility is held back until the procedure has accepted the window; ShowWindow at the end
    // sets it.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance;
    w->extra.assign(static_cast<std::size_t>(cls->window_extra), 0);
    w->text = window_name != nullptr ? window_name : "";
    if (child) {
        w->parent = parent;
        // For a child the menu argument carries the control identifier.
        w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
    } else {
        if (parent_window != nullptr) {
            // Only top-level windows own others: if a button is given as the parent, the window
            // that contains it becomes the owner.
            w->owner = top_level_of(*parent_window)->handle;
        }
        w->menu = menu;
        // The menu of the class is used only if the caller gave none. A stored "#101" is loaded as
        // integer resource 101.
        if (w->menu == nullptr && !cls->menu_name.empty()) {
            const std::string& name = cls->menu_name;
            w->menu = name[0] == '#' ? LoadMenuA(cls->instance, MAKEINTRESOURCEA(std::stoi(name.substr(1))))
                                     : LoadMenuA(cls->instance, name.c_str());
        }
        w->big_icon = cls->icon;
        w->small_icon = cls->small_icon;
    }
    // Default position and size of overlapped windows.
    if (!child) {
        if (x == CW_USEDEFAULT) {
            // Windows are staggered in steps of 24 pixels: 40, 64 and so on up to 208, then from
            // 40 again for the ninth. A default x also replaces the y that was passed, as a
            // default width replaces the height.
            x = 40 + 24 * (default_position_count % 8);
            y = 40 + 24 * (default_position_count % 8);
            ++default_position_count;
        }
        if (width == CW_USEDEFAULT) {
            width = 480;
            height = 360;
        }
    } else {
        if (x == CW_USEDEFAULT) {
            x = y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = height = 0;
        }
    }
    if (!child) {
        const SIZE largest = largest_window_size();
        width = std::min<int>(width, largest.cx);
        height = std::min<int>(height, largest.cy);
    }
    // Negative sizes become 0, so right and bottom never lie before left and top.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    // Ownership passes to the object table here; w goes on pointing at the same Window.
    HWND handle = register_as<HWND>(std::move(owned));
    if (handle == nullptr) {
        return nullptr;
    }
    w->handle = handle;
    if (child) {
        parent_window->children.push_back(handle);
    } else {
        stacking.push_back(handle);
        // An overlapped or sizable window is held to its tracking sizes from
        // the start.
        if (has_tracking_size(*w)) {
            SIZE held = held_to_tracking_size(
                handle, SIZE{w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
            // The window may no longer exist after the call above, so it is looked up again before
            // its size is set.
            if ((w = window_of(handle)) == nullptr) {
                return nullptr;
            }
            w->rect.right = w->rect.left + held.cx;
            w->rect.bottom = w->rect.top + held.cy;
        }
        // Made only after the size is settled, so that pixels and backend window start out with
        // the final measurements. The surface starts white.
        w->surface = std::make_unique<WindowSurface>();
        SIZE s = surface_size(*w);
        w->surface->pixels.resize(s.cx, s.cy, 0xFFFFFF);
        backend().create_window(*w);
        draw_menu_bar(*w);
    }
    // Position and size come from the rectangle, so the procedure sees the values after defaults
    // and limits. The style is the one the caller passed, with WS_VISIBLE if it was there. The
    // structure wants height before width and y before x.
    CREATESTRUCTA cs{param,
                     instance,
                     menu,
                     parent,
                     w->rect.bottom - w->rect.top,
                     w->rect.right - w->rect.left,
                     w->rect.top,
                     w->rect.left,
                     static_cast<LONG>(style),
                     window_name,
                     IS_INTRESOURCE(class_name) ? nullptr : class_name,
                     ex_style};
    // Takes back a window that is already in the lists of its parent or the stacking order. If the
    // handler has destroyed it itself, nothing is left to do.
    auto refused = [handle] {
        if (window_of(handle) != nullptr) {
            DestroyWindow(handle);
        }
        return nullptr;
    };
    if (!call_procedure(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        return refused();
    }
    if ((w = window_of(handle)) == nullptr) {
        return nullptr;
    }
    // The procedure gets a copy of the rectangle and its answer is not read back; the client area
    // follows from client_rect_in_window().
    RECT client_area = w->rect;
    call_procedure(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client_area));
    if (window_of(handle) == nullptr) {
        return nullptr;
    }
    // Here -1 means refusal, while for WM_NCCREATE it is 0.
    if (call_procedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        return refused();
    }
    if ((w = window_of(handle)) == nullptr) {
        return nullptr;
    }
    // A child knows its size at once; a top-level window is told when it is
    // first shown.
    if (child) {
        SIZE cs_size = client_size(*w);
        call_procedure(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cs_size.cx, cs_size.cy));
        if (window_of(handle) == nullptr) {
            return nullptr;
        }
    }
    InvalidateRect(handle, nullptr, TRUE);
    if (style & WS_VISIBLE) {
        ShowWindow(handle, SW_SHOW);
    }
    return window_of(handle) != nullptr ? handle : nullptr;
}

// Owned windows go first, then this one is hidden and gives up activation, capture and focus, and
// last its tree is destroyed in two passes. A window already on its way out returns FALSE, which
// ends nested calls from handlers. If a handler finishes the job in between, the result is TRUE.
BOOL WINAPI DestroyWindow(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr || w->destroying) {
        return FALSE;
    }
    w->destroying = true;
    // Owned windows go first.
    for (HWND h : top_level_windows()) {
        Window* o = window_of(h);
        if (o != nullptr && o->owner == handle && !o->destroying) {
            DestroyWindow(h);
        }
    }
    // Hidden first: the activation and the focus move on before WM_DESTROY.
    w = window_of(handle);
    if (w == nullptr) {
        return TRUE;
    }
    if (w->visible()) {
        set_window_position(handle, nullptr, 0, 0, 0, 0,
                            SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, false);
        if (window_of(handle) == nullptr) {
            return TRUE;
        }
    }
    // Hiding was done without activation, so a window that is still active hands it on here,
    // before WM_DESTROY.
    if (active_window() == handle) {
        activate_other_than(handle);
        if (window_of(handle) == nullptr) {
            return TRUE;
        }
    }
    // Whatever still points into the tree is cleared without a message before the windows go.
    if (is_inside(capture, handle)) {
        capture = nullptr;
    }
    if (is_inside(focus, handle)) {
        focus = nullptr;
    }
    if (active == handle) {
        active = nullptr;
    }
    // WM_DESTROY reaches the whole tree from the top down while it still exists; only then does
    // destroy_tree() release it from the bottom up.
    send_destroy(handle);
    destroy_tree(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle) {
    return window_of(handle) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND handle) {
    Window* w = window_of(handle);
    return w != nullptr && is_visible_on_screen(*w);
}

// Looks only at the window's own flag; a disabled parent does not make its children count as
// disabled.
BOOL WINAPI IsWindowEnabled(HWND handle) {
    Window* w = window_of(handle);
    return w != nullptr && w->enabled();
}

// The result is the earlier state, nonzero if the window was disabled, and not a sign of success.
BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    bool was_disabled = !w->enabled();
    // Nothing changes when the state already matches, so WM_ENABLE is not sent again.
    if (was_disabled == !enable) {
        return was_disabled;
    }
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled control loses the focus; a disabled top-level window
        // keeps it until another window (its modal dialog) is activated.
        if (!is_top_level(*w) && is_inside(focus, handle)) {
            HWND old = focus;
            focus = nullptr;
            send_focus_change(old, nullptr);
        }
        if (is_inside(capture, handle)) {
            ReleaseCapture();
        }
    }
    call_procedure(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

// Holds at any depth, but a window is not its own child and owned windows do not count.
BOOL WINAPI IsChild(HWND parent, HWND handle) {
    Window* w = window_of(handle);
    return w != nullptr && window_of(parent) != nullptr && handle != parent && is_inside(handle, parent);
}

HWND WINAPI GetParent(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return nullptr;
    }
    // For a window without WS_CHILD the answer is its owner, so a dialog reports the window it was
    // opened for.
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND WINAPI GetWindow(HWND handle, UINT relation) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return nullptr;
    }
    if (relation == GW_OWNER) {
        return is_top_level(*w) ? w->owner : nullptr;
    }
    if (relation == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front();
    }
    // Holds the window and its siblings with the topmost first, so GW_HWNDNEXT moves down and
    // GW_HWNDPREV moves up. The children list is already in this order.
    std::vector<HWND> siblings;
    if (is_top_level(*w)) {
        std::vector<HWND> tops = top_level_windows();
        siblings.assign(tops.rbegin(), tops.rend()); // topmost first
    } else if (Window* p = window_of(w->parent)) {
        siblings = p->children;
    }
    auto it = std::find(siblings.begin(), siblings.end(), handle);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT:
        return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == siblings.end() || it == siblings.begin()) ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND WINAPI GetDesktopWindow(void) {
    // Null stands for the desktop. MapWindowPoints treats it as the screen, with its origin at (0,
    // 0).
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND handle) {
    Window* w = window_of(handle);
    return (w == nullptr || is_top_level(*w)) ? 0 : w->id;
}

BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text) {
    if (window_of(handle) == nullptr) {
        return FALSE;
    }
    // Sent as a message, so that a procedure which handles WM_SETTEXT itself decides what happens
    // to the text.
    return static_cast<BOOL>(SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextA(HWND handle, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // The caller gets a terminated string even if the window does not exist or its procedure
    // writes nothing.
    buffer[0] = '\0';
    if (window_of(handle) == nullptr) {
        return 0;
    }
    return static_cast<int>(
        SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND handle) {
    if (window_of(handle) == nullptr) {
        return 0;
    }
    return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(GetParent(handle));
    case GWL_STYLE:
        // The cast to LONG extends the sign, so a style with the top bit set, such as WS_POPUP,
        // comes back negative.
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWLP_USERDATA:
        return w->user_data;
    case GWLP_ID:
        return w->id;
    default:
        break;
    }
    // Other indices are byte offsets into the extra bytes, and the whole value has to fit. If
    // LONG_PTR has 8 bytes and the class asked for 8, only offset 0 works, as 4 + 8 is past the
    // end. Negative indices are sorted out before the cast makes them huge.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        return 0;
    }
    LONG_PTR value;
    // Copied bytewise because the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return 0;
    }
    // Read before the switch changes anything, as each accepted index returns its earlier value.
    LONG_PTR old = GetWindowLongPtrA(handle, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->procedure = reinterpret_cast<WNDPROC>(value);
        // A program that replaces the procedure needs the old one to pass messages on to it.
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // Visibility is ShowWindow's business, not the style's.
        const DWORD visible = w->style & WS_VISIBLE;
        if (index == GWL_STYLE) {
            w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
        } else {
            w->ex_style = static_cast<DWORD>(value);
        }
        // Both styles take part in the frame metrics, so either can move the client area.
        frame_changed(*w);
        return old;
    }
    case GWLP_USERDATA:
        w->user_data = value;
        return old;
    case GWLP_ID:
        w->id = static_cast<int>(value);
        return old;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    default:
        break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        return 0;
    }
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

LONG WINAPI GetWindowLongA(HWND handle, int index) {
    return static_cast<LONG>(GetWindowLongPtrA(handle, index));
}

LONG WINAPI SetWindowLongA(HWND handle, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, value));
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
    Window* w = window_of(handle);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    SIZE s = client_size(*w);
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
    Window* w = window_of(handle);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    if (is_top_level(*w)) {
        *rect = w->rect;
    } else {
        Window* p = window_of(w->parent);
        // The stored rectangle of a child is relative to its parent's client area, and callers
        // expect screen coordinates.
        POINT o = p != nullptr ? client_origin_on_screen(*p) : POINT{0, 0};
        *rect = offset(w->rect, o.x, o.y);
    }
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
    Window* w = window_of(handle);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT o = client_origin_on_screen(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
    Window* w = window_of(handle);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT o = client_origin_on_screen(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A handle that names no window counts as the screen. From a window with client origin (114, 133)
// to the screen, each point moves by +114 and +133.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0};
    POINT b{0, 0};
    if (Window* f = window_of(from)) {
        a = client_origin_on_screen(*f);
    }
    if (Window* t = window_of(to)) {
        b = client_origin_on_screen(*t);
    }
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Packs the shift with x in the low word and y in the high word. It is returned even if there
    // were no points to move.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The reverse of client_rect_in_window(): with border 4 and caption 19, {0, 0, 472, 333} becomes
// {-4, -23, 476, 337}, which is 480 by 360. A menu counts as one row.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
    if (rect == nullptr) {
        return FALSE;
    }
    // As on Windows, the scroll bars of WS_VSCROLL are not counted.
    FrameMetrics m = frame_metrics_for(style, ex_style, menu != FALSE, (style & WS_CHILD) != 0);
    rect->left -= m.border;
    rect->right += m.border;
    rect->top -= m.border + m.caption + m.menu_bar;
    rect->bottom += m.border;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

HWND WINAPI WindowFromPoint(POINT point) {
    return window_at(point);
}

// Returns the window that had the focus before. Null can mean that there was none or that the
// change was refused. A null handle takes the focus away without touching the activation.
HWND WINAPI SetFocus(HWND handle) {
    HWND old = focus_window();
    if (handle != nullptr) {
        Window* w = window_of(handle);
        if (w == nullptr) {
            return nullptr;
        }
        if (handle == old) {
            return old;
        }
        Window* top = top_level_of(*w);
        // Keeps the focus out of a window that is disabled, for instance while its modal dialog is
        // open.
        if (!top->enabled()) {
            return nullptr;
        }
        if (active_window() != top->handle) {
            // The focus belongs in the active window, so the top-level window is activated first.
            // Its handlers may destroy the target or activate another window, in which case the
            // request is given up.
            change_activation(top->handle, WA_ACTIVE, false);
            if (window_of(handle) == nullptr || active_window() != top_level_of(*window_of(handle))->handle) {
                return nullptr;
            }
            // The activation may have moved the focus already, so the earlier value would name the
            // wrong window in WM_KILLFOCUS.
            old = focus_window();
            if (handle == old) {
                return old;
            }
        }
    }
    // Set before the messages, because send_focus_change() compares against it.
    focus = handle;
    send_focus_change(old, handle);
    return old;
}

HWND WINAPI GetFocus(void) {
    return focus_window();
}

HWND WINAPI SetActiveWindow(HWND handle) {
    HWND old = active_window();
    Window* w = window_of(handle);
    if (w == nullptr) {
        return nullptr;
    }
    change_activation(top_level_of(*w)->handle, WA_ACTIVE, true);
    return old;
}

HWND WINAPI GetActiveWindow(void) {
    return active_window();
}

BOOL WINAPI SetForegroundWindow(HWND handle) {
    // SetActiveWindow also returns null when it succeeds but no window was active before, so the
    // second test looks at the outcome.
    return SetActiveWindow(handle) != nullptr || active == handle;
}

// A handle that names no window leaves the capture as it is. Otherwise the new capture is in place
// before the old window is told, so its handler already sees the new state.
HWND WINAPI SetCapture(HWND handle) {
    HWND old = capture_window();
    if (window_of(handle) == nullptr) {
        return old;
    }
    capture = handle;
    if (old != nullptr && old != handle) {
        call_procedure(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    }
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    HWND old = capture_window();
    // Cleared first, so a handler of WM_CAPTURECHANGED that releases the capture again finds none
    // and no second message follows.
    capture = nullptr;
    if (old != nullptr) {
        call_procedure(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return capture_window();
}

} // extern "C"
