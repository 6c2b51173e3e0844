// .bmp and .ico decoding.
#include "win32_layer/images.h"

#include "win32_layer/raster.h"

#include <cstdint>

namespace win32_layer {
namespace {

// Only has() checks bounds. The other readers index straight into the data, so a has() covering
// the bytes must come before them. The data is borrowed and must outlive the reader.
class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool has(std::size_t offset, std::size_t length) const {
        // Written as a subtraction because offset + length could wrap round. With 100 bytes and
        // offset 60, lengths up to 40 pass; the first test keeps the difference from going below
        // zero.
        return offset <= size_ && length <= size_ - offset;
    }
    std::uint32_t u16(std::size_t o) const { return data_[o] | (data_[o + 1] << 8); }
    // Little-endian. The top byte is widened to unsigned before its shift, since a value of 0x80
    // or more would reach the sign bit of an int.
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

// The largest width and height the decoders accept.
constexpr std::int32_t largest_side = 16384;

// The fields of a bitmap information header, each checked before anything is
// computed from it.
struct DibHeader {
    // As declared by the data, 40 or more; the palette starts this many bytes after the header's
    // start.
    std::size_t header_size = 0;
    int width = 0;
    int rows = 0; // the height's magnitude
    bool top_down = false;
    int bits_per_pixel = 0;
    // Stays 0 for 24 and 32 bits, where pixels hold their colour directly.
    std::size_t palette_entries = 0;
};

// Fills h only once every check has passed, so a failed call leaves it as it was.
bool read_dib_header(const Reader& r, std::size_t at, DibHeader& h) {
    if (!r.has(at, 40)) {
        return false;
    }
    const std::uint32_t header_size = r.u32(at);
    const std::int32_t width = r.s32(at + 4);
    const std::int32_t height = r.s32(at + 8);
    const std::uint32_t bits_per_pixel = r.u16(at + 14);
    const std::uint32_t compression = r.u32(at + 16);
    const std::uint32_t colours_used = r.u32(at + 32);
    // The first has() covers the 40 bytes read above; this one covers the size the header claims,
    // which may be larger.
    if (header_size < 40 || !r.has(at, header_size)) {
        return false;
    }
    // The sign of the height gives the row order. Bounding it on both sides here also makes the
    // negation below harmless, as the smallest 32-bit value has no positive counterpart.
    if (width < 1 || width > largest_side || height == 0 || height < -largest_side || height > largest_side) {
        return false;
    }
    if (compression != 0) {
        return false;
    }
    if (bits_per_pixel != 1 && bits_per_pixel != 4 && bits_per_pixel != 8 && bits_per_pixel != 24 &&
        bits_per_pixel != 32) {
        return false;
    }
    std::uint32_t palette_entries = 0;
    if (bits_per_pixel <= 8) {
        // Zero colours used means a full palette: 2 entries at 1 bit, 16 at 4 bits, 256 at 8 bits.
        palette_entries = colours_used != 0 ? colours_used : std::uint32_t{1} << bits_per_pixel;
        if (palette_entries > 256) {
            return false;
        }
    }
    h.header_size = header_size;
    h.width = width;
    h.top_down = height < 0;
    h.rows = height < 0 ? -height : height;
    h.bits_per_pixel = static_cast<int>(bits_per_pixel);
    h.palette_entries = palette_entries;
    return true;
}

// The pixels of a device-independent bitmap whose checked header lies at
// `header`: `rows` rows at `bits` (or right after the palette when bits is 0).
// Gives the offset just past the pixels.
bool decode_dib(const Reader& r, std::size_t header, const DibHeader& h, std::size_t bits, int rows,
                PixelBuffer& out, std::size_t& end) {
    const int width = h.width;
    const int bpp = h.bits_per_pixel;
    const std::size_t palette_entries = h.palette_entries;
    // read_dib_header() made sure the header lies inside the data.
    const std::size_t palette = header + h.header_size;
    // Each palette entry takes four bytes: blue, green, red and one that is not used.
    if (!r.has(palette, palette_entries * 4)) {
        return false;
    }
    if (bits == 0) {
        bits = palette + palette_entries * 4;
    }
    // At most 65,536 bytes a row and 16,384 rows: no product below can overflow.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words,
    // so 32 bytes for 30 bytes of colour.
    const std::size_t pixel_bytes = stride * static_cast<std::size_t>(rows);
    if (!r.has(bits, pixel_bytes)) {
        return false;
    }
    // Reached only after the data is known to hold every row, so a short file cannot cause a large
    // allocation and a failure leaves out untouched.
    out.resize(width, rows, 0);
    for (int row = 0; row < rows; ++row) {
        std::size_t line = bits + stride * static_cast<std::size_t>(row);
        // Rows are normally stored bottom first: of 3 rows, stored row 0 becomes y = 2.
        int y = h.top_down ? row : rows - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (bpp <= 8) {
                std::size_t bit = static_cast<std::size_t>(x) * bpp;
                // Leftmost pixels sit in the high bits. At 4 bits, x = 2 starts at bit 8 and reads
                // byte 1 shifted by 4; x = 3 starts at bit 12 and reads the same byte shifted by
                // 0.
                unsigned value = (r.byte(line + bit / 8) >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index past a short palette leaves the pixel black instead of reading beyond
                // the entries.
                if (value < palette_entries) {
                    std::size_t e = palette + value * 4;
                    pixel =
                        (static_cast<std::uint32_t>(r.byte(e + 2)) << 16) | (r.byte(e + 1) << 8) | r.byte(e);
                }
            } else {
                std::size_t p = line + static_cast<std::size_t>(x) * (bpp / 8);
                // Stored as blue, green, red and packed as 0x00RRGGBB. A fourth byte at 32 bits is
                // dropped here; decode_ico() reads it from the data itself.
                pixel = (static_cast<std::uint32_t>(r.byte(p + 2)) << 16) | (r.byte(p + 1) << 8) | r.byte(p);
            }
            out.at(x, y) = pixel;
        }
    }
    end = bits + pixel_bytes;
    return true;
}

} // namespace

bool decode_bmp(const unsigned char* data, std::size_t size, PixelBuffer& out, int& bits_per_pixel) {
    Reader r(data, size);
    if (data == nullptr || !r.has(0, 14) || r.byte(0) != 'B' || r.byte(1) != 'M') {
        return false;
    }
    std::uint32_t offset = r.u32(10);
    // Zero must be refused because decode_dib() takes it to mean that the pixels follow the
    // palette.
    if (offset == 0 || offset >= size) {
        return false;
    }
    DibHeader header;
    std::size_t end = 0;
    if (!read_dib_header(r, 14, header) || !decode_dib(r, 14, header, offset, header.rows, out, end)) {
        return false;
    }
    bits_per_pixel = header.bits_per_pixel;
    return true;
}

// A damaged image is skipped and the rest are still read. Images are appended, and the result
// tells whether out holds any, so it should be empty on entry.
bool decode_ico(const unsigned char* data, std::size_t size, std::vector<Icon::Image>& out) {
    Reader r(data, size);
    if (data == nullptr || !r.has(0, 6) || r.u16(0) != 0 || (r.u16(2) != 1 && r.u16(2) != 2)) {
        return false;
    }
    std::size_t count = r.u16(4);
    // Checks the whole directory of 16-byte entries at once, which covers the entry reads in the
    // loop. The count is at most 65,535, so the product stays small.
    if (!r.has(6, count * 16)) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = 6 + i * 16;
        std::uint32_t offset = r.u32(entry + 12);
        DibHeader header;
        if (!read_dib_header(r, offset, header)) {
            continue;
        }
        // The height counts the colour rows and the mask rows.
        int rows = header.rows / 2;
        Icon::Image image;
        std::size_t end = 0;
        // A header height of 64 gives 32 colour rows; a height of 1 gives none and is refused.
        // Passing 0 for the bits places the pixels right after the palette.
        if (rows <= 0 || !decode_dib(r, offset, header, 0, rows, image.colour, end)) {
            continue;
        }
        int width = image.colour.width;
        int bpp = header.bits_per_pixel;
        // The mask has one bit per pixel and the same four-byte padding: a width of 48 takes 8
        // bytes a row.
        std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
        image.transparent.assign(static_cast<std::size_t>(width) * rows, false);
        // The mask begins where the colour rows stop, which is why decode_dib() reports its end.
        bool has_mask = r.has(end, mask_stride * rows);
        bool any_alpha = false;
        if (bpp == 32) {
            // 32-bit images carry alpha: transparency is alpha 0.
            std::size_t stride = static_cast<std::size_t>(width) * 4;
            std::size_t bits = end - stride * rows;
            for (int row = 0; row < rows; ++row) {
                for (int x = 0; x < width; ++x) {
                    // One non-zero alpha byte is enough to trust the channel. If all are zero the
                    // image would vanish entirely, so it falls back to the mask.
                    if (r.byte(bits + stride * row + x * 4 + 3) != 0) {
                        any_alpha = true;
                    }
                }
            }
            if (any_alpha) {
                for (int row = 0; row < rows; ++row) {
                    for (int x = 0; x < width; ++x) {
                        // Transparency is yes or no here, so partial alpha is cut in the middle:
                        // 127 becomes transparent, 128 opaque.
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
                    // A set bit means transparent, leftmost pixel in the high bit: x = 10 is in
                    // byte 1, shifted by 5.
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
    // Stretches the whole source over the whole result. Nearest sampling repeats or drops pixels
    // and never blends, so no new colours appear.
    stretch_blit(out, make_rect(0, 0, width, height), 0, 0, width, height, source, 0, 0, source.width,
                 source.height, SRCCOPY, StretchMode::nearest, 0);
    return out;
}

} // namespace win32_layer
