#pragma once
// The picture of the browser page's canvas: every shown top-level window in
// stacking order, each captioned one inside the frame and caption bar that a
// window manager would draw. Pure: no window, no page; the canvas backend
// gives it the windows and puts the result on the page.
#include "pixels.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win32_layer {

// One top-level window as the canvas shows it. Positions are screen
// coordinates.
struct CanvasLayer {
    const PixelBuffer* pixels = nullptr; // the layer's pixels of the window
    POINT pixels_origin{0, 0};           // where those pixels lie on screen
    RECT frame{0, 0, 0, 0};              // the whole window, frame included
    int border = 0;                      // frame width drawn around a captioned window
    int caption = 0;                     // caption bar height, 0 for none
    bool active = false;
    bool close_box = false;
    std::string title; // UTF-8
};

// A caption's title, which the page writes over the picture with its own font.
struct CanvasTitle {
    std::string text;       // UTF-8
    RECT place{0, 0, 0, 0}; // in canvas coordinates
    bool active = false;
};

// The canvas: the part of the screen from `origin`, `width` x `height`
// pixels, four bytes a pixel in the page's order (red, green, blue, opaque).
struct CanvasPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<CanvasTitle> titles;
};

// Paints `layers`, bottom of the stacking order first, over the desktop
// colour.
void compose_canvas(const std::vector<CanvasLayer>& layers, POINT origin, int width, int height,
                    CanvasPicture& out);

// The caption bar and the close box of a layer, screen coordinates (empty
// when it has none).
RECT caption_bar_of(const CanvasLayer& layer);
RECT close_box_of(const CanvasLayer& layer);

// The colours drawn around the windows' own pixels.
inline constexpr std::uint32_t canvas_desktop_colour = 0x3A6EA5;
inline constexpr std::uint32_t canvas_active_caption = 0x000080;
inline constexpr std::uint32_t canvas_inactive_caption = 0x808080;
inline constexpr std::uint32_t canvas_frame_face = 0xC0C0C0;
inline constexpr std::uint32_t canvas_frame_light = 0xFFFFFF;
inline constexpr std::uint32_t canvas_frame_shadow = 0x404040;

} // namespace win32_layer
