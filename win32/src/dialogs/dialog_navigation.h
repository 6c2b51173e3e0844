#pragma once
// Keyboard navigation between the controls of a dialog: tab stops, groups of
// radio buttons, mnemonics and the button that Enter presses. Works on a plain
// description of the controls in their creation (and tab) order.
#include <string>
#include <utility>
#include <vector>

namespace dialogs {

enum class ControlKind {
    push_button,
    default_push_button,
    owner_drawn_button,
    radio_button,
    check_box,
    group_box,
    static_text,
    static_icon,
    edit,
    list,
};

struct NavControl {
    int id = 0;
    ControlKind kind = ControlKind::static_text;
    bool tab_stop = false;
    bool group = false; // starts a group
    bool visible = true;
    bool enabled = true;
    bool checked = false; // radio buttons
    std::string caption;  // for mnemonics ("&Oui")
};

// Whether the control can hold the keyboard focus at all.
bool can_focus(const NavControl& control);
// Whether the control takes the arrow keys for itself (edit and list boxes).
bool wants_arrows(const NavControl& control);
bool is_push_button(const NavControl& control);

// Index of the control that Tab (or Shift+Tab with `backward`) moves to from
// `current` (-1 for none). A radio group is one stop: focus goes to its checked
// button. Gives `current` when there is nowhere else to go, -1 when no control
// can take the focus.
int next_tab_item(const std::vector<NavControl>& controls, int current, bool backward);
// The control that gets the focus when the dialog opens.
int first_focus_item(const std::vector<NavControl>& controls);
// Index of the next (or previous) control of `current`'s group, wrapping
// around, for the arrow keys; `current` when there is no other.
int next_group_item(const std::vector<NavControl>& controls, int current, bool backward);
// First and one-past-last index of the group that holds `index`.
std::pair<int, int> group_bounds(const std::vector<NavControl>& controls, int index);

// The id of the dialog's default push button, or 0 if it has none.
int default_button_id(const std::vector<NavControl>& controls);
// The command that Enter sends with the focus on `focus`: the focused push
// button, else the default push button, else IDOK (1).
int enter_command(const std::vector<NavControl>& controls, int focus);
// The push button drawn with the default frame: the focused push button, or the
// default one while the focus is elsewhere; -1 for none.
int shown_default_item(const std::vector<NavControl>& controls, int focus);

// The letter after "&" in a caption ("&&" is a plain "&"), folded to lower
// case; 0 when there is none.
unsigned char mnemonic_of(const std::string& caption);
// The control that a mnemonic key selects: a control with that mnemonic, or for
// a static text the next control that can take the focus; -1 when none.
int mnemonic_target(const std::vector<NavControl>& controls, unsigned char key);

} // namespace dialogs
