// Modal dialogs: the dialog window class with its default processing, creation
// from a template, and the nested message loop.
#include "control_classes.h"
#include "control_paint.h"
#include "control_state.h"
#include "dialog_internal.h"
#include "dialog_placement.h"
#include "dialog_template.h"
#include "win32_layer/backend.h"

#include <cctype>
#include <cstring>

namespace dialogs {

namespace {

// Class names compare without regard to case, and a difference in length settles the answer before
// any letter is read. The casts to unsigned char matter because tolower is undefined for negative
// values, which bytes from 128 up can give where char is signed.
bool same_class_name(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Messages whose answer is the dialog procedure's return value itself rather
// than the DWLP_MSGRESULT slot.
bool answers_directly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

// The context is reset before WM_CTLCOLORDLG is sent, so the dialog procedure sees the same
// starting colours at each painting. The message goes to the dialog itself: a brush from its
// procedure is used as it comes, while the default answer of 0 leads to the button face brush.
void paint_background(HWND dialog, HDC dc, const RECT& area) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (brush == nullptr) {
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    FillRect(dc, &area, brush);
}

// A saved control gets the focus back only while it is still a living, enabled and visible
// descendant of the dialog. It is focused with plain SetFocus, so an edit box keeps its selection.
// The fallback goes through set_dialog_focus, which selects the text.
void restore_focus(HWND dialog, DialogState& state) {
    if (state.saved_focus != nullptr && IsWindow(state.saved_focus) && IsChild(dialog, state.saved_focus) &&
        IsWindowEnabled(state.saved_focus) && IsWindowVisible(state.saved_focus)) {
        SetFocus(state.saved_focus);
        return;
    }
    const std::vector<HWND> controls = dialog_controls(dialog);
    const int first = first_focus_item(describe_controls(controls));
    if (first >= 0) {
        set_dialog_focus(dialog, controls[static_cast<std::size_t>(first)]);
    }
}

// Reached from DefDlgProcA when the procedure returned 0 or there is none. The state can be null
// here, since window creation sends messages before run_modal_dialog attaches it, so each case
// that uses the state tests it first.
LRESULT default_processing(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    DialogState* state = dialog_state(dialog);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(dialog, &client);
        paint_background(dialog, reinterpret_cast<HDC>(w), client);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dialog, &ps);
        // EndPaint is called even without a context, so the paint cycle is closed on both paths.
        if (dc != nullptr) {
            paint_background(dialog, dc, ps.rcPaint);
        }
        EndPaint(dialog, &ps);
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // Unanswered: the control falls back on the system's colours.
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system itself and must be masked
        // off before comparing: 0xF063 & 0xFFF0 gives 0xF060, which is SC_CLOSE.
        if ((w & 0xFFF0) == SC_CLOSE && (style_of(dialog) & WS_SYSMENU) == 0) {
            return 0; // no system menu, no close box
        }
        return DefWindowProcA(dialog, message, w, l);
    case WM_CLOSE: {
        if ((style_of(dialog) & WS_SYSMENU) == 0) {
            return 0;
        }
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel button blocks closing. A dialog with no such control can still be
        // closed: the command is then posted with a null control handle.
        if (cancel != nullptr && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Closing is turned into a Cancel click and nothing is destroyed here; the dialog
        // procedure decides whether to call EndDialog. Posting lets WM_CLOSE return before the
        // command is handled.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        if (state != nullptr) {
            // Leaving the dialog records the focused control and coming back restores it. Focus
            // outside the dialog is not recorded, so an earlier saved control stays in place.
            if (LOWORD(w) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(dialog, focus)) {
                    state->saved_focus = focus;
                }
            } else {
                restore_focus(dialog, *state);
            }
        }
        return 0;
    case WM_SETFOCUS:
        if (state != nullptr) {
            restore_focus(dialog, *state);
        }
        return 0;
    case WM_SETFONT:
        if (win32_layer::Window* window = win32_layer::window_of(dialog)) {
            window->font = reinterpret_cast<HFONT>(w);
        }
        return 0;
    case WM_GETFONT: {
        win32_layer::Window* window = win32_layer::window_of(dialog);
        return window == nullptr ? 0 : reinterpret_cast<LRESULT>(window->font);
    }
    case DM_GETDEFID: {
        // An id set by DM_SETDEFID wins over the template's default button. The answer packs the
        // id in the low word and the DC_HASDEFID mark in the high word, so id 1 gives 0x534B0001;
        // 0 means there is no default.
        const int id = state != nullptr && state->default_id != 0
                           ? state->default_id
                           : default_button_id(describe_controls(dialog_controls(dialog)));
        return id == 0 ? 0 : MAKELRESULT(id, DC_HASDEFID);
    }
    case DM_SETDEFID:
        if (state != nullptr) {
            state->default_id = static_cast<int>(w);
            // All push buttons are restyled, not just the new default, so that the previous one
            // loses its default border. Other controls are skipped because BM_SETSTYLE would
            // change their kind.
            for (HWND control : dialog_controls(dialog)) {
                const DWORD style = style_of(control);
                if (!is_push_button_style(style)) {
                    continue;
                }
                const bool is_default = GetDlgCtrlID(control) == static_cast<int>(w);
                SendMessageA(control, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
            }
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target;
        // The low word of l tells how to read w: nonzero makes w the handle of the control to
        // focus, zero makes it a direction, where nonzero w means the previous tab stop.
        if (LOWORD(l) != 0) {
            target = reinterpret_cast<HWND>(w);
        } else {
            target = GetNextDlgTabItem(dialog, GetFocus(), w != 0);
        }
        if (target != nullptr) {
            set_dialog_focus(dialog, target);
        }
        return 0;
    }
    case WM_NCDESTROY:
        // Only a font created for this dialog is deleted; the stock font has owns_font false.
        // Clearing the handle keeps a repeated message from deleting it twice, which matters
        // because the state can outlive the window.
        if (state != nullptr && state->owns_font && state->font != nullptr) {
            DeleteObject(state->font);
            state->font = nullptr;
        }
        return DefWindowProcA(dialog, message, w, l);
    default:
        return DefWindowProcA(dialog, message, w, l);
    }
}

// Gives the average letter width and the height of the font, from which dialog units are
// converted. The extent of all 52 letters is measured in a memory context, so no window is needed.
BaseUnits measure_base_units(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, letters, 52, &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The old font goes back before the context is deleted, so the measured font is not left
    // selected in a context when its owner later deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    BaseUnits base = base_units_from_metrics(static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight));
    // Failed measuring leaves the zeroed sizes, and a zero base would collapse the whole layout,
    // so 8 by 16 stands in.
    if (base.x <= 0 || base.y <= 0) {
        base = BaseUnits{8, 16};
    }
    return base;
}

// Climbs from a child window to the window that holds it, since that is the one to disable during
// a modal dialog. A null or dead handle gives null, and the dialog then runs without an owner.
HWND top_level_owner(HWND owner) {
    if (owner == nullptr || !IsWindow(owner)) {
        return nullptr;
    }
    while ((style_of(owner) & WS_CHILD) != 0 && GetParent(owner) != nullptr) {
        owner = GetParent(owner);
    }
    return owner;
}

// Where the dialog's window goes: the template's position from the owner's
// client corner, or centred on the owner (or the screen) when asked.
// The template gives the place of the dialog's client area, in the owner's
// client coordinates (the screen's with DS_ABSALIGN or without owner); the
// frame goes around it. DS_CENTER centres the whole dialog in the work area.
// Either way the dialog is kept wholly on the work area.
RECT place_dialog(const DialogTemplate& t, DWORD style, HWND owner, int client_width, int client_height,
                  BaseUnits base) {
    const RECT work_area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT frame{0, 0, client_width, client_height};
    // The rectangle starts as the client area at (0, 0) and grows outward, so left and top can
    // become negative. Moving it later by the wanted client corner therefore places the client
    // area there, with the frame around it.
    AdjustWindowRectEx(&frame, style, FALSE, t.ex_style);
    if ((t.style & DS_CENTER) != 0) {
        frame = centred_in(SIZE{frame.right - frame.left, frame.bottom - frame.top}, work_area);
    } else {
        POINT corner{t.in_pixels ? t.x : dialog_x_to_pixels(t.x, base),
                     t.in_pixels ? t.y : dialog_y_to_pixels(t.y, base)};
        // ClientToScreen shifts the corner by the owner's client origin: a corner of (10, 20) in
        // an owner whose client area starts at (100, 50) becomes (110, 70).
        if (owner != nullptr && (t.style & DS_ABSALIGN) == 0) {
            ClientToScreen(owner, &corner);
        }
        OffsetRect(&frame, corner.x, corner.y);
    }
    return kept_within(frame, work_area);
}

} // namespace

// The class is checked before the cast because other window classes keep state of their own types
// in the same slot. Callers get null for a window that is not a dialog and for a dialog whose
// state is not attached yet.
DialogState* dialog_state(HWND dialog) {
    return is_dialog(dialog) ? state_of<DialogState>(dialog) : nullptr;
}

bool is_dialog(HWND window) {
    win32_layer::Window* w = win32_layer::window_of(window);
    return w != nullptr && w->window_class != nullptr &&
           same_class_name(w->window_class->name, dialog_class_name);
}

// Returns a copy of the child list, so callers can send messages while walking it even if a
// handler creates or destroys children. The order is kept, and an index into this list matches the
// same index in describe_controls.
std::vector<HWND> dialog_controls(HWND dialog) {
    win32_layer::Window* w = win32_layer::window_of(dialog);
    if (w == nullptr) {
        return {};
    }
    std::vector<HWND> controls;
    for (HWND child : w->children) {
        if (IsWindow(child)) {
            controls.push_back(child);
        }
    }
    return controls;
}

NavControl describe_control(HWND control) {
    NavControl nav;
    nav.id = GetDlgCtrlID(control);
    const DWORD style = style_of(control);
    nav.tab_stop = (style & WS_TABSTOP) != 0;
    nav.group = (style & WS_GROUP) != 0;
    nav.visible = (style & WS_VISIBLE) != 0;
    nav.enabled = (style & WS_DISABLED) == 0;
    nav.caption = text_of(control);
    // The control's own answer to WM_GETDLGCODE decides its kind, not its class name. The flags
    // are tested from the specific to the general: DLGC_BUTTON comes after the push and radio
    // flags, so it catches just the remaining buttons. A control that sets none of the tested
    // flags counts as a list.
    const LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_DEFPUSHBUTTON) != 0) {
        nav.kind = ControlKind::default_push_button;
    } else if ((code & DLGC_UNDEFPUSHBUTTON) != 0) {
        nav.kind = ControlKind::push_button;
    } else if ((code & DLGC_RADIOBUTTON) != 0) {
        nav.kind = ControlKind::radio_button;
        nav.checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    } else if ((code & DLGC_STATIC) != 0) {
        nav.kind = ControlKind::static_text;
    } else if ((code & DLGC_BUTTON) != 0) {
        nav.kind =
            (style & BS_TYPEMASK) == BS_OWNERDRAW ? ControlKind::owner_drawn_button : ControlKind::check_box;
    } else if ((code & DLGC_HASSETSEL) != 0) {
        nav.kind = ControlKind::edit;
    } else {
        nav.kind = ControlKind::list;
    }
    return nav;
}

