/*
 * Runs the settings dialog on a working copy shared by the whole file, and shows two message
 * boxes. edit_settings fills the copy, the dialog procedure loads the controls from it and reads
 * them back on OK, and only then does the caller's object change. Because the copy and the brush
 * are single globals, one settings dialog can be open at a time.
 */
#include "example_dialogs.h"

#include "example_resource.h"

#include <cstdio>
#include <cstring>

namespace {

ExampleSettings editing; // what the dialog shows and changes
// Made in WM_INITDIALOG, handed out for the colour messages and deleted on both ways out, OK and
// Cancel.
HBRUSH background = nullptr;

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Takes the controls' values into the settings being edited.
void read_controls(HWND dialog) {
    const LRESULT selection = SendDlgItemMessageA(dialog, IDC_COLOUR_LIST, LB_GETCURSEL, 0, 0);
    // With no selection LB_GETCURSEL gives LB_ERR (-1), and the earlier colour is kept.
    if (selection >= 0 && selection < 3) {
        editing.colour_index = static_cast<int>(selection);
    }
    editing.smooth = IsDlgButtonChecked(dialog, IDC_SMOOTH) == BST_CHECKED ? 1 : 0;
    editing.band = IsDlgButtonChecked(dialog, IDC_BAND) == BST_CHECKED;
    // The size counts the terminating null, so at most 31 characters are taken.
    GetDlgItemTextA(dialog, IDC_TEXT, editing.text, sizeof editing.text);
}

INT_PTR CALLBACK settings_proc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_INITDIALOG: {
        background = CreateSolidBrush(RGB(255, 255, 220));
        // The order is that of colour_index, since read_controls takes the list position as the
        // index: "Bleu" gives 2.
        static const char* const colours[] = {"Rouge", "Vert", "Bleu"};
        for (const char* colour : colours) {
            SendDlgItemMessageA(dialog, IDC_COLOUR_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        }
        SendDlgItemMessageA(dialog, IDC_COLOUR_LIST, LB_SETCURSEL, static_cast<WPARAM>(editing.colour_index),
                            0);
        // Clears every button in the id range before checking one, so the two ids must stay next
        // to each other.
        CheckRadioButton(dialog, IDC_SHARP, IDC_SMOOTH, editing.smooth ? IDC_SMOOTH : IDC_SHARP);
        CheckDlgButton(dialog, IDC_BAND, editing.band ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemTextA(dialog, IDC_TEXT, editing.text);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // Without this, label text would be drawn on boxes of the context's background colour
        // instead of the brush.
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(background);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item->CtlID != IDOK) {
            return FALSE;
        }
        fill(item->hDC, item->rcItem,
             (item->itemState & ODS_SELECTED) ? RGB(255, 64, 64) : RGB(255, 128, 128));
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(item->hDC, &item->rcItem, black);
        DeleteObject(black);
        SetBkMode(item->hDC, TRANSPARENT);
        // A copy, because DrawTextA wants a rectangle it may change and the item is const.
        RECT text = item->rcItem;
        DrawTextA(item->hDC, "OK", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDC_COLOUR_LIST:
            if (HIWORD(w) != LBN_DBLCLK) {
                return FALSE;
            }
            [[fallthrough]]; // a double click on a colour accepts the dialog
        case IDOK:
            // The controls must be read before EndDialog, while the dialog still exists.
            read_controls(dialog);
            DeleteObject(background);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            DeleteObject(background);
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

bool edit_settings(HINSTANCE instance, HWND owner, ExampleSettings& settings) {
    editing = settings;
    // A dialog that fails to open gives -1 or 0, which counts as a cancel here.
    if (DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SETTINGS), owner, settings_proc, 0) != IDOK) {
        return false;
    }
    settings = editing;
    return true;
}

// The text is code page 1252, and the literal is split after \xE9 because the "e" that follows
// would be read as another hex digit.
bool confirm_restart(HWND owner) {
    return MessageBoxA(owner,
                       "Tout effacer et recommencer ?\nLes cases marqu\xE9"
                       "es seront perdues.",
                       "Attention", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void show_about(HWND owner) {
    MessageBoxA(owner,
                "Exemple de la couche Win32 : fen\xEAtre, menus, dessin, dialogue et bo\xEEtes de message.",
                "\xC0 propos", MB_OK | MB_ICONINFORMATION);
}
