#pragma once
// Windows and window classes as the layer keeps them. Control and dialog code
// of the layer works on these structures directly.
#include "objects.h"
#include "pixels.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win32_layer {

struct WindowClass {
    std::string name; // compared without regard to case
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int window_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON small_icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu_name; // resource name of the class menu, "" for none
    bool builtin = false;
};

// The frame of a window: what lies between its window rectangle and its client
// area. On Linux the system's window manager draws caption and sizing frame of
// a captioned top-level window; the layer draws everything else (menu bar,
// borders of pop-ups and controls) into the window's pixels.
struct FrameMetrics {
    int border = 0;   // on each side
    int caption = 0;  // caption bar height
    int menu_bar = 0; // menu bar height
    int scroll_v = 0; // vertical scroll bar width (right side, inside the border)
    bool decorated_by_system = false;
};

// Top-level windows own the pixels shown on screen: the part of the window that
// the layer draws (menu bar and client area for a captioned window, the whole
// window for a pop-up). Children draw into their top-level window's pixels.
struct WindowSurface {
    PixelBuffer pixels;
    RECT dirty{0, 0, 0, 0}; // area changed since the last presentation
    int backend_id = 0;     // the backend's window, 0 when none
    // The backend's window was destroyed from outside: made again when the
    // window is next presented.
    bool remake = false;
};

struct Window : Object {
    static constexpr ObjectKind object_kind = ObjectKind::window;

    HWND handle = nullptr;
    const WindowClass* window_class = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;      // for WS_CHILD windows
    HWND owner = nullptr;       // for owned top-level windows
    std::vector<HWND> children; // z-order: first is on top, which is creation order
    RECT rect{0, 0, 0, 0};      // top-level: screen coordinates; child: parent's client coordinates
    std::string text;           // code page 1252
    HMENU menu = nullptr;       // top-level windows
    int id = 0;                 // child windows
    HINSTANCE instance = nullptr;
    LONG_PTR user_data = 0;
    std::vector<unsigned char> extra; // cbWndExtra bytes
    HICON big_icon = nullptr;
    HICON small_icon = nullptr;
    HFONT font = nullptr; // WM_SETFONT of controls, kept by their procedures if they like

    // Visibility and enabling are the WS_VISIBLE and WS_DISABLED bits of style.
    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    bool destroying = false;
    // A top-level window gets its first WM_SIZE and WM_MOVE when first shown.
    bool shown_once = false;
    // Clicks pass through to the window below (group boxes, static texts).
    bool mouse_transparent = false;

    // Painting state, in client coordinates.
    bool needs_paint = false;
    bool erase_pending = false;
    RECT update{0, 0, 0, 0};
    bool painting = false;

    std::unique_ptr<WindowSurface> surface; // top-level windows only

    // Free slot for the implementation of a built-in class (control state).
    std::shared_ptr<void> control_state;
};

// Windows and classes --------------------------------------------------------

Window* window_of(HWND handle); // nullptr when invalid
bool is_top_level(const Window& w);
Window* top_level_of(Window& w);
// A window's frame; its menu bar wraps onto as many rows as its items need
// at the window's width (or at `window_width`, for a rectangle not yet the
// window's).
FrameMetrics frame_metrics(const Window& w);
FrameMetrics frame_metrics(const Window& w, int window_width);
// The frame of a style, with a menu bar of one row (AdjustWindowRectEx's).
FrameMetrics frame_metrics_for(DWORD style, DWORD ex_style, bool has_menu, bool child);
// Client area in window coordinates (relative to the window rectangle's corner).
RECT client_rect_in_window(const Window& w);
// Client size.
SIZE client_size(const Window& w);
// Where the window's (0, 0) window-coordinate lies in its top-level surface,
// and where its client (0, 0) lies there.
POINT window_origin_in_surface(const Window& w);
POINT client_origin_in_surface(const Window& w);
// The window's visible client area in surface coordinates, clipped by its
// ancestors (empty when hidden).
RECT visible_client_in_surface(const Window& w);
RECT visible_window_in_surface(const Window& w);
// Client origin in screen coordinates.
POINT client_origin_on_screen(const Window& w);
// Size of a top-level surface for the window's current rectangle.
SIZE surface_size(const Window& w);
bool is_visible_on_screen(const Window& w); // itself and all ancestors visible

