// The resource compiler: what it reads from scripts, and the line it names
// when a script is malformed.
#include "resource_parser.h"
#include "table_writer.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes small scripts to disk, runs the resource compiler's parser on them and compares the
// parsed strings, menus, dialogs and accelerators, or the error text, with expected values. Every
// test gets its own temporary folder, made in SetUp and removed in TearDown. parse saves its text
// there as test.rc, so a header or picture that the script names in quotes must be saved with
// write before parse is called. The last two tests pass the parsed script on to write_dependencies
// and write_tables and search the text these return.
class ResourceCompiler : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override { dir = test_support::make_temporary_folder("rc_test"); }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps line ends and bytes such as 0xE9 or 0 just as the test gives them. The
    // stream is a temporary that closes at the end of its statement, so the content is handed over
    // before the path is returned. A second call with the same name replaces the file.
    std::string write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }

    // Each call overwrites test.rc, which lets a test parse many scripts in a loop. The name
    // matters, as the malformed scripts are checked for it in their message. The include folder is
    // where windows.h comes from, and a ScriptError passes through to the caller.
    rc::Script parse(const std::string& script) {
        return rc::parse_script(write("test.rc", script), {WIN32_LAYER_INCLUDE_DIR});
    }
};

TEST_F(ResourceCompiler, MalformedScriptsNameTheirLine) {
    struct Case {
        std::string script;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n  1 \"one\"\n  2 \"two\n  END\n", 4, "closing quote"},
        {"STRINGTABLE\nBEGIN\n  1 \"one\"\n  1 \"again\"\nEND\n", 4, "defined twice"},
        {"\n\n5 MENU\nBEGIN\n  MENUITEM \"a\" 3\nEND\n", 5, "\",\" expected"},
        {"5 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n    MENUITEM \"a\", 1, CHECKED, BOGUS\n  END\nEND\n", 5,
         "menu option"},
        {"7 ACCELERATORS\nBEGIN\n  \"AB\", 1, VIRTKEY\nEND\n", 3, "one character"},
        {"#include <windows.h>\n9 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | UNKNOWN_STYLE\nBEGIN\nEND\n", 3,
         "undefined name \"UNKNOWN_STYLE\""},
        {"9 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 2, 3\nEND\n", 3, "\",\" expected"},
        {"9 DIALOG 0, 0, 10, 10\nBEGIN\n  WIDGET \"x\", 1, 2, 3, 4, 5\nEND\n", 3,
         "control statement expected"},
        {"#if 1\n1 BITMAP \"missing.bmp\"\n#endif\n", 2, "cannot find"},
        {"#include \"nothere.h\"\n", 1, "cannot find"},
        {"\n#if 1\nSTRINGTABLE BEGIN 1 \"a\" END\n", 2, "#if without #endif"},
        {"1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\nEND\n", 3, "at least one item"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n", 3, "END expected"},
    };
    for (const Case& c : cases) {
        // Only ScriptError is caught, so an exception of another type ends the test as a failure.
        // An accepted script is recorded and the loop goes on.
        try {
            parse(c.script);
            ADD_FAILURE() << "accepted:\n" << c.script;
        } catch (const rc::ScriptError& e) {
            std::string what = e.what();
            // The colons on both sides pin the number: 4 cannot match 14 or 40.
            EXPECT_NE(what.find("test.rc:" + std::to_string(c.line) + ": error:"), std::string::npos)
                << what << "\nfor:\n"
                << c.script;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(ResourceCompiler, StringsKeepCodePage1252AndTheirEscapes) {
    // Each text is unescaped twice, first by C++ and then by the script parser: the four
    // backslashes after C: reach the script as two and are read as one. The first two entries also
    // show that the comma after an id is optional.
    rc::Script s = parse("#define TWO 2\n"
                         "STRINGTABLE\nBEGIN\n"
                         "  1, \"C:\\\\\"\n"
                         "  TWO \"a\\tb\\nc\"\n"
                         "  3 \"\xE9t\xE9 \"\"quoted\"\"\"\n"
                         "  4 \"\\x41\\101\" \"joined\"\n"
                         "END\n");
    ASSERT_EQ(s.strings.size(), 4u);
    EXPECT_EQ(s.strings[0].text, "C:\\");
    EXPECT_EQ(s.strings[1].id, 2u);
    EXPECT_EQ(s.strings[1].text, "a\tb\nc");
    EXPECT_EQ(s.strings[2].text, "\xE9t\xE9 \"quoted\"");
    EXPECT_EQ(s.strings[3].text, "AAjoined");
}

// The escapes of strings as windres reads them: \\a is a backspace (which
// right-aligns a menu text), at most two hexadecimal and three octal digits,
// and an unknown escape keeps its backslash.
TEST_F(ResourceCompiler, StringEscapesReadAsWindresReadsThem) {
    // Script text and the bytes it must give. In \x414 the third digit is left over, so it reads
    // as 0x41, A, and a plain 4. The \400 row states its length because its result starts with a
    // zero byte, where a C string would end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\\a\\b\\f\\v", "\b\b\f\v"},
        {"\\n\\r\\t", "\n\r\t"},
        {"\\x41\\x4a\\X4B", "AJK"},
        {"\\x414", "A4"},
        {"\\101\\1012\\7", "AA2\x07"},
        {"\\400\\377", std::string("\0\xFF", 2)}, // octal 400 keeps its low byte
        {"\\z\\?", "\\z\\?"},
        {"\\\\\\\"", "\\\""},
    };
    for (const auto& [written, read] : cases) {
        rc::Script s = parse("STRINGTABLE BEGIN 1 \"" + written + "\" END\n");
        ASSERT_EQ(s.strings.size(), 1u) << written;
        EXPECT_EQ(s.strings[0].text, read) << written;
    }
}

TEST_F(ResourceCompiler, StylesCombineDefaultsWithNot) {
    rc::Script s = parse("#include <windows.h>\n"
                         "1 DIALOGEX 1, 2, 30, 40\n"
                         "CAPTION \"c\"\n"
                         "FONT 8, \"MS Sans Serif\", 700, 1, 0\n"
                         "BEGIN\n"
                         "  EDITTEXT 10, 1, 2, 3, 4, ES_NUMBER | NOT WS_TABSTOP\n"
                         "  LTEXT \"t\", -1, 1, 2, 3, 4, NOT WS_GROUP, WS_EX_STATICEDGE\n"
                         "  CONTROL \"\", 11, \"ListBox\", LBS_NOTIFY | WS_VSCROLL, 1, 2, 3, 4\n"
                         "  ICON 107, -1, 5, 6\n"
                         "END\n");
    ASSERT_EQ(s.dialogs.size(), 1u);
    const rc::Dialog& d = s.dialogs[0];
    EXPECT_TRUE(d.extended);
    // No STYLE: the default pop-up style, plus caption and font.
    EXPECT_EQ(d.style, 0x80000000u | 0x00800000u | 0x00080000u | 0x00C00000u | 0x40u);
    EXPECT_EQ(d.weight, 700);
    EXPECT_TRUE(d.italic);
    EXPECT_EQ(d.charset, 0);
    ASSERT_EQ(d.items.size(), 4u);
    EXPECT_EQ(d.items[0].style, 0x50000000u | 0x00800000u | 0x2000u); // border, number, no tab stop
    // LTEXT brings WS_GROUP (0x00020000) itself and NOT takes it away. The same number on the next
    // line is WS_EX_STATICEDGE, which belongs to the extended style.
    EXPECT_EQ(d.items[1].style, 0x50000000u);
    EXPECT_EQ(d.items[1].ex_style, 0x00020000u);
    EXPECT_EQ(d.items[1].id, -1);
    EXPECT_EQ(d.items[2].class_name, "ListBox");
    EXPECT_EQ(d.items[2].style, 0x50000000u | 0x1u | 0x00200000u);
    EXPECT_FALSE(d.items[3].text.is_name);
    EXPECT_EQ(d.items[3].text.id, 107u);
    EXPECT_EQ(d.items[3].style, 0x50000003u);
}

// Style lists as windres reads them: terms joined by "|" (an expression in
// parentheses counts as one), taken from left to right, NOT removing what the
// base style and the terms before it set.
TEST_F(ResourceCompiler, StyleTermsApplyFromLeftToRight) {
    // The base of a CONTROL is 0x50000000, WS_CHILD and WS_VISIBLE. In the last row NOT 4 finds
    // nothing to remove, 6 sets bits 4 and 2, and NOT 2 leaves 4, so the result is 0x50000004.
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"(0x3 ^ 0x1)", 0x50000002u},
        {"(2 + 3 * 4) | 0x100", 0x5000010Eu},
        {"(-1 & 0xF)", 0x5000000Fu},
        {"NOT 0x10000000 | 4", 0x40000004u},
        {"NOT 0x10000000 | 0x10000000", 0x50000000u},
        {"0x10000000 | NOT 0x10000000 | 4", 0x40000004u},
        {"NOT 4 | 6 | NOT 2", 0x50000004u},
    };
    for (const auto& [written, style] : cases) {
        rc::Script s = parse("1 DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 5, \"Button\", " + written +
                             ", 1, 2, 3, 4\nEND\n");
        ASSERT_EQ(s.dialogs.size(), 1u) << written;
        ASSERT_EQ(s.dialogs[0].items.size(), 1u) << written;
        EXPECT_EQ(s.dialogs[0].items[0].style, style) << written;
    }
}

