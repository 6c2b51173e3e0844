// Operations on the controls of a dialog by their ids.
#include "control_state.h"
#include "dialog_internal.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {

// Searches the direct children in creation order, so with duplicate ids the first one is found.
// The other functions that take a single id rely on this lookup.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
    for (HWND control : dialogs::dialog_controls(dialog)) {
        if (GetDlgCtrlID(control) == id) {
            return control;
        }
    }
    return nullptr;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control == nullptr ? FALSE : SetWindowTextA(control, text);
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        // A missing control leaves an empty string, so callers can read the buffer without testing
        // the return value, provided it has room for one character.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, buffer, size));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
    // The same bits print differently by sign: 0xFFFFFFFF gives "-1" when signed and "4294967295"
    // otherwise.
    const std::string text =
        is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(static_cast<unsigned>(value));
    return SetDlgItemTextA(dialog, id, text.c_str());
}

// Failure returns 0, which is also a valid number, so translated is what tells them apart. Spaces
// around the number are accepted; other trailing text is not.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
    if (translated != nullptr) {
        *translated = FALSE;
    }
    char buffer[64];
    if (GetDlgItemTextA(dialog, id, buffer, sizeof buffer) == 0) {
        return 0;
    }
    const char* p = buffer;
    while (*p == ' ') {
        ++p;
    }
    bool negative = false;
    if (is_signed && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') {
        return 0;
    }
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        // Checking after each digit keeps the sum from overflowing: the largest value carried on
        // is 4294967295, and ten times that plus 9 fits easily in 64 bits.
        if (value > 0xFFFFFFFFLL) {
            return 0;
        }
        ++p;
    }
    while (*p == ' ') {
        ++p;
    }
    if (*p != '\0') {
        return 0;
    }
    if (negative) {
        value = -value;
    }
    // The signed range is narrower than the loop's limit: 2147483648 is refused, but -2147483648
    // passes. Negative results return as their bit pattern, so -5 becomes 4294967291.
    if (is_signed ? (value < INT32_MIN || value > INT32_MAX) : value > 0xFFFFFFFFLL) {
        return 0;
    }
    if (translated != nullptr) {
        *translated = TRUE;
    }
    return static_cast<UINT>(value);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
    bool found = false;
    for (HWND control : dialogs::dialog_controls(dialog)) {
        const int id = GetDlgCtrlID(control);
        // Both ends of the range are included. Controls other than check_id are cleared, and the
        // result is TRUE if the range held a control, even when check_id was not among them.
        if (id >= first_id && id <= last_id) {
            SendMessageA(control, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
            found = true;
        }
    }
    return found ? TRUE : FALSE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    // A missing control reads as 0, the same as an unchecked button.
    return control == nullptr ? 0 : static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0));
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM w, LPARAM l) {
    HWND control = GetDlgItem(dialog, id);
    return control == nullptr ? 0 : SendMessageA(control, message, w, l);
}

} // extern "C"
