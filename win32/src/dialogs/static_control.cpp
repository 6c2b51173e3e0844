// The "Static" class: texts (left, centred, right, with or without "&"
// prefixes, wrapped at word boundaries, tabs expanded) and icons.
#include "control_classes.h"
#include "control_paint.h"
#include "control_state.h"

#include <cstdlib>

namespace dialogs {

namespace {

// Per-control data. The icon is held but not destroyed here, whether it was loaded by name or
// handed over with STM_SETICON.
struct StaticState {
    HICON icon = nullptr;
};

// The type is a number in the low bits, not a set of flags, so it has to be masked and compared as
// a whole.
DWORD static_type(HWND control) {
    return style_of(control) & SS_TYPEMASK;
}

// An icon static's text names its icon: "#107" or a resource name.
HICON load_named_icon(HWND control, const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE));
    if (name[0] == '#') {
        // Parsing starts after the "#" and stops at the first character that is no digit.
        const long id = std::strtol(name.c_str() + 1, nullptr, 10);
        return LoadIconA(instance, MAKEINTRESOURCEA(id));
    }
    return LoadIconA(instance, name.c_str());
}

// Fills the background, then draws either the icon or the laid-out text. The layout is made afresh
// at each paint, so a change of text, font or size needs no more than an invalidation.
void paint(HWND control) {
    StaticState* state = state_of<StaticState>(control);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(control, &ps);
    if (dc == nullptr || state == nullptr) {
        EndPaint(control, &ps);
        return;
    }
    RECT client;
    GetClientRect(control, &client);
    // The colours are requested through WM_CTLCOLORSTATIC. The fill must cover the whole client
    // area, because WM_ERASEBKGND is answered without erasing.
    HBRUSH brush = request_colours(control, WM_CTLCOLORSTATIC, dc);
    FillRect(dc, &client, brush);
    if (static_type(control) == SS_ICON) {
        if (state->icon != nullptr) {
            DrawIconEx(dc, 0, 0, state->icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0,
                       nullptr, 3);
        }
        EndPaint(control, &ps);
        return;
    }
    HGDIOBJ old_font = SelectObject(dc, control_font(control));
    // Comes after the colour request, so that grey replaces a text colour set on the DC by then.
    if (!IsWindowEnabled(control)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    TextLayoutOptions options;
    options.prefix = (style_of(control) & SS_NOPREFIX) == 0;
    const DWORD type = static_type(control);
    const int line_height = line_height_of(dc);
    // A text one line high keeps its words on that line: the fonts standing in
    // for the Windows ones run a little wider, and a word wrapped onto a line
    // that cannot be seen would be lost.
    if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE && client.bottom - client.top >= 2 * line_height) {
        options.max_width = client.right - client.left;
    }
    const TextWidth width = text_width_of(dc);
    options.tab_width = tab_stop_width(dc);
    const std::vector<TextLine> lines = layout_text(text_of(control), options, width);
    // The codes of draw_text_lines: 1 centres, 2 aligns right, 0 aligns left, which also serves
    // the types not named here.
    const int align = type == SS_CENTER ? 1 : type == SS_RIGHT ? 2 : 0;
    draw_text_lines(dc, lines, client.left, client.top, client.right - client.left, align, line_height);
    SelectObject(dc, old_font);
    EndPaint(control, &ps);
}

// The state is looked up anew for each message and is null until WM_NCCREATE has attached it,
// hence the tests before its use.
LRESULT CALLBACK static_proc(HWND control, UINT message, WPARAM w, LPARAM l) {
    StaticState* state = state_of<StaticState>(control);
    switch (message) {
    case WM_NCCREATE: {
        attach_state<StaticState>(control);
        if (win32_layer::Window* window = win32_layer::window_of(control)) {
            // Without SS_NOTIFY the control is marked transparent to the mouse. The flag is taken
            // from the creation style and this procedure does not revisit it.
            window->mouse_transparent = (window->style & SS_NOTIFY) == 0;
        }
        return DefWindowProcA(control, message, w, l);
    }
    case WM_CREATE:
        // The icon's name is the window text, which the default handling of WM_NCCREATE has stored
        // by now.
        if (state != nullptr && static_type(control) == SS_ICON) {
            state->icon = load_named_icon(control, text_of(control));
            // An icon static takes the icon's size.
            SetWindowPos(control, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_PAINT:
        paint(control);
        return 0;
    // Claims the erasing as done; paint fills the background itself, which avoids a flash between
    // the two.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETFONT:
        // The handle is stored without a copy, so the font must outlive its use by the control.
        if (win32_layer::Window* window = win32_layer::window_of(control)) {
            window->font = reinterpret_cast<HFONT>(w);
        }
        // The low word of `l` is the sender's redraw flag.
        if (LOWORD(l) != 0) {
            InvalidateRect(control, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT: {
        win32_layer::Window* window = win32_layer::window_of(control);
        return window == nullptr ? 0 : reinterpret_cast<LRESULT>(window->font);
    }
    case WM_SETTEXT: {
        // The default handling stores the new text first, because the icon is then loaded by the
        // name read back from the window. The control is not resized again.
        const LRESULT result = DefWindowProcA(control, message, w, l);
        if (state != nullptr && static_type(control) == SS_ICON) {
            state->icon = load_named_icon(control, text_of(control));
        }
        InvalidateRect(control, nullptr, FALSE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(control, nullptr, FALSE);
        return 0;
    case STM_SETICON: {
        if (state == nullptr) {
            return 0;
        }
        // The old handle goes back to the sender, which can then release it if it owns it.
        HICON previous = state->icon;
        state->icon = reinterpret_cast<HICON>(w);
        InvalidateRect(control, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
        return state == nullptr ? 0 : reinterpret_cast<LRESULT>(state->icon);
    default:
        return DefWindowProcA(control, message, w, l);
    }
}

} // namespace

// Has to run before the first "Static" control is created. Fields not set here stay zero, so the
// class has no background brush and relies on static_proc for its painting.
void register_static_class() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_PARENTDC;
    wc.lpfnWndProc = static_proc;
    wc.lpszClassName = "Static";
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    win32_layer::register_builtin_class(wc);
}

} // namespace dialogs
