// Tables of TrueType and OpenType files, big-endian, every offset checked
// against the file's size.
#include "win32_layer/sfnt_reading.h"

#include <algorithm>
#include <cstring>

namespace win32_layer::sfnt {
namespace {

// Reads big-endian numbers; out of the file reads as 0 and marks the reader.
class Reader {
  public:
    // Keeps a reference, not a copy, so the file's bytes must outlive the reader.
    explicit Reader(const Bytes& file) : file_(file) {}
    // Subtracts rather than adds, so that a huge offset cannot wrap round and pass. With a file of
    // 100 bytes, offset 98 and size 4 fail because only 2 bytes remain.
    bool fits(std::size_t offset, std::size_t size) const {
        return offset <= file_.size() && size <= file_.size() - offset;
    }
    std::uint32_t u8(std::size_t at) { return fits(at, 1) ? file_[at] : fail(); }
    // The byte is narrowed before it is widened, so that 0xFE gives -2 and not 254.
    std::int32_t s8(std::size_t at) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(u8(at))); }
    std::uint32_t u16(std::size_t at) { return fits(at, 2) ? (file_[at] << 8) | file_[at + 1] : fail(); }
    std::int32_t s16(std::size_t at) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(at)));
    }
    std::uint32_t u32(std::size_t at) {
        // Each byte is widened first: a plain byte would be promoted to a signed int, and a top
        // byte of 0x80 or more would not fit after the shift by 24.
        return fits(at, 4) ? (std::uint32_t{file_[at]} << 24) | (std::uint32_t{file_[at + 1]} << 16) |
                                 (std::uint32_t{file_[at + 2]} << 8) | file_[at + 3]
                           : fail();
    }
    // Never cleared once set. Callers can therefore make a run of reads and check once at the end,
    // as long as they discard what they derived when it is true.
    bool failed() const { return failed_; }

  private:
    std::uint32_t fail() {
        failed_ = true;
        return 0;
    }
    const Bytes& file_;
    bool failed_ = false;
};

// Each strike: where its size table is in EBLC, and its ppem.
struct StrikeRecord {
    // An offset from the start of the file, not from the start of EBLC.
    std::size_t size_table = 0;
    int ppem = 0;
};

// Lists strikes of one bit per pixel and leaves the others out. read_design publishes the sizes in
// this order and strike_glyph takes a position in the same list, so both must go on using this
// function.
std::vector<StrikeRecord> strike_records(const Bytes& file) {
    std::vector<StrikeRecord> strikes;
    const auto eblc = find_table(file, "EBLC");
    if (!eblc) {
        return strikes;
    }
    Reader r(file);
    const std::uint32_t count = r.u32(eblc->offset + 4);
    constexpr std::size_t size_table_length = 48;
    // The count comes from the file; the check on the reader ends the loop at the first record
    // outside it, however large the count is.
    for (std::uint32_t i = 0; i < count && !r.failed(); ++i) {
        const std::size_t at = eblc->offset + 8 + i * size_table_length;
        const int ppem_y = static_cast<int>(r.u8(at + 45));
        const int bit_depth = static_cast<int>(r.u8(at + 46));
        // Checked before the record is stored, as failed reads give zeros that are no real size.
        if (r.failed()) {
            break;
        }
        if (bit_depth == 1) {
            strikes.push_back({at, ppem_y});
        }
    }
    return strikes;
}

// Whether a glyph other than the first has an outline (a file of bitmaps
// only may keep a `glyf` table with the undefined glyph alone).
bool has_outlines(const Bytes& file) {
    if (find_table(file, "CFF ") || find_table(file, "CFF2")) {
        return true;
    }
    const auto glyf = find_table(file, "glyf");
    const auto loca = find_table(file, "loca");
    const auto head = find_table(file, "head");
    const auto maxp = find_table(file, "maxp");
    if (!glyf || !loca || !head || !maxp) {
        return false;
    }
    Reader r(file);
    // Nonzero means 32-bit offsets in `loca`. Otherwise the entries are 16 bits wide and hold half
    // the offset: a stored 10 means byte 20.
    const bool long_offsets = r.s16(head->offset + 50) != 0;
    const std::uint32_t glyphs = r.u16(maxp->offset + 4);
    auto location = [&](std::uint32_t i) -> std::uint32_t {
        return long_offsets ? r.u32(loca->offset + 4 * i) : 2 * r.u16(loca->offset + 2 * i);
    };
    // Starts at 1 to skip the undefined glyph. Reading entry i + 1 is right even for the last
    // glyph, because `loca` has one entry more than there are glyphs; two equal neighbours mean an
    // empty glyph.
    for (std::uint32_t i = 1; i < glyphs && !r.failed(); ++i) {
        if (location(i + 1) > location(i)) {
            return !r.failed();
        }
    }
    return false;
}

