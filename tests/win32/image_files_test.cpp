// The .bmp and .ico decoders on files whose fields hold values no sound file
// has: each is refused before anything is computed from it.
#include "win32_layer/images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Stores the low byte first, as these file formats do, and drops bits above 16. The bytes must
// already exist, since nothing is appended.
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
    // The size is the 40-byte header, two palette entries of 4 bytes, and 4 bytes a row: two 1-bit
    // pixels need one byte, but rows are padded to a multiple of four.
    Bytes bytes(40 + 8 + 4 * static_cast<std::size_t>(rows), 0);
    put_u32(bytes, 0, 40);
    put_u32(bytes, 4, 2);
    // A negative height, meaning rows stored top-down, goes in as its two's complement bits.
    put_u32(bytes, 8, static_cast<std::uint32_t>(height));
    put_u16(bytes, 12, 1);
    put_u16(bytes, 14, 1);
    // Palette entries are stored blue, green, red, reserved, so the third byte of the entry at
    // offset 44 is its red.
    bytes[40 + 4 + 2] = 0xFF; // palette entry 1: red
    for (int row = 0; row < rows; ++row) {
        // The leftmost pixel is the highest bit, so 0x40, binary 01000000, gives x = 0 index 0 and
        // x = 1 index 1.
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
    // The image follows the 6-byte directory and its single 16-byte entry, hence offset 22.
    put_u32(bytes, 6 + 12, 22);
    // An icon's header counts the colour rows and the mask rows together, so two visible rows need
    // height 4. The whole file is 22 + 64 = 86 bytes.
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
    // The pixels start after the file header, the information header and the palette, at offset
    // 62. Two rows of 4 bytes make the file 70 bytes long.
    put_u32(bytes, 10, 14 + 40 + 8);
    Bytes image = dib(2, 2);
    bytes.insert(bytes.end(), image.begin(), image.end());
    put_u32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

// One field to overwrite in a sound file, with the verdict expected from the decoder. The offset
// counts from the start of the file, and a size other than 2 is written as 4 bytes.
struct Field {
    const char* what;
    std::size_t offset;
    int size;
    std::uint32_t value;
    bool accepted;
};

// Takes the file by value, so each case alters its own copy and differs from the sound file in one
// field only.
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
    // Several values sit just past a limit. Height -32770 means 16385 rows after halving, the same
    // side that is refused as a width. A height of 1 can't be split into colours and mask. An
    // image at 86 - 39 = 47 leaves 39 bytes, one short of a header. Height 0x80000000 has no
    // positive counterpart in 32 bits.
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
        // After a refusal the contents of the output aren't checked, so callers can't take from
        // this test that it is left empty.
        if (f.accepted) {
            ASSERT_EQ(images.size(), 1u) << f.what;
            EXPECT_EQ(images[0].colour.width, 2);
            EXPECT_EQ(images[0].colour.height, 2);
            // Red is 0xFF0000 here, the order of the pixel buffers and not that of COLORREF.
            EXPECT_EQ(images[0].colour.at(1, 1), 0xFF0000u) << f.what;
        }
    }
}

TEST(ImageFiles, BitmapFieldsAreCheckedBeforeUse) {
    constexpr std::size_t at = 14;
    // The offset of the pixels is tested on both sides: 0 points into the file header, and 70 - 1
    // = 69 leaves one byte where two rows need 8.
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
            // The decoder reports the depth stored in the file, not that of the decoded pixels.
            EXPECT_EQ(bits, 1);
            EXPECT_EQ(pixels.width, 2);
            EXPECT_EQ(pixels.height, 2);
            EXPECT_EQ(pixels.at(1, 0), 0xFF0000u);
            EXPECT_EQ(pixels.at(0, 0), 0u);
        }
    }
}

// A picture as rows of 0x00RRGGBB, top row first.
using Picture = std::vector<std::vector<std::uint32_t>>;

