// Decoded bitmap resources kept per (resource, requested size), within a
// bounded number of entries and pixels: when either bound would be passed,
// everything kept is dropped and the cache fills again.
#include "win32_layer/resource_bitmaps.h"

#include "win32_layer/images.h"

#include <cstddef>
#include <map>
#include <tuple>

namespace win32_layer {
namespace {

constexpr std::size_t most_entries = 256;
constexpr std::size_t most_pixels = std::size_t{1} << 22;

using Key = std::tuple<const BinaryResource*, int, int>;

struct Cache {
    std::map<Key, DecodedBitmap> entries;
    std::size_t pixels = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

bool decode(const BinaryResource& resource, int width, int height, DecodedBitmap& out) {
    if (!decode_bmp(resource.data, resource.size, out.pixels, out.bits_per_pixel)) {
        return false;
    }
    if ((width > 0 || height > 0) && (width != out.pixels.width || height != out.pixels.height)) {
        const int w = width > 0 ? width : out.pixels.width;
        const int h = height > 0 ? height : out.pixels.height;
        out.pixels = scaled(out.pixels, w, h);
    }
    return true;
}

} // namespace

const DecodedBitmap* decoded_resource_bitmap(const BinaryResource& resource, int width, int height) {
    Cache& c = cache();
    const Key key{&resource, width, height};
    auto found = c.entries.find(key);
    if (found != c.entries.end()) {
        return &found->second;
    }
    DecodedBitmap decoded;
    if (!decode(resource, width, height, decoded)) {
        return nullptr;
    }
    const std::size_t size = decoded.pixels.pixels.size();
    if (size > most_pixels) {
        // Too large to keep: held until the next load only.
        static DecodedBitmap passing;
        passing = std::move(decoded);
        return &passing;
    }
    if (c.entries.size() >= most_entries || c.pixels + size > most_pixels) {
        forget_resource_bitmaps();
    }
    c.pixels += size;
    return &c.entries.emplace(key, std::move(decoded)).first->second;
}

void forget_resource_bitmaps() {
    cache().entries.clear();
    cache().pixels = 0;
}

} // namespace win32_layer
