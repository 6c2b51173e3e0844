// The plain block transfer, row by row through a copy and one raster
// operation per pixel: the oracle that tests compare blit with.
#include "win32_layer/raster.h"

#include <algorithm>
#include <vector>

namespace win32_layer {

// Cuts the destination rectangle down to what the clip, the destination buffer and the source all
// cover, then computes each surviving pixel with apply_rop3. It follows the same clipping and row
// order as blit, but has no shortcuts for particular operations.
void blit_reference(PixelBuffer& dest, const RECT& clip, int dx, int dy, int w, int h,
                    const PixelBuffer& source, int sx, int sy, DWORD rop, std::uint32_t pattern) {
    if (w <= 0 || h <= 0) {
        return;
    }
    RECT r = intersect(intersect(make_rect(dx, dy, w, h), clip), make_rect(0, 0, dest.width, dest.height));
    const long long shift_x = static_cast<long long>(dx) - sx;
    const long long shift_y = static_cast<long long>(dy) - sy;
    // With dx 10, sx 4 and a source 20 wide, shift_x is 6, so only destination columns 6 to 25
    // have source pixels.
    r = intersect(r, RECT{saturated(shift_x), saturated(shift_y), saturated(shift_x + source.width),
                          saturated(shift_y + source.height)});
    if (is_empty(r)) {
        return;
    }
    std::uint8_t index = rop3_index(rop);
    int rw = r.right - r.left;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(rw));
    bool same = &dest == &source;
    // Moving down within one buffer, the last row goes first; otherwise rows still to be read
    // would already be overwritten.
    bool upward = same && dy > sy;
    for (int k = 0; k < r.bottom - r.top; ++k) {
        int y = upward ? r.bottom - 1 - k : r.top + k;
        const std::uint32_t* src =
            &source.pixels[static_cast<std::size_t>(y - shift_y) * static_cast<std::size_t>(source.width) +
                           static_cast<std::size_t>(r.left - shift_x)];
        std::copy(src, src + rw, row.begin());
        std::uint32_t* out = &dest.at(r.left, y);
        for (int x = 0; x < rw; ++x) {
            out[x] = apply_rop3(index, pattern, row[static_cast<std::size_t>(x)], out[x]);
        }
    }
}

} // namespace win32_layer
