// The "Edit" class, single-line: typing in code page 1252, the digits-only
// rule, caret and selection with the keyboard and the mouse, automatic
// horizontal scrolling, and the clipboard.
#include "control_classes.h"
#include "control_frame.h"
#include "control_paint.h"
#include "control_state.h"
#include "edit_model.h"
#include "win32_layer/backend.h"

#include <memory>

namespace dialogs {

namespace {

constexpr int text_margin = 1;

// One of these belongs to each edit window. It owns both the memory context and the model, whose
// text measure is built from that context.
struct EditState {
    HDC measure_dc = nullptr; // a memory context with the font selected, for measuring
    // Null until WM_NCCREATE has filled it; edit_proc leaves messages to the default handling
    // while it is.
    std::unique_ptr<EditModel> model;
    bool focused = false;
    // True between the button press and its release, or until the focus or the capture is lost.
    bool dragging = false;

    ~EditState() {
        if (measure_dc != nullptr) {
            DeleteDC(measure_dc);
        }
    }
};

EditRules rules_for(HWND edit) {
    const DWORD style = style_of(edit);
    EditRules rules;
    rules.digits_only = (style & ES_NUMBER) != 0;
    rules.auto_scroll = (style & ES_AUTOHSCROLL) != 0;
    // Both bits are masked, so a style that sets ES_CENTER and ES_RIGHT together does not count as
    // centred.
    rules.centred = (style & (ES_CENTER | ES_RIGHT)) == ES_CENTER;
    return rules;
}

// The rectangle the text is drawn in, in client coordinates.
RECT text_area(HWND edit) {
    RECT area;
    GetClientRect(edit, &area);
    area.left += text_margin;
    area.right -= text_margin;
    // A control narrower than its two margins gets an empty area instead of one with a negative
    // width.
    if (area.right < area.left) {
        area.right = area.left;
    }
    return area;
}

void sync_window_text(HWND edit, const EditModel& model) {
    // The window record carries its own copy of the text, and edits made in the model reach it
    // through here.
    if (win32_layer::Window* window = win32_layer::window_of(edit)) {
        window->text = model.text();
    }
}

// The common end of typing, deleting, pasting and caret keys. It repaints even when the text is
// unchanged, because the caret or the selection may have moved. The window's text is brought up to
// date before the notifications, since the parent may read it while handling them.
void after_change(HWND edit, EditState& state, const EditOutcome& outcome) {
    if (outcome.refused) {
        MessageBeep(0);
    }
    InvalidateRect(edit, nullptr, FALSE);
    if (outcome.changed) {
        sync_window_text(edit, *state.model);
        notify_parent(edit, EN_UPDATE);
        notify_parent(edit, EN_CHANGE);
    }
}

void select_font(HWND edit, EditState& state, HFONT font) {
    SelectObject(state.measure_dc, font != nullptr ? font : control_font(edit));
}

void paint(HWND edit, EditState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    if (dc == nullptr) {
        EndPaint(edit, &ps);
        return;
    }
    RECT client;
    GetClientRect(edit, &client);
    // A disabled or read-only edit box asks as a static control does.
    const bool grey = !IsWindowEnabled(edit) || (style_of(edit) & ES_READONLY) != 0;
    HBRUSH brush = request_colours(edit, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc);
    FillRect(dc, &client, brush);
    // This comes after the colours are requested, so that the grey wins over a text colour set on
    // the context during that request.
    if (!IsWindowEnabled(edit)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }

    HGDIOBJ old_font = SelectObject(dc, control_font(edit));
    const RECT area = text_area(edit);
    const int line_height = line_height_of(dc);
    // In a control lower than one line the text starts at the top edge rather than above it. With
    // an area 20 high and a line of 13, the text starts 3 pixels down.
    const int top = area.top + std::max(0, (area.bottom - area.top - line_height) / 2);
    const EditModel& model = *state.model;
    const std::string& text = model.text();

    // Characters are drawn one by one so that those cut by an edge of the
    // text area can be left out, as Windows shows them.
    const std::size_t sel_start = state.focused ? model.selection_start() : 0;
    const std::size_t sel_end = state.focused ? model.selection_end() : 0;
    // These are read after the parent's colours and the grey are set, because each selected
    // character changes them and they have to be put back for the next one.
    const COLORREF normal_text = GetTextColor(dc);
    const COLORREF normal_back = GetBkColor(dc);
    // Only the characters in view are measured: from the first one that
    // starts inside the area, each one's right edge is the next one's left.
    std::size_t first = model.first_index_from(0);
    int x1 = area.left + model.x_of(first);
    for (std::size_t i = first; i < text.size(); ++i) {
        const int x0 = x1;
        if (x0 >= area.right) {
            break;
        }
        x1 = area.left + model.x_of(i + 1);
        if (x0 < area.left || x1 > area.right) {
            continue;
        }
        const bool selected = i >= sel_start && i < sel_end;
        if (selected) {
            fill_solid(dc, RECT{x0, top, x1, top + line_height}, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkMode(dc, TRANSPARENT);
        }
        TextOutA(dc, x0, top, text.data() + i, 1);
        if (selected) {
            SetTextColor(dc, normal_text);
            SetBkColor(dc, normal_back);
        }
    }
    // The caret is an ordinary one-pixel bar painted with the text, so each caret move needs a
    // repaint. It is left out while a selection is shown.
    if (state.focused && !model.has_selection()) {
        const int x = area.left + model.x_of(model.caret());
        // One pixel left of the text area is still allowed, which is just the margin.
        if (x >= area.left - 1 && x <= area.right) {
            fill_solid(dc, RECT{x, top, x + 1, top + line_height}, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    SelectObject(dc, old_font);
    EndPaint(edit, &ps);
}

bool shift_down() {
    return GetKeyState(VK_SHIFT) < 0;
}

bool control_down() {
    return GetKeyState(VK_CONTROL) < 0;
}

void copy_selection(const EditModel& model) {
    // Copying with nothing selected leaves the clipboard as it was.
    if (model.has_selection()) {
        win32_layer::backend().set_clipboard_text(model.selected_text());
    }
}

void paste(HWND edit, EditState& state) {
    after_change(edit, state, state.model->paste(win32_layer::backend().clipboard_text()));
}

void cut(HWND edit, EditState& state) {
    std::string clip;
    const EditOutcome outcome = state.model->cut(&clip);
    // The clipboard is written only when something was really cut, so a cut without effect does
    // not wipe its contents.
    if (outcome.changed) {
        win32_layer::backend().set_clipboard_text(clip);
    }
    after_change(edit, state, outcome);
}

// The word around an index: a run of non-blank characters, or of blanks.
void select_word(EditModel& model, std::size_t index) {
    const std::string& text = model.text();
    if (text.empty()) {
        return;
    }
    // An index past the end counts as the last character: in "ab cd", index 5 becomes 4 and the
    // run from 3 to 5 is selected.
    index = std::min(index, text.size() - 1);
    const bool blank = text[index] == ' ';
    std::size_t start = index;
    // Comparing with `blank` lets the same loop follow either kind of run, stopping where blank
    // and non-blank meet.
    while (start > 0 && (text[start - 1] == ' ') == blank) {
        --start;
    }
    std::size_t end = index;
    while (end < text.size() && (text[end] == ' ') == blank) {
        ++end;
    }
    model.select(start, end);
}

LRESULT handle_key(HWND edit, EditState& state, WPARAM key) {
    EditModel& model = *state.model;
    switch (key) {
    case VK_LEFT:
        after_change(edit, state, model.key(EditKey::left, shift_down()));
        return 0;
    case VK_RIGHT:
        after_change(edit, state, model.key(EditKey::right, shift_down()));
        return 0;
    case VK_HOME:
        after_change(edit, state, model.key(EditKey::home, shift_down()));
        return 0;
    case VK_END:
        after_change(edit, state, model.key(EditKey::end, shift_down()));
        return 0;
    case VK_DELETE:
        // Shift+Delete, Shift+Insert and Ctrl+Insert are the older keys for cut, paste and copy.
        if (shift_down()) {
            cut(edit, state);
        } else {
            after_change(edit, state, model.key(EditKey::del, false));
        }
        return 0;
    case VK_INSERT:
        if (shift_down()) {
            paste(edit, state);
        } else if (control_down()) {
            copy_selection(model);
        }
        return 0;
    // Keys that type something do their work in handle_char, when their WM_CHAR arrives.
    default:
        return 0;
    }
}

LRESULT handle_char(HWND edit, EditState& state, WPARAM character) {
    EditModel& model = *state.model;
    // Ctrl with a letter arrives as the letter's place in the alphabet, so C is 3, V is 22 and X
    // is 24.
    switch (character) {
    case 8: // Backspace
        after_change(edit, state, model.backspace());
        return 0;
    case 1: // Ctrl+A
        model.select_all();
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    case 3: // Ctrl+C
        copy_selection(model);
        return 0;
    case 22: // Ctrl+V
        paste(edit, state);
        return 0;
    case 24: // Ctrl+X
        cut(edit, state);
        return 0;
    default:
        // The remaining control codes and 127, which Ctrl+Backspace produces, are dropped without
        // a beep.
        if (character >= 32 && character <= 255 && character != 127) {
            after_change(edit, state, model.type_char(static_cast<unsigned char>(character)));
        }
        return 0;
    }
}

LRESULT CALLBACK edit_proc(HWND edit, UINT message, WPARAM w, LPARAM l) {
    EditState* state = state_of<EditState>(edit);
    if (message == WM_NCCREATE) {
        // The order matters: the context needs its font before the model is given a measure made
        // from it, and the model must exist before it can take the window's first text. The
        // visible width starts at 0 and is set by WM_CREATE and WM_SIZE.
        state = attach_state<EditState>(edit);
        if (state != nullptr) {
            state->measure_dc = CreateCompatibleDC(nullptr);
            SelectObject(state->measure_dc, control_font(edit));
            state->model = std::make_unique<EditModel>(rules_for(edit), text_width_of(state->measure_dc), 0);
            state->model->set_text(text_of(edit));
        }
        return DefWindowProcA(edit, message, w, l);
    }
    if (state == nullptr || state->model == nullptr) {
        return DefWindowProcA(edit, message, w, l);
    }
    EditModel& model = *state->model;
    switch (message) {
    case WM_CREATE:
    case WM_SIZE: {
        const RECT area = text_area(edit);
        model.set_visible_width(area.right - area.left);
        return 0;
    }
    case WM_PAINT:
        paint(edit, *state);
        return 0;
    // Nonzero says the background is done; paint fills the whole client area itself, and erasing
    // it first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_NCPAINT:
        paint_sunken_border(edit);
        return 0;
    case WM_GETDLGCODE:
        // IsDialogMessageA reads these flags: arrows and letters stay with the edit box, while
        // Tab, Enter and Escape still belong to the dialog, as neither DLGC_WANTTAB nor
        // DLGC_WANTALLKEYS is given.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
        if (win32_layer::Window* window = win32_layer::window_of(edit)) {
            window->font = reinterpret_cast<HFONT>(w);
        }
        select_font(edit, *state, reinterpret_cast<HFONT>(w));
        // The area is as wide as before, but the characters measure differently in the new font,
        // so the model is told the width again.
        model.set_visible_width(text_area(edit).right - text_area(edit).left);
        // The low word of the parameter is the caller's request to redraw.
        if (LOWORD(l) != 0) {
            InvalidateRect(edit, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT: {
        win32_layer::Window* window = win32_layer::window_of(edit);
        return window == nullptr ? 0 : reinterpret_cast<LRESULT>(window->font);
    }
    case WM_SETTEXT: {
        // The default handling stores the new text first, and the model is then loaded from the
        // window; the other way round it would take the old text. Both notifications follow even
        // if the text is the same.
        const LRESULT result = DefWindowProcA(edit, message, w, l);
        model.set_text(text_of(edit));
        InvalidateRect(edit, nullptr, FALSE);
        notify_parent(edit, EN_UPDATE);
        notify_parent(edit, EN_CHANGE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(edit, nullptr, FALSE);
        notify_parent(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        state->dragging = false;
        InvalidateRect(edit, nullptr, FALSE);
        notify_parent(edit, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        return handle_key(edit, *state, w);
    case WM_CHAR:
        return handle_char(edit, *state, w);
    case WM_LBUTTONDOWN: {
        if (GetFocus() != edit) {
            SetFocus(edit);
        }
        // The model counts x from the left edge of the text area, so the margin is taken off the
        // mouse position.
        const int x = GET_X_LPARAM(l) - text_area(edit).left;
        const std::size_t index = model.index_at(x);
        // With Shift the old anchor stays and the selection is stretched to the click; otherwise
        // both ends meet there.
        model.select((w & MK_SHIFT) != 0 ? model.anchor() : index, index);
        state->dragging = true;
        // With the capture held, moves and the release arrive even when the mouse has left the
        // control.
        SetCapture(edit);
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        select_word(model, model.index_at(GET_X_LPARAM(l) - text_area(edit).left));
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    case WM_MOUSEMOVE:
        if (state->dragging) {
            model.select(model.anchor(), model.index_at(GET_X_LPARAM(l) - text_area(edit).left));
            InvalidateRect(edit, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->dragging) {
            state->dragging = false;
            ReleaseCapture();
        }
        return 0;
    // The capture can be taken away before any button release arrives; without this, later moves
    // would go on stretching the selection.
    case WM_CAPTURECHANGED:
        state->dragging = false;
        return 0;
    case EM_SETSEL: {
        const int start = static_cast<int>(w);
        const int end = static_cast<int>(l);
        const std::size_t size = model.text().size();
        // A negative start drops the selection and leaves the caret in place, while a negative end
        // stands for the end of the text: 0 and -1 on "abc" select from 0 to 3.
        if (start < 0) {
            model.select(model.caret(), model.caret());
        } else {
            const std::size_t anchor = static_cast<std::size_t>(start);
            const std::size_t caret = end < 0 ? size : static_cast<std::size_t>(end);
            model.select(anchor, caret);
        }
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    }
    case EM_GETSEL: {
        const DWORD start = static_cast<DWORD>(model.selection_start());
        const DWORD end = static_cast<DWORD>(model.selection_end());
        if (w != 0) {
            *reinterpret_cast<DWORD*>(w) = start;
        }
        if (l != 0) {
            *reinterpret_cast<DWORD*>(l) = end;
        }
        // The packed result has only 16 bits for each end, so longer texts need the two optional
        // pointers, which receive the full values.
        return MAKELRESULT(start, end);
    }
    case EM_REPLACESEL:
        if (l != 0) {
            after_change(edit, *state, model.paste(reinterpret_cast<const char*>(l)));
        }
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit, not for an edit box that takes no text.
        model.set_limit(w == 0 ? 0x7FFFFFFE : static_cast<std::size_t>(w));
        return 0;
    case WM_COPY:
        copy_selection(model);
        return 0;
    case WM_CUT:
        cut(edit, *state);
        return 0;
    case WM_PASTE:
        paste(edit, *state);
        return 0;
    case WM_CLEAR:
        // Without a selection the delete key would remove the character after the caret, which
        // WM_CLEAR must not do.
        if (model.has_selection()) {
            after_change(edit, *state, model.key(EditKey::del, false));
        }
        return 0;
    default:
        return DefWindowProcA(edit, message, w, l);
    }
}

} // namespace

void register_edit_class() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS, and selecting a word depends
    // on that message.
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = edit_proc;
    wc.lpszClassName = "Edit";
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32513));
    win32_layer::register_builtin_class(wc);
}

} // namespace dialogs
