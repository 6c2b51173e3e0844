// The about box (resource 103): the program's icon, its name and "OK", on the
// dialog colour.
#include "main_window.h"
#include "window_state.h"

INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM /*l*/) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // OK, Enter, Escape and the close box.
        if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
            EndDialog(dialog, LOWORD(w));
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(dialog_brush);
    default:
        return FALSE;
    }
}
