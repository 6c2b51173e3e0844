// Invalidation and the paint cycle: update areas, WM_PAINT, BeginPaint and
// EndPaint, window device contexts.
#include "win32_layer/backend.h"
#include "win32_layer/gdi.h"
#include "win32_layer/messages.h"
#include "win32_layer/window.h"

namespace win32_layer {
namespace {

// Gathers the stale area of a window into one rectangle and has it redrawn through WM_PAINT.
// Invalidation grows the rectangle, paint_window_now sends the message, BeginPaint takes the
// rectangle over and clears it, and EndPaint deletes the device context and presents. This state
// lives in the Window, beside one counter of BeginPaint calls shared by all windows. A window
// procedure may destroy its window, so the pointer is looked up again before it is used after such
// a call.
int begin_paint_calls = 0;

void invalidate(Window& w, RECT area, bool erase) {
    SIZE s = client_size(w);
    RECT r = intersect(area, make_rect(0, 0, s.cx, s.cy));
    if (!is_empty(r)) {
        // The old rectangle counts only while needs_paint is set. A pending erase survives later
        // calls that ask for none.
        w.update = w.needs_paint ? unite(w.update, r) : r;
        w.needs_paint = true;
        w.erase_pending = w.erase_pending || erase;
    }
    if (w.style & WS_CLIPCHILDREN) {
        return;
    }
    for (HWND c : w.children) {
        Window* cw = window_of(c);
        if (cw == nullptr) {
            continue;
        }
        RECT in_child = intersect(area, cw->rect);
        if (is_empty(in_child)) {
            continue;
        }
        // The area moves from the parent's client coordinates to the child's: 20,30,80,90 in a
        // child at 20,30 whose client area starts at 2,2 becomes -2,-2,58,58, and the recursive
        // call trims it to the child's client area.
        RECT client = client_rect_in_window(*cw);
        invalidate(*cw, offset(in_child, -cw->rect.left - client.left, -cw->rect.top - client.top), erase);
    }
}

} // namespace

void paint_window_now(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr || !w->needs_paint || !is_visible_on_screen(*w)) {
        return;
    }
    // The count tells a procedure that never painted from one that painted and then invalidated
    // again, whose new request must survive.
    int calls_before = begin_paint_calls;
    call_procedure(handle, WM_PAINT, 0, 0);
    w = window_of(handle);
    if (w != nullptr && w->needs_paint && begin_paint_calls == calls_before) {
        // The procedure did not paint: validate, so WM_PAINT does not repeat forever.
        w->needs_paint = false;
        w->erase_pending = false;
        w->update = RECT{0, 0, 0, 0};
    }
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    // Without a window, rect is ignored and each top-level window is marked whole.
    if (handle == nullptr) {
        for (HWND h : top_level_windows()) {
            InvalidateRect(h, nullptr, erase);
        }
        return TRUE;
    }
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    SIZE s = client_size(*w);
    invalidate(*w, rect != nullptr ? *rect : make_rect(0, 0, s.cx, s.cy), erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND handle, const RECT* rect) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    // A rectangle that covers only part of the update area changes nothing: with 0,0,50,50
    // pending, validating 0,0,50,40 leaves all of it pending.
    if (rect == nullptr || (rect->left <= w->update.left && rect->top <= w->update.top &&
                            rect->right >= w->update.right && rect->bottom >= w->update.bottom)) {
        w->needs_paint = false;
        w->erase_pending = false;
        w->update = RECT{0, 0, 0, 0};
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = w->needs_paint ? w->update : RECT{0, 0, 0, 0};
    }
    return w->needs_paint;
}

BOOL WINAPI RedrawWindow(HWND handle, const RECT* rect, void*, UINT flags) {
    if (window_of(handle) == nullptr) {
        return FALSE;
    }
    // Invalidating comes first, so that a call with both flags paints the new area at once.
    if (flags & RDW_INVALIDATE) {
        InvalidateRect(handle, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    }
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(handle);
    }
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND handle) {
    Window* w = window_of(handle);
    if (w == nullptr) {
        return FALSE;
    }
    paint_window_now(handle);
    w = window_of(handle);
    if (w == nullptr) {
        return TRUE;
    }
    // A copy, because painting a child runs program code that may change this list or destroy the
    // parent.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        UpdateWindow(c);
    }
    return TRUE;
}

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    Window* w = window_of(handle);
    if (w == nullptr || paint == nullptr) {
        return nullptr;
    }
    // Counted only after the arguments pass, so a refused call does not look like painting to
    // paint_window_now.
    ++begin_paint_calls;
    *paint = PAINTSTRUCT{};
    FrameMetrics m = frame_metrics(*w);
    if (!m.decorated_by_system && (m.border > 0 || m.scroll_v > 0)) {
        call_procedure(handle, WM_NCPAINT, 1, 0);
        w = window_of(handle);
        if (w == nullptr) {
            return nullptr;
        }
    }
    // Read after WM_NCPAINT, so areas invalidated there are included, and cleared before
    // WM_ERASEBKGND, so areas invalidated there stay pending for the next WM_PAINT.
    RECT update = w->needs_paint ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->erase_pending;
    w->needs_paint = false;
    w->erase_pending = false;
    w->update = RECT{0, 0, 0, 0};
    HDC dc = create_window_dc(handle, false);
    if (auto* context = lookup<DeviceContext>(dc)) {
        context->from_begin_paint = true;
        context->paint_clip = update;
    }
    paint->hdc = dc;
    paint->rcPaint = update;
    paint->fErase = FALSE;
    // A zero answer means the background was not erased, and fErase hands that job to the caller.
    if (erase) {
        paint->fErase = SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (paint == nullptr) {
        return FALSE;
    }
    // The context is deleted even if the window was destroyed while painting; only presenting is
    // skipped then.
    DeleteDC(paint->hdc);
    if (window_of(handle) != nullptr) {
        present_all();
    }
    return TRUE;
}

HDC WINAPI GetDC(HWND handle) {
    if (handle != nullptr && window_of(handle) == nullptr) {
        return nullptr;
    }
    // Unlike BeginPaint, this leaves the update area pending and sets no paint clip.
    return create_window_dc(handle, false);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    if (lookup<DeviceContext>(dc) == nullptr) {
        return 0;
    }
    DeleteDC(dc);
    present_all();
    return 1;
}

} // extern "C"
