/*
 * Works out sizes, positions, columns and command choices from the arguments and constant tables
 * alone, with no window call and no stored state; the caller passes in the state and acts on the
 * result. command_in_review is built on find_toggle and ratio_factor, so a command those two
 * recognise keeps a review open without a case of its own.
 */
#include "window_rules.h"

#include <algorithm>

namespace {

// The frame, caption and menu bar around a client area of board_size + 1
// cells plus one pixel.
constexpr std::int32_t window_extra_width = 61;
constexpr std::int32_t window_extra_height = 79;

constexpr std::uint32_t first_column_character = '1';

struct RatioCommand {
    std::uint32_t command_id;
    std::int32_t factor;
};
constexpr RatioCommand ratio_commands[] = {
    {IDM_RATIO_1X, 1}, {IDM_RATIO_2X, 2}, {IDM_RATIO_3X, 3}, {IDM_RATIO_4X, 4}};

} // namespace

WindowSize default_window_size(std::int32_t board_size) {
    return {cell_size * board_size + window_extra_width, cell_size * board_size + window_extra_height};
}

std::int32_t wrapped_menu_bar_extra(std::int32_t window_height, std::int32_t client_height,
                                    std::int32_t one_row_frame_height) {
    return std::max<std::int32_t>(0, window_height - client_height - one_row_frame_height);
}

// The offset comes off before scaling, so a point left of or above the picture comes out negative
// or 0. With offset 10, reference 660 and display 330, client x 110 gives 100 * 660 / 330 = 200.
PointerPosition map_pointer(std::uint32_t position_word, const DisplayGeometry& g, PointerPosition previous) {
    if (g.display_width == 0 || g.display_height == 0) {
        return previous;
    }
    const std::int64_t x = position_word & 0xFFFF;
    const std::int64_t y = (position_word >> 16) & 0xFFFF;
    // 64 bits: a huge reference size times a 16-bit coordinate stays exact.
    return {static_cast<std::int32_t>((x - g.offset_x) * g.reference_width / g.display_width),
            static_cast<std::int32_t>((y - g.offset_y) * g.reference_height / g.display_height)};
}

std::int32_t typed_column(std::uint32_t character_code, std::int32_t board_size) {
    // Character codes are bytes of code page 1252; those from 128 up are
    // negative as signed bytes and name no column.
    const auto c = static_cast<std::int32_t>(static_cast<std::int8_t>(character_code & 0xFF));
    const std::int32_t first = static_cast<std::int32_t>(first_column_character);
    // With board_size 7 the last accepted code is 48 + 7 = 55, the character "7".
    if (c < first || c > first - 1 + board_size) {
        return 0;
    }
    return c - (first - 1);
}

bool board_accepts_input(const TurnState& s) {
    if (s.turn_phase == 2 || s.answer_unseen != 0) {
        return false;
    }
    // engine_human_turn counts only against an engine opponent; for the others its value is
    // ignored.
    return !(rules_for_ai(s.ai_number).plays_by_engine && s.engine_human_turn == 0);
}

std::int32_t ratio_factor(std::uint32_t command_id) {
    for (const RatioCommand& r : ratio_commands) {
        if (r.command_id == command_id) {
            return r.factor;
        }
    }
    // 0 can stand for "no ratio command" because every factor in the table is at least 1;
    // command_in_review relies on this.
    return 0;
}

const ToggleCommand* find_toggle(std::uint32_t command_id) {
    for (const ToggleCommand& t : toggle_commands) {
        // The discreet look is skipped here, which is why command_in_review names IDM_DISCREET
        // itself.
        if (t.command_id == command_id && !t.at_next_start) {
            return &t;
        }
    }
    return nullptr;
}

CommandInReview command_in_review(std::uint32_t command_id) {
    if (find_toggle(command_id) != nullptr || ratio_factor(command_id) != 0) {
        return CommandInReview::keeps_review;
    }
    switch (command_id) {
    case IDM_DISCREET:
    case IDM_STATISTICS:
    case IDM_ABOUT:
    case IDM_KEY_F:
    case IDM_KEY_L:
        return CommandInReview::keeps_review;
    case IDM_UNDO:
    case IDM_REDO:
        return CommandInReview::ignored;
    default:
        return CommandInReview::closes_review;
    }
}
