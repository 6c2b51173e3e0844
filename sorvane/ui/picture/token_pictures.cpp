/*
 * Chooses how a token looks from the live settings, then draws it on frame_surface.
 * token_appearance hands each player to a function of its own and returns a plain description;
 * draw_token acts on that description without reading the settings itself. A change of settings
 * therefore shows the next time the tokens are drawn.
 */
#include "token_pictures.h"

#include "board_picture.h"
#include "character_rules.h"
#include "picture_layout.h"
#include "roster.h"
#include "settings.h"
#include "window_state.h"

#include <array>

namespace {

constexpr COLORREF player_one_letter_colour = RGB(0, 255, 0);
constexpr COLORREF player_two_letter_colour = RGB(255, 0, 0);

// The computer's token picture by character, with character colours on.
constexpr std::array<int, character_count> computer_token_by_character = {
    IDB_TOKEN_PLAYER2,   // 0
    IDB_TOKEN_FLASH,     // 1
    IDB_TOKEN_PAW,       // 2
    IDB_TOKEN_MOUSTACHE, // 3
    IDB_TOKEN_PLAYER2,   // 4
    IDB_TOKEN_BUBBLES,   // 5
    IDB_TOKEN_CROWN,     // 6
    IDB_TOKEN_FLASH,     // 7
    IDB_TOKEN_PENGUIN,   // 8
    IDB_TOKEN_PAW,       // 9
    IDB_TOKEN_BULB,      // 10
    IDB_TOKEN_MOUSTACHE, // 11
    IDB_TOKEN_FLASH,     // 12
    IDB_TOKEN_BUBBLES,   // 13
};

// Character 12 lends the human the computer's usual token, pictures on or off.
constexpr std::int32_t character_with_swapped_tokens = 12;

constexpr TokenAppearance picture(int bitmap_id) {
    return {TokenLook::picture, bitmap_id, 0, 0};
}
constexpr TokenAppearance letter(char shown, COLORREF colour) {
    return {TokenLook::letter, 0, shown, colour};
}
constexpr TokenAppearance nothing() {
    return {TokenLook::nothing, 0, 0, 0};
}

// The character is tested before show_pictures, so with character 12 player 1 has a picture even
// when pictures are off.
TokenAppearance player_one_appearance() {
    if (character == character_with_swapped_tokens) {
        return picture(default_token_bitmap);
    }
    if (show_pictures != 0) {
        return picture(player_one_token_bitmap);
    }
    return letter('X', player_one_letter_colour);
}

TokenAppearance player_two_appearance() {
    // With pictures off the character plays no part: player 2 is an O, or invisible if the AI
    // number's rules hide the letters.
    if (show_pictures == 0) {
        return rules_for_ai(ai_number).computer_letters_hidden ? nothing()
                                                               : letter('O', player_two_letter_colour);
    }
    if (character == 0 || character == 4 || custom_colours == 0) {
        return picture(default_token_bitmap);
    }
    const int bitmap = computer_token_bitmap(character);
    // The lookup gives 0 for a character outside the roster; such a token is left undrawn.
    return bitmap != 0 ? picture(bitmap) : nothing();
}

} // namespace

int computer_token_bitmap(std::int32_t character_value) {
    if (character_value < 0 ||
        character_value >= static_cast<std::int32_t>(computer_token_by_character.size())) {
        return 0;
    }
    return computer_token_by_character[static_cast<std::size_t>(character_value)];
}

TokenAppearance token_appearance(std::int32_t player) {
    switch (player) {
    case 1:
        return player_one_appearance();
    case 2:
        return player_two_appearance();
    default:
        return nothing();
    }
}

void draw_token(std::int32_t column, std::int32_t row, std::int32_t player) {
    using namespace picture_layout;
    const TokenAppearance token = token_appearance(player);
    switch (token.look) {
    case TokenLook::picture: {
        // Cell (3, 2) starts at (90, 60), so its picture goes to (96, 66) and covers 20 x 20
        // units.
        const int x = cell_left(column) + token_picture_offset;
        const int y = cell_top(row) + token_picture_offset;
        // The mask has to come first: SRCAND blackens the token's shape, then SRCPAINT adds the
        // picture's colours to it. In the other order the mask would wipe out the picture.
        draw_bitmap(frame_surface, token_mask_bitmap, x, y, token_picture_size, token_picture_size, SRCAND);
        draw_bitmap(frame_surface, token.bitmap_id, x, y, token_picture_size, token_picture_size, SRCPAINT);
        break;
    }
    case TokenLook::letter:
        // Only the colour is set here. The font and the background mode are whatever the caller
        // left selected on frame_surface.
        SetTextColor(frame_surface, token.colour);
        TextOutA(frame_surface, cell_left(column) + token_letter_offset_x,
                 cell_top(row) + token_letter_offset_y, &token.letter, 1);
        break;
    case TokenLook::nothing:
        break;
    }
}
