#pragma once
// A reader of compiled resource files (.res), as the Windows resource
// compilers write them, for comparing their templates with ours.
//
// A .res file is a row of records, each aligned on four bytes:
//
//   DataSize (4) | HeaderSize (4) | type | name | padding to 4 |
//   DataVersion (4) | MemoryFlags (2) | LanguageId (2) | Version (4) |
//   Characteristics (4) | data (DataSize bytes) | padding to 4
//
// where type and name are each 0xFFFF followed by a 16-bit ordinal, or a
// UTF-16 string ending in 0. The first record is empty (type and name 0). The
// data of a dialog, menu, accelerator table or string block is the template
// that LoadResource would hand a program; the functions below decode them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace res {

// A malformed file or template.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::uint16_t type_menu = 4;
inline constexpr std::uint16_t type_dialog = 5;
inline constexpr std::uint16_t type_string = 6;
inline constexpr std::uint16_t type_accelerator = 9;

// An ordinal, or a name when `is_name`.
struct Id {
    bool is_name = false;
    std::uint16_t ordinal = 0;
    std::u16string name;
};

struct Resource {
    Id type;
    Id name;
    std::uint16_t memory_flags = 0;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

// Every record but the leading empty one.
std::vector<Resource> read_resources(const std::vector<std::uint8_t>& file);

// An empty sz_Or_Ord field (a single 0) reads as a name with no text.
struct DialogItem {
    Id class_id; // 0x80 Button, 0x81 Edit, 0x82 Static, 0x83 ListBox, 0x84 ScrollBar, 0x85 ComboBox
    Id text;
    std::uint32_t id = 0; // 16 bits in a DLGTEMPLATE, 32 in a DLGTEMPLATEEX
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t help_id = 0;
    std::vector<std::uint8_t> creation_data;
};

struct Dialog {
    bool extended = false; // DLGTEMPLATEEX
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    std::uint32_t help_id = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    Id menu;
    Id class_id;
    std::u16string caption;
    // With DS_SETFONT (or DS_SHELLFONT) only; weight, italic and charset in
    // a DLGTEMPLATEEX only.
    bool has_font = false;
    std::uint16_t point_size = 0;
    std::uint16_t weight = 0;
    bool italic = false;
    std::uint8_t charset = 0;
    std::u16string font_face;
    std::vector<DialogItem> items;
};

Dialog read_dialog(const std::vector<std::uint8_t>& data);

// A menu item in pre-order (a pop-up is followed by its items). For a MENU the
// flags are the template's 16-bit flags, MF_END (0x80) included, and a pop-up
// has no id; for a MENUEX they are the type (MFT_), the state (MFS_) and the
// resource flags (0x80 last, 0x01 pop-up).
struct MenuItem {
    std::uint32_t flags = 0;
    std::uint32_t state = 0;         // MENUEX only
    std::uint16_t resource_info = 0; // MENUEX only
    std::uint32_t id = 0;
    std::u16string text;
    std::uint32_t help_id = 0; // MENUEX pop-ups only
    int depth = 0;             // 0 for the menu bar's items
};

struct Menu {
    bool extended = false; // MENUEX
    std::vector<MenuItem> items;
};

Menu read_menu(const std::vector<std::uint8_t>& data);

// ACCELTABLEENTRY: flags (0x80 marks the last entry), key, command.
struct Accelerator {
    std::uint16_t flags = 0;
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

std::vector<Accelerator> read_accelerators(const std::vector<std::uint8_t>& data);

// A string block of ordinal n holds the strings 16 × (n − 1) to 16 × n − 1, each
// a 16-bit length and that many UTF-16 units (a length 0 for a missing string).
struct StringEntry {
    std::uint32_t id = 0;
    std::u16string text;
};

std::vector<StringEntry> read_string_block(std::uint16_t block, const std::vector<std::uint8_t>& data);

} // namespace res