std::vector<NavControl> describe_controls(const std::vector<HWND>& controls) {
    std::vector<NavControl> described;
    described.reserve(controls.size());
    for (HWND control : controls) {
        described.push_back(describe_control(control));
    }
    return described;
}

void set_dialog_focus(HWND dialog, HWND control) {
    if (control == nullptr) {
        return;
    }
    // Only controls that report DLGC_HASSETSEL get EM_SETSEL; the range 0 to -1 selects all the
    // text. The control is then remembered, so the dialog returns to it after being deactivated.
    if ((SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageA(control, EM_SETSEL, 0, -1);
    }
    SetFocus(control);
    if (DialogState* state = dialog_state(dialog)) {
        state->saved_focus = control;
    }
}

int dialog_default_id(HWND dialog) {
    const std::vector<HWND> controls = dialog_controls(dialog);
    const std::vector<NavControl> described = describe_controls(controls);
    HWND focus = GetFocus();
    int focus_index = -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == focus) {
            focus_index = static_cast<int>(i);
        }
    }
    // A focused push button takes Enter ahead of the default button. Otherwise the dialog is asked
    // by message, which lets its procedure supply an id, and IDOK is the last resort.
    if (focus_index >= 0 && is_push_button(described[static_cast<std::size_t>(focus_index)])) {
        return described[static_cast<std::size_t>(focus_index)].id;
    }
    const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) {
        return LOWORD(def);
    }
    return IDOK;
}

