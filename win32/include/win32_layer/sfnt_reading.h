#pragma once
// Reading a TrueType or OpenType font file ourselves, where stb_truetype does
// not: the design Windows measures with (em square of `head`, Windows ascent
// and descent of `OS/2`), and the bitmaps of fixed sizes (strikes of the
// `EBLC` and `EBDT` tables, one bit a pixel).
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace win32_layer::sfnt {

using Bytes = std::vector<unsigned char>;

struct TableSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};
// Where a table lies in the file (checked to lie inside it), if it is there.
std::optional<TableSpan> find_table(const Bytes& file, const char (&tag)[5]);

// The design: em square, Windows ascent and descent (the horizontal header's
// ascender and descender without OS/2), whether there are outlines, and the
// ppem of each strike in the order of the file.
FontDesign read_design(const Bytes& file);

// One glyph of a strike, as FreeType gives an embedded bitmap: its box
// relative to the pen on the baseline (`top` rows above it), its advance in
// pixels, and its coverage (0 or 255, `width` × `rows`).
struct BitmapGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};
// The glyph `glyph` of the strike at index `strike` (in read_design's order),
// if the strike holds it.
std::optional<BitmapGlyph> strike_glyph(const Bytes& file, int strike, int glyph);

// The ligature lookups (GSUB type 4) of the features a shaper applies by
// default to Latin text (ccmp, rlig, liga, clig), in the order of the
// lookup list, as offsets in the file.
std::vector<std::size_t> ligature_lookups(const Bytes& file);
// Glyphs after those lookups: each sequence a ligature lists becomes its
// ligature glyph.
std::vector<int> apply_ligatures(const Bytes& file, const std::vector<std::size_t>& lookups,
                                 std::vector<int> glyphs);

} // namespace win32_layer::sfnt
