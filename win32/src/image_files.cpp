// .bmp and .ico decoding.
#include "win32_layer/images.h"

#include "win32_layer/raster.h"

#include <cstdint>

namespace win32_layer {
namespace {

class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool has(std::size_t offset, std::size_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    std::uint32_t u16(std::size_t o) const { return data_[o] | (data_[o + 1] << 8); }
    std::uint32_t u32(std::size_t o) const {
        return data_[o] | (data_[o + 1] << 8) | (data_[o + 2] << 16) |
               (static_cast<std::uint32_t>(data_[o + 3]) << 24);
    }
    std::int32_t s32(std::size_t o) const { return static_cast<std::int32_t>(u32(o)); }
    unsigned char byte(std::size_t o) const { return data_[o]; }

  private:
    const unsigned char* data_;
    std::size_t size_;
};

// A device-independent bitmap: header at `header`, pixels at `bits` (or right
// after the palette when bits is 0). `rows` overrides the header's height (the
// colour part of an icon image). Gives the offset just past the pixels.
bool decode_dib(const Reader& r, std::size_t header, std::size_t bits, int rows_override, PixelBuffer& out,
                int& bpp, std::size_t& end) {
    if (!r.has(header, 40)) {
        return false;
    }
    std::uint32_t header_size = r.u32(header);
    if (header_size < 40 || !r.has(header, header_size)) {
        return false;
    }
    std::int32_t width = r.s32(header + 4);
    std::int32_t height = r.s32(header + 8);
    bpp = static_cast<int>(r.u16(header + 14));
    std::uint32_t compression = r.u32(header + 16);
    std::uint32_t colours_used = r.u32(header + 32);
    if (compression != 0 || width <= 0 || width > 16384 || height == 0 || height > 16384 || height < -16384) {
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        return false;
    }
    bool top_down = height < 0;
    int rows = rows_override > 0 ? rows_override : (height < 0 ? -height : height);
    std::size_t palette_entries = bpp <= 8 ? (colours_used != 0 ? colours_used : (1u << bpp)) : 0;
    if (palette_entries > 256) {
        return false;
    }
    std::size_t palette = header + header_size;
    if (!r.has(palette, palette_entries * 4)) {
        return false;
    }
    if (bits == 0) {
        bits = palette + palette_entries * 4;
    }
    std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    if (!r.has(bits, stride * rows)) {
        return false;
    }
    out.resize(width, rows, 0);
    for (int row = 0; row < rows; ++row) {
        std::size_t line = bits + stride * static_cast<std::size_t>(row);
        int y = top_down ? row : rows - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (bpp <= 8) {
                std::size_t bit = static_cast<std::size_t>(x) * bpp;
                unsigned value = (r.byte(line + bit / 8) >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                if (value < palette_entries) {
                    std::size_t e = palette + value * 4;
                    pixel =
                        (static_cast<std::uint32_t>(r.byte(e + 2)) << 16) | (r.byte(e + 1) << 8) | r.byte(e);
                }
            } else {
                std::size_t p = line + static_cast<std::size_t>(x) * (bpp / 8);
                pixel = (static_cast<std::uint32_t>(r.byte(p + 2)) << 16) | (r.byte(p + 1) << 8) | r.byte(p);
            }
            out.at(x, y) = pixel;
        }
    }
    end = bits + stride * rows;
    return true;
}

} // namespace

bool decode_bmp(const unsigned char* data, std::size_t size, PixelBuffer& out, int& bits_per_pixel) {
    Reader r(data, size);
    if (data == nullptr || !r.has(0, 14) || r.byte(0) != 'B' || r.byte(1) != 'M') {
        return false;
    }
    std::uint32_t offset = r.u32(10);
    std::size_t end = 0;
    if (offset == 0 || offset >= size) {
        return false;
    }
    return decode_dib(r, 14, offset, 0, out, bits_per_pixel, end);
}

bool decode_ico(const unsigned char* data, std::size_t size, std::vector<Icon::Image>& out) {
    Reader r(data, size);
    if (data == nullptr || !r.has(0, 6) || r.u16(0) != 0 || (r.u16(2) != 1 && r.u16(2) != 2)) {
        return false;
    }
    std::size_t count = r.u16(4);
    if (!r.has(6, count * 16)) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = 6 + i * 16;
        std::uint32_t offset = r.u32(entry + 12);
        if (!r.has(offset, 40)) {
            continue;
        }
        std::int32_t height = r.s32(offset + 8);
        int rows = (height < 0 ? -height : height) / 2;
        Icon::Image image;
        int bpp = 0;
        std::size_t end = 0;
        if (rows <= 0 || !decode_dib(r, offset, 0, rows, image.colour, bpp, end)) {
            continue;
        }
        int width = image.colour.width;
        std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
        image.transparent.assign(static_cast<std::size_t>(width) * rows, false);
        bool has_mask = r.has(end, mask_stride * rows);
        bool any_alpha = false;
        if (bpp == 32) {
            // 32-bit images carry alpha: transparency is alpha 0.
            std::size_t stride = static_cast<std::size_t>(width) * 4;
            std::size_t bits = end - stride * rows;
            for (int row = 0; row < rows; ++row) {
                for (int x = 0; x < width; ++x) {
                    if (r.byte(bits + stride * row + x * 4 + 3) != 0) {
                        any_alpha = true;
                    }
                }
            }
            if (any_alpha) {
                for (int row = 0; row < rows; ++row) {
                    for (int x = 0; x < width; ++x) {
                        image.transparent[static_cast<std::size_t>(rows - 1 - row) * width + x] =
                            r.byte(bits + stride * row + x * 4 + 3) < 128;
                    }
                }
            }
        }
        if (!has_mask && !any_alpha) {
            continue; // an image without its mask is damaged
        }
        if (has_mask && !any_alpha) {
            for (int row = 0; row < rows; ++row) {
                for (int x = 0; x < width; ++x) {
                    bool bit = (r.byte(end + mask_stride * row + x / 8) >> (7 - x % 8)) & 1;
                    image.transparent[static_cast<std::size_t>(rows - 1 - row) * width + x] = bit;
                }
            }
        }
        out.push_back(std::move(image));
    }
    return !out.empty();
}

PixelBuffer scaled(const PixelBuffer& source, int width, int height) {
    PixelBuffer out;
    out.resize(width, height, 0);
    stretch_blit(out, make_rect(0, 0, width, height), 0, 0, width, height, source, 0, 0, source.width,
                 source.height, SRCCOPY, StretchMode::nearest, 0);
    return out;
}

} // namespace win32_layer
