/*
 * Checks which control Tab, the arrow keys, Enter and mnemonics lead to, on plain vectors of
 * NavControl with no window created. The starting control is given as an index into the vector and
 * the control found comes back as an index too, while enter_command answers an id. tab_cycle and
 * the lambda of the arrow test turn indexes into ids, so that the expected lists read like the
 * template. The order of the vector matters: it is the tab order, and the group flags cut it into
 * groups.
 */
#include "dialog_navigation.h"

#include <gtest/gtest.h>

#include <vector>

using dialogs::ControlKind;
using dialogs::NavControl;

namespace {

// Leaves visible and enabled at NavControl's defaults; a test that needs another state changes the
// control afterwards.
NavControl nav(int id, ControlKind kind, bool tab_stop, bool group, bool checked = false,
               std::string caption = {}) {
    NavControl control;
    control.id = id;
    control.kind = kind;
    control.tab_stop = tab_stop;
    control.group = group;
    control.checked = checked;
    control.caption = std::move(caption);
    return control;
}

NavControl hidden(NavControl control) {
    control.visible = false;
    return control;
}

// The controls of the home dialog in their template order.
std::vector<NavControl> home_controls() {
    return {
        nav(0, ControlKind::group_box, false, false),
        nav(18004, ControlKind::radio_button, true, true, true),
        nav(18005, ControlKind::radio_button, true, false),
        nav(1, ControlKind::owner_drawn_button, true, false),
        nav(2, ControlKind::owner_drawn_button, true, false),
        nav(1029, ControlKind::group_box, false, false),
        nav(18001, ControlKind::radio_button, true, true),
        nav(18002, ControlKind::radio_button, true, false, true),
        nav(18003, ControlKind::radio_button, true, false),
        nav(1022, ControlKind::edit, true, false),
        nav(0, ControlKind::static_text, false, false),
        nav(1030, ControlKind::check_box, true, false),
    };
}

// Feeds each answer back in as the next starting index, so the list shows the whole path, wrap
// included. A negative index is recorded as -1 instead of being used to read the vector.
std::vector<int> tab_cycle(const std::vector<NavControl>& controls, int from, bool backward, int steps) {
    std::vector<int> ids;
    int at = from;
    for (int i = 0; i < steps; ++i) {
        at = dialogs::next_tab_item(controls, at, backward);
        ids.push_back(at < 0 ? -1 : controls[static_cast<std::size_t>(at)].id);
    }
    return ids;
}

} // namespace

TEST(DialogNavigation, TabVisitsEachRadioGroupOnceAtItsCheckedButton) {
    const std::vector<NavControl> controls = home_controls();
    EXPECT_EQ(dialogs::first_focus_item(controls), 1);
    // From 18004, Tab passes 18005 because its group is entered at the checked button. In the next
    // radio group it passes 18001 and stops at 18002, then wraps from 1030 to 18004.
    EXPECT_EQ(tab_cycle(controls, 1, false, 6), (std::vector<int>{1, 2, 18002, 1022, 1030, 18004}));
    EXPECT_EQ(tab_cycle(controls, 1, true, 6), (std::vector<int>{1030, 1022, 18002, 2, 1, 18004}));
}

TEST(DialogNavigation, TabSkipsDisabledAndHiddenControls) {
    std::vector<NavControl> controls = home_controls();
    controls[3].enabled = false; // OK
    controls[9].visible = false; // the edit box
    // Id 1 is at index 3 and the edit box 1022 at index 9, so both drop out of the cycle; the rest
    // keep their order.
    EXPECT_EQ(tab_cycle(controls, 1, false, 4), (std::vector<int>{2, 18002, 1030, 18004}));
    // A group without a checked button is entered at each of its tab stops.
    controls[7].checked = false;
    // Starts at index 4, which is id 2. The edit box is still hidden here, so 1030 follows 18003
    // directly.
    EXPECT_EQ(tab_cycle(controls, 4, false, 4), (std::vector<int>{18001, 18002, 18003, 1030}));
}

