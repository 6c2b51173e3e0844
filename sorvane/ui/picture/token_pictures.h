#pragma once
// How a token of each player looks: a picture (mask then token bitmap), a
// letter in a colour, or nothing, chosen from the settings.
#include <windows.h>

#include "resource.h"

#include <cstdint>

// Bitmap resources of the tokens.
inline constexpr int token_mask_bitmap = IDB_TOKEN_MASK;
inline constexpr int player_one_token_bitmap = IDB_TOKEN_PLAYER1;
inline constexpr int default_token_bitmap = IDB_TOKEN_PLAYER2;

enum class TokenLook { nothing, picture, letter };

struct TokenAppearance {
    TokenLook look;
    int bitmap_id;   // for a picture
    char letter;     // for a letter
    COLORREF colour; // for a letter
};

// The look of a token of `player` under the live settings (show_pictures,
// character, ai_number, custom_colours). Players other than 1 and 2 get
// nothing.
TokenAppearance token_appearance(std::int32_t player);

// The computer's token picture for a character when character colours are on,
// or 0 for a value outside the roster.
int computer_token_bitmap(std::int32_t character_value);