// Names are kept in capitals, quoted or not, and numbers in 16 bits.
TEST_F(ResourceCompiler, ResourceNamesAreCapitalsOrSixteenBitNumbers) {
    rc::Script s = parse("\"Quoted\" MENU BEGIN MENUITEM \"a\", 1 END\n"
                         "bare MENU BEGIN MENUITEM \"a\", 1 END\n"
                         "0x10005 MENU BEGIN MENUITEM \"a\", 1 END\n");
    ASSERT_EQ(s.menus.size(), 3u);
    EXPECT_TRUE(s.menus[0].name.is_name);
    EXPECT_EQ(s.menus[0].name.text, "QUOTED");
    EXPECT_EQ(s.menus[1].name.text, "BARE");
    EXPECT_FALSE(s.menus[2].name.is_name);
    // 0x10005 loses its bit 16, which leaves 5.
    EXPECT_EQ(s.menus[2].name.id, 5u);
}

TEST_F(ResourceCompiler, PreprocessorFollowsConditionsAndHeaders) {
    // Must be on disk before parse runs. The C declaration has to be skipped, not read as a
    // resource, and ITEM works out as 100 + 5.
    write("ids.h", "#pragma once\n#define BASE 100\n#define ITEM (BASE + 5)\nint ignored_declaration;\n");
    rc::Script s = parse("#include \"ids.h\"\n"
                         "#ifdef BASE\n"
                         "STRINGTABLE BEGIN ITEM \"yes\" END\n"
                         "#else\n"
                         "STRINGTABLE BEGIN ITEM \"no\" END\n"
                         "#endif\n"
                         "#if defined(ITEM) && ITEM == 105\n"
                         "STRINGTABLE BEGIN 1 \"if\" END\n"
                         "#elif 1\n"
                         "STRINGTABLE BEGIN 1 \"elif\" END\n"
                         "#endif\n"
                         "#if 0\n"
                         "#if 1\n"
                         "#else\n"
                         "STRINGTABLE BEGIN 3 \"else inside a skipped #if\" END\n"
                         "#endif\n"
                         "#elif 1\n"
                         "#ifdef NOT_DEFINED\n"
                         "#else\n"
                         "STRINGTABLE BEGIN 4 \"else inside a taken #elif\" END\n"
                         "#endif\n"
                         "#endif\n"
                         "/* a comment\n spanning lines */ STRINGTABLE BEGIN 2 \"after\" END // tail\n");
    // The count shows that the skipped branches left nothing: the #else of a true #ifdef, an #elif
    // 1 after a taken #if, and the #else nested in #if 0.
    ASSERT_EQ(s.strings.size(), 4u);
    EXPECT_EQ(s.strings[0].id, 105u);
    EXPECT_EQ(s.strings[0].text, "yes");
    EXPECT_EQ(s.strings[1].text, "if");
    EXPECT_EQ(s.strings[2].text, "else inside a taken #elif");
    EXPECT_EQ(s.strings[3].text, "after");
}

