#pragma once
// Resource tables. The resource compiler (tools/rc) turns a program's resource
// script into one ResourceModule in a generated source file, which registers
// it when the program starts; the Load... calls look resources up here.
#include <windows.h>

#include <cstddef>

namespace win32_layer {

// A resource name: an integer id (text == nullptr) or a name.
struct ResourceName {
    const char* text;
    unsigned id;
};

// A menu in pre-order: a pop-up item is followed by its items; MF_END marks
// the last item of each level.
struct MenuTemplateItem {
    unsigned flags; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_MENUBREAK, MF_END...
    unsigned id;
    const char* text; // code page 1252
};
struct MenuTemplate {
    ResourceName name;
    const MenuTemplateItem* items;
    std::size_t count;
};

struct AcceleratorTemplate {
    ResourceName name;
    const ACCEL* entries;
    std::size_t count;
};

struct StringEntry {
    unsigned id;
    const char* text; // code page 1252, may hold "\0"
    std::size_t length;
};

struct DialogItemTemplate {
    const char*
        class_name;    // "Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar" or a registered class
    ResourceName text; // caption, or an ordinal (the icon of an ICON control)
    int id;
    DWORD style; // WS_CHILD | WS_VISIBLE and the statement's own styles included
    DWORD ex_style;
    short x, y, cx, cy; // dialog units
    DWORD help_id;
};

struct DialogTemplate {
    ResourceName name;
    bool extended; // DIALOGEX
    DWORD style;
    DWORD ex_style;
    short x, y, cx, cy;     // dialog units
    ResourceName menu;      // {nullptr, 0} for none
    const char* class_name; // nullptr for the dialog class
    const char* caption;
    int point_size; // 0 without FONT
    int weight;
    bool italic;
    int charset;
    const char* font_face;
    const DialogItemTemplate* items;
    std::size_t count;
    DWORD help_id;
};

// A file embedded as it is: .ico for icons and cursors, .bmp for bitmaps.
struct BinaryResource {
    ResourceName name;
    const unsigned char* data;
    std::size_t size;
};

struct VersionString {
    const char* key;
    const char* value;
};
struct VersionTemplate {
    WORD file_version[4];
    WORD product_version[4];
    DWORD file_flags_mask;
    DWORD file_flags;
    DWORD file_os;
    DWORD file_type;
    DWORD file_subtype;
    const char* string_block; // language and code page, as "040c04e4"
    const VersionString* strings;
    std::size_t string_count;
    WORD translation_language;
    WORD translation_code_page;
};

struct ResourceModule {
    const StringEntry* strings;
    std::size_t string_count;
    const MenuTemplate* menus;
    std::size_t menu_count;
    const AcceleratorTemplate* accelerators;
    std::size_t accelerator_count;
    const DialogTemplate* dialogs;
    std::size_t dialog_count;
    const BinaryResource* icons;
    std::size_t icon_count;
    const BinaryResource* bitmaps;
    std::size_t bitmap_count;
    const BinaryResource* cursors;
    std::size_t cursor_count;
    const VersionTemplate* version; // nullptr when the script has none
};

// Adds a module to the lookups; the generated file calls it at start-up.
bool register_resource_module(const ResourceModule* module);

bool name_matches(const ResourceName& name, LPCSTR wanted);
const StringEntry* find_string(unsigned id);
const MenuTemplate* find_menu(LPCSTR name);
const AcceleratorTemplate* find_accelerators(LPCSTR name);
const DialogTemplate* find_dialog(LPCSTR name);
const BinaryResource* find_icon(LPCSTR name);
const BinaryResource* find_bitmap(LPCSTR name);
const BinaryResource* find_cursor(LPCSTR name);
const VersionTemplate* find_version();

} // namespace win32_layer
