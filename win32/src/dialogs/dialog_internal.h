#pragma once
// What the dialog code shares between its files: the state of a dialog window
// and the description of its controls for keyboard navigation.
#include "dialog_navigation.h"
#include "dialog_units.h"

#include <windows.h>

#include <vector>

namespace dialogs {

struct DialogState {
    DLGPROC procedure = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    HFONT font = nullptr;
    bool owns_font = false;
    BaseUnits base{8, 16};
    HWND owner = nullptr;
    bool owner_disabled = false; // the dialog disabled its owner and must enable it again
    HWND saved_focus = nullptr;  // the control that had the focus when the dialog was left
    int default_id = 0;          // set by DM_SETDEFID, 0 for the template's default button
};

DialogState* dialog_state(HWND dialog);
bool is_dialog(HWND window);

// The dialog's child controls in creation (tab) order, and their description.
std::vector<HWND> dialog_controls(HWND dialog);
NavControl describe_control(HWND control);
std::vector<NavControl> describe_controls(const std::vector<HWND>& controls);

// Gives the focus to a control of a dialog as keyboard navigation does: an
// edit box gets all its text selected.
void set_dialog_focus(HWND dialog, HWND control);
// The id Enter sends, from the focus and the default button.
int dialog_default_id(HWND dialog);

} // namespace dialogs
