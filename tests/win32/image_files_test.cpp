// The .bmp and .ico decoders on files whose fields hold values no sound file
// has: each is refused before anything is computed from it.
#include "win32_layer/images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void put_u16(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    bytes[offset] = static_cast<unsigned char>(value);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

void put_u32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A 40-byte information header of a 2 x `height` picture of 1 bit per pixel,
// its two-colour palette (black, red) and `rows` rows of pixels.
Bytes dib(std::int32_t height, int rows) {
    Bytes bytes(40 + 8 + 4 * static_cast<std::size_t>(rows), 0);
    put_u32(bytes, 0, 40);
    put_u32(bytes, 4, 2);
    put_u32(bytes, 8, static_cast<std::uint32_t>(height));
    put_u16(bytes, 12, 1);
    put_u16(bytes, 14, 1);
    bytes[40 + 4 + 2] = 0xFF; // palette entry 1: red
    for (int row = 0; row < rows; ++row) {
        bytes[48 + 4 * static_cast<std::size_t>(row)] = 0x40; // x = 1 red
    }
    return bytes;
}

// A 2 x 2 icon: directory, one entry, the image with its mask rows.
Bytes icon() {
    Bytes bytes(6 + 16, 0);
    put_u16(bytes, 2, 1);
    put_u16(bytes, 4, 1);
    bytes[6] = 2;
    bytes[7] = 2;
    put_u32(bytes, 6 + 12, 22);
    Bytes image = dib(4, 4);
    bytes.insert(bytes.end(), image.begin(), image.end());
    put_u32(bytes, 6 + 8, static_cast<std::uint32_t>(image.size()));
    return bytes;
}

// A 2 x 2 bitmap file.
Bytes bitmap() {
    Bytes bytes(14, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put_u32(bytes, 10, 14 + 40 + 8);
    Bytes image = dib(2, 2);
    bytes.insert(bytes.end(), image.begin(), image.end());
    put_u32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

struct Field {
    const char* what;
    std::size_t offset;
    int size;
    std::uint32_t value;
    bool accepted;
};

Bytes with_field(Bytes bytes, const Field& f) {
    if (f.size == 2) {
        put_u16(bytes, f.offset, f.value);
    } else {
        put_u32(bytes, f.offset, f.value);
    }
    return bytes;
}

// Offsets of the information header's fields from its start.
constexpr std::size_t header_size = 0, width = 4, height = 8, bit_count = 14, compression = 16,
                      colours_used = 32;

TEST(ImageFiles, IconFieldsAreCheckedBeforeUse) {
    constexpr std::size_t at = 22;
    const Field fields[] = {
        {"sound icon", at + width, 4, 2, true},
        {"top-down icon", at + height, 4, static_cast<std::uint32_t>(-4), true},
        {"smallest height", at + height, 4, 0x80000000u, false},
        {"largest height", at + height, 4, 0x7FFFFFFFu, false},
        {"height past the largest side", at + height, 4, static_cast<std::uint32_t>(-32770), false},
        {"height of one row only", at + height, 4, 1, false},
        {"no width", at + width, 4, 0, false},
        {"negative width", at + width, 4, 0xFFFFFFFFu, false},
        {"smallest width", at + width, 4, 0x80000000u, false},
        {"width past the largest side", at + width, 4, 16385, false},
        {"no bit count", at + bit_count, 2, 0, false},
        {"two bits a pixel", at + bit_count, 2, 2, false},
        {"largest bit count", at + bit_count, 2, 0xFFFF, false},
        {"compressed", at + compression, 4, 1, false},
        {"short header", at + header_size, 4, 39, false},
        {"header past the file", at + header_size, 4, 0xFFFFFFFFu, false},
        {"palette past its largest size", at + colours_used, 4, 257, false},
        {"largest colour count", at + colours_used, 4, 0xFFFFFFFFu, false},
        {"image past the file", 6 + 12, 4, 0xFFFFFFFFu, false},
        {"image at the file's end", 6 + 12, 4, static_cast<std::uint32_t>(icon().size() - 39), false},
        {"more entries than the file holds", 4, 2, 0xFFFF, false},
    };
    for (const Field& f : fields) {
        const Bytes bytes = with_field(icon(), f);
        std::vector<win32_layer::Icon::Image> images;
        EXPECT_EQ(win32_layer::decode_ico(bytes.data(), bytes.size(), images), f.accepted) << f.what;
        if (f.accepted) {
            ASSERT_EQ(images.size(), 1u) << f.what;
            EXPECT_EQ(images[0].colour.width, 2);
            EXPECT_EQ(images[0].colour.height, 2);
            EXPECT_EQ(images[0].colour.at(1, 1), 0xFF0000u) << f.what;
        }
    }
}

TEST(ImageFiles, BitmapFieldsAreCheckedBeforeUse) {
    constexpr std::size_t at = 14;
    const Field fields[] = {
        {"sound bitmap", at + width, 4, 2, true},
        {"smallest height", at + height, 4, 0x80000000u, false},
        {"largest height", at + height, 4, 0x7FFFFFFFu, false},
        {"smallest width", at + width, 4, 0x80000000u, false},
        {"largest bit count", at + bit_count, 2, 0xFFFF, false},
        {"header past the file", at + header_size, 4, 0xFFFFFFFFu, false},
        {"largest colour count", at + colours_used, 4, 0xFFFFFFFFu, false},
        {"pixels past the file", 10, 4, 0xFFFFFFFFu, false},
        {"pixels at offset 0", 10, 4, 0, false},
        {"pixels too near the end", 10, 4, static_cast<std::uint32_t>(bitmap().size() - 1), false},
    };
    for (const Field& f : fields) {
        const Bytes bytes = with_field(bitmap(), f);
        win32_layer::PixelBuffer pixels;
        int bits = 0;
        EXPECT_EQ(win32_layer::decode_bmp(bytes.data(), bytes.size(), pixels, bits), f.accepted) << f.what;
        if (f.accepted) {
            EXPECT_EQ(bits, 1);
            EXPECT_EQ(pixels.width, 2);
            EXPECT_EQ(pixels.height, 2);
            EXPECT_EQ(pixels.at(1, 0), 0xFF0000u);
            EXPECT_EQ(pixels.at(0, 0), 0u);
        }
    }
}

} // namespace