void unpack_bits(Reader& r, std::size_t data, bool byte_aligned, BitmapGlyph& g) {
    // Width and rows must be set before this call. Both come from single bytes, so the buffer has
    // at most 255 * 255 entries.
    g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows), 0);
    // Aligned rows are padded to whole bytes, others follow each other without a gap. A width of
    // 10 takes 16 bits a row when aligned and 10 when not.
    const std::size_t row_bits =
        byte_aligned ? (static_cast<std::size_t>(g.width) + 7) / 8 * 8 : static_cast<std::size_t>(g.width);
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(y) * row_bits + static_cast<std::size_t>(x);
            // The highest bit is the leftmost pixel. In unaligned data of width 10, pixel x = 3 of
            // row 1 is bit 13: byte 1, shifted right by 2. A bit outside the file reads as unset
            // and marks the reader, which strike_glyph checks.
            if ((r.u8(data + bit / 8) >> (7 - bit % 8)) & 1u) {
                g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                           static_cast<std::size_t>(x)] = 255;
            }
        }
    }
}

// Small metrics (5 bytes) or the horizontal part of big ones (8 bytes).
void read_metrics(Reader& r, std::size_t at, BitmapGlyph& g) {
    // The height is stored before the width. The two bearings are signed, since a glyph may start
    // left of its origin or lie below the baseline.
    g.rows = static_cast<int>(r.u8(at));
    g.width = static_cast<int>(r.u8(at + 1));
    g.left = r.s8(at + 2);
    g.top = r.s8(at + 3);
    g.advance = static_cast<int>(r.u8(at + 4));
}

// The index of a glyph in a coverage table, or -1.
int coverage_index(Reader& r, std::size_t coverage, int glyph) {
    const std::uint32_t format = r.u16(coverage);
    const std::uint32_t count = r.u16(coverage + 2);
    const auto id = static_cast<std::uint32_t>(glyph);
    for (std::uint32_t i = 0; i < count && !r.failed(); ++i) {
        if (format == 1) {
            // Format 1 is a plain list of glyphs, where the position found is the index.
            if (r.u16(coverage + 4 + 2 * i) == id) {
                return static_cast<int>(i);
            }
        } else if (format == 2) {
            const std::size_t range = coverage + 4 + 6 * static_cast<std::size_t>(i);
            const std::uint32_t first = r.u16(range);
            if (id >= first && id <= r.u16(range + 2)) {
                // Format 2 has ranges that carry the index of their first glyph. In a range 20 to
                // 25 starting at index 3, glyph 22 gives 3 + 2 = 5.
                return static_cast<int>(r.u16(range + 4) + (id - first));
            }
        } else {
            break;
        }
    }
    return -1;
}

