// GDI objects and device contexts: creation, selection, deletion, stock
// objects, system colours, and where a context draws.
#include "win32_layer/backend.h"
#include "win32_layer/gdi.h"
#include "win32_layer/window.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace win32_layer {
namespace {

// Keeps the drawing objects and device contexts behind GDI handles, and works out which pixels a
// context reaches. Each context starts with stock objects, and selecting moves a use count from
// the old object to the new one; DeleteObject refuses an object whose count is above zero. Stock
// objects and system brushes are made on first request, marked permanent, and remembered in shared
// tables until reset_gdi. A context with a bitmap draws into that bitmap, one without draws into
// its window's top-level surface, and mark_drawn gathers the changed area there.
constexpr std::array<COLORREF, 25> system_colours = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // desktop
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3D dark shadow
    RGB(212, 208, 200), // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
};

// Indexed by the stock object number; null until first asked for.
std::array<HGDIOBJ, 20> stock{};
std::array<HBRUSH, 25> system_brushes{};
// Shared by the memory contexts that have no bitmap of their own selected.
HBITMAP default_bitmap = nullptr;

template <class T>
HGDIOBJ make_permanent(std::unique_ptr<T> object) {
    // The mark is set before ownership passes to the registry. It makes DeleteObject report
    // success without releasing the object, so programs may "delete" stock objects harmlessly.
    object->permanent = true;
    return register_object(std::move(object), T::object_kind);
}

HGDIOBJ stock_brush(COLORREF c, bool hollow = false) {
    auto b = std::make_unique<Brush>();
    b->colour = c;
    b->hollow = hollow;
    return make_permanent(std::move(b));
}

HGDIOBJ stock_pen(COLORREF c, int style) {
    auto p = std::make_unique<Pen>();
    p->colour = c;
    p->style = style;
    return make_permanent(std::move(p));
}

HGDIOBJ stock_font(const char* face, int height, bool fixed) {
    auto f = std::make_unique<Font>();
    f->face = face;
    f->height = height;
    f->weight = FW_NORMAL;
    f->pitch_and_family = fixed ? FIXED_PITCH : VARIABLE_PITCH;
    return make_permanent(std::move(f));
}

HBITMAP default_memory_bitmap() {
    // The handle is looked up rather than compared with null, so a new bitmap is made if the old
    // one is no longer registered.
    if (lookup<Bitmap>(default_bitmap) == nullptr) {
        auto b = std::make_unique<Bitmap>();
        b->buffer->resize(1, 1, 0);
        // One pixel, one bit deep: the bitmap Windows gives a new memory context.
        b->bits_per_pixel = 1;
        default_bitmap = static_cast<HBITMAP>(make_permanent(std::move(b)));
    }
    return default_bitmap;
}

void select_into(HGDIOBJ& slot, HGDIOBJ object) {
    // The count drops on the old object before it rises on the new one, so selecting the same
    // object again leaves it unchanged. A null slot or object skips its half, which lets new_dc
    // start from nothing and DeleteDC end with nothing.
    if (Object* old = lookup_object(slot, kind_of_handle(slot))) {
        --old->selected_count;
    }
    slot = object;
    if (Object* now = lookup_object(object, kind_of_handle(object))) {
        ++now->selected_count;
    }
}

HDC new_dc(HWND window, bool whole_window) {
    auto dc = std::make_unique<DeviceContext>();
    // The plain pointer is taken before the move, since the registry owns the context afterwards.
    DeviceContext* raw = dc.get();
    HDC handle = register_as<HDC>(std::move(dc));
    raw->window = window;
    raw->whole_window = whole_window;
    // The slot must start null, or select_into would lower the count of an object this context
    // never held. The bitmap is not set here: a null bitmap is what marks a window's context.
    HGDIOBJ slot = nullptr;
    select_into(slot, GetStockObject(WHITE_BRUSH));
    raw->brush = static_cast<HBRUSH>(slot);
    slot = nullptr;
    select_into(slot, GetStockObject(BLACK_PEN));
    raw->pen = static_cast<HPEN>(slot);
    slot = nullptr;
    select_into(slot, GetStockObject(SYSTEM_FONT));
    raw->font = static_cast<HFONT>(slot);
    return handle;
}

} // namespace

const Icon::Image* Icon::best_for(int width, int height) const {
    const Image* best = nullptr;
    long best_score = 0;
    for (const Image& image : images) {
        // The score is the difference in width plus the difference in height. For 32 by 32, images
        // of 16 by 16 and 48 by 48 both score 32, and the strict comparison below keeps the one
        // listed first. With no images the result is null.
        long score = std::labs(static_cast<long>(image.colour.width) - width) +
                     std::labs(static_cast<long>(image.colour.height) - height);
        if (best == nullptr || score < best_score) {
            best = &image;
            best_score = score;
        }
    }
    return best;
}

