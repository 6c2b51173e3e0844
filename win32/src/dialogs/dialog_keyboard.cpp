// The keyboard of dialogs: Tab and Shift+Tab through the tab stops, arrows in
// a group, Enter and Escape, and mnemonics.
#include "control_state.h"
#include "dialog_internal.h"

namespace dialogs {

namespace {

// The result is -1 for a control that is not in the list, which the Tab search takes as "no
// current control" and GetNextDlgGroupItem turns into nullptr.
int index_of(const std::vector<HWND>& controls, HWND control) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The dialog's control that holds `window` (itself or an ancestor), or nullptr.
HWND control_holding(HWND dialog, HWND window) {
    // GetParent gives the owner for a window that is not a child, so the climb stops at the first
    // window without WS_CHILD instead of passing from a popup into the windows behind it.
    while (window != nullptr && GetParent(window) != dialog) {
        if ((style_of(window) & WS_CHILD) == 0) {
            return nullptr;
        }
        window = GetParent(window);
    }
    return window;
}

// A disabled control swallows the command with a beep. When no control has the id, the command
// still goes out with a null control, so Escape reaches the dialog procedure even without a Cancel
// button.
void send_command(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Acts on a mnemonic key; gives false when no control has it.
bool mnemonic(HWND dialog, unsigned char key) {
    const std::vector<HWND> controls = dialog_controls(dialog);
    // The index found among the descriptions is used on the window list too, so both must keep the
    // same order and length.
    const std::vector<NavControl> described = describe_controls(controls);
    const int target = mnemonic_target(described, key);
    if (target < 0) {
        return false;
    }
    HWND control = controls[static_cast<std::size_t>(target)];
    const NavControl& nav = described[static_cast<std::size_t>(target)];
    switch (nav.kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button:
    case ControlKind::owner_drawn_button:
        SendMessageA(control, BM_CLICK, 0, 0);
        break;
    case ControlKind::radio_button:
    case ControlKind::check_box:
        // Unlike the push buttons above, these take the focus before the click.
        set_dialog_focus(dialog, control);
        SendMessageA(control, BM_CLICK, 0, 0);
        break;
    default:
        set_dialog_focus(dialog, control);
        break;
    }
    return true;
}

bool handle_key_down(HWND dialog, const MSG& msg, LRESULT code) {
    // Giving false here lets IsDialogMessageA translate and dispatch the key to the control
    // itself.
    if ((code & DLGC_WANTALLKEYS) != 0) {
        return false;
    }
    switch (msg.wParam) {
    case VK_TAB: {
        if ((code & DLGC_WANTTAB) != 0) {
            return false;
        }
        // GetKeyState is negative while the key is held, so Shift turns the search backward.
        HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
        if (next != nullptr) {
            set_dialog_focus(dialog, next);
        }
        // The key counts as used even when no control can take the focus, so the focused control
        // does not see the Tab.
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) != 0) {
            return false;
        }
        const bool backward = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, GetFocus(), backward);
        // A group with no other usable control gives back the one it was asked about; skipping
        // that case avoids a second click on a radio button that already has the focus.
        if (next != nullptr && next != GetFocus()) {
            set_dialog_focus(dialog, next);
            // Moving onto an automatic radio button selects it.
            if ((SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0 &&
                (style_of(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
                SendMessageA(next, BM_CLICK, 0, 0);
            }
        }
        return true;
    }
    case VK_RETURN:
        send_command(dialog, dialog_default_id(dialog));
        return true;
    case VK_ESCAPE:
        send_command(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

} // namespace

} // namespace dialogs

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> controls = dialogs::dialog_controls(dialog);
    // With no current control the index is -1, and the search then begins at the first control, or
    // at the last one when going backward.
    const int from = dialogs::index_of(controls, dialogs::control_holding(dialog, control));
    const int next = dialogs::next_tab_item(dialogs::describe_controls(controls), from, previous != FALSE);
    return next < 0 ? nullptr : controls[static_cast<std::size_t>(next)];
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> controls = dialogs::dialog_controls(dialog);
    const int from = dialogs::index_of(controls, dialogs::control_holding(dialog, control));
    // next_group_item hands an index outside the list back unchanged, so -1 has to be stopped
    // before it is used as a subscript.
    if (from < 0) {
        return nullptr;
    }
    const int next = dialogs::next_group_item(dialogs::describe_controls(controls), from, previous != FALSE);
    return controls[static_cast<std::size_t>(next)];
}

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (msg == nullptr || dialog == nullptr || !IsWindow(dialog)) {
        return FALSE;
    }
    // FALSE leaves the message to the caller's own loop.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) {
        return FALSE;
    }
    // The dialog itself is not asked and counts as wanting no keys, so all the navigation keys
    // work while it is the target.
    const LRESULT code = msg->hwnd == dialog ? 0
                                             : SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam,
                                                            reinterpret_cast<LPARAM>(msg));
    switch (msg->message) {
    case WM_KEYDOWN:
        if (dialogs::handle_key_down(dialog, *msg, code)) {
            return TRUE;
        }
        break;
    case WM_CHAR: {
        const WPARAM c = msg->wParam;
        // The characters of the keys handled above go nowhere.
        if ((c == '\t' && (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0) ||
            ((c == '\r' || c == 27) && (code & DLGC_WANTALLKEYS) == 0)) {
            return TRUE;
        }
        // A letter without Alt is a mnemonic only where the control does not take characters: an
        // edit box answers DLGC_WANTCHARS and keeps its typing. The space is left out so that it
        // can still reach a button.
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0 && c > ' ' &&
            dialogs::mnemonic(dialog, static_cast<unsigned char>(c))) {
            return TRUE;
        }
        break;
    }
    case WM_SYSCHAR:
        // With Alt held the control's own wishes are not consulted.
        if (dialogs::mnemonic(dialog, static_cast<unsigned char>(msg->wParam))) {
            return TRUE;
        }
        break;
    default:
        break;
    }
    // The message is dispatched here, so after TRUE the caller must not dispatch it again.
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

} // extern "C"