// A device-independent bitmap of `picture` at `bpp` bits a pixel (with a
// palette of its colours up to 8 bits), rows stored bottom-up or top-down,
// and the rows of an icon's mask after them (bottom-up, 1 bit a pixel).
Bytes write_dib(const Picture& picture, int bpp, bool top_down, const Picture* mask = nullptr) {
    // The picture needs at least one row, and its rows must be equally wide, because the first one
    // sets the width for all.
    const int w = static_cast<int>(picture[0].size());
    const int h = static_cast<int>(picture.size());
    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        for (const auto& row : picture) {
            for (std::uint32_t p : row) {
                // Each colour enters once, in order of first appearance. The picture must not have
                // more colours than the depth can index, two at 1 bit, because nothing checks it
                // here.
                if (std::find(palette.begin(), palette.end(), p) == palette.end()) {
                    palette.push_back(p);
                }
            }
        }
    }
    Bytes bytes(40, 0);
    put_u32(bytes, 0, 40);
    put_u32(bytes, 4, static_cast<std::uint32_t>(w));
    // With a mask the header counts both sets of rows, as the icon format asks, though only h rows
    // of colour are written.
    const int stored_height = mask != nullptr ? 2 * h : h;
    put_u32(bytes, 8, static_cast<std::uint32_t>(top_down ? -stored_height : stored_height));
    put_u16(bytes, 12, 1);
    put_u16(bytes, 14, static_cast<std::uint32_t>(bpp));
    put_u32(bytes, 32, static_cast<std::uint32_t>(palette.size()));
    for (std::uint32_t colour : palette) {
        bytes.push_back(static_cast<unsigned char>(colour));
        bytes.push_back(static_cast<unsigned char>(colour >> 8));
        bytes.push_back(static_cast<unsigned char>(colour >> 16));
        bytes.push_back(0);
    }
    const auto add_row = [&bytes](const std::vector<std::uint32_t>& row, int bits, const auto& value_of) {
        // Rounds the row up to whole 32-bit words: five pixels at 24 bits are 120 bits, (120 + 31)
        // / 32 is 4 words, so 16 bytes with one of padding. At 1 bit the same row takes 4 bytes.
        std::vector<unsigned char> line((row.size() * static_cast<std::size_t>(bits) + 31) / 32 * 4, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const std::uint32_t v = value_of(row[x]);
            if (bits <= 8) {
                const std::size_t bit = x * static_cast<std::size_t>(bits);
                // Packs from the high bits down. At 4 bits, pixel 0 is shifted by 4 into the upper
                // half of the byte and pixel 1 by 0 into the lower half.
                line[bit / 8] |= static_cast<unsigned char>(v << (8 - bits - bit % 8));
            } else {
                // The lowest byte goes first, giving blue, green, red; at 32 bits the top byte
                // follows as alpha.
                for (int i = 0; i < bits / 8; ++i) {
                    line[x * static_cast<std::size_t>(bits / 8) + static_cast<std::size_t>(i)] =
                        static_cast<unsigned char>(v >> (8 * i));
                }
            }
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    };
    const auto colour_value = [&](std::uint32_t p) {
        // The search can't fail, since the palette was built from this same picture. Deeper
        // pictures store the colour itself.
        return bpp <= 8 ? static_cast<std::uint32_t>(std::find(palette.begin(), palette.end(), p) -
                                                     palette.begin())
                        : p;
    };
    for (int i = 0; i < h; ++i) {
        // Bottom-up storage begins with the picture's last row, so the index runs backwards unless
        // the height was written as negative.
        add_row(picture[static_cast<std::size_t>(top_down ? i : h - 1 - i)], bpp, colour_value);
    }
    if (mask != nullptr) {
        for (int i = 0; i < h; ++i) {
            add_row((*mask)[static_cast<std::size_t>(h - 1 - i)], 1, [](std::uint32_t p) { return p; });
        }
    }
    return bytes;
}