// Numbers as windres reads them: a leading 0 makes them octal, 0x
// hexadecimal, and a final L or U changes nothing.
TEST_F(ResourceCompiler, NumbersAreDecimalOctalOrHexadecimal) {
    rc::Script s = parse("STRINGTABLE\nBEGIN\n"
                         "  010 \"octal\"\n"
                         "  0x1f \"hexadecimal\"\n"
                         "  12L \"long\"\n"
                         "  (017 + 0X2 * 2) \"expression\"\n"
                         "  0 \"zero\"\n"
                         "END\n");
    std::vector<std::uint32_t> ids;
    for (const rc::StringResource& string : s.strings) {
        ids.push_back(string.id);
    }
    // Script order, not sorted: 010 is 8, 0x1f is 31, and 017 + 0X2 * 2 is 15 + 4 = 19.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{8, 31, 12, 19, 0}));
    // The leading 0 asks for octal, where 9 is no digit.
    EXPECT_THROW(parse("STRINGTABLE BEGIN 09 \"not octal\" END\n"), rc::ScriptError);
}

TEST_F(ResourceCompiler, AcceleratorKindsAndModifiers) {
    rc::Script s = parse("#include <windows.h>\n"
                         "ACC ACCELERATORS\nBEGIN\n"
                         "  \"A\", 1, VIRTKEY\n"
                         "  \"^C\", 2\n"
                         "  VK_F5, 3, VIRTKEY, SHIFT, CONTROL, ALT, NOINVERT\n"
                         "  \"a\", 4, ASCII\n"
                         "  \"^d\", 5\n"
                         "END\n");
    ASSERT_EQ(s.accelerators.size(), 1u);
    EXPECT_TRUE(s.accelerators[0].name.is_name);
    EXPECT_EQ(s.accelerators[0].name.text, "ACC");
    const auto& e = s.accelerators[0].entries;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].flags, 0x01);
    EXPECT_EQ(e[0].key, 'A');
    EXPECT_EQ(e[1].flags, 0x00);
    // A caret makes a control character: C is 0x43, less 0x40 gives 3.
    EXPECT_EQ(e[1].key, 3);
    // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL and FALT, in that order.
    EXPECT_EQ(e[2].flags, 0x01 | 0x02 | 0x04 | 0x08 | 0x10);
    EXPECT_EQ(e[2].key, 0x74);
    EXPECT_EQ(e[3].key, 'a');
    EXPECT_EQ(e[4].key, 4); // "^" and a small letter: the same control character
}

