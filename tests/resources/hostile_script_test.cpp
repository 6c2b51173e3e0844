// The resource compiler on scripts built to break it: arithmetic that leaves
// 32 bits, nesting as deep as the stack, macros that never end. Each gives a
// value or a clean error naming the line.
#include "file_source.h"
#include "resource_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The files are taken by value because the script is added to them as test.rc, the name that every
// expected error location starts with.
rc::Script parse_text(const std::string& script, rc::MemoryFiles files = {}) {
    files.add("test.rc", script);
    return rc::parse_script("test.rc", {}, files);
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// The error a script gives, or "accepted".
std::string error_of(const std::string& script, rc::MemoryFiles files = {}) {
    // Only ScriptError is turned into text. Any other exception leaves this function and fails the
    // test, so a fault that is not reported cleanly cannot pass as an error message.
    try {
        parse_text(script, std::move(files));
    } catch (const rc::ScriptError& e) {
        return e.what();
    }
    return "accepted";
}

void expect_error(const std::string& what, const std::string& error, int line, const std::string& message) {
    EXPECT_NE(what.find("test.rc:" + std::to_string(line) + ": error: "), std::string::npos)
        << error << " (" << what << ")";
    EXPECT_NE(what.find(message), std::string::npos) << error << " (" << what << ")";
}

TEST(HostileScripts, ArithmeticWrapsAroundIn32Bits) {
    struct Case {
        std::string expression;
        std::int32_t value;
    };
    // Values wrap modulo 2^32: 0xFFFFFFFF is -1, so its square is 1, and 4294967296 is 0. Left
    // shifts by 32 or more, or by a negative count, give 0, while right shifts keep the sign, so
    // -1 >> 40 stays -1. Division truncates toward zero. An even number of minus signs cancels
    // out, so 100,000 leave 5 and 999 give -5.
    const Case cases[] = {
        {"0xFFFFFFFF*0xFFFFFFFF", 1},
        {"0x7FFFFFFF+1", INT_MIN},
        {"-(1<<31)", INT_MIN},
        {"-2147483648", INT_MIN},
        {"0-0x80000000-1", INT_MAX},
        {"1<<31", INT_MIN},
        {"1<<32", 0},
        {"(1<<63)", 0},
        {"-(1<<63)", 0},
        {"1 << -1", 0},
        {"-8 >> 1", -4},
        {"-1 >> 40", -1},
        {"0x80000000 >> 31", -1},
        {"-7/2", -3},
        {"-7%2", -1},
        {"(1<<31)/1", INT_MIN},
        {"(1<<31)/-2", 1 << 30},
        {"~0", -1},
        {"NOT 1", -2},
        {"4294967296", 0},
        {repeated("-", 100000) + "5", 5},
        {repeated("-", 999) + "5", -5},
        {repeated("~", 1001) + "0", -1},
        {repeated("(", 100) + "7" + repeated(")", 100), 7},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because some expressions are 100,000 characters long.
        SCOPED_TRACE(c.expression.substr(0, 40));
        // The expression stands in the first number of a dialog, so its value can be read back as
        // x.
        const rc::Script s = parse_text("1 DIALOG " + c.expression + ", 0, 10, 10\nBEGIN\nEND\n");
        ASSERT_EQ(s.dialogs.size(), 1u);
        EXPECT_EQ(s.dialogs[0].x, c.value);
    }
}

TEST(HostileScripts, ConditionsComputeIn32BitsToo) {
    struct Case {
        std::string condition;
        bool taken;
    };
    // The first case tells the widths apart: in 32 bits 1<<63 is 0 and so is the quotient, which
    // makes the condition false, while 64 bits would keep a bit set.
    const Case cases[] = {
        {"(1<<63)/-1", false},
        {"-1 < 0", true},
        {"0xFFFFFFFF == -1", true},
        {"0xFFFFFFFF*0xFFFFFFFF == 1", true},
        {repeated("-", 100000) + "1", true},
        {repeated("!", 1001) + "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.substr(0, 40));
        // Both branches define string 1, so exactly one string exists whichever is taken, and its
        // text shows which.
        const rc::Script s = parse_text("#if " + c.condition +
                                        "\nSTRINGTABLE BEGIN 1 \"taken\" END\n#else\nSTRINGTABLE BEGIN 1 "
                                        "\"not taken\" END\n#endif\n");
        ASSERT_EQ(s.strings.size(), 1u);
        EXPECT_EQ(s.strings[0].text, c.taken ? "taken" : "not taken");
    }
}

TEST(HostileScripts, FaultsNameTheirLine) {
    struct Case {
        const char* what;
        std::string script;
        int line;
        std::string message;
    };
    std::string popups;
    // Nothing is ever closed, so the parser has to stop at its own depth limit; one call per level
    // without a limit could use up the stack.
    for (int i = 0; i < 100000; ++i) {
        popups += "POPUP \"p\" BEGIN\n";
    }
    std::string blocks;
    for (int i = 0; i < 100000; ++i) {
        blocks += "BLOCK \"b\" BEGIN\n";
    }
    // Each macro uses the one before it twice, so M40 stands for 2^40 copies of M0 although the
    // script has only about forty lines.
    std::string doubling = "#define M0 1+1\n";
    for (int i = 1; i <= 40; ++i) {
        doubling += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "+M" +
                    std::to_string(i - 1) + "\n";
    }
    std::string chain;
    // No macro here grows or repeats, so only the depth of replacement is tested: C0 leads to C1
    // and on through 300 definitions.
    for (int i = 0; i < 300; ++i) {
        chain += "#define C" + std::to_string(i) + " C" + std::to_string(i + 1) + "\n";
    }
    const Case cases[] = {
        {"division by zero", "\n1 DIALOG 0, 1/0, 1, 1\nBEGIN\nEND\n", 2, "division by zero"},
        {"remainder by zero", "\n\n1 DIALOG 0, 0, 1%(2-2), 1\nBEGIN\nEND\n", 3, "division by zero"},
        {"smallest value by -1", "1 DIALOG (1<<31)/-1, 0, 1, 1\nBEGIN\nEND\n", 1, "no 32-bit value"},
        {"its remainder", "1 DIALOG 0, 0, 0, -2147483648%-1\nBEGIN\nEND\n", 1, "no 32-bit value"},
        {"in a condition", "\n#if (-2147483647-1)/-1\n#endif\n", 2, "no 32-bit value"},
        {"condition by zero", "#if 1 % 0\n#endif\n", 1, "division by zero"},
        {"10,000 parentheses",
         "\n1 DIALOG " + repeated("(", 10000) + "1" + repeated(")", 10000) + ", 0, 1, 1\nBEGIN\nEND\n", 2,
         "nested too deeply"},
        {"parentheses in a condition",
         "#if " + repeated("(", 10000) + "1" + repeated(")", 10000) + "\n#endif\n", 1, "nested too deeply"},
        {"100,000 pop-ups", "1 MENU\nBEGIN\n" + popups, 35, "nested too deeply"},
        {"100,000 blocks", "1 VERSIONINFO\nBEGIN\n" + blocks, 35, "nested too deeply"},
        {"doubling macros", doubling + "\n1 DIALOG M40, 0, 1, 1\nBEGIN\nEND\n", 43, "expansion too large"},
        {"a long chain of macros", chain + "STRINGTABLE BEGIN C0 \"x\" END\n", 301, "nested too deeply"},
        {"a macro that is its own value", "#define SELF SELF\nSTRINGTABLE BEGIN SELF \"x\" END\n", 2,
         "undefined name \"SELF\""},
    };
    for (const Case& c : cases) {
        expect_error(error_of(c.script), c.what, c.line, c.message);
    }
}

TEST(HostileScripts, NestingUpToTheLimitIsAccepted) {
    std::string menu = "1 MENU\nBEGIN\n";
    for (int i = 0; i < 32; ++i) {
        menu += "POPUP \"p\" BEGIN\n";
    }
    // 33 ENDs close the 32 pop-ups and the menu itself.
    menu += "MENUITEM \"leaf\", 5\n" + repeated("END\n", 33);
    const rc::Script s = parse_text(menu);
    ASSERT_EQ(s.menus.size(), 1u);
    const rc::MenuItem* item = &s.menus[0].items[0];
    // Starts at pop-up 1 and goes down 31 times, which leaves item at pop-up 32, the one that
    // holds the leaf.
    for (int i = 1; i < 32; ++i) {
        ASSERT_EQ(item->children.size(), 1u);
        item = &item->children[0];
    }
    ASSERT_EQ(item->children.size(), 1u);
    EXPECT_EQ(item->children[0].text, "leaf");

    // One level more is refused, which fixes the limit at exactly 32.
    expect_error(error_of("1 MENU\nBEGIN\n" + repeated("POPUP \"p\" BEGIN\n", 33)), "33 pop-ups", 35,
                 "nested too deeply");
}

// A macro is not replaced inside its own replacement, as in the C
// preprocessor: mutual references stop at the first repeat.
TEST(HostileScripts, MacrosNeverExpandThemselves) {
    // TWO becomes ((TWO-1)+(TWO-1)); the inner TWO is left as a name and counts as 0 in a
    // condition, which gives -2. ONE becomes ((ONE+ONE)-1), which is -1 in the same way.
    const rc::Script s = parse_text("#define TWO (ONE+ONE)\n"
                                    "#define ONE (TWO-1)\n"
                                    "#define A A A\n"
                                    "#if TWO == -2 && ONE == -1\n"
                                    "STRINGTABLE BEGIN 1 \"as the C preprocessor\" END\n"
                                    "#endif\n"
                                    "#if defined(A)\n"
                                    "STRINGTABLE BEGIN 2 \"A\" END\n"
                                    "#endif\n");
    ASSERT_EQ(s.strings.size(), 2u);
    EXPECT_EQ(s.strings[0].text, "as the C preprocessor");

    rc::MemoryFiles files;
    files.add("test.rc", "#define A A A\n#define B A B\nB\n");
    // The reader is used without the parser here, so the replaced tokens themselves can be
    // compared.
    rc::ScriptReader reader({}, files);
    const std::vector<rc::Token> tokens = reader.read("test.rc");
    std::string text;
    for (const rc::Token& t : tokens) {
        text += t.text + " ";
    }
    // B gives A B, and that A gives A A, while the repeated names stay as they are. The second
    // space at the end comes from a last token with empty text.
    EXPECT_EQ(text, "A A B  ");
}

// A header included twice by each of a chain of headers would be read 2^12
// times: the number of files read is bounded.
TEST(HostileScripts, IncludesAreBounded) {
    rc::MemoryFiles files;
    for (int i = 0; i < 12; ++i) {
        const std::string next = "h" + std::to_string(i + 1) + ".h";
        // No header guards itself, so each level doubles the reads below it, and h12.h would be
        // read 4096 times.
        files.add("h" + std::to_string(i) + ".h", "#include \"" + next + "\"\n#include \"" + next + "\"\n");
    }
    files.add("h12.h", "#define LEAF 1\n");
    const std::string error = error_of("\n#include \"h0.h\"\n", files);
    // Only the message is compared, because the error is raised inside one of the headers and the
    // place depends on the limit.
    EXPECT_NE(error.find(": error: too many files included"), std::string::npos) << error;
}

} // namespace
