#pragma once
// Reading Windows bitmap fonts ourselves: the FNT resources of a .fon file
// (a New Executable whose resource table lists them), version 2 and 3 glyph
// tables, one bit a pixel, each glyph the cell's height.
#include <cstdint>
#include <optional>
#include <vector>

namespace win32_layer::fnt {

using Bytes = std::vector<unsigned char>;

struct Glyph {
    int width = 0;                      // the advance: glyphs fill their cell
    std::vector<std::uint8_t> coverage; // 0 or 255, width × the font's height
};

// One size of a bitmap font.
struct BitmapFont {
    int points = 0;
    int height = 0; // the cell (dfPixHeight)
    int ascent = 0;
    int internal_leading = 0;
    int average_width = 0;
    int max_width = 0;
    int first_char = 0;
    int default_char = 0;      // relative to first_char, as the file keeps it
    std::vector<Glyph> glyphs; // from first_char to last_char
    // The glyph of a code page character, or the default one.
    const Glyph* glyph(int character) const;
};

// One FNT resource.
std::optional<BitmapFont> read_fnt(const Bytes& resource);
// Every FNT resource of a .fon file, in the order of its resource table.
std::vector<BitmapFont> read_fon(const Bytes& file);

} // namespace win32_layer::fnt
