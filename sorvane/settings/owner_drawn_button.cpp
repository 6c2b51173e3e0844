/*
 * Paints the fill, then the frame, then the caption, so that each lies over the one before, and
 * restores the context settings changed for the text.
 */
#include "owner_drawn_button.h"

void paint_owner_drawn_button(const DRAWITEMSTRUCT& item, const OwnerDrawnLook& look) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    FillRect(dc, &area, look.fill);
    FrameRect(dc, &area, look.frame);
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_colour = look.own_text_colour ? SetTextColor(dc, look.text_colour) : 0;
    DrawTextA(dc, look.caption, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (look.own_text_colour) {
        SetTextColor(dc, old_colour);
    }
    SetBkMode(dc, old_mode);
}