TEST(DialogNavigation, ArrowsMoveWithinTheGroupAndWrap) {
    const std::vector<NavControl> controls = home_controls();
    const auto next = [&](int from, bool backward) {
        // The index is used unchecked, so this lambda suits only starting points from which a
        // control is found.
        return controls[static_cast<std::size_t>(dialogs::next_group_item(controls, from, backward))].id;
    };
    EXPECT_EQ(next(6, false), 18002);
    EXPECT_EQ(next(8, false), 1022); // the group runs until the next control that starts one
    EXPECT_EQ(next(6, true), 1030);
    EXPECT_EQ(next(1, false), 18005);
    EXPECT_EQ(next(2, false), 1);
    EXPECT_EQ(next(1, true), 2); // wraps to the group's end, passing the group box
    // The bounds are half-open: index 1 is 18004, which starts the group, and index 6 is 18001,
    // which starts the next one. The group box at index 5 still counts as part of the first.
    EXPECT_EQ(dialogs::group_bounds(controls, 3), (std::pair<int, int>{1, 6}));
}

TEST(DialogNavigation, EnterPressesTheFocusedOrDefaultPushButton) {
    std::vector<NavControl> controls = {
        nav(1, ControlKind::default_push_button, true, true),
        nav(2, ControlKind::push_button, true, false),
        nav(1033, ControlKind::edit, true, false),
        nav(7, ControlKind::owner_drawn_button, true, false),
    };
    EXPECT_EQ(dialogs::enter_command(controls, 2), 1);
    // The focused push button wins over the default one: index 1 is the button with id 2.
    EXPECT_EQ(dialogs::enter_command(controls, 1), 2);
    EXPECT_EQ(dialogs::enter_command(controls, 3), 1); // an owner-drawn button is not a push button
    // Unlike enter_command, this gives an index: 1 is the focused button itself, and 0 below is
    // the default button shown while the edit box has the focus.
    EXPECT_EQ(dialogs::shown_default_item(controls, 1), 1);
    EXPECT_EQ(dialogs::shown_default_item(controls, 2), 0);
    controls[0].kind = ControlKind::push_button;
    controls[1].kind = ControlKind::default_push_button;
    EXPECT_EQ(dialogs::enter_command(controls, 2), 2);
    controls[1].kind = ControlKind::push_button;
    EXPECT_EQ(dialogs::enter_command(controls, 2), 1); // no default button: IDOK
    EXPECT_EQ(dialogs::shown_default_item(controls, 2), -1);
}

TEST(DialogNavigation, MnemonicsFindTheirControl) {
    const std::vector<NavControl> controls = {
        nav(0, ControlKind::static_text, false, false, false, "&Nom"),
        nav(1033, ControlKind::edit, true, false),
        nav(6, ControlKind::push_button, true, true, false, "&Oui"),
        nav(7, ControlKind::push_button, true, false, false, "&Non && fin"),
        hidden(nav(8, ControlKind::push_button, true, false, false, "&Plus")),
        nav(0, ControlKind::group_box, false, true, false, "&Couleur"),
        nav(0, ControlKind::static_text, false, false, false, "texte"),
        nav(18010, ControlKind::radio_button, true, true, true, "Rouge"),
    };
    EXPECT_EQ(dialogs::mnemonic_of("&Oui"), 'o');
    // A doubled ampersand stands for a literal one, so this caption has no mnemonic and the answer
    // is 0.
    EXPECT_EQ(dialogs::mnemonic_of("A && B"), 0);
    EXPECT_EQ(dialogs::mnemonic_of("Lissage &en \xC9tir\xE9"), 'e');
    // The letter is lowered by code page 1252 rules, 0xC9 to 0xE9, and comes back as a positive
    // value even where char is signed.
    EXPECT_EQ(dialogs::mnemonic_of("&\xC9t\xE9"), 0xE9);
    EXPECT_EQ(dialogs::mnemonic_target(controls, 'O'), 2);
    // Index 3 has the mnemonic n as well; the label at index 0 comes first and wins.
    EXPECT_EQ(dialogs::mnemonic_target(controls, 'n'), 1);  // the static text's label leads to the edit box
    EXPECT_EQ(dialogs::mnemonic_target(controls, 'p'), -1); // hidden
    EXPECT_EQ(dialogs::mnemonic_target(controls, 'z'), -1);
    // A group box's label, like a static text's, leads to the next control that takes the focus.
    EXPECT_EQ(dialogs::mnemonic_target(controls, 'c'), 7);
}
