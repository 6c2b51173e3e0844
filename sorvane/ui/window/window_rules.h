#pragma once
// The decisions of the main window that need no window: where the pointer
// lies on the board picture, which column a typed key names, whether the
// board may take a move now, the window's sizes and the table of the commands
// that switch a setting. The window procedure only applies them.
#include "character_rules.h"
#include "reference_units.h"
#include "resource.h"

#include <cstdint>

// The window's default size for a board size: the grid and a margin of cells
// around it, with the frame, caption and menu bar.
struct WindowSize {
    std::int32_t width;
    std::int32_t height;
};
WindowSize default_window_size(std::int32_t board_size);

// What a menu bar wrapped onto further rows takes from the client area: the
// window's frame as it is (window height less client height) beyond the frame
// with a bar of one row (AdjustWindowRectEx's, which never counts wrapping).
// 0 when the bar is on one row.
std::int32_t wrapped_menu_bar_extra(std::int32_t window_height, std::int32_t client_height,
                                    std::int32_t one_row_frame_height);

// The display geometry that the pointer mapping reads.
struct DisplayGeometry {
    std::int32_t offset_x;
    std::int32_t offset_y;
    std::int32_t reference_width;
    std::int32_t reference_height;
    std::int32_t display_width;
    std::int32_t display_height;
};

struct PointerPosition {
    std::int32_t x;
    std::int32_t y;
};

// The pointer in board picture units for the position word of a mouse
// message: its low and high 16 bits are unsigned client coordinates, and the
// divisions truncate toward zero. With a display size of 0 in either
// direction the pointer stays at `previous`.
PointerPosition map_pointer(std::uint32_t position_word, const DisplayGeometry& geometry,
                            PointerPosition previous);

// The grid column (1..board_size) named by a typed character, or 0 when the
// character names none. Columns go on past "9" with the characters that follow
// it (":" is 10); codes from 128 up name none.
std::int32_t typed_column(std::uint32_t character_code, std::int32_t board_size);

// What the board looks like to the player, for deciding whether a click or a
// typed column may act on it.
struct TurnState {
    std::int32_t turn_phase;        // 2 while a follow-up is pending
    std::int32_t ai_number;         // its rules say whether the look-ahead engine plays
    std::int32_t engine_human_turn; // 0 while the engine is to move
    std::int32_t answer_unseen;     // 1 until the paint that shows the last answer has run
};

// True when a move may be played now: nothing pending, the human to move, and
// the board on screen the one the game is in.
bool board_accepts_input(const TurnState& state);

// Window sizes of "&Ratio écran": the default size plus (factor - 1) times
// the reference size. Gives 0 for a command that is not one of them.
std::int32_t ratio_factor(std::uint32_t command_id);

// The on/off settings that a command switches, and with them every check
// mark of the menu: an item is checked when its setting is not 0, or, for the
// discreet look, when it is 0. The discreet look takes effect at the next
// start, after a notice; the others at once.
enum class ToggleSetting { pictures, custom_colours, smooth_stretch, keep_square, plain_title };
struct ToggleCommand {
    std::uint32_t command_id;
    ToggleSetting setting;
    bool checked_when_off = false;
    bool at_next_start = false;
};
inline constexpr ToggleCommand toggle_commands[] = {
    {IDM_PICTURES, ToggleSetting::pictures},
    {IDM_CUSTOM_COLOURS, ToggleSetting::custom_colours},
    {IDM_SMOOTH_STRETCH, ToggleSetting::smooth_stretch},
    {IDM_KEEP_SQUARE, ToggleSetting::keep_square},
    {IDM_DISCREET, ToggleSetting::plain_title, true, true},
};
// The toggle that a command switches at once, or null (the discreet look has
// its own command).
const ToggleCommand* find_toggle(std::uint32_t command_id);
// What a command other than the help's own does to an open review: a command
// that only changes how the window looks (a display switch, a window size),
// opens a dialog over it or does nothing keeps the review on screen; undo and
// redo, which would change the game hidden under the review, do nothing; any
// other command closes the review before it acts.
enum class CommandInReview { keeps_review, ignored, closes_review };
CommandInReview command_in_review(std::uint32_t command_id);
// Whether a toggle's menu item is checked for a value of its setting.
constexpr bool toggle_checked(const ToggleCommand& toggle, std::int32_t value) {
    return toggle.checked_when_off ? value == 0 : value != 0;
}