COLORREF system_colour(int index) {
    // An index outside the table gives 0, which is also black, so callers cannot tell the two
    // apart.
    if (index < 0 || index >= static_cast<int>(system_colours.size())) {
        return 0;
    }
    return system_colours[static_cast<std::size_t>(index)];
}

bool brush_colour(HBRUSH brush, COLORREF& colour) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Windows lets a system colour's index plus one stand in for a brush handle. The value 6 is
    // index 5, the white of windows. These values must be tested before the lookup because they
    // name no registered object.
    if (value >= 1 && value <= system_colours.size()) {
        colour = system_colours[value - 1];
        return true;
    }
    Brush* b = lookup<Brush>(brush);
    // False means there is nothing to paint with, and colour is then left as it was.
    if (b == nullptr || b->hollow) {
        return false;
    }
    colour = b->colour;
    return true;
}

HDC create_window_dc(HWND window, bool whole_window) {
    return new_dc(window, whole_window);
}

DrawTarget resolve_target(HDC handle) {
    DrawTarget t;
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return t;
    }
    // The bitmap decides the kind of context, so it is tested before the window. The clip is the
    // entire bitmap.
    if (dc->bitmap != nullptr) {
        Bitmap* b = lookup<Bitmap>(dc->bitmap);
        if (b == nullptr) {
            return t;
        }
        t.pixels = b->buffer.get();
        t.clip = make_rect(0, 0, t.pixels->width, t.pixels->height);
        return t;
    }
    Window* w = window_of(dc->window);
    if (w == nullptr) {
        return t;
    }
    // Child windows have no pixels of their own here: they draw into the surface of their
    // top-level window, at an origin that places them in it.
    Window* top = top_level_of(*w);
    if (!top->surface) {
        return t;
    }
    t.pixels = &top->surface->pixels;
    t.top_level = top->handle;
    // A whole-window context has its origin at the window's corner, any other at the corner of the
    // client area.
    if (dc->whole_window) {
        t.origin = window_origin_in_surface(*w);
        t.clip = visible_window_in_surface(*w);
    } else {
        t.origin = client_origin_in_surface(*w);
        t.clip = visible_client_in_surface(*w);
        if (dc->from_begin_paint) {
            // paint_clip is in client coordinates, so it is moved by the origin before it is
            // intersected with a clip in surface coordinates.
            t.clip = intersect(t.clip, offset(dc->paint_clip, t.origin.x, t.origin.y));
        }
    }
    // Whatever the window's style says, nothing reaches past its pixels.
    t.clip = intersect(t.clip, make_rect(0, 0, t.pixels->width, t.pixels->height));
    // An empty clip is reported as no pixels, so callers have a single test for "nothing to draw".
    if (is_empty(t.clip)) {
        t.pixels = nullptr;
    }
    return t;
}

void mark_drawn(const DrawTarget& target, const RECT& area) {
    Window* top = window_of(target.top_level);
    if (top == nullptr || !top->surface) {
        return;
    }
    // The area must be in surface pixels, not logical coordinates. Cutting it to the clip keeps a
    // large request from marking more than could have changed.
    RECT r = intersect(area, target.clip);
    if (!is_empty(r)) {
        top->surface->dirty = unite(top->surface->dirty, r);
    }
}

