// The "Button" class: push buttons (plain, default, owner-drawn, multi-line),
// automatic check boxes and radio buttons, and group boxes.
#include "control_classes.h"
#include "control_paint.h"
#include "control_state.h"

#include <algorithm>

namespace dialogs {

namespace {

// One per button window, attached in WM_NCCREATE. `tracking` and `space_down` record which input
// began the press, while `pushed` only says how the button is drawn, so a held mouse button that
// leaves the window clears `pushed` but keeps `tracking`.
struct ButtonState {
    bool checked = false;
    bool pushed = false;     // drawn pressed
    bool tracking = false;   // the mouse button went down on it
    bool space_down = false; // Space went down on it
    bool focused = false;
};

DWORD button_type(HWND button) {
    return style_of(button) & BS_TYPEMASK;
}

bool is_push_type(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Unchecks the other automatic radio buttons of the button's group.
void uncheck_group_siblings(HWND button) {
    HWND dialog = GetParent(button);
    if (dialog == nullptr) {
        return;
    }
    win32_layer::Window* parent = win32_layer::window_of(dialog);
    if (parent == nullptr) {
        return;
    }
    // A copy, because the messages sent below run other window procedures, which may change the
    // parent's list during the loop.
    const std::vector<HWND> siblings = parent->children;
    std::size_t index = 0;
    while (index < siblings.size() && siblings[index] != button) {
        ++index;
    }
    if (index == siblings.size()) {
        return;
    }
    // Walks back to the nearest sibling with WS_GROUP, the button itself included. With children A
    // (group), B, C, D (group) and C clicked, `first` goes from 2 to 0, and the loop below covers
    // A to C and stops at D.
    std::size_t first = index;
    while (first > 0 && (style_of(siblings[first]) & WS_GROUP) == 0) {
        --first;
    }
    for (std::size_t i = first; i < siblings.size(); ++i) {
        // The first member carries WS_GROUP itself, so only a later one ends the group.
        if (i > first && (style_of(siblings[i]) & WS_GROUP) != 0) {
            break;
        }
        // The button that was just checked is skipped, and so are other kinds of control standing
        // between the radio buttons of the group.
        if (siblings[i] != button && (style_of(siblings[i]) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            GetParent(siblings[i]) == dialog) {
            SendMessageA(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// A radio button is a tab stop while it is checked and not otherwise, as on
// Windows: the first focus of a dialog and Tab land on the checked button of a
// group whatever the template says.
void set_radio_tab_stop(HWND button, bool checked) {
    const DWORD type = button_type(button);
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) {
        return;
    }
    const DWORD style = style_of(button);
    const DWORD wanted = checked ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP);
    // The style is written only when the bit really changes, so repeating the same check value
    // costs nothing.
    if (wanted != style) {
        SetWindowLongA(button, GWL_STYLE, static_cast<LONG>(wanted));
    }
}

// Shared end of a mouse click, a Space press and BM_CLICK. The new check value goes through
// BM_SETCHECK instead of straight into the state, so that the repaint and the radio tab stop
// follow it. Types without a case here only notify the parent.
void click(HWND button) {
    ButtonState* state = state_of<ButtonState>(button);
    if (state == nullptr) {
        return;
    }
    switch (button_type(button)) {
    case BS_AUTOCHECKBOX:
        SendMessageA(button, BM_SETCHECK, state->checked ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
        uncheck_group_siblings(button);
        break;
    default:
        break;
    }
    // Sent after the check has changed, so a parent that asks for BM_GETCHECK in its handler reads
    // the new value.
    notify_parent(button, BN_CLICKED);
}

// Repaints only on a real change. Mouse moves call this for each message while tracking, and those
// that stay on the same side of the edge cause no painting.
void set_pushed(HWND button, bool pushed) {
    ButtonState* state = state_of<ButtonState>(button);
    if (state != nullptr && state->pushed != pushed) {
        state->pushed = pushed;
        InvalidateRect(button, nullptr, FALSE);
    }
}

// Leaves the drawing to the parent through WM_DRAWITEM. The structure lives on this stack frame,
// so it is valid only while SendMessageA runs. A pushed, focused and enabled button reports
// ODS_SELECTED | ODS_FOCUS; without a parent nothing is drawn.
void paint_owner_drawn(HWND button, HDC dc, const ButtonState& state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(button) ? 0 : ODS_DISABLED);
    item.hwndItem = button;
    item.hDC = dc;
    GetClientRect(button, &item.rcItem);
    HWND parent = GetParent(button);
    if (parent != nullptr) {
        SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
    }
}

// The caption laid out in `width`, on several lines for multi-line buttons.
std::vector<TextLine> caption_lines(HWND button, HDC dc, int width) {
    TextLayoutOptions options;
    options.prefix = true;
    // Without BS_MULTILINE the width is ignored and the default layout options apply.
    if ((style_of(button) & BS_MULTILINE) != 0) {
        options.max_width = width;
    }
    return layout_text(text_of(button), options, text_width_of(dc));
}

// Asks the window for its dialog code and not its style, since the low style bits mean something
// else in other window classes. Buttons of this class answer from dialog_code.
bool is_push_button_window(HWND window) {
    return (SendMessageA(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// While another push button has the focus, it shows the default frame instead.
bool shows_default_frame(HWND button, const ButtonState& state) {
    // With a default OK and a plain Cancel, focus on Cancel gives Cancel the frame and takes it
    // from OK; focus on an edit box gives it back to OK.
    if (state.focused) {
        return true;
    }
    if (button_type(button) != BS_DEFPUSHBUTTON) {
        return false;
    }
    HWND focus = GetFocus();
    // Focus in a window with another parent does not take the frame away.
    return focus == nullptr || GetParent(focus) != GetParent(button) || !is_push_button_window(focus);
}

// The default push buttons among the siblings change their frame with the focus.
void refresh_default_buttons(HWND button) {
    HWND parent = GetParent(button);
    win32_layer::Window* w = win32_layer::window_of(parent);
    if (w == nullptr) {
        return;
    }
    // Only default push buttons depend on where the focus is. A plain one looks at its own focus
    // alone, and its own focus messages already repaint it.
    for (HWND sibling : w->children) {
        if (sibling != button && (style_of(sibling) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            InvalidateRect(sibling, nullptr, FALSE);
        }
    }
}

void paint_push_button(HWND button, HDC dc, const RECT& client, const ButtonState& state) {
    const bool is_default = shows_default_frame(button, state);
    // A parent that answers the colour request gives the face and the text colour.
    bool answered = false;
    HBRUSH face_brush = request_colours(button, WM_CTLCOLORBTN, dc, &answered);
    // Has to follow request_colours, which sets the mode to OPAQUE; otherwise the caption would be
    // drawn on a box of background colour.
    SetBkMode(dc, TRANSPARENT);
    if (!answered) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    // Comes after the parent's answer, so grey wins over any text colour the parent chose.
    if (!IsWindowEnabled(button)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }

    RECT face = client;
    // The black frame takes one pixel on each side, and the face, edge, caption and focus
    // rectangle are all placed inside what remains: a 75 by 23 client leaves a face of 73 by 21.
    if (is_default) {
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(dc, &face, black);
        DeleteObject(black);
        InflateRect(&face, -1, -1);
    }
    FillRect(dc, &face, face_brush);
    draw_raised_edge(dc, face, state.pushed);

    // Keeps 3 pixels free on each side, the same inset as the focus rectangle below.
    const std::vector<TextLine> lines = caption_lines(button, dc, face.right - face.left - 6);
    const int line_height = line_height_of(dc);
    const int text_height = static_cast<int>(lines.size()) * line_height;
    const int shift = state.pushed ? 1 : 0;
    // For a face from 1 to 22 and one line of 13, the top is 1 + (21 - 13) / 2 = 5, or 6 while
    // pushed. The caption moves one pixel right and down with the press.
    const int top = face.top + (face.bottom - face.top - text_height) / 2 + shift;
    draw_text_lines(dc, lines, face.left + shift, top, face.right - face.left, 1, line_height);
    if (state.focused) {
        RECT focus = face;
        InflateRect(&focus, -3, -3);
        draw_focus_rect(dc, focus);
    }
}

void paint_check_or_radio(HWND button, HDC dc, const RECT& client, const ButtonState& state) {
    HBRUSH brush = request_colours(button, WM_CTLCOLORSTATIC, dc);
    FillRect(dc, &client, brush);
    const bool radio = button_type(button) == BS_AUTORADIOBUTTON || button_type(button) == BS_RADIOBUTTON;
    const int size = radio ? radio_size : check_box_size;
    // Centres the glyph vertically: in a client 16 high a check box starts at 1 and a radio button
    // at 2.
    const int glyph_top = client.top + (client.bottom - client.top - size) / 2;
    // While pressed, the field takes the face colour, which shows the press without touching the
    // mark.
    const COLORREF field = state.pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    const Glyph glyph = radio ? radio_glyph(state.checked) : check_box_glyph(state.checked);
    draw_glyph(dc, client.left, glyph_top, glyph, GetSysColor(COLOR_WINDOWTEXT), field);

    // Affects the caption only, because the glyph above was given its colours explicitly.
    if (!IsWindowEnabled(button)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // Uses the check box size for radio buttons too, so the captions of both kinds line up at 17
    // pixels although the radio glyph is one pixel narrower.
    const int text_left = client.left + check_box_size + 4;
    const std::vector<TextLine> lines = caption_lines(button, dc, client.right - text_left);
    const int line_height = line_height_of(dc);
    const int text_height = static_cast<int>(lines.size()) * line_height;
    const int top = client.top + (client.bottom - client.top - text_height) / 2;
    draw_text_lines(dc, lines, text_left, top, client.right - text_left, 0, line_height);
    // The rectangle lies one pixel outside the text and not around the whole client; an empty
    // caption gets none.
    if (state.focused && !lines.empty()) {
        draw_focus_rect(
            dc, RECT{text_left - 1, top - 1, text_left + layout_width(lines) + 1, top + text_height + 1});
    }
}

void paint_group_box(HWND button, HDC dc, const RECT& client) {
    HBRUSH brush = request_colours(button, WM_CTLCOLORSTATIC, dc);
    const std::vector<TextLine> lines = caption_lines(button, dc, 0);
    const int line_height = line_height_of(dc);
    // The frame runs through the middle of the caption; the inside is the parent's.
    RECT frame = client;
    frame.top += line_height / 2;
    draw_etched_frame(dc, frame);
    // The strip is filled over the finished frame to open a gap for the caption, so it must come
    // after draw_etched_frame. A caption 40 wide clears 6 to 50 and is written from 8 to 48,
    // leaving 2 pixels on either side.
    if (!lines.empty() && lines[0].width > 0) {
        const RECT caption{client.left + 6, client.top, client.left + 6 + lines[0].width + 4,
                           client.top + line_height};
        FillRect(dc, &caption, brush);
        if (!IsWindowEnabled(button)) {
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        draw_text_lines(dc, {lines[0]}, caption.left + 2, client.top, 0, 0, line_height);
    }
}

void paint(HWND button) {
    ButtonState* state = state_of<ButtonState>(button);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    if (dc == nullptr || state == nullptr) {
        // BeginPaint and EndPaint run even when there is nothing to draw, because the update
        // region must be validated or WM_PAINT would keep coming back.
        EndPaint(button, &ps);
        return;
    }
    RECT client;
    GetClientRect(button, &client);
    // Selected before any painter runs, since they measure the caption with the font in the DC.
    // The old font goes back in before EndPaint gives the DC up.
    HGDIOBJ old_font = SelectObject(dc, control_font(button));
    switch (button_type(button)) {
    case BS_OWNERDRAW:
        paint_owner_drawn(button, dc, *state);
        break;
    case BS_GROUPBOX:
        paint_group_box(button, dc, client);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        paint_check_or_radio(button, dc, client, *state);
        break;
    default:
        paint_push_button(button, dc, client, *state);
        break;
    }
    SelectObject(dc, old_font);
    EndPaint(button, &ps);
}

// Tells the dialog code how to treat the button. The two push button answers are also what
// is_push_button_window looks for when the default frame is decided.
LRESULT dialog_code(HWND button) {
    switch (button_type(button)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

bool inside(HWND button, LPARAM l) {
    RECT client;
    GetClientRect(button, &client);
    // These macros keep the sign. With the mouse captured the pointer can be left of or above the
    // client, and -5 must not turn into 65531.
    const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    return PtInRect(&client, p) != FALSE;
}

// A press by mouse runs from button down (focus, capture, `tracking`) through moves that only
// change the look to button up, which clicks if the pointer is still inside. A press by keyboard
// runs from Space down to Space up. Both end in click().
LRESULT CALLBACK button_proc(HWND button, UINT message, WPARAM w, LPARAM l) {
    ButtonState* state = state_of<ButtonState>(button);
    switch (message) {
    case WM_NCCREATE:
        // `state` was read before this call, so it does not point to the new state during this
        // message.
        attach_state<ButtonState>(button);
        if (win32_layer::Window* window = win32_layer::window_of(button);
            window != nullptr && (window->style & BS_TYPEMASK) == BS_GROUPBOX) {
            window->mouse_transparent = true;
        }
        return DefWindowProcA(button, message, w, l);
    case WM_PAINT:
        paint(button);
        return 0;
    // Reports the background as erased, since the painters fill what they need themselves; this
    // avoids a flash before WM_PAINT.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return dialog_code(button);
    case WM_SETFONT: {
        if (win32_layer::Window* window = win32_layer::window_of(button)) {
            window->font = reinterpret_cast<HFONT>(w);
        }
        if (LOWORD(l) != 0) {
            InvalidateRect(button, nullptr, FALSE);
        }
        return 0;
    }
    case WM_GETFONT: {
        win32_layer::Window* window = win32_layer::window_of(button);
        return window == nullptr ? 0 : reinterpret_cast<LRESULT>(window->font);
    }
    case WM_SETTEXT: {
        // The default procedure handles the new text first, and its result is returned once the
        // repaints are requested.
        const LRESULT result = DefWindowProcA(button, message, w, l);
        if (button_type(button) == BS_GROUPBOX) {
            // A group box does not paint its inside: the parent repaints the
            // caption's strip so that a longer old caption leaves nothing behind.
            RECT strip;
            GetClientRect(button, &strip);
            strip.bottom = std::min<LONG>(strip.bottom, 2 * 16);
            // The rectangle is converted as two points, because InvalidateRect on the parent
            // expects the parent's client coordinates.
            MapWindowPoints(button, GetParent(button), reinterpret_cast<POINT*>(&strip), 2);
            InvalidateRect(GetParent(button), &strip, TRUE);
        }
        InvalidateRect(button, nullptr, FALSE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(button, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        if (state != nullptr) {
            state->focused = true;
        }
        InvalidateRect(button, nullptr, FALSE);
        refresh_default_buttons(button);
        return 0;
    case WM_KILLFOCUS:
        if (state != nullptr) {
            // Losing the focus abandons a Space press: with `space_down` cleared, the later key
            // release does not click.
            state->focused = false;
            state->space_down = false;
            state->pushed = false;
        }
        InvalidateRect(button, nullptr, FALSE);
        refresh_default_buttons(button);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The class has CS_DBLCLKS, so the second press of a fast pair arrives as a double click.
        // Handling it like a single one makes both presses count.
        if (state == nullptr || button_type(button) == BS_GROUPBOX) {
            return 0;
        }
        SetFocus(button);
        // Capture keeps the moves and the release coming here when the pointer leaves the button.
        SetCapture(button);
        state->tracking = true;
        set_pushed(button, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state != nullptr && state->tracking) {
            set_pushed(button, inside(button, l));
        }
        return 0;
    case WM_LBUTTONUP:
        if (state != nullptr && state->tracking) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler then
            // finds no press to cancel.
            state->tracking = false;
            ReleaseCapture();
            set_pushed(button, false);
            if (inside(button, l)) {
                // Comes last because the parent's handler may destroy the button, and `state` is
                // not used afterwards.
                click(button);
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Reached with `tracking` still set only when the capture is taken away in mid-press,
        // which cancels the press without a click.
        if (state != nullptr && state->tracking) {
            state->tracking = false;
            set_pushed(button, false);
        }
        return 0;
    case WM_KEYDOWN:
        // Auto-repeat sends this again while Space is held; set_pushed then finds nothing to
        // change.
        if (w == VK_SPACE && state != nullptr && button_type(button) != BS_GROUPBOX) {
            state->space_down = true;
            set_pushed(button, true);
            return 0;
        }
        return DefWindowProcA(button, message, w, l);
    case WM_KEYUP:
        // A Space that went down in another window and is released here does not click.
        if (w == VK_SPACE && state != nullptr && state->space_down) {
            state->space_down = false;
            set_pushed(button, false);
            click(button);
            return 0;
        }
        return DefWindowProcA(button, message, w, l);
    case WM_CHAR:
        return 0;
    case BM_CLICK:
        click(button);
        return 0;
    case BM_GETCHECK:
        return state != nullptr && state->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (state != nullptr && state->checked != (w == BST_CHECKED)) {
            state->checked = w == BST_CHECKED;
            InvalidateRect(button, nullptr, FALSE);
        }
        // Runs even when the check value stays the same, so unchecking a radio button that was
        // never checked still removes a WS_TABSTOP given by the template.
        set_radio_tab_stop(button, w == BST_CHECKED);
        return 0;
    case BM_GETSTATE:
        if (state == nullptr) {
            return 0;
        }
        return (state->checked ? BST_CHECKED : 0) | (state->pushed ? BST_PUSHED : 0) |
               (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        set_pushed(button, w != 0);
        return 0;
    case BM_SETSTYLE: {
        // Replaces only the type bits; WS_GROUP, BS_MULTILINE and the other style bits survive.
        const DWORD style = (style_of(button) & ~BS_TYPEMASK) | (static_cast<DWORD>(w) & BS_TYPEMASK);
        SetWindowLongA(button, GWL_STYLE, static_cast<LONG>(style));
        if (LOWORD(l) != 0) {
            InvalidateRect(button, nullptr, FALSE);
        }
        return 0;
    }
    default:
        return DefWindowProcA(button, message, w, l);
    }
}

} // namespace

void register_button_class() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK reach button_proc.
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = button_proc;
    wc.lpszClassName = "Button";
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    win32_layer::register_builtin_class(wc);
}

// Takes a complete window style: the mask drops the other bits, which would make a direct
// comparison fail.
bool is_push_button_style(DWORD style) {
    return is_push_type(style & BS_TYPEMASK);
}

} // namespace dialogs
