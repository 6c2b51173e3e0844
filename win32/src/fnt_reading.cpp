// Windows bitmap fonts: the NE resource table of a .fon file leads to its
// FNT resources (type 0x8008); each has a header of fixed layout, then a
// table of glyph widths and offsets (2-byte offsets in version 2, 4-byte in
// version 3), and each glyph's bits in columns of 8 pixels, one byte a row.
#include "win32_layer/fnt_reading.h"

#include <algorithm>

namespace win32_layer::fnt {
namespace {

// Turns the bytes of a font resource, or of a whole .fon file, into glyphs with one coverage byte
// a pixel, 0 or 255. Reads go through a bounds-checked window on the bytes: one past its end gives
// 0 and sets a flag that stays set, so callers read several fields and test once. read_fon walks
// the resource table and hands each font's slice to read_at, which read_fnt calls on a whole
// resource. The window refers to the caller's bytes, which must outlive it.
class Reader {
  public:
    Reader(const Bytes& bytes, std::size_t from, std::size_t size)
        : bytes_(bytes), from_(from), size_(size) {}
    std::uint32_t u8(std::size_t at) { return at < size_ ? bytes_[from_ + at] : fail(); }
    // Low byte first: the bytes 4D 5A read as 0x5A4D.
    std::uint32_t u16(std::size_t at) { return u8(at) | (u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) { return u16(at) | (u16(at + 2) << 16); }
    bool failed() const { return failed_; }

  private:
    std::uint32_t fail() {
        failed_ = true;
        return 0;
    }
    const Bytes& bytes_;
    std::size_t from_;
    std::size_t size_;
    bool failed_ = false;
};

constexpr std::uint32_t font_resource = 0x8008;

std::optional<BitmapFont> read_at(const Bytes& bytes, std::size_t from, std::size_t size) {
    Reader r(bytes, from, size);
    const std::uint32_t version = r.u16(0);
    if (version != 0x200 && version != 0x300) {
        return std::nullopt;
    }
    BitmapFont font;
    font.points = static_cast<int>(r.u16(68));
    font.ascent = static_cast<int>(r.u16(74));
    font.internal_leading = static_cast<int>(r.u16(76));
    font.height = static_cast<int>(r.u16(88));
    font.average_width = static_cast<int>(r.u16(91));
    font.max_width = static_cast<int>(r.u16(93));
    font.first_char = static_cast<int>(r.u8(95));
    const int last_char = static_cast<int>(r.u8(96));
    font.default_char = static_cast<int>(r.u8(97));
    const std::size_t table = version == 0x200 ? 118 : 148;
    const std::size_t entry = version == 0x200 ? 4 : 6;
    // Both ends are included, so 32 to 126 gives 95 glyphs, and a failed read ends the loop early.
    for (int c = font.first_char; c <= last_char && !r.failed(); ++c) {
        const std::size_t at = table + entry * static_cast<std::size_t>(c - font.first_char);
        Glyph g;
        g.width = static_cast<int>(r.u16(at));
        const std::size_t bits = version == 0x200 ? r.u16(at + 2) : r.u32(at + 2);
        g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(font.height), 0);
        for (int y = 0; y < font.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // For a glyph 10 wide and 12 high, pixel (9, 3) is in the second column of bytes:
                // bits + 1 * 12 + 3, bit 7 - 1 = 6. The leftmost pixel is the highest bit.
                const std::size_t byte =
                    bits + static_cast<std::size_t>(x / 8) * static_cast<std::size_t>(font.height) +
                    static_cast<std::size_t>(y);
                if ((r.u8(byte) >> (7 - x % 8)) & 1u) {
                    g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                               static_cast<std::size_t>(x)] = 255;
                }
            }
        }
        font.glyphs.push_back(std::move(g));
    }
    // One read out of range discards the whole font, because the zeros it returned may already be
    // in the glyphs.
    if (r.failed()) {
        return std::nullopt;
    }
    return font;
}

} // namespace

const Glyph* BitmapFont::glyph(int character) const {
    const int index = character - first_char;
    if (index >= 0 && static_cast<std::size_t>(index) < glyphs.size()) {
        return &glyphs[static_cast<std::size_t>(index)];
    }
    // default_char is counted from first_char, as the FNT header stores it, so it indexes glyphs
    // directly. Null is left for a font with neither glyph.
    if (default_char >= 0 && static_cast<std::size_t>(default_char) < glyphs.size()) {
        return &glyphs[static_cast<std::size_t>(default_char)];
    }
    return nullptr;
}

std::optional<BitmapFont> read_fnt(const Bytes& resource) {
    return read_at(resource, 0, resource.size());
}

std::vector<BitmapFont> read_fon(const Bytes& file) {
    std::vector<BitmapFont> fonts;
    Reader whole(file, 0, file.size());
    if (whole.u16(0) != 0x5A4D) { // "MZ"
        return fonts;
    }
    const std::size_t ne = whole.u32(0x3C);
    if (whole.u16(ne) != 0x454E) { // "NE"
        return fonts;
    }
    std::size_t at = ne + whole.u16(ne + 0x24);
    const std::uint32_t shift = whole.u16(at);
    at += 2;
    // Type entries: id, count, 4 reserved bytes, then 12 bytes a resource
    // (offset and length in units of 1 << shift first); an id of 0 ends them.
    for (int guard = 0; guard < 256 && !whole.failed(); ++guard) {
        const std::uint32_t type = whole.u16(at);
        if (type == 0 || shift > 16) {
            break;
        }
        const std::uint32_t count = whole.u16(at + 2);
        at += 8;
        for (std::uint32_t i = 0; i < count && !whole.failed(); ++i, at += 12) {
            // The loop's own step still moves past the 12 bytes of a skipped resource, so the next
            // type entry is found.
            if (type != font_resource) {
                continue;
            }
            // With a shift of 4, a stored offset of 0x20 means byte 512. The limit of 16 on the
            // shift keeps a 16-bit value within 32 bits.
            const std::size_t offset = static_cast<std::size_t>(whole.u16(at)) << shift;
            const std::size_t length = static_cast<std::size_t>(whole.u16(at + 2)) << shift;
            if (offset > file.size()) {
                continue;
            }
            // A length that runs past the file is cut to what remains, and a resource that cannot
            // be read is left out while the others are kept.
            if (auto font = read_at(file, offset, std::min(length, file.size() - offset))) {
                fonts.push_back(std::move(*font));
            }
        }
    }
    return fonts;
}

} // namespace win32_layer::fnt
