// The .bmp decoder on any bytes: it decodes or refuses, never reading outside
// the data, and a decoded picture has the size it claims.
#include "fuzz_check.h"
#include "win32_layer/images.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    win32_layer::PixelBuffer pixels;
    int bits_per_pixel = 0;
    if (win32_layer::decode_bmp(data, size, pixels, bits_per_pixel)) {
        fuzz_check(pixels.width > 0 && pixels.height > 0, "empty picture accepted");
        fuzz_check(pixels.pixels.size() == static_cast<std::size_t>(pixels.width) * pixels.height,
                   "pixel count differs from the size");
        fuzz_check(bits_per_pixel == 1 || bits_per_pixel == 4 || bits_per_pixel == 8 ||
                       bits_per_pixel == 24 || bits_per_pixel == 32,
                   "unknown bit count accepted");
    }
    return 0;
}