// The ligature substitution (format 1) at `subtable` applied at glyphs[at];
// gives whether it replaced a sequence there.
bool ligature_at(Reader& r, std::size_t subtable, std::vector<int>& glyphs, std::size_t at) {
    if (r.u16(subtable) != 1) {
        return false;
    }
    // Coverage looks at the first glyph of the sequence only; its index picks the set of ligatures
    // that begin with that glyph.
    const int index = coverage_index(r, subtable + r.u16(subtable + 2), glyphs[at]);
    if (index < 0 || static_cast<std::uint32_t>(index) >= r.u16(subtable + 4)) {
        return false;
    }
    const std::size_t set = subtable + r.u16(subtable + 6 + 2 * static_cast<std::size_t>(index));
    const std::uint32_t ligatures = r.u16(set);
    // The first match in file order wins, so the font decides whether a longer ligature is tried
    // before a shorter one.
    for (std::uint32_t l = 0; l < ligatures && !r.failed(); ++l) {
        const std::size_t ligature = set + r.u16(set + 2 + 2 * l);
        const std::uint32_t components = r.u16(ligature + 2);
        // The component count includes the first glyph. With 6 glyphs, 3 components at position 4
        // would need 7, so that ligature is passed over.
        if (components == 0 || at + components > glyphs.size()) {
            continue;
        }
        bool matches = true;
        for (std::uint32_t c = 1; c < components && matches; ++c) {
            // The file lists components from the second on, as the first is known from the
            // coverage; hence c - 1.
            matches = static_cast<std::uint32_t>(glyphs[at + c]) == r.u16(ligature + 4 + 2 * (c - 1));
        }
        // A failed read gives 0, which could pass for glyph 0, so a match counts only while the
        // reader is good.
        if (matches && !r.failed()) {
            // The ligature takes the first place and the rest of the sequence goes: two components
            // at position 0 turn {5, 6, 7} into {ligature, 7}.
            glyphs[at] = static_cast<int>(r.u16(ligature));
            glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                         glyphs.begin() + static_cast<std::ptrdiff_t>(at + components));
            return true;
        }
    }
    return false;
}

} // namespace

// Walks GSUB from script to language to features to lookups. The results are offsets from the
// start of the file, ready for apply_ligatures with the same file; without GSUB or after a failed
// read the list is empty.
std::vector<std::size_t> ligature_lookups(const Bytes& file) {
    std::vector<std::size_t> lookups;
    const auto gsub = find_table(file, "GSUB");
    if (!gsub) {
        return lookups;
    }
    Reader r(file);
    const std::size_t base = gsub->offset;
    const std::size_t scripts = base + r.u16(base + 4);
    const std::size_t features = base + r.u16(base + 6);
    const std::size_t lookup_list = base + r.u16(base + 8);
    // The Latin script's default language, else the default script's.
    std::size_t language = 0;
    for (const char* wanted : {"latn", "DFLT"}) {
        const std::uint32_t count = r.u16(scripts);
        for (std::uint32_t i = 0; i < count && language == 0 && !r.failed(); ++i) {
            const std::size_t record = scripts + 2 + 6 * static_cast<std::size_t>(i);
            // memcmp goes past the reader's own checks, so the range has to be tested first.
            if (r.fits(record, 4) && std::memcmp(file.data() + record, wanted, 4) == 0) {
                const std::size_t script = scripts + r.u16(record + 4);
                // A script without a default language leaves `language` at 0, so the search goes
                // on to the next tag.
                if (r.u16(script) != 0) {
                    language = script + r.u16(script);
                }
            }
        }
    }
    if (language == 0 || r.failed()) {
        return lookups;
    }
    std::vector<std::uint32_t> indices;
    const std::uint32_t feature_count = r.u16(language + 4);
    for (std::uint32_t i = 0; i < feature_count && !r.failed(); ++i) {
        const std::size_t record = features + 2 + 6 * static_cast<std::size_t>(r.u16(language + 6 + 2 * i));
        if (!r.fits(record, 6)) {
            break;
        }
        bool wanted = false;
        for (const char* tag : {"ccmp", "rlig", "liga", "clig"}) {
            wanted = wanted || std::memcmp(file.data() + record, tag, 4) == 0;
        }
        if (!wanted) {
            continue;
        }
        const std::size_t feature = features + r.u16(record + 4);
        const std::uint32_t count = r.u16(feature + 2);
        for (std::uint32_t k = 0; k < count && !r.failed(); ++k) {
            indices.push_back(r.u16(feature + 4 + 2 * k));
        }
    }
    // Lookups apply in the order of the lookup list, not of the features that name them, and one
    // shared by two features must run once: {7, 3, 7} becomes {3, 7}.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (std::uint32_t index : indices) {
        if (index >= r.u16(lookup_list)) {
            continue;
        }
        const std::size_t lookup = lookup_list + r.u16(lookup_list + 2 + 2 * static_cast<std::size_t>(index));
        const std::uint32_t type = r.u16(lookup);
        // Type 4 is a ligature substitution. Type 7 is an extension that can wrap other types;
        // apply_ligatures checks what it holds.
        if (type == 4 || type == 7) {
            lookups.push_back(lookup);
        }
    }
    if (r.failed()) {
        lookups.clear();
    }
    return lookups;
}

