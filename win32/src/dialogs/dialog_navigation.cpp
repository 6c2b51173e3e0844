/*
 * Decides where the keyboard focus goes and which button Enter means, from a list of plain
 * descriptions and without touching a window. Controls are referred to by their index in the list,
 * with -1 for none. Tab tries the controls in a circle and, for an unchecked radio button, looks
 * through its group first; the arrow keys stay within the bounds of that group. Mnemonics are read
 * from the captions at every call, so nothing is remembered between calls.
 */
#include "dialog_navigation.h"

#include "cp1252_case.h"

#include <cctype>

namespace dialogs {

namespace {

int count_of(const std::vector<NavControl>& controls) {
    return static_cast<int>(controls.size());
}

const NavControl& at(const std::vector<NavControl>& controls, int index) {
    return controls[static_cast<std::size_t>(index)];
}

bool usable(const NavControl& control) {
    return control.visible && control.enabled;
}

// The checked radio button of `index`'s group, or -1.
int checked_radio_of_group(const std::vector<NavControl>& controls, int index) {
    const auto [first, last] = group_bounds(controls, index);
    for (int i = first; i < last; ++i) {
        // A hidden or disabled checked button must not count: it cannot take the focus itself, and
        // the others would be passed over because of it, leaving Tab no way into the group.
        if (at(controls, i).kind == ControlKind::radio_button && at(controls, i).checked &&
            usable(at(controls, i))) {
            return i;
        }
    }
    return -1;
}

bool is_tab_stop(const std::vector<NavControl>& controls, int index) {
    const NavControl& control = at(controls, index);
    if (!control.tab_stop || !can_focus(control)) {
        return false;
    }
    // An unchecked radio button is passed over when its group has a checked one.
    if (control.kind == ControlKind::radio_button && !control.checked) {
        return checked_radio_of_group(controls, index) < 0;
    }
    return true;
}

} // namespace

bool can_focus(const NavControl& control) {
    return usable(control) && control.kind != ControlKind::group_box &&
           control.kind != ControlKind::static_text && control.kind != ControlKind::static_icon;
}

bool wants_arrows(const NavControl& control) {
    return control.kind == ControlKind::edit || control.kind == ControlKind::list;
}

bool is_push_button(const NavControl& control) {
    return control.kind == ControlKind::push_button || control.kind == ControlKind::default_push_button;
}

std::pair<int, int> group_bounds(const std::vector<NavControl>& controls, int index) {
    // The group runs from the nearest flagged control at or before the index up to the next
    // flagged one. With flags at 0 and 3 in a list of five, index 1 gives {0, 3} and index 3 gives
    // {3, 5}.
    int first = index;
    while (first > 0 && !at(controls, first).group) {
        --first;
    }
    int last = index + 1;
    while (last < count_of(controls) && !at(controls, last).group) {
        ++last;
    }
    return {first, last};
}

int next_tab_item(const std::vector<NavControl>& controls, int current, bool backward) {
    const int n = count_of(controls);
    if (n == 0) {
        return -1;
    }
    // Without a current control the start is chosen so that the first step lands on an end of the
    // list: with five controls, forward goes from 4 to 0 and backward from 0 to 4.
    const int start = current < 0 ? (backward ? 0 : n - 1) : current;
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the left side of the remainder from going negative: three steps back from
        // 1 among five is (1 - 3 + 5) % 5 = 3.
        const int index = backward ? (start - step % n + n) % n : (start + step) % n;
        if (index == current) {
            break;
        }
        if (is_tab_stop(controls, index)) {
            return index;
        }
    }
    // The current control keeps the focus even if it is not a tab stop itself.
    if (current >= 0 && current < n && can_focus(at(controls, current))) {
        return current;
    }
    // No tab stop at all: any control that can take the focus.
    for (int i = 0; i < n; ++i) {
        if (can_focus(at(controls, i))) {
            return i;
        }
    }
    return -1;
}

int first_focus_item(const std::vector<NavControl>& controls) {
    return next_tab_item(controls, -1, false);
}

int next_group_item(const std::vector<NavControl>& controls, int current, bool backward) {
    if (current < 0 || current >= count_of(controls)) {
        return current;
    }
    const auto [first, last] = group_bounds(controls, current);
    const int size = last - first;
    for (int step = 1; step < size; ++step) {
        // Going back by step is done as going forward by size - step. In the group {2, 5}, one
        // step back from 2 gives offset 2 and so index 4.
        const int offset = current - first + (backward ? size - step : step);
        const int index = first + offset % size;
        // The tab_stop flag is not asked for, so the arrows reach radio buttons that Tab passes
        // over.
        if (can_focus(at(controls, index))) {
            return index;
        }
    }
    return current;
}

int default_button_id(const std::vector<NavControl>& controls) {
    for (const NavControl& control : controls) {
        if (control.kind == ControlKind::default_push_button) {
            return control.id;
        }
    }
    return 0;
}

int enter_command(const std::vector<NavControl>& controls, int focus) {
    if (focus >= 0 && focus < count_of(controls) && is_push_button(at(controls, focus))) {
        return at(controls, focus).id;
    }
    const int id = default_button_id(controls);
    return id != 0 ? id : 1;
}

int shown_default_item(const std::vector<NavControl>& controls, int focus) {
    if (focus >= 0 && focus < count_of(controls) && is_push_button(at(controls, focus))) {
        return focus;
    }
    for (int i = 0; i < count_of(controls); ++i) {
        if (at(controls, i).kind == ControlKind::default_push_button) {
            return i;
        }
    }
    return -1;
}

unsigned char mnemonic_of(const std::string& caption) {
    // An "&" at the very end has no letter after it and is ignored. In "A&&B&c" the pair is jumped
    // over and the result is 'c'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            return cp1252_fold_case(static_cast<unsigned char>(caption[i + 1]));
        }
    }
    return 0;
}

int mnemonic_target(const std::vector<NavControl>& controls, unsigned char key) {
    const unsigned char wanted = cp1252_fold_case(key);
    // Zero is also what mnemonic_of gives for a caption without a mnemonic, so it would match the
    // first such control.
    if (wanted == 0) {
        return -1;
    }
    for (int i = 0; i < count_of(controls); ++i) {
        const NavControl& control = at(controls, i);
        if (!usable(control) || mnemonic_of(control.caption) != wanted) {
            continue;
        }
        if (control.kind != ControlKind::static_text && control.kind != ControlKind::group_box) {
            return i;
        }
        // When nothing after the label can take the focus, the outer loop goes on to later
        // controls with the same mnemonic.
        for (int j = i + 1; j < count_of(controls); ++j) {
            if (can_focus(at(controls, j))) {
                return j;
            }
        }
    }
    return -1;
}

} // namespace dialogs