Bytes bitmap_file(const Picture& picture, int bpp, bool top_down) {
    const Bytes dib = write_dib(picture, bpp, top_down);
    // Reads the colour count back from the header, because the palette's length depends on the
    // picture and the pixel offset below depends on it: four colours give 14 + 40 + 16 = 70.
    const std::uint32_t palette_size =
        dib[32] | (dib[33] << 8) | (dib[34] << 16) | (static_cast<std::uint32_t>(dib[35]) << 24);
    Bytes bytes(14, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes.insert(bytes.end(), dib.begin(), dib.end());
    put_u32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put_u32(bytes, 10, 14 + 40 + 4 * palette_size);
    return bytes;
}

// A five-wide picture (rows of every size padded) in at most `colours` colours.
Picture picture_of(int colours) {
    const std::uint32_t all[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456};
    Picture picture(3, std::vector<std::uint32_t>(5));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // With six colours the indices are 0 2 4 0 2, then 3 0 3 0 3, then 0 4 2 0 4. The
            // first and last rows differ, so a picture decoded upside down is noticed. The count
            // must be from 1 to 6, the size of the table.
            picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                all[(x * 2 + y * 3 + x * y) % colours];
        }
    }
    return picture;
}

TEST(ImageFiles, BitmapsOfEveryDepthComeOutRightSideUp) {
    for (int bpp : {1, 4, 8, 24, 32}) {
        for (bool top_down : {false, true}) {
            SCOPED_TRACE(std::to_string(bpp) + (top_down ? " bits, top-down" : " bits, bottom-up"));
            // One bit can index two colours only; the other depths have room for the larger set.
            const Picture picture = picture_of(bpp == 1 ? 2 : 6);
            const Bytes file = bitmap_file(picture, bpp, top_down);
            win32_layer::PixelBuffer pixels;
            int bits = 0;
            ASSERT_TRUE(win32_layer::decode_bmp(file.data(), file.size(), pixels, bits));
            EXPECT_EQ(bits, bpp);
            ASSERT_EQ(pixels.width, 5);
            ASSERT_EQ(pixels.height, 3);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 5; ++x) {
                    EXPECT_EQ(pixels.at(x, y),
                              picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                        << x << ", " << y;
                }
            }
        }
    }
}

// An icon's transparency: its mask's set bits, rows bottom-up like the
// colours; a 32-bit image with any alpha takes alpha below 128 instead.
TEST(ImageFiles, IconTransparencyComesFromTheMaskOrTheAlpha) {
    // The top bytes are alphas 16, 100, 128 and 200, 255, 127, set around the limit of 128. The
    // mask disagrees with them at two pixels: (1, 0) has alpha 100 but a clear mask bit, and (1,
    // 1) has alpha 255 but a set one. Those two show which source the decoder used.
    const Picture colours = {{0x10FF0000, 0x64FF0000, 0x80FF0000}, {0xC8FF0000, 0xFFFF0000, 0x7FFF0000}};
    const Picture mask = {{1, 0, 0}, {0, 1, 1}};
    struct Case {
        int bpp;
        std::vector<bool> transparent; // rows top first
    };
    const Case cases[] = {
        {24, {true, false, false, false, true, true}},
        {32, {true, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        Picture picture = colours;
        if (c.bpp == 24) {
            for (auto& row : picture) {
                for (std::uint32_t& p : row) {
                    // A 24-bit file has no place for the alpha, so the picture is reduced to what
                    // can be stored.
                    p &= 0xFFFFFF;
                }
            }
        }
        const Bytes image = write_dib(picture, c.bpp, false, &mask);
        Bytes file(6 + 16, 0);
        put_u16(file, 2, 1);
        put_u16(file, 4, 1);
        file[6] = 3;
        file[7] = 2;
        put_u32(file, 6 + 8, static_cast<std::uint32_t>(image.size()));
        put_u32(file, 6 + 12, 22);
        file.insert(file.end(), image.begin(), image.end());
        std::vector<win32_layer::Icon::Image> images;
        ASSERT_TRUE(win32_layer::decode_ico(file.data(), file.size(), images));
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].transparent, c.transparent);
        // Both pixels checked here are transparent in both cases, yet they must keep their red,
        // with the alpha removed from the top byte.
        EXPECT_EQ(images[0].colour.at(0, 0), 0xFF0000u);
        EXPECT_EQ(images[0].colour.at(2, 1), 0xFF0000u);
    }
}

} // namespace
