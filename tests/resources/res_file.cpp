/*
 * Turns a compiled Windows resource file into a list of records, and the data of dialog, menu,
 * accelerator and string records into structures. read_resources splits the file, and the data of
 * one record is then passed to the function for its type. Each function reads through its own
 * Reader, a cursor that only moves forward, so the order of the reads is the layout of the format
 * and must not be changed. Data that is cut short throws FormatError, so no partial result is
 * returned.
 */
#include "res_file.h"

#include <algorithm>
#include <cstdint>

namespace res {
namespace {

// Little-endian reads with bounds checks; alignment counts from the start of
// the buffer (of the file, or of a template, which starts on a four-byte
// boundary).
class Reader {
  public:
    // A begin past the end is not allowed, since need() subtracts the position from the end
    // without a sign.
    explicit Reader(const std::vector<std::uint8_t>& bytes, std::size_t begin = 0, std::size_t end = SIZE_MAX)
        : bytes_(bytes), pos_(begin), end_(std::min(end, bytes.size())) {}

    bool at_end() const { return pos_ >= end_; }
    std::size_t position() const { return pos_; }

    std::uint8_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    std::uint16_t u16() {
        need(2);
        auto value = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return value;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        // The low half is read in a statement of its own, because the order in which both operands
        // of one expression are evaluated is not fixed.
        std::uint32_t low = u16();
        return low | static_cast<std::uint32_t>(u16()) << 16;
    }
    // Moves past the terminating zero without storing it. Text without a terminator runs into the
    // end and throws.
    std::u16string string() {
        std::u16string text;
        for (char16_t unit = u16(); unit != 0; unit = u16()) {
            text += unit;
        }
        return text;
    }
    // sz_Or_Ord: 0xFFFF and an ordinal, or a zero-terminated string.
    Id id() {
        Id result;
        // The next two bytes are looked at without moving the cursor, so they need their own
        // check.
        need(2);
        if (bytes_[pos_] == 0xFF && bytes_[pos_ + 1] == 0xFF) {
            pos_ += 2;
            result.ordinal = u16();
        } else {
            // A single zero word ends up here as an empty name, which is how a template says that
            // it has no menu or class of its own.
            result.is_name = true;
            result.name = string();
        }
        return result;
    }
    std::vector<std::uint8_t> take(std::size_t count) {
        need(count);
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
        pos_ += count;
        return out;
    }
    void align(std::size_t origin = 0) {
        // Moves from byte 10 to 12 and stays at 12. It stops quietly at the end, so missing
        // padding after the last item is no error.
        while ((pos_ - origin) % 4 != 0 && pos_ < end_) {
            ++pos_;
        }
    }

