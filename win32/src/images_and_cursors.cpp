// Bitmaps, icons and cursors from resources; the system's cursors and icons.
#include "win32_layer/backend.h"
#include "win32_layer/images.h"
#include "win32_layer/layer.h"
#include "win32_layer/resource_bitmaps.h"
#include "win32_layer/resources.h"

#include <cmath>
#include <map>

namespace win32_layer {
namespace {

// Both maps go from a resource ordinal to the handle registered for it at its first request.
// LoadCursorA and LoadIconA look the stored handle up before they return it, so an entry whose
// object has gone is filled again instead of being handed out stale.
std::map<unsigned, HCURSOR> system_cursors;
std::map<unsigned, HICON> system_icons;
// The last handle SetCursor accepted. Its object can be destroyed while the handle stays here, so
// SetCursor and GetCursor look it up and report null when it no longer names an icon.
HCURSOR current_cursor = nullptr;

// Reads the number back out of a MAKEINTRESOURCE pointer. Callers test IS_INTRESOURCE first, since
// the address of a real string would give a meaningless id.
unsigned ordinal(LPCSTR name) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
}

// An id not listed here falls back to the arrow, so each ordinal LoadCursorA lets through gets a
// shape.
CursorShape shape_for(unsigned id) {
    switch (id) {
    case 32514:
        return CursorShape::wait;
    case 32513:
        return CursorShape::ibeam;
    case 32515:
        return CursorShape::cross;
    case 32649:
        return CursorShape::hand;
    case 32650:
        return CursorShape::app_starting;
    default:
        return CursorShape::arrow;
    }
}

// The system's icons, drawn by the layer: a warning triangle, an information
// disc, a stop disc, a question disc and an application window.
Icon::Image system_icon_picture(unsigned id) {
    Icon::Image image;
    const int n = 32;
    // The picture starts fully transparent; a pixel becomes opaque when set writes it. Colour and
    // transparency must change together, or a drawn pixel would stay invisible.
    image.colour.resize(n, n, 0);
    image.transparent.assign(n * n, true);
    auto set = [&](int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < n && y < n) {
            image.colour.at(x, y) = c;
            image.transparent[static_cast<std::size_t>(y) * n + x] = false;
        }
    };
    auto disc = [&](std::uint32_t fill) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // The centre 15.5 lies between pixels 15 and 16, which keeps a shape 32 pixels
                // wide symmetric. On row 15, x = 1 is at distance 14.51 and stays outside, x = 2
                // at 13.51 is black rim, and x = 3 at 12.51 takes the fill.
                double d = std::hypot(x - 15.5, y - 15.5);
                if (d <= 14.5) {
                    set(x, y, d >= 13.5 ? 0x000000 : fill);
                }
            }
        }
    };
    // The right and bottom ends are excluded: bar(14, 7, 18, 11, c) fills a square of 4 by 4
    // pixels.
    auto bar = [&](int x0, int y0, int x1, int y1, std::uint32_t c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                set(x, y, c);
            }
        }
    };
    switch (id) {
    case 32515: // exclamation
        for (int y = 2; y < 30; ++y) {
            // Half the triangle's width at this row. Row 2 gives 0 and lights pixels 15 and 16;
            // row 29 gives 14.04 and lights 1 to 30. The outermost pixels of a row and the whole
            // of row 29 are black, which forms the outline.
            double half = (y - 2) * 0.52;
            for (int x = 0; x < n; ++x) {
                double dx = std::fabs(x - 15.5);
                if (dx <= half + 0.5) {
                    set(x, y, (dx > half - 1.0 || y >= 29) ? 0x000000 : 0xFFD800);
                }
            }
        }
        bar(14, 9, 18, 21, 0x000000);
        bar(14, 23, 18, 27, 0x000000);
        break;
    case 32516: // information
        disc(0x1E5AD2);
        bar(14, 7, 18, 11, 0xFFFFFF);
        bar(14, 13, 18, 25, 0xFFFFFF);
        bar(12, 23, 20, 25, 0xFFFFFF);
        break;
    case 32513: // stop
        disc(0xD21E1E);
        // Two diagonals of 2 by 2 squares, each step one pixel on, so they overlap into thick
        // strokes. The first runs from (9, 9) to (22, 22), the second from (9, 22) up to (22, 9).
        for (int i = -6; i <= 6; ++i) {
            bar(15 + i, 15 + i, 17 + i, 17 + i, 0xFFFFFF);
            bar(15 + i, 15 - i, 17 + i, 17 - i, 0xFFFFFF);
        }
        break;
    case 32514: // question
        disc(0x1E5AD2);
        bar(11, 8, 21, 11, 0xFFFFFF);
        bar(18, 10, 21, 16, 0xFFFFFF);
        bar(14, 15, 20, 18, 0xFFFFFF);
        bar(14, 17, 17, 21, 0xFFFFFF);
        bar(14, 23, 17, 26, 0xFFFFFF);
        break;
    default: // application
        // The white area is one pixel smaller on each side than the black one below it, which
        // leaves a black border. The order of the three bars matters, as later ones paint over
        // earlier ones.
        bar(2, 4, 30, 28, 0x000000);
        bar(3, 5, 29, 27, 0xFFFFFF);
        bar(3, 5, 29, 9, 0x0A246A);
        break;
    }
    return image;
}

