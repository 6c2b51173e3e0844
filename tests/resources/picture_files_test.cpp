// The committed picture files, read byte by byte: the formats the resource
// script and both resource compilers expect, and the tokens' two-transfer
// drawing.
#include "picture_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path pictures_dir = SORVANE_PICTURES_DIR;

// A file that cannot be opened gives an empty vector and no error, so callers check the size
// before they trust the contents.
std::vector<unsigned char> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian: the bytes 0x76 0x00 read as 118. The at() calls throw on a file that is too
// short, which fails the test instead of reading past the end.
std::uint32_t u16(const std::vector<unsigned char>& d, std::size_t o) {
    return d.at(o) | (d.at(o + 1) << 8);
}
std::uint32_t u32(const std::vector<unsigned char>& d, std::size_t o) {
    return u16(d, o) | (u16(d, o + 2) << 16);
}
// For fields that may be negative, such as the height of a bitmap stored top row first.
std::int32_t s32(const std::vector<unsigned char>& d, std::size_t o) {
    return static_cast<std::int32_t>(u32(d, o));
}

// Bytes of one stored row, padded to a multiple of four. A row of 19 pixels at 24 bits has 456
// bits, which round up to 15 words of 32 bits, or 60 bytes; a row of 16 pixels at 1 bit still
// takes 4.
std::size_t row_stride(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

// A device-independent bitmap starting at `header`, as 0xRRGGBB pixels, top
// row first.
struct Dib {
    std::uint32_t header_size = 0;
    int width = 0, height = 0, planes = 0, bits = 0;
    std::uint32_t compression = 0, image_size = 0, colours_used = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> pixels;
    std::vector<int> indices; // palette index of each pixel, for indexed pictures
    std::size_t end = 0;      // just past the pixels
    std::uint32_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// Shared by bitmap files and icon images. A bits_offset of 0 means that the pixels follow the
// palette directly, as in an icon. The caller gives the number of rows, because the height field
// can be negative in a bitmap and counts the mask rows too in an icon.
Dib read_dib(const std::vector<unsigned char>& d, std::size_t header, std::size_t bits_offset, int rows) {
    Dib dib;
    dib.header_size = u32(d, header);
    dib.width = s32(d, header + 4);
    dib.height = s32(d, header + 8);
    dib.planes = static_cast<int>(u16(d, header + 12));
    dib.bits = static_cast<int>(u16(d, header + 14));
    dib.compression = u32(d, header + 16);
    dib.image_size = u32(d, header + 20);
    dib.colours_used = u32(d, header + 32);
    // A count of 0 in the header stands for the full palette, so 16 colours at 4 bits. Pictures of
    // 24 bits are read as having none.
    std::size_t palette_entries = dib.bits <= 8 ? (dib.colours_used ? dib.colours_used : 1u << dib.bits) : 0;
    std::size_t palette = header + dib.header_size;
    for (std::size_t i = 0; i < palette_entries; ++i) {
        std::size_t e = palette + 4 * i;
        // Palette entries take four bytes, stored as blue, green, red and an unused one.
        dib.palette.push_back((d.at(e + 2) << 16) | (d.at(e + 1) << 8) | d.at(e));
    }
    if (bits_offset == 0) {
        bits_offset = palette + 4 * palette_entries;
    }
    std::size_t stride = row_stride(dib.width, dib.bits);
    for (int y = 0; y < rows; ++y) {
        // The last stored row is the top of the picture. With 2 rows, y = 0 reads one stride past
        // the start and y = 1 reads the start itself.
        std::size_t line = bits_offset + stride * static_cast<std::size_t>(rows - 1 - y); // bottom-up
        for (int x = 0; x < dib.width; ++x) {
            if (dib.bits == 24) {
                std::size_t p = line + 3 * static_cast<std::size_t>(x);
                dib.pixels.push_back((d.at(p + 2) << 16) | (d.at(p + 1) << 8) | d.at(p));
            } else {
                // Two pixels share a byte, the left one in the high half: x = 4 takes the high
                // four bits of byte 2 and x = 5 the low four.
                int index = (d.at(line + x / 2) >> (x % 2 == 0 ? 4 : 0)) & 0xF;
                dib.indices.push_back(index);
                // An index beyond the palette throws here, so a picture cannot use a colour that
                // it does not define.
                dib.pixels.push_back(dib.palette.at(static_cast<std::size_t>(index)));
            }
        }
    }
    // Bitmap files must stop at this offset, and in an icon the mask rows begin here.
    dib.end = bits_offset + stride * static_cast<std::size_t>(rows);
    return dib;
}

struct Bmp {
    std::vector<unsigned char> bytes;
    Dib dib;
};

// Reports a bad file header but still returns what it could read. A file shorter than 54 bytes,
// the 14-byte file header plus the 40-byte bitmap header, gives an empty Dib, so callers that
// index pixels compare sizes first or go through at().
Bmp read_bmp(const std::string& file) {
    Bmp bmp;
    bmp.bytes = read_file(pictures_dir / file);
    // EXPECT followed by a return, because the ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_GE(bmp.bytes.size(), 54u) << file;
    if (bmp.bytes.size() < 54) {
        return bmp;
    }
    EXPECT_EQ(bmp.bytes[0], 'B') << file;
    EXPECT_EQ(bmp.bytes[1], 'M') << file;
    EXPECT_EQ(u32(bmp.bytes, 2), bmp.bytes.size()) << file << ": size field";
    // The height lies 8 bytes into the header that starts at 14. Its sign is dropped only for
    // counting rows; the Dib keeps the signed value, so a picture stored top row first fails the
    // height check.
    int height = s32(bmp.bytes, 22);
    bmp.dib = read_dib(bmp.bytes, 14, u32(bmp.bytes, 10), height < 0 ? -height : height);
    return bmp;
}

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

TEST(PictureFiles, BitmapsHaveTheSizeAndDepthOfTheirRoleUncompressed) {
    struct Case {
        std::string file;
        int width, height, bits;
    };
    std::vector<Case> cases = {{background_picture.file, 1, 2, 4},
                               {token_mask_picture.file, token_picture_size, token_picture_size, 4}};
    for (const TokenPicture& t : token_pictures) {
        cases.push_back({t.file, token_picture_size, token_picture_size, 4});
    }
    for (const PortraitPicture& p : portrait_pictures) {
        cases.push_back({p.file, p.width, p.height, 24});
    }
    for (const Case& c : cases) {
        Bmp bmp = read_bmp(c.file);
        const Dib& dib = bmp.dib;
        EXPECT_EQ(dib.header_size, 40u) << c.file;
        EXPECT_EQ(dib.width, c.width) << c.file;
        EXPECT_EQ(dib.height, c.height) << c.file << " (bottom-up rows)";
        EXPECT_EQ(dib.planes, 1) << c.file;
        EXPECT_EQ(dib.bits, c.bits) << c.file;
        EXPECT_EQ(dib.compression, 0u) << c.file << " is compressed";
        if (c.bits == 4) {
            EXPECT_LE(dib.palette.size(), 16u) << c.file;
        }
        // The pixels must follow the palette with no gap: at 14 + 40 + 4 * 16 = 118 with 16
        // palette entries, and at 54 for a 24-bit portrait.
        EXPECT_EQ(u32(bmp.bytes, 10), 14 + dib.header_size + 4 * dib.palette.size())
            << c.file << ": pixel offset";
        // With such a palette, a token has 16 rows of 8 bytes after offset 118, so its file must
        // be 246 bytes long.
        EXPECT_EQ(dib.end, bmp.bytes.size()) << c.file << ": pixels end the file";
    }
}

TEST(PictureFiles, MaskIsBlackOnTheTokenAndWhiteAroundIt) {
    Dib mask = read_bmp(token_mask_picture.file).dib;
    // Also keeps the at() calls below within range when the file could not be read.
    ASSERT_EQ(mask.pixels.size(), 16u * 16u);
    for (std::uint32_t pixel : mask.pixels) {
        EXPECT_TRUE(pixel == black || pixel == white) << std::hex << pixel;
    }
    const int last = token_picture_size - 1;
    struct Point {
        const char* name;
        int x, y;
        std::uint32_t expected;
    };
    // An inverted mask would pass the two-colour check above, so these points fix which side is
    // black. The edge points also show that the disc touches the top and the left side.
    const Point points[] = {{"centre", 8, 8, black},
                            {"top middle", 8, 0, black},
                            {"left middle", 0, 8, black},
                            {"top-left corner", 0, 0, white},
                            {"bottom-right corner", last, last, white}};
    for (const Point& p : points) {
        EXPECT_EQ(mask.at(p.x, p.y), p.expected) << p.name;
    }
}

// The token is added to the cell with an OR, which leaves the ground alone only where the token is
// black. Any other colour under the mask's white would mix with the ground.
TEST(PictureFiles, EveryTokenIsBlackWhereTheMaskLeavesTheCell) {
    Dib mask = read_bmp(token_mask_picture.file).dib;
    for (const TokenPicture& t : token_pictures) {
        Dib token = read_bmp(t.file).dib;
        ASSERT_EQ(token.pixels.size(), mask.pixels.size()) << t.file;
        int coloured = 0;
        for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
            if (mask.pixels[i] == white) {
                EXPECT_EQ(token.pixels[i], black) << t.file << " pixel " << i << " would tint the cell";
            } else if (token.pixels[i] != black) {
                ++coloured;
            }
        }
        // A disc 16 pixels across covers about 200 of the 256 pixels, so more than 150 coloured
        // ones means that most of it is painted.
        EXPECT_GT(coloured, 150) << t.file << " leaves its disc mostly black";
    }
}

TEST(PictureFiles, TokensDifferClearlyFromEachOther) {
    // Mean difference over the disc, summed over red, green and blue (0 to 765).
    constexpr double least_difference = 100;
    Dib mask = read_bmp(token_mask_picture.file).dib;
    std::vector<Dib> tokens;
    for (const TokenPicture& t : token_pictures) {
        tokens.push_back(read_bmp(t.file).dib);
    }
    for (std::size_t a = 0; a < tokens.size(); ++a) {
        // Starting at a + 1 compares each pair once and no token with itself: 36 pairs for 9
        // tokens.
        for (std::size_t b = a + 1; b < tokens.size(); ++b) {
            double total = 0;
            int count = 0;
            for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
                // The corners are black in every token, so counting them would pull the mean down
                // and make tokens look more alike than they are.
                if (mask.pixels[i] != black) {
                    continue;
                }
                for (int shift : {0, 8, 16}) {
                    // The casts to int come before the subtraction, which would otherwise wrap
                    // around for unsigned values. Pure red against pure blue adds 255 + 0 + 255 =
                    // 510.
                    total += std::abs(static_cast<int>((tokens[a].pixels[i] >> shift) & 0xFF) -
                                      static_cast<int>((tokens[b].pixels[i] >> shift) & 0xFF));
                }
                ++count;
            }
            // If the mask had no black pixel, this would divide zero by zero, and the comparison
            // with the result fails as it should.
            EXPECT_GE(total / count, least_difference)
                << token_pictures[a].file << " looks like " << token_pictures[b].file;
        }
    }
}

