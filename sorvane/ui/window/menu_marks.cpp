/*
 * Keeps the main window's menu in step with the program: check marks follow the setting variables,
 * grey items follow whether a command can act now. Marks are read from the variables, so a switch
 * must change its value before asking for its mark. Grey states are worked out afresh at each
 * WM_INITMENU.
 */
#include "menu_marks.h"

#include "player_help.h"
#include "resource.h"
#include "settings.h"
#include "start_up.h"
#include "window_handlers.h"
#include "window_state.h"

#include <windows.h>

// Gives the variable itself, not a copy, so switch_setting can flip it in place.
std::int32_t& toggle_value(ToggleSetting setting) {
    switch (setting) {
    case ToggleSetting::pictures:
        return show_pictures;
    case ToggleSetting::custom_colours:
        return custom_colours;
    case ToggleSetting::smooth_stretch:
        return smooth_stretch;
    case ToggleSetting::plain_title:
        return plain_title;
    case ToggleSetting::keep_square:
        break;
    }
    return keep_square;
}

namespace {

void apply(const ToggleCommand& toggle) {
    const bool checked = toggle_checked(toggle, toggle_value(toggle.setting));
    CheckMenuItem(GetMenu(main_window), toggle.command_id,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

// An id that is not in toggle_commands changes nothing.
void set_check_mark(std::uint32_t command_id) {
    for (const ToggleCommand& toggle : toggle_commands) {
        if (toggle.command_id == command_id) {
            apply(toggle);
        }
    }
}

void set_menu_check_marks() {
    for (const ToggleCommand& toggle : toggle_commands) {
        apply(toggle);
    }
}

// Undo and redo use the same test as undo_move and redo_move: once a game is decided, undo can
// stay enabled while redo is grey.
void set_game_menu_states() {
    const HMENU menu = GetMenu(main_window);
    for (const std::uint32_t command_id : {IDM_UNDO, IDM_REDO}) {
        EnableMenuItem(menu, command_id,
                       MF_BYCOMMAND | (history_command_can_act(command_id) ? MF_ENABLED : MF_GRAYED));
    }
    for (const std::uint32_t command_id : {IDM_HINT, IDM_ANALYSIS, IDM_REVIEW, IDM_GAMES, IDM_PLAY_ON}) {
        EnableMenuItem(menu, command_id,
                       MF_BYCOMMAND | (help_command_can_act(command_id) ? MF_ENABLED : MF_GRAYED));
    }
}
