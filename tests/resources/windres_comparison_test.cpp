// The Windows build compiles the resource script with mingw-w64's windres; the
// Linux build with our own compiler. Both must give the program the same
// templates: this test compiles the script with windres to a .res file and
// compares every dialog item, menu item, accelerator and string in it with the
// tables our compiler generated from the same script (linked into this test).
// Without windres the tests are skipped with a message.
#include <windows.h>

#include "res_file.h"
#include "temporary_folder.h"
#include "win32_layer/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Code page 1252 in 0x80..0x9F; the other bytes are their own code points.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Our tables hold code page 1252; a .res file UTF-16.
std::string to_cp1252(const std::u16string& text) {
    // A unit below 0x80 or in 0xA0..0xFF keeps its value as the byte. The rest is looked up in the
    // table, where the index plus 0x80 is the byte: 0x0152 stands at index 12 and gives 0x8C. A
    // unit the code page lacks becomes '?'.
    std::string out;
    for (char16_t unit : text) {
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            out += static_cast<char>(unit);
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (cp1252_high[i] == unit) {
                byte = static_cast<char>(0x80 + i);
            }
        }
        out += byte;
    }
    return out;
}

// toupper is undefined for negative values other than EOF, and accented letters in code page 1252
// are negative where char is signed, hence the cast through unsigned char.
std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Looks a resource up as a program does: by ordinal, or by its upper-case name.
template <class Find>
auto find(Find find_in_tables, const res::Id& id) {
    // The text is a local so that c_str() stays valid during the call. MAKEINTRESOURCEA packs the
    // ordinal into a pointer, so one parameter of the find function takes both forms. The name
    // goes in as the .res file spells it.
    const std::string text = to_cp1252(id.name);
    return find_in_tables(id.is_name ? text.c_str() : MAKEINTRESOURCEA(id.ordinal));
}

std::string describe(const res::Id& id) {
    return id.is_name ? "\"" + to_cp1252(id.name) + "\"" : std::to_string(id.ordinal);
}

// The predefined control classes by their ordinals in a template.
std::string class_name(const res::Id& id) {
    // Ordinals and names both end as upper-case text, so 0x80 and a class written Button compare
    // equal. An ordinal not listed here, such as 0x86, becomes "#134", which then shows in the
    // failure message.
    if (id.is_name) {
        return upper(to_cp1252(id.name));
    }
    switch (id.ordinal) {
    case 0x80:
        return "BUTTON";
    case 0x81:
        return "EDIT";
    case 0x82:
        return "STATIC";
    case 0x83:
        return "LISTBOX";
    case 0x84:
        return "SCROLLBAR";
    case 0x85:
        return "COMBOBOX";
    default:
        return "#" + std::to_string(id.ordinal);
    }
}

// In our tables a null text means an ordinal. The ASSERT stops before a std::string is built from
// null; it leaves this helper only, and the calling test goes on with its next check.
void expect_same_name(const res::Id& windres, const win32_layer::ResourceName& ours, const char* what) {
    if (windres.is_name) {
        ASSERT_NE(ours.text, nullptr) << what << " is the ordinal " << ours.id << " in our tables";
        EXPECT_EQ(std::string(ours.text), to_cp1252(windres.name)) << what;
    } else {
        EXPECT_EQ(ours.text, nullptr) << what << " is a text in our tables";
        EXPECT_EQ(ours.id, windres.ordinal) << what;
    }
}

// Searches PATH as a shell would; the configured path comes first.
std::string find_windres() {
    const std::string configured = WINDRES_PROGRAM;
    if (!configured.empty() && fs::exists(configured)) {
        return configured;
    }
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    // The first folder that holds the program wins. An empty entry, as between the colons of
    // "/a::/b", is skipped, since joining it would give a path in the working directory.
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / "x86_64-w64-mingw32-windres";
        if (!folder.empty() && fs::exists(candidate)) {
            return candidate.string();
        }
    }
    return "";
}

