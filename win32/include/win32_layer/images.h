#pragma once
// Decoding of the image files that resources embed: .bmp (1, 4, 8, 24 and
// 32 bits per pixel, uncompressed, bottom-up or top-down) and .ico (images of
// those depths with their AND masks). Malformed data gives false, never a read
// outside the data.
#include "gdi.h"

#include <cstddef>
#include <vector>

namespace win32_layer {

bool decode_bmp(const unsigned char* data, std::size_t size, PixelBuffer& out, int& bits_per_pixel);
bool decode_ico(const unsigned char* data, std::size_t size, std::vector<Icon::Image>& out);

// Nearest-pixel scaling of a whole buffer.
PixelBuffer scaled(const PixelBuffer& source, int width, int height);

} // namespace win32_layer
