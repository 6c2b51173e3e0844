#include "board_picture.h"

#include "window_state.h"

// Pictures are loaded, scaled and released at every draw: nothing is cached,
// so a frame always shows what the resources hold.
void draw_bitmap(HDC surface, int bitmap_id, int x, int y, int width, int height, DWORD raster_operation) {
    HANDLE image = LoadImageA(app_instance, MAKEINTRESOURCEA(bitmap_id), IMAGE_BITMAP, width, height, 0);
    if (image == nullptr) {
        return;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(image);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(surface, x, y, width, height, source, 0, 0, raster_operation);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
}