void reset_gdi() {
    // This forgets the handles but releases no objects; the next request makes new ones.
    stock.fill(nullptr);
    system_brushes.fill(nullptr);
    default_bitmap = nullptr;
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

HGDIOBJ WINAPI GetStockObject(int index) {
    if (index < 0 || index >= static_cast<int>(stock.size())) {
        return nullptr;
    }
    HGDIOBJ& slot = stock[static_cast<std::size_t>(index)];
    // The slot is reused while its handle still names a registered object, and filled again
    // otherwise.
    if (slot != nullptr && kind_of_handle(slot) != ObjectKind{}) {
        return slot;
    }
    switch (index) {
    case WHITE_BRUSH:
        slot = stock_brush(RGB(255, 255, 255));
        break;
    case LTGRAY_BRUSH:
        slot = stock_brush(RGB(192, 192, 192));
        break;
    case GRAY_BRUSH:
        slot = stock_brush(RGB(128, 128, 128));
        break;
    case DKGRAY_BRUSH:
        slot = stock_brush(RGB(64, 64, 64));
        break;
    case BLACK_BRUSH:
        slot = stock_brush(RGB(0, 0, 0));
        break;
    case NULL_BRUSH:
        slot = stock_brush(0, true);
        break;
    case WHITE_PEN:
        slot = stock_pen(RGB(255, 255, 255), PS_SOLID);
        break;
    case BLACK_PEN:
        slot = stock_pen(RGB(0, 0, 0), PS_SOLID);
        break;
    case NULL_PEN:
        slot = stock_pen(0, PS_NULL);
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        slot = stock_font("Courier New", 16, true);
        break;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        slot = stock_font("System", 16, false);
        break;
    case DEFAULT_GUI_FONT:
        // A negative height asks for the size of the characters, a positive one for the whole
        // cell, so this -11 and the 16 of the other fonts measure different things.
        slot = stock_font("MS Sans Serif", -11, false);
        break;
    case DC_BRUSH:
        slot = stock_brush(RGB(255, 255, 255));
        break;
    case DC_PEN:
        slot = stock_pen(RGB(0, 0, 0), PS_SOLID);
        break;
    default:
        // Numbers within the table that name no object handled above leave their slot null.
        return nullptr;
    }
    return slot;
}

DWORD WINAPI GetSysColor(int index) {
    return system_colour(index);
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    if (index < 0 || index >= static_cast<int>(system_brushes.size())) {
        return nullptr;
    }
    HBRUSH& slot = system_brushes[static_cast<std::size_t>(index)];
    if (lookup<Brush>(slot) == nullptr) {
        // Made through stock_brush, so it is permanent, and a program that deletes it does no harm
        // to later callers.
        slot = static_cast<HBRUSH>(stock_brush(system_colour(index)));
    }
    return slot;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
    // Null is accepted and means the screen; any other handle must be a live context.
    if (dc != nullptr && lookup<DeviceContext>(dc) == nullptr) {
        return nullptr;
    }
    HDC handle = new_dc(nullptr, false);
    DeviceContext* raw = lookup<DeviceContext>(handle);
    HGDIOBJ slot = nullptr;
    // The bitmap goes in through select_into so that its use is counted. Having one is what makes
    // this a memory context and lets SelectObject put other bitmaps in.
    select_into(slot, default_memory_bitmap());
    raw->bitmap = static_cast<HBITMAP>(slot);
    return handle;
}

BOOL WINAPI DeleteDC(HDC handle) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    // These are copies of the handles. Clearing them gives back the use counts, without which the
    // objects could never be deleted once the context is gone.
    HGDIOBJ slots[] = {dc->bitmap, dc->brush, dc->pen, dc->font};
    for (HGDIOBJ& s : slots) {
        select_into(s, nullptr);
    }
    release_object(handle);
    return TRUE;
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc != nullptr && lookup<DeviceContext>(dc) == nullptr) {
        return nullptr;
    }
    // The product is taken in 64 bits so that it cannot overflow before the comparison. 8192 by
    // 8192 is exactly 1 << 26 pixels and still passes.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > (1LL << 26)) {
        return nullptr;
    }
    auto b = std::make_unique<Bitmap>();
    // A zero side becomes 1, so the buffer has at least one pixel.
    b->buffer->resize(std::max(width, 1), std::max(height, 1), 0);
    return register_as<HBITMAP>(std::move(b));
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    ObjectKind kind = kind_of_handle(object);
    // The object's kind comes from its handle, and a handle that names nothing is refused before
    // the context changes.
    if (dc == nullptr || kind == ObjectKind{}) {
        return nullptr;
    }
    HGDIOBJ previous = nullptr;
    switch (kind) {
    case ObjectKind::bitmap: {
        // Only memory contexts hold bitmaps.
        if (dc->bitmap == nullptr) {
            return nullptr;
        }
        Bitmap* b = lookup<Bitmap>(object);
        // A bitmap can be selected into one memory context at a time.
        if (object != dc->bitmap && b->selected_count > 0 && !b->permanent) {
            return nullptr;
        }
        previous = dc->bitmap;
        // select_into works on a general handle by reference, so the typed field is copied out,
        // exchanged and cast back. The other kinds below do the same.
        HGDIOBJ slot = dc->bitmap;
        select_into(slot, object);
        dc->bitmap = static_cast<HBITMAP>(slot);
        break;
    }
    case ObjectKind::brush: {
        previous = dc->brush;
        HGDIOBJ slot = dc->brush;
        select_into(slot, object);
        dc->brush = static_cast<HBRUSH>(slot);
        break;
    }
    case ObjectKind::pen: {
        previous = dc->pen;
        HGDIOBJ slot = dc->pen;
        select_into(slot, object);
        dc->pen = static_cast<HPEN>(slot);
        break;
    }
    case ObjectKind::font: {
        previous = dc->font;
        HGDIOBJ slot = dc->font;
        select_into(slot, object);
        dc->font = static_cast<HFONT>(slot);
        break;
    }
    default:
        return nullptr;
    }
    // Callers keep this handle to select it back later, which also frees their own object for
    // deletion.
    return previous;
}

HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_BITMAP:
        // Null for a window's context, which holds no bitmap.
        return dc->bitmap;
    case OBJ_BRUSH:
        return dc->brush;
    case OBJ_PEN:
        return dc->pen;
    case OBJ_FONT:
        return dc->font;
    default:
        return nullptr;
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    ObjectKind kind = kind_of_handle(object);
    // Contexts and other kinds are turned away here; a context goes through DeleteDC, which also
    // gives back its selections.
    if (kind != ObjectKind::bitmap && kind != ObjectKind::brush && kind != ObjectKind::pen &&
        kind != ObjectKind::font) {
        return FALSE;
    }
    Object* o = lookup_object(object, kind);
    if (o->permanent) {
        return TRUE;
    }
    // An object still selected into a context stays alive.
    if (o->selected_count > 0) {
        return FALSE;
    }
    return release_object(object);
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    if (Bitmap* b = lookup<Bitmap>(object)) {
        // A null buffer asks for the size needed, so it is answered before the size is checked.
        if (buffer == nullptr) {
            return sizeof(BITMAP);
        }
        if (size < static_cast<int>(sizeof(BITMAP))) {
            return 0;
        }
        BITMAP bm{};
        bm.bmWidth = b->buffer->width;
        bm.bmHeight = b->buffer->height;
        bm.bmBitsPixel = static_cast<WORD>(b->bits_per_pixel);
        bm.bmPlanes = 1;
        // Rows are rounded up to whole 16-bit words. At 1 bit a pixel, a width of 17 gives (17 +
        // 15) / 16 = 2 words, or 4 bytes.
        bm.bmWidthBytes = ((b->buffer->width * b->bits_per_pixel + 15) / 16) * 2;
        // The structure was cleared at the start, so its pointer to the bits stays null: the
        // pixels are not exposed this way.
        std::memcpy(buffer, &bm, sizeof bm);
        return sizeof(BITMAP);
    }
    return 0;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
    auto b = std::make_unique<Brush>();
    // Just the three colour bytes are kept; the top byte of a COLORREF is not part of the colour.
    b->colour = colour & 0xFFFFFF;
    return register_as<HBRUSH>(std::move(b));
}

HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        return nullptr;
    }
    auto p = std::make_unique<Pen>();
    p->style = style;
    // A width of 0 or less becomes 1, the thinnest line.
    p->width = std::max(1, width);
    p->colour = colour & 0xFFFFFF;
    return register_as<HPEN>(std::move(p));
}

HFONT WINAPI CreateFontA(int height, int width, int, int, int weight, DWORD italic, DWORD underline,
                         DWORD strike_out, DWORD, DWORD, DWORD, DWORD, DWORD pitch_and_family, LPCSTR face) {
    auto f = std::make_unique<Font>();
    f->height = height;
    f->width = width;
    // FW_DONTCARE is zero, so it is replaced by a real weight that can be compared when a face is
    // chosen.
    f->weight = weight == FW_DONTCARE ? FW_NORMAL : weight;
    f->italic = italic != 0;
    f->underline = underline != 0;
    f->strike_out = strike_out != 0;
    f->pitch_and_family = static_cast<int>(pitch_and_family);
    // A Windows face name holds 32 characters with its final zero, so 31 are kept. The name is
    // just stored here; a face is opened when text is first measured or drawn.
    f->face = face != nullptr ? std::string(face).substr(0, 31) : "";
    return register_as<HFONT>(std::move(f));
}

// The context is ignored, so a memory context gives the same answers as a window, and an unknown
// index gives 0.
int WINAPI GetDeviceCaps(HDC, int index) {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case HORZRES:
        return backend().screen_size().cx;
    case VERTRES:
        return backend().screen_size().cy;
    default:
        return 0;
    }
}

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    // The full-screen sizes are the plain screen size, with nothing taken off for a caption.
    case SM_CXFULLSCREEN:
        return backend().screen_size().cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return backend().screen_size().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXMAXTRACK:
        // The largest size a window can be dragged to is a little over the screen: 1024 across
        // gives 1036.
        return backend().screen_size().cx + 12;
    case SM_CYMAXTRACK:
        return backend().screen_size().cy + 12;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        // Zero is also the answer for a metric that is not listed, so a caller cannot tell it from
        // a real zero.
        return 0;
    }
}

} // extern "C"
