#pragma once
// The software rasterizer: pure operations on pixel buffers, each clipped to a
// rectangle of the destination and to both buffers, never touching a pixel
// outside them.
#include "pixels.h"

#include <cstdint>

namespace win32_layer {

// Applies a three-operand raster operation code (the ternary index of the
// codes of windows.h) to pattern, source and destination pixels.
std::uint32_t apply_rop3(std::uint8_t rop_index, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t destination);
inline std::uint8_t rop3_index(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}

void fill_rect(PixelBuffer& dest, const RECT& clip, RECT area, std::uint32_t colour);
// A pattern-only operation over an area (PatBlt): source is unused.
void pattern_blit(PixelBuffer& dest, const RECT& clip, RECT area, std::uint32_t pattern, DWORD rop);
// Copies a w x h block from (sx, sy) of source to (dx, dy) of dest.
void blit(PixelBuffer& dest, const RECT& clip, int dx, int dy, int w, int h, const PixelBuffer& source,
          int sx, int sy, DWORD rop, std::uint32_t pattern);
// The same, done the plain way (a copied row and one raster operation per
// pixel): the oracle that tests compare blit with.
void blit_reference(PixelBuffer& dest, const RECT& clip, int dx, int dy, int w, int h,
                    const PixelBuffer& source, int sx, int sy, DWORD rop, std::uint32_t pattern);

enum class StretchMode { nearest, smooth };
// Stretches (sx, sy, sw, sh) of source onto (dx, dy, dw, dh) of dest; negative
// widths or heights mirror. Source pixels outside the source buffer read as
// black.
void stretch_blit(PixelBuffer& dest, const RECT& clip, int dx, int dy, int dw, int dh,
                  const PixelBuffer& source, int sx, int sy, int sw, int sh, DWORD rop, StretchMode mode,
                  std::uint32_t pattern);

// The same, done the plain way (floating-point weights over the whole
// destination): the oracle that tests compare stretch_blit with.
void stretch_blit_reference(PixelBuffer& dest, const RECT& clip, int dx, int dy, int dw, int dh,
                            const PixelBuffer& source, int sx, int sy, int sw, int sh, DWORD rop,
                            StretchMode mode, std::uint32_t pattern);

// A one-pixel line from (x0, y0) to (x1, y1), the end point excluded.
void draw_line(PixelBuffer& dest, const RECT& clip, int x0, int y0, int x1, int y1, std::uint32_t colour);

// Blends a colour into a pixel with coverage 0..255.
void blend_pixel(PixelBuffer& dest, const RECT& clip, int x, int y, std::uint32_t colour, int coverage);

} // namespace win32_layer