std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // Between single quotes nothing is special to the shell but the quote itself: it closes
        // the text, adds an escaped quote and opens the text again, so it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindresComparison : public ::testing::Test {
  protected:
    // windres runs once for the whole suite.
    static void SetUpTestSuite() {
        // No test fails from here: the outcome is left in the three static members, and SetUp
        // turns it into a skip or a failure of each test. An empty windres means not found; a text
        // in failure means that the compiler or the reading of its output went wrong.
        windres = find_windres();
        if (windres.empty()) {
            return;
        }
        const fs::path folder = test_support::make_temporary_folder("windres-comparison");
        const fs::path output = folder / "script.res";
        const fs::path messages = folder / "messages.txt";
        const fs::path script = RESOURCE_SCRIPT;
        // -I names the script's own folder, so that its includes are found from whatever directory
        // the test runs in. The error output goes to a file, because std::system returns a status
        // and no text.
        const std::string command = shell_quoted(windres) + " -I " +
                                    shell_quoted(script.parent_path().string()) + " -O res -o " +
                                    shell_quoted(output.string()) + " " + shell_quoted(script.string()) +
                                    " 2> " + shell_quoted(messages.string());
        const int status = std::system(command.c_str());
        if (status != 0) {
            const std::vector<std::uint8_t> text = read_bytes(messages);
            failure = command + " failed:\n" + std::string(text.begin(), text.end());
        } else {
            try {
                resources = res::read_resources(read_bytes(output));
            } catch (const res::FormatError& e) {
                failure = std::string("the .res file is malformed: ") + e.what();
            }
        }
        // Both files are in memory by now if they were needed, so the folder can go whether
        // windres succeeded or not.
        fs::remove_all(folder);
    }

    void SetUp() override {
        if (windres.empty()) {
            GTEST_SKIP() << "x86_64-w64-mingw32-windres is not installed (Debian package "
                            "binutils-mingw-w64-x86-64 with g++-mingw-w64-x86-64): the templates of windres "
                            "are not compared with ours";
        }
        // A fatal failure in SetUp keeps the test body from running, so the bodies can take it
        // that the .res file was read.
        ASSERT_EQ(failure, "");
    }

    // The resources of one type, with at least one of them.
    static std::vector<res::Resource> of_type(std::uint16_t type) {
        // The list can be empty, so each test asserts that it isn't before its loop; otherwise a
        // script without such resources would pass with nothing compared. A type given by name is
        // passed over.
        std::vector<res::Resource> list;
        for (const res::Resource& r : resources) {
            if (!r.type.is_name && r.type.ordinal == type) {
                list.push_back(r);
            }
        }
        return list;
    }

    static std::string windres;
    static std::string failure;
    static std::vector<res::Resource> resources;
};

std::string WindresComparison::windres;
std::string WindresComparison::failure;
std::vector<res::Resource> WindresComparison::resources;

TEST_F(WindresComparison, EveryDialogAndItsItemsMatch) {
    const std::vector<res::Resource> dialogs = of_type(res::type_dialog);
    ASSERT_FALSE(dialogs.empty());
    for (const res::Resource& r : dialogs) {
        SCOPED_TRACE("dialog " + describe(r.name));
        const res::Dialog d = res::read_dialog(r.data);
        const win32_layer::DialogTemplate* ours = find(win32_layer::find_dialog, r.name);
        ASSERT_NE(ours, nullptr) << "missing from our tables";
        EXPECT_EQ(ours->extended, d.extended);
        EXPECT_EQ(ours->style, d.style) << std::hex << "ours 0x" << ours->style << ", windres 0x" << d.style;
        EXPECT_EQ(ours->ex_style, d.ex_style);
        EXPECT_EQ(ours->x, d.x);
        EXPECT_EQ(ours->y, d.y);
        EXPECT_EQ(ours->cx, d.cx);
        EXPECT_EQ(ours->cy, d.cy);
        EXPECT_EQ(ours->help_id, d.help_id);
        // A dialog without a menu has an empty name in the .res data, but a null text and id 0 in
        // our tables. This case has to come before expect_same_name, which would demand a text.
        if (d.menu.is_name && d.menu.name.empty()) {
            EXPECT_TRUE(ours->menu.text == nullptr && ours->menu.id == 0) << "a menu in our tables only";
        } else {
            expect_same_name(d.menu, ours->menu, "menu");
        }
        if (d.class_id.is_name && d.class_id.name.empty()) {
            EXPECT_EQ(ours->class_name, nullptr);
        } else {
            ASSERT_NE(ours->class_name, nullptr);
            EXPECT_EQ(upper(ours->class_name), class_name(d.class_id));
        }
        EXPECT_EQ(std::string(ours->caption), to_cp1252(d.caption));
        // A plain DIALOG stores just the size and the face; weight, italic and character set exist
        // in the extended form alone. Without a font our tables must say point size 0.
        if (d.has_font) {
            EXPECT_EQ(ours->point_size, d.point_size);
            EXPECT_EQ(std::string(ours->font_face), to_cp1252(d.font_face));
            if (d.extended) {
                EXPECT_EQ(ours->weight, d.weight);
                EXPECT_EQ(ours->italic, d.italic);
                EXPECT_EQ(ours->charset, d.charset);
            }
        } else {
            EXPECT_EQ(ours->point_size, 0);
        }

        ASSERT_EQ(ours->count, d.items.size());
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            const res::DialogItem& item = d.items[i];
            const win32_layer::DialogItemTemplate& mine = ours->items[i];
            SCOPED_TRACE("item " + std::to_string(i) + " (id " + std::to_string(item.id) + ", " +
                         class_name(item.class_id) + ")");
            EXPECT_EQ(upper(mine.class_name), class_name(item.class_id));
            expect_same_name(item.text, mine.text, "text");
            // Ids are compared as 32 unsigned bits, so an id of -1 in our tables matches
            // 0xFFFFFFFF.
            EXPECT_EQ(static_cast<std::uint32_t>(mine.id), item.id);
            EXPECT_EQ(mine.style, item.style)
                << std::hex << "ours 0x" << mine.style << ", windres 0x" << item.style;
            EXPECT_EQ(mine.ex_style, item.ex_style)
                << std::hex << "ours 0x" << mine.ex_style << ", windres 0x" << item.ex_style;
            EXPECT_EQ(mine.x, item.x);
            EXPECT_EQ(mine.y, item.y);
            EXPECT_EQ(mine.cx, item.cx);
            EXPECT_EQ(mine.cy, item.cy);
            EXPECT_EQ(mine.help_id, item.help_id);
            EXPECT_TRUE(item.creation_data.empty()) << "creation data our tables cannot hold";
        }
    }
}

