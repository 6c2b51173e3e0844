// The canvas picture: windows bottom first, frames and caption bars drawn
// around captioned ones (see canvas_compositor.h).
#include "win32_layer/canvas_compositor.h"

#include <algorithm>

namespace win32_layer {
namespace {

// The canvas as a pixel buffer of the layer's format while it is composed.
struct Target {
    PixelBuffer& buffer;
    // The screen point of the buffer's first pixel. Callers draw in screen coordinates, and fill
    // and copy subtract it.
    POINT origin;

    void fill(RECT screen, std::uint32_t colour) {
        // Clipped to the buffer, so parts of a window beyond the canvas write nothing. With an
        // origin of 100 a left edge of 120 becomes 20.
        RECT r = intersect(offset(screen, -origin.x, -origin.y), RECT{0, 0, buffer.width, buffer.height});
        for (int y = r.top; y < r.bottom; ++y) {
            std::fill_n(&buffer.at(r.left, y), std::max(0, static_cast<int>(r.right - r.left)), colour);
        }
    }

    // The argument "at" is the screen place of the first source pixel. What is drawn is the
    // overlap of the source, the given frame and the canvas, which keeps both reading and writing
    // within their buffers.
    void copy(const PixelBuffer& pixels, POINT at, RECT within) {
        RECT source_on_screen = make_rect(at.x, at.y, pixels.width, pixels.height);
        RECT shown = intersect(intersect(source_on_screen, within),
                               make_rect(origin.x, origin.y, buffer.width, buffer.height));
        for (int y = shown.top; y < shown.bottom; ++y) {
            // Skips the rows and columns clipped away: with the source at y 46, screen row 50
            // reads source row 4.
            const std::uint32_t* from = pixels.pixels.data() +
                                        static_cast<std::size_t>(y - at.y) * pixels.width +
                                        (shown.left - at.x);
            std::copy_n(from, shown.right - shown.left, &buffer.at(shown.left - origin.x, y - origin.y));
        }
    }
};

// A raised edge one pixel wide: light on the top and left, shadow on the
// right and bottom.
void raised_edge(Target& target, RECT r, std::uint32_t light, std::uint32_t shadow) {
    target.fill(RECT{r.left, r.top, r.right, r.top + 1}, light);
    target.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, light);
    // Shadow is drawn after light, so it wins the top right and bottom left corners.
    target.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, shadow);
    target.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, shadow);
}

void draw_close_box(Target& target, RECT box) {
    target.fill(box, canvas_frame_face);
    raised_edge(target, box, canvas_frame_light, canvas_frame_shadow);
    // The cross: two diagonals two pixels thick, inset from the edges.
    const int size = std::min(box.right - box.left, box.bottom - box.top) - 8;
    const int left = box.left + (box.right - box.left - size) / 2;
    const int top = box.top + (box.bottom - box.top - size) / 2;
    // In a 16 by 14 box the size is 6 and the cross starts at 5, 4. The first row then has runs at
    // left and left + 4, and the two diagonals cross as i grows.
    for (int i = 0; i < size; ++i) {
        target.fill(make_rect(left + i, top + i, 2, 1), 0);
        target.fill(make_rect(left + size - 1 - i - 1, top + i, 2, 1), 0);
    }
}

void draw_frame(Target& target, const CanvasLayer& layer) {
    // Fills the whole frame, client area included; compose_canvas copies the window's pixels over
    // it afterwards.
    target.fill(layer.frame, canvas_frame_face);
    raised_edge(target, layer.frame, canvas_frame_light, canvas_frame_shadow);
    const RECT bar = caption_bar_of(layer);
    target.fill(bar, layer.active ? canvas_active_caption : canvas_inactive_caption);
    if (layer.close_box) {
        draw_close_box(target, close_box_of(layer));
    }
}

} // namespace

RECT caption_bar_of(const CanvasLayer& layer) {
    // A window without a caption gets an empty bar, which close_box_of turns into an empty box.
    if (layer.caption <= 0) {
        return RECT{0, 0, 0, 0};
    }
    const RECT& f = layer.frame;
    // The caption's last row is the line between it and the menu bar.
    return RECT{f.left + layer.border, f.top + layer.border, f.right - layer.border,
                f.top + layer.border + layer.caption - 1};
}

RECT close_box_of(const CanvasLayer& layer) {
    const RECT bar = caption_bar_of(layer);
    if (!layer.close_box || is_empty(bar)) {
        return RECT{0, 0, 0, 0};
    }
    // Two pixels stay free above and below, and the box is two wider than high: a bar 18 high
    // gives a box 16 by 14.
    const int height = std::max(0, static_cast<int>(bar.bottom - bar.top) - 4);
    const int width = height + 2;
    return RECT{bar.right - 2 - width, bar.top + 2, bar.right - 2, bar.top + 2 + height};
}

// Later layers cover earlier ones, so the vector must be ordered bottom first. Titles are not
// drawn here but returned with their places, since the page draws text itself.
void compose_canvas(const std::vector<CanvasLayer>& layers, POINT origin, int width, int height,
                    CanvasPicture& out) {
    width = std::max(0, width);
    height = std::max(0, height);
    PixelBuffer canvas;
    canvas.resize(width, height, canvas_desktop_colour);
    Target target{canvas, origin};
    out.titles.clear();
    for (const CanvasLayer& layer : layers) {
        if (layer.caption > 0) {
            draw_frame(target, layer);
            RECT bar = caption_bar_of(layer);
            if (layer.close_box) {
                // The title's place ends two pixels before the close box.
                bar.right = close_box_of(layer).left - 2;
            }
            bar.left += 3;
            // Moved from screen to canvas coordinates, which page_title draws in.
            out.titles.push_back(CanvasTitle{layer.title, offset(bar, -origin.x, -origin.y), layer.active});
        }
        // After the frame, which would otherwise cover the window's contents.
        if (layer.pixels != nullptr) {
            target.copy(*layer.pixels, layer.pixels_origin, layer.frame);
        }
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* to = out.rgba.data();
    // A pixel holds red, green and blue from bit 16 down, while the page wants bytes in the order
    // red, green, blue, alpha: 0x112233 becomes 11 22 33 FF. Alpha is fixed, so the canvas is
    // opaque.
    for (std::uint32_t p : canvas.pixels) {
        *to++ = static_cast<std::uint8_t>(p >> 16);
        *to++ = static_cast<std::uint8_t>(p >> 8);
        *to++ = static_cast<std::uint8_t>(p);
        *to++ = 0xFF;
    }
}

} // namespace win32_layer
