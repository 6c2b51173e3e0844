#pragma once
// The dialogs' owner-drawn push buttons: a filled rectangle with a one-pixel
// frame and the caption centred on one line, the same whether the button is
// pressed, focused or not.
#include <windows.h>

struct OwnerDrawnLook {
    HBRUSH fill;
    HBRUSH frame;
    bool own_text_colour; // false: the caption keeps the context's text colour
    COLORREF text_colour;
    const char* caption;
};

// Paints the button of `item` with `look`, leaving the context's text colour
// and background mode as it found them.
void paint_owner_drawn_button(const DRAWITEMSTRUCT& item, const OwnerDrawnLook& look);
