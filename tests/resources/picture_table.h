/*
 * Constant tables that tie resource ids to picture files and to the sizes those pictures must
 * have. Portraits are listed by character number, which is added to a base id to find the
 * resource, while tokens and icons carry their id themselves. The tokens have one stored size, one
 * drawn size and one mask in common. Being constexpr, the tables can be included in several source
 * files without clashing.
 */
#pragma once
// The game's pictures as the resource script names them: files, ids, sizes.

#include "resource.h"

#include <array>

struct PortraitPicture {
    int character;
    const char* file;
    int width, height;             // the bitmap's own size
    int drawn_width, drawn_height; // the size the board picture draws it at
};

// Two portraits change size when drawn: character 10 is halved from 46 x 136 to 23 x 68, and
// character 12 grows by half from 18 x 32 to 27 x 48.
constexpr std::array<PortraitPicture, 14> portrait_pictures = {{
    {0, "character_00.bmp", 31, 30, 31, 30},
    {1, "character_01.bmp", 29, 38, 29, 38},
    {2, "character_02.bmp", 32, 30, 32, 30},
    {3, "character_03.bmp", 38, 33, 38, 33},
    {4, "character_04.bmp", 19, 39, 19, 39},
    {5, "character_05.bmp", 32, 37, 32, 37},
    {6, "character_06.bmp", 23, 38, 23, 38},
    {7, "character_07.bmp", 28, 38, 28, 38},
    {8, "character_08.bmp", 32, 39, 32, 39},
    {9, "character_09.bmp", 32, 49, 32, 49},
    {10, "character_10.bmp", 46, 136, 23, 68},
    {11, "character_11.bmp", 32, 41, 32, 41},
    {12, "character_12.bmp", 18, 32, 27, 48},
    {13, "character_13.bmp", 32, 32, 32, 32},
}};

struct TokenPicture {
    int id;
    const char* file;
};

constexpr int token_picture_size = 16;
constexpr int token_drawn_size = 20;
// Kept out of token_pictures, so that loops over the tokens do not draw or compare the mask as one
// of them.
constexpr TokenPicture token_mask_picture = {IDB_TOKEN_MASK, "token_mask.bmp"};

constexpr std::array<TokenPicture, 9> token_pictures = {{
    {IDB_TOKEN_PLAYER1, "token_player1.bmp"},
    {IDB_TOKEN_PLAYER2, "token_player2.bmp"},
    {IDB_TOKEN_FLASH, "token_flash.bmp"},
    {IDB_TOKEN_BUBBLES, "token_bubbles.bmp"},
    {IDB_TOKEN_CROWN, "token_crown.bmp"},
    {IDB_TOKEN_PENGUIN, "token_penguin.bmp"},
    {IDB_TOKEN_BULB, "token_bulb.bmp"},
    {IDB_TOKEN_PAW, "token_paw.bmp"},
    {IDB_TOKEN_MOUSTACHE, "token_moustache.bmp"},
}};

constexpr TokenPicture background_picture = {IDB_BACKGROUND, "background.bmp"};

struct IconPicture {
    int id;
    const char* file;
    std::array<int, 2> sizes; // 0: no second image
};

constexpr std::array<IconPicture, 3> icon_pictures = {{
    {IDI_SORVANE, "icon_game.ico", {32, 16}},
    {IDI_SMALL, "icon_small.ico", {16, 0}},
    {IDI_DISCREET, "icon_discreet.ico", {16, 0}},
}};