// Walks the icon file as it is laid out: a 6-byte header, one 16-byte entry per image, then for
// each image a bitmap header, palette, colour rows and one-bit mask rows.
TEST(PictureFiles, IconsAreSixteenColourImagesWithTheirMasks) {
    for (const IconPicture& icon : icon_pictures) {
        std::vector<unsigned char> d = read_file(pictures_dir / icon.file);
        ASSERT_GE(d.size(), 6u) << icon.file;
        EXPECT_EQ(u16(d, 0), 0u) << icon.file;
        EXPECT_EQ(u16(d, 2), 1u) << icon.file << " is not an icon";
        std::size_t count = icon.sizes[1] != 0 ? 2 : 1;
        ASSERT_EQ(u16(d, 4), count) << icon.file;
        for (std::size_t i = 0; i < count; ++i) {
            const int size = icon.sizes[i];
            // The first entry starts at byte 6 and the second at byte 22.
            std::size_t entry = 6 + 16 * i;
            EXPECT_EQ(d.at(entry), size) << icon.file;
            EXPECT_EQ(d.at(entry + 1), size) << icon.file;
            EXPECT_EQ(d.at(entry + 2), 16) << icon.file << ": colour count";
            EXPECT_EQ(u16(d, entry + 6), 4u) << icon.file << ": bits per pixel";
            std::uint32_t length = u32(d, entry + 8);
            std::uint32_t offset = u32(d, entry + 12);
            // Only the colour rows are read here, so size is passed as the row count even though
            // the header's height is twice that.
            Dib image = read_dib(d, offset, 0, size);
            EXPECT_EQ(image.width, size) << icon.file;
            EXPECT_EQ(image.height, 2 * size) << icon.file << ": colour and mask rows";
            EXPECT_EQ(image.bits, 4) << icon.file;
            EXPECT_EQ(image.compression, 0u) << icon.file;
            std::size_t mask_stride = row_stride(size, 1);
            // A 16 x 16 image with a full palette takes 40 + 64 + 128 + 64 = 296 bytes: header,
            // palette, colour rows and mask rows. The mask rows are padded to four bytes as well.
            EXPECT_EQ(length, image.end + mask_stride * size - offset) << icon.file << " " << size;
            // Where the mask lets the screen through, the colour must be black,
            // or the icon would tint what is under it.
            for (int y = 0; y < size; ++y) {
                // The mask is stored bottom row first, like the colours.
                std::size_t line = image.end + mask_stride * static_cast<std::size_t>(size - 1 - y);
                for (int x = 0; x < size; ++x) {
                    // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte
                    // 1. A set bit keeps the screen.
                    bool transparent = (d.at(line + x / 8) >> (7 - x % 8)) & 1;
                    if (transparent) {
                        EXPECT_EQ(image.at(x, y), black)
                            << icon.file << " " << size << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(PictureFiles, PngIconsHaveTheSizeInTheirName) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        std::string name = "sorvane-" + std::to_string(size) + ".png";
        std::vector<unsigned char> d = read_file(pictures_dir / "icons" / name);
        // Enough for the 8-byte signature, the length and type of the first chunk, and the width
        // and height at bytes 16 and 20. The unchecked indexing in be32 depends on it.
        ASSERT_GE(d.size(), 24u) << name;
        const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), d.begin())) << name;
        // PNG stores its numbers with the highest byte first, the reverse of the bitmap and icon
        // fields.
        auto be32 = [&](std::size_t o) {
            return (std::uint32_t{d[o]} << 24) | (d[o + 1] << 16) | (d[o + 2] << 8) | d[o + 3];
        };
        EXPECT_EQ(be32(16), static_cast<std::uint32_t>(size)) << name << ": width";
        EXPECT_EQ(be32(20), static_cast<std::uint32_t>(size)) << name << ": height";
    }
}

} // namespace
