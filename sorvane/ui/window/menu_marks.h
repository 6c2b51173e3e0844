#pragma once
// The menu's check marks, all set from the one table of on/off settings
// (toggle_commands in window_rules.h).
#include "window_rules.h"

#include <cstdint>

// The live setting a toggle switches.
std::int32_t& toggle_value(ToggleSetting setting);
// Sets the check mark of a toggle's command from its setting.
void set_check_mark(std::uint32_t command_id);
// Greys the items of "&Partie" that cannot act now, as the menu opens (and
// as an accelerator asks for its item, which a grey item keeps silent).
void set_game_menu_states();