// Runs each lookup over the whole sequence before the next one, so a later lookup can build on
// ligatures made by an earlier one. Glyphs with no match stay as they are.
std::vector<int> apply_ligatures(const Bytes& file, const std::vector<std::size_t>& lookups,
                                 std::vector<int> glyphs) {
    Reader r(file);
    for (std::size_t lookup : lookups) {
        const std::uint32_t type = r.u16(lookup);
        const std::uint32_t subtables = r.u16(lookup + 4);
        // The size is read anew each time because replacements shorten the sequence. A new
        // ligature is not tried again by the same lookup, as the position moves on.
        for (std::size_t at = 0; at < glyphs.size(); ++at) {
            for (std::uint32_t i = 0; i < subtables && !r.failed(); ++i) {
                std::size_t subtable = lookup + r.u16(lookup + 6 + 2 * static_cast<std::size_t>(i));
                if (type == 7) {
                    // An extension: the real subtable further away.
                    if (r.u16(subtable + 2) != 4) {
                        continue;
                    }
                    // The 32-bit offset counts from the extension subtable itself, not from the
                    // lookup.
                    subtable += r.u32(subtable + 4);
                }
                if (ligature_at(r, subtable, glyphs, at)) {
                    // At most one subtable of a lookup acts at a position.
                    break;
                }
            }
        }
    }
    return glyphs;
}

// The array parameter admits tags of exactly four characters plus the terminator. The first record
// with the tag decides, and a table that does not lie wholly in the file counts as absent. Uses
// its own reader, so a failure here does not mark the caller's.
std::optional<TableSpan> find_table(const Bytes& file, const char (&tag)[5]) {
    Reader r(file);
    const std::uint32_t count = r.u16(4);
    for (std::uint32_t i = 0; i < count && !r.failed(); ++i) {
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        if (!r.fits(record, 16)) {
            break;
        }
        if (std::memcmp(file.data() + record, tag, 4) == 0) {
            const TableSpan span{r.u32(record + 8), r.u32(record + 12)};
            if (!r.fits(span.offset, span.length)) {
                return std::nullopt;
            }
            return span;
        }
    }
    return std::nullopt;
}

FontDesign read_design(const Bytes& file) {
    FontDesign design;
    Reader r(file);
    if (const auto head = find_table(file, "head")) {
        design.units_per_em = static_cast<int>(r.u16(head->offset + 18));
    }
    if (const auto hhea = find_table(file, "hhea")) {
        design.ascent = r.s16(hhea->offset + 4);
        // `hhea` stores the descent as negative below the baseline; the design keeps it positive,
        // so -200 becomes 200.
        design.descent = -r.s16(hhea->offset + 6);
    }
    // The last field read starts at 76 and takes 2 bytes, hence the 78. These values replace those
    // of `hhea` unless both are zero.
    if (const auto os2 = find_table(file, "OS/2"); os2 && os2->length >= 78) {
        const int win_ascent = static_cast<int>(r.u16(os2->offset + 74));
        const int win_descent = static_cast<int>(r.u16(os2->offset + 76));
        if (win_ascent + win_descent > 0) {
            design.ascent = win_ascent;
            design.descent = win_descent;
        }
    }
    // One failed read drops all the metrics rather than mixing real values with zeros.
    if (r.failed()) {
        return FontDesign{};
    }
    design.scalable = has_outlines(file);
    for (const StrikeRecord& s : strike_records(file)) {
        design.strikes.push_back(s.ppem);
    }
    return design;
}

