/*
 * Plain data that carries a parsed script from the parser to the writers of the tables and of the
 * dependency file. The parser fills one Script, adding finished resources to the list of their
 * kind in script order. Nothing here checks the values, so limits such as 16-bit ids are kept by
 * the parser. Members are held by value, so a Script owns its whole content.
 */
#pragma once
// What a resource script holds, as the compiler reads it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// An integer id, or a name when `is_name`.
struct Name {
    bool is_name = false;
    std::uint32_t id = 0;
    std::string text;
};

struct MenuItem {
    std::uint32_t flags = 0; // MF_ values; MF_END is added when written
    std::uint32_t id = 0;
    std::string text;
    std::vector<MenuItem> children; // pop-up items
};

struct Menu {
    Name name;
    std::vector<MenuItem> items;
};

struct Accelerator {
    // FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT 0x04, FCONTROL 0x08 and FALT 0x10.
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

struct AcceleratorTable {
    Name name;
    std::vector<Accelerator> entries;
};

struct StringResource {
    std::uint32_t id = 0;
    std::string text;
    // Where the entry stands, for the error when an id is defined twice.
    int line = 0;
};

struct DialogItem {
    std::string class_name;
    Name text{true, 0, ""}; // caption or ordinal
    std::int32_t id = 0;
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t help_id = 0;
};

struct Dialog {
    Name name;
    // Set for DIALOGEX, where the parser also reads help ids and the font's weight, italic and
    // charset.
    bool extended = false;
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t help_id = 0;
    bool has_menu = false;
    Name menu;
    std::string class_name;
    std::string caption;
    int point_size = 0;
    int weight = 0;
    bool italic = false;
    // DEFAULT_CHARSET, kept when FONT names none.
    int charset = 1;
    std::string font_face;
    std::vector<DialogItem> items;
};

struct FileResource {
    Name name;
    std::string path;
    std::vector<unsigned char> data;
};

struct VersionInfo {
    bool present = false;
    std::array<std::uint16_t, 4> file_version{};
    std::array<std::uint16_t, 4> product_version{};
    std::uint32_t file_flags_mask = 0;
    std::uint32_t file_flags = 0;
    std::uint32_t file_os = 0;
    std::uint32_t file_type = 0;
    std::uint32_t file_subtype = 0;
    std::string string_block;
    std::vector<std::pair<std::string, std::string>> strings;
    std::uint16_t translation_language = 0;
    std::uint16_t translation_code_page = 0;
};

struct Script {
    std::vector<StringResource> strings;
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<Dialog> dialogs;
    std::vector<FileResource> icons;
    std::vector<FileResource> bitmaps;
    std::vector<FileResource> cursors;
    VersionInfo version;
    std::vector<std::string> files_read; // for the dependency file
};

} // namespace rc