TEST_F(ResourceCompiler, DependenciesNameTheScriptItsHeadersAndItsPictureFiles) {
    // The build rebuilds the resources when any of these changes.
    std::string header = write("ids.h", "#define PICTURE 7\n");
    std::string bitmap = write("picture.bmp", std::string("BM") + std::string(60, '\0'));
    // The length 6 is given because the literal holds zero bytes and would otherwise end at the
    // first.
    std::string icon = write("picture.ico", std::string("\0\0\1\0\1\0", 6) + std::string(40, '\0'));
    std::string script = write("test.rc", "#include \"ids.h\"\nPICTURE BITMAP \"picture.bmp\"\n"
                                          "1 ICON \"picture.ico\"\n");
    std::string text = rc::write_dependencies(rc::parse_script(script, {WIN32_LAYER_INCLUDE_DIR}), "out.cpp");
    // Only file names are searched for, so the way the folders are written does not matter.
    for (const std::string& file : {script, header, bitmap, icon}) {
        EXPECT_NE(text.find(fs::path(file).filename().string()), std::string::npos)
            << file << " missing from:\n"
            << text;
    }
}

TEST_F(ResourceCompiler, GeneratedSourceEscapesEveryByte) {
    // The byte 0xC0 is 300 in octal and a question mark is 077. Written this way, two question
    // marks cannot start a trigraph in the generated source.
    rc::Script s = parse("STRINGTABLE BEGIN 1 \"\xC0 \\\\ \\\" ?? 9\" END\n");
    std::string source = rc::write_tables(s, "test.rc");
    // Octal escapes of three digits: the digit after them stays a digit.
    EXPECT_NE(source.find("\"\\300 \\\\ \\\" \\077\\077 9\""), std::string::npos) << source;
    std::string deps = rc::write_dependencies(s, "out.cpp");
    EXPECT_NE(deps.find("test.rc"), std::string::npos);
}

} // namespace