// Runs a dialog from creation to destruction and returns the value given to EndDialog. The order
// is font and base units, window, state, controls, WM_INITDIALOG, message loop, then handing
// activation and focus back. It returns -1 if the window cannot be created.
INT_PTR run_modal_dialog(const DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC procedure,
                         LPARAM param) {
    owner = top_level_owner(owner);
    // Taken before the new window exists, since creating and showing the dialog can move the
    // focus.
    HWND previous_focus = GetFocus();

    // The dialog's font and the base units that convert its dialog units.
    HFONT font = nullptr;
    bool owns_font = false;
    if (!t.font_face.empty()) {
        font = CreateFontA(font_height_for_points(t.point_size), 0, 0, 0, t.weight, t.italic ? TRUE : FALSE,
                           FALSE, FALSE, 0, 0, 0, 0, 0, t.font_face.c_str());
        // Ownership is noted before the fallback below, so the stock font is never marked for
        // deletion.
        owns_font = font != nullptr;
    }
    if (font == nullptr) {
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    const BaseUnits base = measure_base_units(font);

    // WS_VISIBLE is removed so the dialog stays hidden while its controls are created and
    // WM_INITDIALOG runs. The template's size is that of the client area; place_dialog adds the
    // frame.
    const DWORD style = (t.style & ~WS_VISIBLE) | WS_POPUP;
    const int client_width = t.in_pixels ? t.width : dialog_x_to_pixels(t.width, base);
    const int client_height = t.in_pixels ? t.height : dialog_y_to_pixels(t.height, base);
    const RECT frame = place_dialog(t, style, owner, client_width, client_height, base);
    HWND dialog = CreateWindowExA(t.ex_style | WS_EX_DLGMODALFRAME, dialog_class_name, t.caption.c_str(),
                                  style, frame.left, frame.top, frame.right - frame.left,
                                  frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    if (dialog == nullptr) {
        // No window was made whose WM_NCDESTROY could free the font, so it is freed here.
        if (owns_font) {
            DeleteObject(font);
        }
        return -1;
    }
    // The state is attached after creation, so messages sent during creation find none and get
    // default processing. The dialog procedure is first reachable once its pointer is stored
    // below.
    DialogState* state = attach_state<DialogState>(dialog);
    // The state outlives the window if something destroys the dialog early.
    const std::shared_ptr<void> keep_state = win32_layer::window_of(dialog)->control_state;
    state->procedure = procedure;
    state->font = font;
    state->owns_font = owns_font;
    state->base = base;
    state->owner = owner;
    if (win32_layer::Window* window = win32_layer::window_of(dialog)) {
        window->font = font;
    }

    // The owner stays disabled while the dialog runs.
    if (owner != nullptr && IsWindowEnabled(owner)) {
        HWND focus = GetFocus();
        // When the owner is itself a dialog, its focused control is saved before disabling can
        // disturb the focus; restore_focus then finds it when the owner is activated again.
        if (DialogState* owner_state = dialog_state(owner); owner_state != nullptr && IsChild(owner, focus)) {
            owner_state->saved_focus = focus;
        }
        EnableWindow(owner, FALSE);
        // Set only if this dialog did the disabling, so EndDialog leaves alone an owner that was
        // already disabled.
        state->owner_disabled = true;
    }

    for (const DialogItemTemplate& item : t.items) {
        DWORD item_style = item.style;
        DWORD item_ex_style = item.ex_style;
        // Dialogs draw the plain border of edit and list boxes as a sunken edge.
        if ((item_style & WS_BORDER) != 0 &&
            (same_class_name(item.class_name, "Edit") || same_class_name(item.class_name, "ListBox"))) {
            item_style &= ~WS_BORDER;
            item_ex_style |= WS_EX_CLIENTEDGE;
        }
        // Both branches give edges, not sizes: in pixels, an item at (10, 20) of 50 by 14 becomes
        // (10, 20, 60, 34), and the size is recovered by subtraction when the window is created.
        const PixelRect r = t.in_pixels
                                ? PixelRect{item.x, item.y, item.x + item.width, item.y + item.height}
                                : dialog_rect_to_pixels(item.x, item.y, item.width, item.height, base);
        HWND control =
            CreateWindowExA(item_ex_style, item.class_name.c_str(), item.text.c_str(), item_style | WS_CHILD,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        // A control that cannot be created is skipped and the dialog goes on without it. The font
        // is sent without a redraw, as the dialog is still hidden.
        if (control != nullptr) {
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }

    // Controls are created in template order before this point, so the procedure can reach them by
    // id in WM_INITDIALOG. It receives the proposed first focus in w and the caller's parameter in
    // l.
    const std::vector<HWND> controls = dialog_controls(dialog);
    const int first = first_focus_item(describe_controls(controls));
    HWND first_control = first >= 0 ? controls[static_cast<std::size_t>(first)] : nullptr;
    const LRESULT set_focus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first_control), param);
    // The procedure may already have called EndDialog or destroyed the window during
    // WM_INITDIALOG. The dialog is then never shown, the loop is passed over, and a result given
    // to EndDialog is still returned.
    if (IsWindow(dialog) && !state->ended) {
        // A modal dialog is shown whether or not its template says visible.
        ShowWindow(dialog, SW_SHOW);
        if (set_focus != 0) {
            // The first tab stop once initialised: a radio group the procedure
            // has just set is entered at its checked button.
            const std::vector<HWND> now = dialog_controls(dialog);
            const int index = first_focus_item(describe_controls(now));
            if (index >= 0) {
                set_dialog_focus(dialog, now[static_cast<std::size_t>(index)]);
            }
        } else if (GetFocus() == nullptr || !IsChild(dialog, GetFocus())) {
            // The procedure chose no focus: the dialog itself holds it.
            SetFocus(dialog);
        }
    }

    // The nested loop: it runs until EndDialog, or until the quit request,
    // which it leaves pending for the loops outside it.
    bool quit_seen = false;
    // EndDialog merely sets the flag, so the loop notices it after the current message has been
    // handled. Messages are fetched for all windows of the thread, which keeps the other windows
    // working meanwhile.
    while (IsWindow(dialog) && !state->ended) {
        MSG msg;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            quit_seen = true;
            break;
        }
        // Keyboard navigation gets the first look. A message it handles must not be dispatched
        // again, or one key press would act twice.
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    INT_PTR result = 0;
    if (IsWindow(dialog)) {
        // A quit request without EndDialog gives 0; after EndDialog(dialog, 5) the result is 5.
        result = quit_seen && !state->ended ? 0 : state->result;
        // The owner is enabled before the dialog is destroyed, so that it can take the activation.
        // After EndDialog the flag is already false and this step does nothing.
        if (state->owner_disabled && owner != nullptr && IsWindow(owner)) {
            EnableWindow(owner, TRUE);
            state->owner_disabled = false;
        }
        // Destruction frees an owned font through WM_NCDESTROY, while keep_state holds the state
        // itself until this function returns.
        DestroyWindow(dialog);
    } else if (owner != nullptr && IsWindow(owner) && !IsWindowEnabled(owner)) {
        // The dialog was destroyed from outside; its owner is usable again.
        EnableWindow(owner, TRUE);
    }
    if (owner != nullptr && IsWindow(owner)) {
        SetActiveWindow(owner);
    }
    // This comes after the owner's activation, which may itself move the focus, so the control
    // focused before the dialog has the last word if it still exists and is enabled.
    if (previous_focus != nullptr && IsWindow(previous_focus) && IsWindowEnabled(previous_focus)) {
        SetFocus(previous_focus);
    }
    // The system's keyboard focus goes back to the window the user returns to.
    HWND back = owner != nullptr && IsWindow(owner) ? owner : top_level_owner(previous_focus);
    if (win32_layer::Window* window = win32_layer::window_of(back)) {
        win32_layer::backend().take_focus(*window);
    }
    return result;
}

} // namespace dialogs

using dialogs::DialogState;

extern "C" {

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    DialogState* state = dialogs::dialog_state(dialog);
    if (state != nullptr && state->procedure != nullptr) {
        // The slot is cleared first, so a procedure that returns nonzero without setting a result
        // yields 0 and not a value left by an earlier message.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR answer = state->procedure(dialog, message, w, l);
        if (answer != 0) {
            if (dialogs::answers_directly(message)) {
                return answer;
            }
            // The procedure may have destroyed the dialog while handling the message, so the
            // handle is tested before the slot is read. The same test below keeps default
            // processing away from a dead window.
            return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
        }
        if (!IsWindow(dialog)) {
            return 0;
        }
    }
    return dialogs::default_processing(dialog, message, w, l);
}

// A template that cannot be loaded and an owner that is not a window both give -1. A null owner is
// allowed.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                               LPARAM init_param) {
    dialogs::DialogTemplate t;
    if (!dialogs::load_dialog_template(instance, template_name, t)) {
        return -1;
    }
    if (owner != nullptr && !IsWindow(owner)) {
        return -1;
    }
    return dialogs::run_modal_dialog(t, instance, owner, procedure, init_param);
}

