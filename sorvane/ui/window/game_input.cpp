// The player's moves: the pointer recorded in board picture units, clicks and
// typed columns. A move acts only on a board the player has seen: never while
// the computer's answer is pending or not yet painted, nor while the engine is
// to move.
#include "display_geometry.h"
#include "engine_bridge.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "move_history.h"
#include "main_window.h"
#include "player_help.h"
#include "reference_units.h"
#include "settings.h"
#include "window_handlers.h"
#include "window_rules.h"

#include <algorithm>

namespace {

void play_at_column(std::int32_t column) {
    // A move stops the help's search: the computer's answer comes first.
    help_input_arrived();
    if (!board_accepts_input({turn_phase, ai_number, engine_human_turn, answer_unseen})) {
        return;
    }
    history_before_move();
    if (current_game().play_column(column)) {
        history_move_placed();
    }
    invalidate_main_window();
}

std::int32_t last_column() {
    return board_size - 1;
}

} // namespace

std::int32_t keyboard_column = 0;

void handle_mouse_move(LPARAM position_word) {
    const DisplayGeometry geometry{offset_x,         offset_y,      reference_width,
                                   reference_height, display_width, display_height};
    const PointerPosition p =
        map_pointer(static_cast<std::uint32_t>(position_word), geometry, {pointer_x, pointer_y});
    pointer_x = p.x;
    pointer_y = p.y;
}

void handle_click() {
    // The press's own position is not used: the last mouse move decides.
    play_at_column(column_at(pointer_x));
}

void handle_typed_character(WPARAM character_code) {
    const std::int32_t column = typed_column(static_cast<std::uint32_t>(character_code), board_size);
    if (column != 0) {
        play_at_column(column);
    }
}

bool handle_key_down(WPARAM virtual_key) {
    switch (virtual_key) {
    case VK_LEFT:
    case VK_RIGHT: {
        if (last_column() < 1) {
            return true;
        }
        std::int32_t column = keyboard_column;
        if (column == 0) {
            // The first arrow shows the cursor over the middle column.
            column = (last_column() + 1) / 2;
        } else {
            column += virtual_key == VK_LEFT ? -1 : 1;
        }
        keyboard_column = std::clamp(column, std::int32_t{1}, last_column());
        invalidate_main_window();
        return true;
    }
    case VK_DOWN:
    case VK_SPACE:
    case VK_RETURN:
        // These drop a token only once the cursor is on screen.
        if (keyboard_column == 0) {
            return false;
        }
        keyboard_column =
            std::clamp(keyboard_column, std::int32_t{1}, std::max(last_column(), std::int32_t{1}));
        play_at_column(keyboard_column);
        return true;
    default:
        return false;
    }
}