HBITMAP bitmap_from_resource(LPCSTR name, int width, int height) {
    const BinaryResource* res = find_bitmap(name);
    if (res == nullptr) {
        return nullptr;
    }
    const DecodedBitmap* decoded = decoded_resource_bitmap(*res, width, height);
    if (decoded == nullptr) {
        return nullptr;
    }
    auto b = std::make_unique<Bitmap>();
    *b->buffer = decoded->pixels;
    b->bits_per_pixel = decoded->bits_per_pixel;
    return register_as<HBITMAP>(std::move(b));
}

// Accepts null so that callers can pass the result of a resource search straight in. If decoding
// fails, the unfinished Icon is freed on return and no handle is registered. Each successful call
// registers a new handle, unlike the shared system icons.
HICON icon_from_data(const BinaryResource* res, bool cursor) {
    if (res == nullptr) {
        return nullptr;
    }
    auto icon = std::make_unique<Icon>();
    if (!decode_ico(res->data, res->size, icon->images)) {
        return nullptr;
    }
    icon->is_cursor = cursor;
    return register_as<HICON>(std::move(icon));
}

} // namespace

// Forgets the handles without releasing the objects behind them. The next request for a system
// icon or cursor registers a new one.
void reset_cursors() {
    system_cursors.clear();
    system_icons.clear();
    current_cursor = nullptr;
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
    if (name == nullptr || (flags & LR_LOADFROMFILE)) {
        return nullptr;
    }
    switch (type) {
    case IMAGE_BITMAP:
        return instance == nullptr ? nullptr : bitmap_from_resource(name, width, height);
    case IMAGE_ICON:
        // A null instance means the system's own icons and cursors, which are shared. The
        // requested width and height are not used for icons and cursors; DrawIconEx picks the
        // fitting picture when it draws.
        return instance == nullptr ? LoadIconA(nullptr, name) : icon_from_data(find_icon(name), false);
    case IMAGE_CURSOR:
        return instance == nullptr ? LoadCursorA(nullptr, name) : icon_from_data(find_cursor(name), true);
    default:
        return nullptr;
    }
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return instance == nullptr ? nullptr : bitmap_from_resource(name, 0, 0);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    if (instance == nullptr) {
        if (!IS_INTRESOURCE(name)) {
            return nullptr;
        }
        unsigned id = ordinal(name);
        // Checked before the map is touched, because indexing it would add an entry for a bad id.
        // Of the seven ids accepted, 32513 to 32516 have pictures of their own and the other three
        // get the application window.
        if (id < 32512 || id > 32518) {
            return nullptr;
        }
        HICON& slot = system_icons[id];
        if (lookup<Icon>(slot) == nullptr) {
            auto icon = std::make_unique<Icon>();
            icon->images.push_back(system_icon_picture(id));
            // The handle is shared by everyone who asks for this id, so DestroyIcon must answer
            // success without releasing it.
            icon->permanent = true;
            slot = register_as<HICON>(std::move(icon));
        }
        return slot;
    }
    return icon_from_data(find_icon(name), false);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    if (instance != nullptr) {
        return icon_from_data(find_cursor(name), true);
    }
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    unsigned id = ordinal(name);
    if (id < 32512 || id > 32650) {
        return nullptr;
    }
    HCURSOR& slot = system_cursors[id];
    if (lookup<Icon>(slot) == nullptr) {
        auto cursor = std::make_unique<Icon>();
        cursor->is_cursor = true;
        // A system cursor carries a shape number and is given no picture here. SetCursor casts the
        // number back to a CursorShape for the backend.
        cursor->cursor_shape = static_cast<int>(shape_for(id));
        cursor->permanent = true;
        slot = register_as<HCURSOR>(std::move(cursor));
    }
    return slot;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR old = lookup<Icon>(current_cursor) != nullptr ? current_cursor : nullptr;
    Icon* c = lookup<Icon>(cursor);
    // An unknown handle leaves the cursor as it is. Null is a valid request and hides the pointer
    // through CursorShape::none.
    if (cursor != nullptr && c == nullptr) {
        return old;
    }
    current_cursor = cursor;
    if (old != cursor) {
        // Icons used as cursors, and cursors with a shape number of 0, are shown as the arrow.
        backend().set_cursor(c == nullptr ? CursorShape::none
                                          : (c->is_cursor && c->cursor_shape != 0
                                                 ? static_cast<CursorShape>(c->cursor_shape)
                                                 : CursorShape::arrow));
    }
    return old;
}