TEST_F(WindresComparison, EveryMenuItemAndItsFlagsMatch) {
    const std::vector<res::Resource> menus = of_type(res::type_menu);
    ASSERT_FALSE(menus.empty());
    for (const res::Resource& r : menus) {
        SCOPED_TRACE("menu " + describe(r.name));
        const res::Menu menu = res::read_menu(r.data);
        ASSERT_FALSE(menu.extended) << "our compiler reads no MENUEX";
        const win32_layer::MenuTemplate* ours = find(win32_layer::find_menu, r.name);
        ASSERT_NE(ours, nullptr) << "missing from our tables";
        // Items are compared by position, so their order counts as well as their contents; equal
        // counts keep the index in range.
        ASSERT_EQ(ours->count, menu.items.size());
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const res::MenuItem& item = menu.items[i];
            SCOPED_TRACE("item " + std::to_string(i) + " \"" + to_cp1252(item.text) + "\"");
            EXPECT_EQ(ours->items[i].flags, item.flags)
                << std::hex << "ours 0x" << ours->items[i].flags << ", windres 0x" << item.flags;
            EXPECT_EQ(ours->items[i].id, item.id);
            EXPECT_EQ(std::string(ours->items[i].text), to_cp1252(item.text));
        }
    }
}

TEST_F(WindresComparison, EveryAcceleratorMatches) {
    const std::vector<res::Resource> tables = of_type(res::type_accelerator);
    ASSERT_FALSE(tables.empty());
    for (const res::Resource& r : tables) {
        SCOPED_TRACE("accelerators " + describe(r.name));
        const std::vector<res::Accelerator> entries = res::read_accelerators(r.data);
        const win32_layer::AcceleratorTemplate* ours = find(win32_layer::find_accelerators, r.name);
        ASSERT_NE(ours, nullptr) << "missing from our tables";
        ASSERT_EQ(ours->count, entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            // 0x80 marks the last entry of a table in a .res file only.
            EXPECT_EQ(ours->entries[i].fVirt, entries[i].flags & ~0x80u)
                << std::hex << "ours 0x" << unsigned{ours->entries[i].fVirt} << ", windres 0x"
                << entries[i].flags;
            EXPECT_EQ(ours->entries[i].key, entries[i].key);
            EXPECT_EQ(ours->entries[i].cmd, entries[i].command);
        }
    }
}

TEST_F(WindresComparison, EveryStringMatches) {
    const std::vector<res::Resource> blocks = of_type(res::type_string);
    ASSERT_FALSE(blocks.empty());
    for (const res::Resource& r : blocks) {
        // Strings lie in blocks of 16, and their ids follow from the block's ordinal: block 7
        // holds 96 to 111, from (7 - 1) * 16 onwards. A block with a name would give no ids.
        ASSERT_FALSE(r.name.is_name);
        for (const res::StringEntry& s : res::read_string_block(r.name.ordinal, r.data)) {
            SCOPED_TRACE("string " + std::to_string(s.id));
            const win32_layer::StringEntry* ours = win32_layer::find_string(s.id);
            // Unused places in a block of 16 come as empty texts. Our tables may have no entry for
            // them or one of length 0.
            if (s.text.empty()) {
                EXPECT_TRUE(ours == nullptr || ours->length == 0) << "a string in our tables only";
                continue;
            }
            ASSERT_NE(ours, nullptr) << "missing from our tables";
            // Built with the length, so a zero byte inside a string does not cut the comparison
            // short.
            EXPECT_EQ(std::string(ours->text, ours->length), to_cp1252(s.text));
        }
    }
}

} // namespace
