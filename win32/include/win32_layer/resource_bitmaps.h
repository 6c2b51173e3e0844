#pragma once
// Bitmap resources decoded and scaled once per requested size: loading one
// again only copies its pixels into the new bitmap.
#include "pixels.h"
#include "resources.h"

namespace win32_layer {

struct DecodedBitmap {
    PixelBuffer pixels;
    int bits_per_pixel = 0;
};

// The pixels of a bitmap resource at the requested size (0 keeps the file's
// own extent); null when the resource does not decode.
const DecodedBitmap* decoded_resource_bitmap(const BinaryResource& resource, int width, int height);
void forget_resource_bitmaps();

} // namespace win32_layer