HCURSOR WINAPI GetCursor(void) {
    return lookup<Icon>(current_cursor) != nullptr ? current_cursor : nullptr;
}

BOOL WINAPI DestroyIcon(HICON icon) {
    Icon* i = lookup<Icon>(icon);
    if (i == nullptr) {
        return FALSE;
    }
    if (i->permanent) {
        return TRUE;
    }
    return release_object(icon);
}

BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
    Icon* i = lookup<Icon>(icon);
    if (i == nullptr || lookup<DeviceContext>(dc) == nullptr) {
        return FALSE;
    }
    // If either side is zero, both are replaced: by 32 with DI_DEFAULTSIZE, otherwise by 0, which
    // later becomes the chosen picture's own size. A request of 0 by 48 therefore loses its 48.
    if (width == 0 || height == 0) {
        width = height = (flags & DI_DEFAULTSIZE) ? 32 : 0;
    }
    const Icon::Image* image = i->best_for(width > 0 ? width : 32, height > 0 ? height : 32);
    if (image == nullptr) {
        return FALSE;
    }
    if (width == 0) {
        width = image->colour.width;
        height = image->colour.height;
    }
    DrawTarget t = resolve_target(dc);
    // Having no pixels to draw on counts as success; a bad icon or context was already refused
    // above.
    if (t.pixels == nullptr) {
        return TRUE;
    }
    int sw = image->colour.width;
    int sh = image->colour.height;
    for (int row = 0; row < height; ++row) {
        // Takes the source row under the centre of the target row. Shrinking 32 rows to 16, row 0
        // reads source row 1 and row 15 reads row 31. The result stays below sh, and the 64-bit
        // product keeps large sizes from overflowing.
        int sy = static_cast<int>((2LL * row + 1) * sh / (2LL * height));
        for (int col = 0; col < width; ++col) {
            int sx = static_cast<int>((2LL * col + 1) * sw / (2LL * width));
            int px = x + col + t.origin.x;
            int py = y + row + t.origin.y;
            if (px < t.clip.left || px >= t.clip.right || py < t.clip.top || py >= t.clip.bottom) {
                continue;
            }
            bool clear = image->transparent[static_cast<std::size_t>(sy) * sw + sx];
            // DI_IMAGE, with or without DI_MASK, copies the opaque pixels. DI_MASK alone paints
            // the icon's outline shape black. Transparent pixels leave the target untouched in
            // both cases.
            if ((flags & DI_IMAGE) && !clear) {
                t.pixels->at(px, py) = image->colour.at(sx, sy);
            } else if ((flags & DI_MASK) && !(flags & DI_IMAGE) && !clear) {
                t.pixels->at(px, py) = 0;
            }
        }
    }
    mark_drawn(t, make_rect(x + t.origin.x, y + t.origin.y, width, height));
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 32, 32, 0, nullptr, DI_NORMAL);
}

} // extern "C"