// Records the result and hides the dialog; destruction is left to the loop in run_modal_dialog, so
// the handle stays valid for the rest of the procedure. A second call overwrites the result.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = dialogs::dialog_state(dialog);
    if (state == nullptr) {
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    // The owner must be enabled before the dialog is hidden, or activation could pass to some
    // other window.
    if (state->owner_disabled && state->owner != nullptr && IsWindow(state->owner)) {
        EnableWindow(state->owner, TRUE);
        state->owner_disabled = false;
    }
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// Converts the four edges in place with the base units of the dialog's own font. On failure the
// rectangle is left as it was.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* state = dialogs::dialog_state(dialog);
    if (state == nullptr || rect == nullptr) {
        return FALSE;
    }
    rect->left = dialogs::dialog_x_to_pixels(rect->left, state->base);
    rect->right = dialogs::dialog_x_to_pixels(rect->right, state->base);
    rect->top = dialogs::dialog_y_to_pixels(rect->top, state->base);
    rect->bottom = dialogs::dialog_y_to_pixels(rect->bottom, state->base);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) {
    const dialogs::BaseUnits base =
        dialogs::measure_base_units(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // The width is in the low word and the height in the high word: 8 by 16 gives 0x00100008.
    return MAKELONG(base.x, base.y);
}

} // extern "C"

namespace dialogs {

void register_dialog_class() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcA;
    // The extra bytes hold the DWLP_ slots; DefDlgProcA writes DWLP_MSGRESULT there.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = dialog_class_name;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    win32_layer::register_builtin_class(wc);
}

} // namespace dialogs
