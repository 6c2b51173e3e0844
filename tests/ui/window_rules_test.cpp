// The main window's decisions that need no window, row by row.
#include "resource.h"
#include "window_rules.h"

#include <gtest/gtest.h>

namespace {

// Packs two coordinates the way a mouse message carries them, y in the high 16 bits and x in the
// low ones: (202, 9) becomes 0x000900CA. The x must stay below 65536, or its upper bits would mix
// into y.
std::uint32_t position_word(std::uint32_t x, std::uint32_t y) {
    return (y << 16) | x;
}

// The margin offset is subtracted first, and the rest is scaled by reference size over display
// size in integers. With the doubled geometry, 100 becomes 100 * 293 / 586 = 50 across and 100 *
// 273 / 546 = 50 down.
TEST(PointerMapping, ConvertsClientPointsToPictureUnits) {
    struct Case {
        const char* name;
        std::uint32_t word;
        DisplayGeometry geometry;
        PointerPosition expected;
    };
    // No computed result in the table equals these values, so the rows with a zero display size
    // pass only if the previous position comes back instead of a division by zero. One zero
    // dimension is enough to keep both coordinates.
    const PointerPosition previous{77, 88};
    // offset x, offset y, reference width, reference height, display width, display height
    const DisplayGeometry doubled{0, 0, 293, 273, 586, 546};
    // Reference and display sizes are equal here, so only the subtraction shows: x 0 gives 0 - 203
    // = -203. A point in the margin comes out negative and is not clamped to 0.
    const DisplayGeometry margins{203, 0, 293, 273, 293, 273};
    // With this geometry x 202 gives (202 - 203) * 293 / 586 = -293 / 586, which truncates to 0
    // where rounding down would give -1. x 201 gives -586 / 586, exactly -1.
    const DisplayGeometry halved_margins{203, 10, 293, 273, 586, 546};
    // In the row with 0xFFFF0001 the y half is 65535, and 65535 * 273 / 546 truncates to 32767.
    // Read as signed it would be -1 and end as 0.
    const Case cases[] = {
        {"twice the reference size", position_word(100, 100), doubled, {50, 50}},
        {"one to one", position_word(45, 45), {0, 0, 293, 273, 293, 273}, {45, 45}},
        {"inside the left margin", position_word(0, 0), margins, {-203, 0}},
        {"left edge of the picture", position_word(203, 0), margins, {0, 0}},
        {"division truncates toward zero, not down", position_word(202, 9), halved_margins, {0, 0}},
        {"just past the truncation", position_word(201, 8), halved_margins, {-1, -1}},
        {"halves are unsigned 16-bit", 0xFFFF0001u, doubled, {0, 32767}},
        {"no display width", position_word(10, 10), {0, 0, 293, 273, 0, 546}, previous},
        {"no display height", position_word(10, 10), {0, 0, 293, 273, 586, 0}, previous},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointerPosition p = map_pointer(c.word, c.geometry, previous);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

// The column is the character's distance from '0', kept only from 1 to the board size; 0 means no
// column. The count carries on after '9', so ':' is 58 - 48 = 10 and 'D' is 68 - 48 = 20.
TEST(TypedColumns, DigitsAndTheCharactersAfterNine) {
    struct Case {
        unsigned character;
        std::int32_t board_size;
        std::int32_t column;
    };
    const Case cases[] = {
        {'1', 8, 1},
        {'3', 8, 3},
        {'7', 8, 7},
        {'8', 8, 8}, // accepted as a key; the column is
                     // outside the grid
        {'9', 8, 0},
        {'0', 8, 0},
        {'/', 8, 0},
        {':', 11, 10},
        {';', 12, 11},
        {'<', 13, 12},
        {':', 10, 10},
        {';', 10, 0},
        {'D', 20, 20},
        {'E', 20, 0},
        {'1', 2, 1},
        {'2', 2, 2},
        {'3', 2, 0},
        {0xB1, 20, 0},  // code page 1252 characters from 128 up name no
                        // column
        {0x131, 20, 1}, // only the low byte of the message is the character
    };
    for (const Case& c : cases) {
        // The trace needs both values, because characters such as '1' and ':' appear in several
        // rows with different board sizes.
        SCOPED_TRACE(testing::Message() << "character " << c.character << ", board size " << c.board_size);
        EXPECT_EQ(typed_column(c.character, c.board_size), c.column);
    }
}

// The accepted rows share turn phase 1 and no unseen answer. With AI number 10 the engine's human
// turn must be set as well; with AI number 3 it may be 0.
TEST(BoardInput, TakenOnlyWhenTheBoardOnScreenIsTheGame) {
    struct Case {
        const char* name;
        TurnState state;
        bool accepted;
    };
    // turn phase, AI number, engine human turn, answer unseen
    const Case cases[] = {
        {"waiting for a move", {1, 0, 1, 0}, true},
        {"follow-up pending", {2, 0, 1, 0}, false},
        {"answer not painted yet", {1, 0, 1, 1}, false},
        {"engine's human turn", {1, 10, 1, 0}, true},
        {"engine to move", {1, 10, 0, 0}, false},
        {"engine's answer not painted yet", {1, 10, 1, 1}, false},
        {"engine turn value ignored for other opponents", {1, 3, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board_accepts_input(c.state), c.accepted);
    }
}

// The three rows lie on one line: the width is 30 * board size + 61 and the height 30 * board size
// + 79, so size 8 gives 301 by 319.
TEST(WindowSizes, DefaultSizeFollowsTheBoard) {
    struct Case {
        std::int32_t board_size;
        WindowSize size;
    };
    const Case cases[] = {{2, {121, 139}}, {8, {301, 319}}, {20, {661, 679}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board_size);
        EXPECT_EQ(default_window_size(c.board_size).width, c.size.width);
        EXPECT_EQ(default_window_size(c.board_size).height, c.size.height);
    }
}

TEST(CommandTables, RatiosAndSwitches) {
    EXPECT_EQ(ratio_factor(IDM_RATIO_1X), 1);
    EXPECT_EQ(ratio_factor(IDM_RATIO_2X), 2);
    EXPECT_EQ(ratio_factor(IDM_RATIO_3X), 3);
    EXPECT_EQ(ratio_factor(IDM_RATIO_4X), 4);
    // 0 marks a command that sets no ratio; no real factor has that value.
    EXPECT_EQ(ratio_factor(IDM_HOME), 0);

    // The assertion ends the test on a null result, so the next line never reads through it.
    ASSERT_NE(find_toggle(IDM_PICTURES), nullptr);
    EXPECT_EQ(find_toggle(IDM_PICTURES)->setting, ToggleSetting::pictures);
    EXPECT_EQ(find_toggle(IDM_CUSTOM_COLOURS)->setting, ToggleSetting::custom_colours);
    EXPECT_EQ(find_toggle(IDM_SMOOTH_STRETCH)->setting, ToggleSetting::smooth_stretch);
    EXPECT_EQ(find_toggle(IDM_KEEP_SQUARE)->setting, ToggleSetting::keep_square);
    EXPECT_EQ(find_toggle(IDM_DISCREET), nullptr); // takes effect at the next start, with a message
    EXPECT_EQ(find_toggle(IDM_KEY_F), nullptr);
}

// What each command of the menus and keys does to an open review.
TEST(CommandTables, WhatACommandDoesToAnOpenReview) {
    struct Case {
        std::uint32_t command_id;
        CommandInReview effect;
    };
    // The effect does not follow from find_toggle alone: IDM_DISCREET has no toggle entry and
    // still keeps the review, so a new command may need a decision in both places.
    const Case cases[] = {
        {IDM_PICTURES, CommandInReview::keeps_review},
        {IDM_CUSTOM_COLOURS, CommandInReview::keeps_review},
        {IDM_SMOOTH_STRETCH, CommandInReview::keeps_review},
        {IDM_KEEP_SQUARE, CommandInReview::keeps_review},
        {IDM_DISCREET, CommandInReview::keeps_review},
        {IDM_RATIO_1X, CommandInReview::keeps_review},
        {IDM_RATIO_4X, CommandInReview::keeps_review},
        {IDM_STATISTICS, CommandInReview::keeps_review},
        {IDM_ABOUT, CommandInReview::keeps_review},
        {IDM_KEY_F, CommandInReview::keeps_review},
        {IDM_KEY_L, CommandInReview::keeps_review},
        {IDM_UNDO, CommandInReview::ignored},
        {IDM_REDO, CommandInReview::ignored},
        {IDM_HOME, CommandInReview::closes_review},
        {IDM_RESTART, CommandInReview::closes_review},
        {IDM_EXIT, CommandInReview::closes_review},
        {0, CommandInReview::closes_review},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command_id);
        EXPECT_EQ(command_in_review(c.command_id), c.effect);
    }
}

} // namespace
