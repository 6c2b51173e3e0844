// Resource lookups over the linked-in resource modules, and LoadStringA.
#include "win32_layer/resources.h"

#include "win32_layer/layer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace win32_layer {
namespace {

// Keeps a list of registered resource modules and answers lookups by name or number from their
// tables. Searches run from the last registered module to the first, so a later module overrides
// an earlier one. Lookups return pointers into the modules' own tables, or null when nothing
// matches, so modules must stay alive once registered. The list is created on first use, which
// lets registration run before this file's other statics would be ready.
std::vector<const ResourceModule*>& modules() {
    static std::vector<const ResourceModule*> list;
    return list;
}

bool same_text(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    // At least one text has ended here; they match only if both have, so "AB" differs from "ABC".
    return *a == *b;
}

// The table callback returns a module's array for one resource kind and sets its count, so one
// search serves all the kinds that are looked up by name.
template <class T>
const T* find_in(LPCSTR name, const T* (*table)(const ResourceModule&, std::size_t&)) {
    for (auto it = modules().rbegin(); it != modules().rend(); ++it) {
        std::size_t count = 0;
        const T* items = table(**it, count);
        for (std::size_t i = 0; i < count; ++i) {
            if (name_matches(items[i].name, name)) {
                return &items[i];
            }
        }
    }
    return nullptr;
}

} // namespace

// Null and already listed modules are ignored, yet the result is still true. A repeated module
// keeps its original place in the search order.
bool register_resource_module(const ResourceModule* module) {
    if (module != nullptr && std::find(modules().begin(), modules().end(), module) == modules().end()) {
        modules().push_back(module);
    }
    return true;
}

bool name_matches(const ResourceName& name, LPCSTR wanted) {
    if (wanted == nullptr) {
        return false;
    }
    // Must come before wanted is read as text: an integer id is carried in the pointer value
    // itself and does not point at characters.
    if (IS_INTRESOURCE(wanted)) {
        return name.text == nullptr &&
               name.id == static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(wanted));
    }
    // "#123" names the integer id 123.
    if (wanted[0] == '#') {
        char* end = nullptr;
        unsigned long id = std::strtoul(wanted + 1, &end, 10);
        // The whole rest must be digits: "#12x" stops at the x and matches nothing.
        return name.text == nullptr && end != nullptr && *end == '\0' && name.id == id;
    }
    return name.text != nullptr && same_text(name.text, wanted);
}

const StringEntry* find_string(unsigned id) {
    for (auto it = modules().rbegin(); it != modules().rend(); ++it) {
        for (std::size_t i = 0; i < (*it)->string_count; ++i) {
            if ((*it)->strings[i].id == id) {
                return &(*it)->strings[i];
            }
        }
    }
    return nullptr;
}

const MenuTemplate* find_menu(LPCSTR name) {
    return find_in<MenuTemplate>(name, [](const ResourceModule& m, std::size_t& n) {
        n = m.menu_count;
        return m.menus;
    });
}

const AcceleratorTemplate* find_accelerators(LPCSTR name) {
    return find_in<AcceleratorTemplate>(name, [](const ResourceModule& m, std::size_t& n) {
        n = m.accelerator_count;
        return m.accelerators;
    });
}

const DialogTemplate* find_dialog(LPCSTR name) {
    return find_in<DialogTemplate>(name, [](const ResourceModule& m, std::size_t& n) {
        n = m.dialog_count;
        return m.dialogs;
    });
}

const BinaryResource* find_icon(LPCSTR name) {
    return find_in<BinaryResource>(name, [](const ResourceModule& m, std::size_t& n) {
        n = m.icon_count;
        return m.icons;
    });
}

const BinaryResource* find_bitmap(LPCSTR name) {
    return find_in<BinaryResource>(name, [](const ResourceModule& m, std::size_t& n) {
        n = m.bitmap_count;
        return m.bitmaps;
    });
}

const BinaryResource* find_cursor(LPCSTR name) {
    return find_in<BinaryResource>(name, [](const ResourceModule& m, std::size_t& n) {
        n = m.cursor_count;
        return m.cursors;
    });
}

// Modules without version data are passed over, so the latest one that has any supplies it.
const VersionTemplate* find_version() {
    for (auto it = modules().rbegin(); it != modules().rend(); ++it) {
        if ((*it)->version != nullptr) {
            return (*it)->version;
        }
    }
    return nullptr;
}

HINSTANCE program_instance() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
}

} // namespace win32_layer

using namespace win32_layer;

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    // Only a null name, meaning the program itself, gets a handle; any named module is reported as
    // not loaded.
    return name == nullptr ? program_instance() : nullptr;
}

int WINAPI LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
    // Checked before size - 1 is computed below, which would wrap to a huge count for size 0.
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const StringEntry* s = find_string(id);
    if (s == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // At most size - 1 characters and a terminator.
    std::size_t n = std::min<std::size_t>(s->length, static_cast<std::size_t>(size) - 1);
    // A 10-character string into a buffer of 4 copies 3 characters and returns 3, the terminator
    // not counted.
    std::memcpy(buffer, s->text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // extern "C"