// Every live top-level window, bottom of the stacking order first.
std::vector<HWND> top_level_windows();
// Brings a top-level window to the top of the stacking order.
void raise_top_level(HWND handle);

const WindowClass* find_class(const char* name);

// Built-in classes (menus, and the dialog and control classes) register through
// this; the first window creation or class lookup runs every registrar once.
void register_builtin_class(const WNDCLASSEXA& wc);
using BuiltinRegistrar = void (*)();
void run_builtin_registrars();
// Defined by the dialog and control code: registers its classes.
void register_dialog_classes();
// The layer's own classes (menu drop-downs).
void register_layer_classes();

// Focus, activation and capture as the layer tracks them.
HWND focus_window();
HWND active_window();
HWND capture_window();
// The window a point (screen coordinates) lies in: the deepest visible child
// that is not transparent to the mouse, in the topmost top-level window there.
HWND window_at(POINT screen);

// Flags of the WINDOWPOS that WM_WINDOWPOSCHANGED carries: the client area
// kept its size, or its position (DefWindowProcA then sends no WM_SIZE, or no
// WM_MOVE).
inline constexpr UINT swp_no_client_size = 0x0800;
inline constexpr UINT swp_no_client_move = 0x1000;

// No top-level window is made larger than twice the default largest window
// (the screen plus 12 each way), nor than 16384 a side, whatever its
// procedure answers: its pixels, and the system's window showing them, stay
// of a size that can be made.
SIZE largest_window_size();

// Moves, sizes, shows or hides a window as SetWindowPos does, with its
// messages: WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, activation, WM_NCPAINT and
// WM_ERASEBKGND of a top-level window, WM_WINDOWPOSCHANGED. `from_system`
// when the backend reported the change (the window is placed back only when
// the program changed what was asked). False when the window is gone.
bool set_window_position(HWND handle, HWND insert_after, int x, int y, int width, int height, UINT flags,
                         bool from_system);
// Whether moves and sizes of the window are held to its tracking sizes (an
// overlapped or sizable top-level window), and the defaults it is offered.
bool has_tracking_size(const Window& w);
MINMAXINFO default_min_max_info(const Window& w);
// Asks the window for its tracking sizes and holds a size to them.
SIZE held_to_tracking_size(HWND handle, SIZE wanted);
// Resizes a top-level window's pixels to its current rectangle and style.
void fit_surface(Window& w);
// The hit-test code of a screen point for a window (what DefWindowProcA
// answers to WM_NCHITTEST).
int hit_code(const Window& w, POINT screen);

// Activation. The active window moves to `target` (nullptr: the program
// loses the activation) with WM_NCACTIVATE and WM_ACTIVATE to both windows,
// WM_ACTIVATEAPP when the program gains or loses it, and the focus after
// (unless `give_focus` is false).
void change_activation(HWND target, WORD how, bool give_focus);
// The active window `leaving` is hidden or destroyed: its owner, or the
// topmost other window that can be, becomes active, or none.
void activate_other_than(HWND leaving);
// Whether a window of the program is active.
bool program_is_active();
// The focus leaves a window that is hidden (WM_KILLFOCUS) when it is inside.
void drop_focus_from(HWND hidden);

// Calls the window procedure; 0 for an invalid window.
LRESULT call_procedure(HWND handle, UINT message, WPARAM w, LPARAM l);

// Resets every window, class, message and focus state (tests).
void reset_windows();

} // namespace win32_layer