std::optional<BitmapGlyph> strike_glyph(const Bytes& file, int strike, int glyph) {
    const std::vector<StrikeRecord> strikes = strike_records(file);
    const auto eblc = find_table(file, "EBLC");
    const auto ebdt = find_table(file, "EBDT");
    // A negative glyph has to be refused before the conversion to unsigned below, which would make
    // it a large id.
    if (strike < 0 || static_cast<std::size_t>(strike) >= strikes.size() || !eblc || !ebdt || glyph < 0) {
        return std::nullopt;
    }
    Reader r(file);
    const std::size_t size_table = strikes[static_cast<std::size_t>(strike)].size_table;
    const std::size_t array = eblc->offset + r.u32(size_table);
    const std::uint32_t subtables = r.u32(size_table + 8);
    const auto id = static_cast<std::uint32_t>(glyph);
    for (std::uint32_t i = 0; i < subtables && !r.failed(); ++i) {
        const std::size_t entry = array + 8 * static_cast<std::size_t>(i);
        const std::uint32_t first = r.u16(entry);
        const std::uint32_t last = r.u16(entry + 2);
        // Both ends of the range belong to it. The first range that holds the glyph settles the
        // result; later ones are not tried.
        if (id < first || id > last) {
            continue;
        }
        const std::size_t header = array + r.u32(entry + 4);
        const std::uint32_t index_format = r.u16(header);
        const std::uint32_t image_format = r.u16(header + 2);
        const std::size_t image_data = ebdt->offset + r.u32(header + 4);
        const std::uint32_t n = id - first;
        BitmapGlyph g;
        std::size_t image = 0;
        bool metrics_in_index = false;
        switch (index_format) {
        case 1:
            image = image_data + r.u32(header + 8 + 4 * n);
            // The image's end is the next glyph's offset. For n = 2 the offsets are at header + 16
            // and header + 20, and an end not past the start means no image.
            if (r.u32(header + 12 + 4 * n) <= r.u32(header + 8 + 4 * n)) {
                return std::nullopt; // no image: the glyph is missing
            }
            break;
        case 2:
            // All images here have one size and share one set of metrics, so the position is a
            // plain multiple: size 20 and n = 3 give 60 bytes into the data.
            image = image_data + static_cast<std::size_t>(r.u32(header + 8)) * n;
            read_metrics(r, header + 12, g);
            metrics_in_index = true;
            break;
        case 3:
            image = image_data + r.u16(header + 8 + 2 * n);
            if (r.u16(header + 10 + 2 * n) <= r.u16(header + 8 + 2 * n)) {
                return std::nullopt;
            }
            break;
        case 5: {
            const std::uint32_t count = r.u32(header + 20);
            std::uint32_t k = 0;
            // This format has equal-sized images but lists its glyphs, as the range may have gaps.
            // The position in the list, not n, selects the image: in {40, 43, 50}, glyph 50 is
            // image 2.
            while (k < count && r.u16(header + 24 + 2 * k) != id && !r.failed()) {
                ++k;
            }
            if (k == count) {
                return std::nullopt;
            }
            image = image_data + static_cast<std::size_t>(r.u32(header + 8)) * k;
            read_metrics(r, header + 12, g);
            metrics_in_index = true;
            break;
        }
        default:
            return std::nullopt;
        }
        switch (image_format) {
        case 1:
        case 2:
            read_metrics(r, image, g);
            // Small metrics take 5 bytes, so the bits begin after them. Format 1 pads its rows to
            // bytes, format 2 does not.
            unpack_bits(r, image + 5, image_format == 1, g);
            break;
        case 5:
            // Format 5 stores bits alone; without metrics from the index there would be no width
            // or height to unpack with.
            if (!metrics_in_index) {
                return std::nullopt;
            }
            unpack_bits(r, image, false, g);
            break;
        case 6:
        case 7:
            read_metrics(r, image, g);
            // Big metrics take 8 bytes, of which read_metrics uses the first 5; the bits still
            // start after all 8.
            unpack_bits(r, image + 8, image_format == 6, g);
            break;
        default:
            return std::nullopt;
        }
        // Covers the reads since the reader was made, so a glyph cut off by the end of the file is
        // dropped whole.
        if (r.failed()) {
            return std::nullopt;
        }
        return g;
    }
    return std::nullopt;
}

} // namespace win32_layer::sfnt
