// The .ico decoder on any bytes: every image it keeps has its colours and
// its transparency for each pixel.
#include "fuzz_check.h"
#include "win32_layer/images.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<win32_layer::Icon::Image> images;
    const bool decoded = win32_layer::decode_ico(data, size, images);
    fuzz_check(decoded == !images.empty(), "result disagrees with the images kept");
    for (const win32_layer::Icon::Image& image : images) {
        const std::size_t pixels = static_cast<std::size_t>(image.colour.width) * image.colour.height;
        fuzz_check(pixels > 0, "empty image kept");
        fuzz_check(image.colour.pixels.size() == pixels, "pixel count differs from the size");
        fuzz_check(image.transparent.size() == pixels, "mask size differs from the image's");
    }
    return 0;
}
