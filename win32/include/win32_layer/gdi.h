#pragma once
// GDI objects and device contexts. Drawing code of controls uses the public
// GDI calls; these structures are for code that needs more (tests, the paint
// cycle, icons).
#include "objects.h"
#include "pixels.h"

#include <windows.h>

#include <memory>
#include <string>

namespace win32_layer {

struct Bitmap : Object {
    static constexpr ObjectKind object_kind = ObjectKind::bitmap;
    std::shared_ptr<PixelBuffer> buffer = std::make_shared<PixelBuffer>();
    int bits_per_pixel = 32; // as reported by GetObjectA
};

struct Brush : Object {
    static constexpr ObjectKind object_kind = ObjectKind::brush;
    COLORREF colour = 0;
    bool hollow = false;
};

struct Pen : Object {
    static constexpr ObjectKind object_kind = ObjectKind::pen;
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct Font : Object {
    static constexpr ObjectKind object_kind = ObjectKind::font;
    int height = 0; // > 0 cell height, < 0 character height, 0 default
    int width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    int pitch_and_family = 0;
    std::string face;
};

struct Icon : Object {
    static constexpr ObjectKind object_kind = ObjectKind::icon;
    // Icon images: colour pixels and an AND mask (true where transparent).
    struct Image {
        PixelBuffer colour;
        std::vector<bool> transparent;
    };
    std::vector<Image> images;
    bool is_cursor = false;
    int cursor_shape = 0; // a CursorShape for system cursors
    const Image* best_for(int width, int height) const;
};

struct DeviceContext : Object {
    static constexpr ObjectKind object_kind = ObjectKind::dc;
    HWND window = nullptr;     // window contexts
    bool whole_window = false; // includes the non-client area
    bool from_begin_paint = false;
    RECT paint_clip{0, 0, 0, 0}; // window contexts from BeginPaint: the update area, client coordinates
    HBITMAP bitmap = nullptr;    // memory contexts
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF background_colour = RGB(255, 255, 255);
    int background_mode = OPAQUE;
    int stretch_mode = BLACKONWHITE;
    POINT position{0, 0};
};

// Where a context draws: the pixels, where its logical (0, 0) lies in them, and
// the clip rectangle in pixel coordinates. `pixels` is nullptr when the context
// has nowhere to draw (a window that is hidden, a memory context without bitmap).
struct DrawTarget {
    PixelBuffer* pixels = nullptr;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    HWND top_level = nullptr; // window whose surface changes
};
DrawTarget resolve_target(HDC dc);
// Records that an area (pixel coordinates of the target) changed.
void mark_drawn(const DrawTarget& target, const RECT& area);

// A context on a window's client area, or its whole window (for non-client
// painting of controls: borders, scroll bars).
HDC create_window_dc(HWND window, bool whole_window);

// System colours and brushes.
COLORREF system_colour(int index);
// The colour a brush paints (null, hollow and invalid brushes give false);
// accepts the (HBRUSH)(COLOR_xxx + 1) convention.
bool brush_colour(HBRUSH brush, COLORREF& colour);

void reset_gdi();

} // namespace win32_layer