  private:
    void need(std::size_t count) const {
        // Compares with what is left rather than adding count to the position, which could
        // overflow for a huge size field.
        if (count > end_ - pos_) {
            throw FormatError("truncated at byte " + std::to_string(pos_));
        }
    }
    // Only a reference, so the bytes must outlive the Reader.
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_;
    std::size_t end_;
};

constexpr std::uint32_t ds_setfont = 0x40;
constexpr std::uint32_t ds_shellfont = 0x48;
constexpr std::uint16_t mf_popup = 0x10;
constexpr std::uint16_t mf_end = 0x80;
constexpr std::uint16_t menuex_popup = 0x01;
constexpr std::uint16_t menuex_end = 0x80;

// The items of one level of a MENU, each followed by its pop-up's items.
void read_menu_level(Reader& in, std::vector<MenuItem>& out, int depth) {
    // Each level is one recursive call, so this keeps damaged data from exhausting the stack.
    if (depth > 64) {
        throw FormatError("pop-up menus nested too deeply");
    }
    while (true) {
        MenuItem item;
        item.depth = depth;
        item.flags = in.u16();
        // A pop-up has no id word in the data; reading one would take the first character of its
        // text.
        if (!(item.flags & mf_popup)) {
            item.id = in.u16();
        }
        item.text = in.string();
        // A pop-up is stored before its own items, so the flat list stays in reading order. A
        // pop-up with two items, followed by a plain item, gets the depths 0, 1, 1, 0.
        out.push_back(item);
        if (item.flags & mf_popup) {
            read_menu_level(in, out, depth + 1);
        }
        // Tested after the nested items, because a pop-up that is last in its level carries the
        // end flag itself while its items still follow.
        if (item.flags & mf_end) {
            return;
        }
    }
}

// The items of one level of a MENUEX: each item starts on four bytes, and a
// pop-up's help id follows its text.
void read_menuex_level(Reader& in, std::vector<MenuItem>& out, int depth) {
    if (depth > 64) {
        throw FormatError("pop-up menus nested too deeply");
    }
    while (true) {
        in.align();
        MenuItem item;
        item.depth = depth;
        item.flags = in.u32();
        item.state = in.u32();
        item.id = in.u32();
        item.resource_info = in.u16();
        item.text = in.string();
        if (item.resource_info & menuex_popup) {
            in.align();
            // Read before the item is stored, since push_back copies it.
            item.help_id = in.u32();
        }
        out.push_back(item);
        if (item.resource_info & menuex_popup) {
            read_menuex_level(in, out, depth + 1);
        }
        if (item.resource_info & menuex_end) {
            return;
        }
    }
}

} // namespace

std::vector<Resource> read_resources(const std::vector<std::uint8_t>& file) {
    std::vector<Resource> resources;
    Reader in(file);
    bool first = true;
    while (!in.at_end()) {
        const std::size_t start = in.position();
        const std::uint32_t data_size = in.u32();
        const std::uint32_t header_size = in.u32();
        // The smallest header is 32 bytes: two size fields of 4, type and name as ordinals of 4
        // each, and 16 bytes of fixed fields. Names given as text make it longer.
        if (header_size < 32 || header_size > file.size() - start) {
            throw FormatError("bad header size at byte " + std::to_string(start));
        }
        Resource r;
        r.type = in.id();
        r.name = in.id();
        in.align();
        in.u32(); // DataVersion
        r.memory_flags = in.u16();
        r.language = in.u16();
        in.u32(); // Version
        in.u32(); // Characteristics
        // Checks the stated size against the fields actually read, so a misread type or name is
        // caught before the data is taken from the wrong place.
        if (in.position() != start + header_size) {
            throw FormatError("header of " + std::to_string(header_size) + " bytes at byte " +
                              std::to_string(start) + " ends elsewhere");
        }
        r.data = in.take(data_size);
        // Puts the next record on a four-byte boundary, which the alignment inside its header
        // relies on.
        in.align();
        // The file opens with an empty record that marks it as 32-bit.
        if (first) {
            first = false;
            if (data_size == 0 && !r.type.is_name && r.type.ordinal == 0) {
                continue;
            }
            throw FormatError("no leading empty record");
        }
        resources.push_back(std::move(r));
    }
    return resources;
}

Dialog read_dialog(const std::vector<std::uint8_t>& data) {
    Reader in(data);
    Dialog d;
    std::uint16_t count = 0;
    // An extended template opens with the words 1 and 0xFFFF, where an older one has its style.
    // The size test comes first so that short data is not indexed.
    if (data.size() >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF) {
        d.extended = true;
        in.u32(); // dlgVer 1, signature 0xFFFF
        d.help_id = in.u32();
        // The two styles are stored in opposite orders: extended first here, and second in the
        // older template.
        d.ex_style = in.u32();
        d.style = in.u32();
    } else {
        d.style = in.u32();
        d.ex_style = in.u32();
    }
    count = in.u16();
    d.x = in.i16();
    d.y = in.i16();
    d.cx = in.i16();
    d.cy = in.i16();
    d.menu = in.id();
    d.class_id = in.id();
    d.caption = in.string();
    if ((d.style & ds_setfont) || (d.style & ds_shellfont) == ds_shellfont) {
        // The font fields are present only when the style says so. Reading them regardless would
        // shift everything after them.
        d.has_font = true;
        d.point_size = in.u16();
        if (d.extended) {
            d.weight = in.u16();
            d.italic = in.u8() != 0;
            d.charset = in.u8();
        }
        d.font_face = in.string();
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        // Needed before each item, as the caption, font name or creation data before it can end on
        // any byte.
        in.align();
        DialogItem item;
        if (d.extended) {
            item.help_id = in.u32();
            item.ex_style = in.u32();
            item.style = in.u32();
        } else {
            item.style = in.u32();
            item.ex_style = in.u32();
        }
        item.x = in.i16();
        item.y = in.i16();
        item.cx = in.i16();
        item.cy = in.i16();
        // The id takes four bytes in an extended template and two in an older one.
        item.id = d.extended ? in.u32() : in.u16();
        item.class_id = in.id();
        item.text = in.id();
        const std::uint16_t extra = in.u16();
        item.creation_data = in.take(extra);
        d.items.push_back(std::move(item));
    }
    return d;
}

Menu read_menu(const std::vector<std::uint8_t>& data) {
    Reader in(data);
    Menu menu;
    const std::uint16_t version = in.u16();
    const std::uint16_t offset = in.u16();
    if (version == 0) {
        // Skips the stated number of bytes before the first item; an offset of 0 skips nothing.
        in.take(offset);
        read_menu_level(in, menu.items, 0);
    } else if (version == 1) {
        menu.extended = true;
        // The offset counts from the end of the offset word (past the help id).
        in.take(offset);
        read_menuex_level(in, menu.items, 0);
    } else {
        throw FormatError("unknown menu template version " + std::to_string(version));
    }
    return menu;
}

std::vector<Accelerator> read_accelerators(const std::vector<std::uint8_t>& data) {
    Reader in(data);
    std::vector<Accelerator> entries;
    while (true) {
        Accelerator a;
        a.flags = in.u16();
        a.key = in.u16();
        a.command = in.u16();
        in.u16(); // padding
        entries.push_back(a);
        // The last entry is marked by this flag, not by a count. Data that ends without it, empty
        // data included, throws at the next read.
        if (a.flags & 0x80) {
            return entries;
        }
    }
}

std::vector<StringEntry> read_string_block(std::uint16_t block, const std::vector<std::uint8_t>& data) {
    // Blocks count from 1, and the subtraction below would wrap around for 0.
    if (block == 0) {
        throw FormatError("string block 0");
    }
    Reader in(data);
    std::vector<StringEntry> strings;
    // A block holds 16 strings and their ids follow from their places, so empty ones are kept too.
    // Entry 3 of block 7 has the id 16 * 6 + 3 = 99.
    for (std::uint32_t i = 0; i < 16; ++i) {
        StringEntry s;
        s.id = 16u * (block - 1u) + i;
        // The text is counted and has no terminator, so a zero character inside it is kept.
        const std::uint16_t length = in.u16();
        for (std::uint16_t k = 0; k < length; ++k) {
            s.text += static_cast<char16_t>(in.u16());
        }
        strings.push_back(std::move(s));
    }
    return strings;
}

} // namespace res
