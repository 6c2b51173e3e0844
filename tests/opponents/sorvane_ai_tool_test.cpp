// The board mode of the sorvane-ai tool, run as a program: its output, the
// agreement of --literal with the default method, and its refusals.
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// What one run of the program left behind. A status of -1 means that it could not be started or
// did not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the tool through the shell and collects all it produced. A popen pipe carries one stream
// only, so standard input comes from a file and standard error goes to another, while standard
// output is read from the pipe. The options are not quoted, so the shell splits "--threads 0" into
// two arguments.
ToolRun run_tool(const std::string& input, const std::string& options = "") {
    const std::filesystem::path dir = test_support::make_temporary_folder("sorvane_ai_test");
    const std::filesystem::path in = dir / "in";
    const std::filesystem::path err = dir / "err";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it.
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string("'") + SORVANE_AI_PROGRAM + "' " + options + " < '" +
                                in.string() + "' 2> '" + err.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        std::filesystem::remove_all(dir);
        return run;
    }
    char buffer[4096];
    // Exactly the n bytes read are appended, since the buffer has no terminating zero. The loop
    // ends when the program closes its output.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    // pclose waits for the command to finish, so the error file is complete when it is read below.
    // The folder may be removed only after that.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = read_file(err);
    std::filesystem::remove_all(dir);
    return run;
}

// Human tokens (x) fill columns 2 to 4 of row 6, with an o at column 1. Cell (5, 6) would complete
// four but still has an empty cell beneath it, so a computer token in column 5 hands the human the
// win.
const std::string human_opens_column_5 =
    "board\n.......\n.......\n.......\n.......\n..o....\noxxx...\nxoxo...\n";

TEST(SorvaneAiTool, ScoresInColumnOrderThenTheReply) {
    const ToolRun run =
        run_tool("size 8\nai 0\nlevel 1\norder 2 5 1 3 4 6 7\nhuman 4\n" + human_opens_column_5);
    EXPECT_EQ(run.status, 0) << run.err;
    // Scores come in the given order, not by column number. Column 5 costs 8 because the human
    // then completes the line on top; the others tie at 0 and the reply is column 2, the first of
    // them.
    EXPECT_EQ(run.out,
              "score 2 0\nscore 5 -8\nscore 1 0\nscore 3 0\nscore 4 0\nscore 6 0\nscore 7 0\nreply 2 0\n");
    EXPECT_EQ(run.err, "");
}

TEST(SorvaneAiTool, ScoresAreShownWhenTheReplyNeedsNoScoring) {
    // The computer wins at once in column 4; the candidates are scored all the same. Candidate 4 makes the
    // line (8) that all 7 x 7 paths below find again at depth 3 (5 each); every other candidate lets the
    // computer make it at depth 3 unless the human has filled (4, 7) first: 6 paths.
    const ToolRun run = run_tool("level 2\norder 7 6 5 4 3 2 1\nboard\n.......\n.......\n.......\n.......\n"
                                 ".......\n.......\nooo....\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Candidate 4 scores 8 + 49 x 5 = 253, the others 6 x 5 = 30. The second number of the reply
    // line is not the score: it is 2 here, for the computer's line, and 0 while the game goes on.
    EXPECT_EQ(run.out, "score 7 30\nscore 6 30\nscore 5 30\nscore 4 253\nscore 3 30\nscore 2 30\nscore 1 30\n"
                       "reply 4 2\n");
}

TEST(SorvaneAiTool, FacileHasNoScores) {
    const ToolRun run = run_tool("level 0\nseed 3\n" + human_opens_column_5);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 6), "reply ") << run.out;
    // The first line feed is also the last character, so there is exactly one line. Empty output
    // would pass this comparison, as both sides wrap to npos, but the check for "reply " rejects
    // it.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
}

TEST(SorvaneAiTool, LiteralMethodGivesTheSameOutput) {
    // Each input fixes a seed. The column order is drawn at random when none is given, and two
    // separate processes can agree only if they draw the same one.
    const std::string inputs[] = {
        "size 8\nlevel 2\nseed 7\n" + human_opens_column_5,
        "size 8\nai 2\nlevel 2\nchallenge 1\nseed 11\n" + human_opens_column_5,
        "size 6\nai 3\nlevel 2\nchallenge 1\nseed 5\nboard\n.....\n.....\n..o..\n.xox.\noxxo.\n",
        "size 10\nai 11\nlevel 2\nseed 9\nboard\n.........\n.........\n.........\n.........\n.........\n"
        ".........\n...x.....\n..oxo..x.\n.xooxx.o.\n",
        "size 8\nai 7\nlevel 1\nhuman 5\nseed "
        "1\nboard\n.......\n.......\n.......\n.......\n.......\n.......\n"
        "....x..\n",
    };
    for (const std::string& input : inputs) {
        const ToolRun fast = run_tool(input);
        const ToolRun literal = run_tool(input, "--literal");
        EXPECT_EQ(fast.status, 0) << input << fast.err;
        EXPECT_EQ(literal.status, 0) << input << literal.err;
        EXPECT_EQ(fast.out, literal.out) << input;
        // Guards against two runs that agree merely because both printed nothing.
        EXPECT_NE(fast.out.find("reply "), std::string::npos) << input;
    }
}

TEST(SorvaneAiTool, BadInputGetsOneErrorLineAndStatus2) {
    // Fits the default size 8, so cases without a size line fail for the named reason and not for
    // the shape of their board.
    const std::string seven_rows = ".......\n.......\n.......\n.......\n.......\n.......\n.......\n";
    struct Case {
        const char* name;
        std::string input;
        std::string options;
        const char* message_part;
    };
    // Each message_part is a fragment of the expected error, so the wording around it is free to
    // change. The short board and the short row rely on the default size 8, which needs 7 of each;
    // in the case of size 4 there are 3 columns, so 4 is no valid entry in the order.
    const Case cases[] = {
        {"no board", "size 8\nlevel 1\n", "", "no 'board'"},
        {"empty input", "", "", "no 'board'"},
        {"unknown item", "colour 3\nboard\n" + seven_rows, "", "unknown item 'colour'"},
        {"size too large", "size 21\nboard\n" + seven_rows, "", "size: 21 is outside 2 to 20"},
        {"size too small", "size 1\nboard\n", "", "outside 2 to 20"},
        {"ai out of range", "ai 14\nboard\n" + seven_rows, "", "ai: 14 is outside 0 to 13"},
        {"level out of range", "level 3\nboard\n" + seven_rows, "", "level: 3"},
        {"challenge out of range", "challenge 2\nboard\n" + seven_rows, "", "challenge: 2"},
        {"not a number", "level two\nboard\n" + seven_rows, "", "'two' is not a whole number"},
        {"huge number", "seed 99999999999999999999999\nboard\n" + seven_rows, "", "not a whole number"},
        {"missing value", "level\nboard\n" + seven_rows, "", "takes exactly one value"},
        {"item twice", "level 1\nlevel 2\nboard\n" + seven_rows, "", "given twice"},
        {"short board", "board\n.......\n.......\n", "", "needs 7 rows, only 2"},
        {"short row", "board\n......\n", "", "needs 7 cells, this one has 6"},
        {"bad cell", "board\n.......\n.......\n.......\n.......\n.......\n.......\n...X...\n", "", "'X'"},
        {"floating token", "board\n.......\n.......\n.......\n.......\n.......\n..x....\n.......\n", "",
         "column 3 has an empty cell below a token"},
        {"order too short", "order 1 2 3\nboard\n" + seven_rows, "", "order: needs 7 columns, 3 given"},
        {"order repeats", "order 1 2 3 4 5 6 6\nboard\n" + seven_rows, "", "not a permutation"},
        {"order beyond the grid", "size 4\norder 1 2 4\nboard\n...\n...\n...\n", "", "not a permutation"},
        {"line after the board", "board\n" + seven_rows + "level 1\n", "", "unexpected line after the board"},
        {"unknown option", "board\n" + seven_rows, "--fast", "unknown option --fast"},
        {"bad thread count", "board\n" + seven_rows, "--threads 0", "--threads"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.input, c.options);
        EXPECT_EQ(run.status, 2) << c.name;
        // Nothing may be printed before the whole input is accepted, even when the bad line
        // follows a complete board.
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(c.message_part), std::string::npos) << c.name << ": " << run.err;
        // Exactly one line of error text, ending in a line feed. The fragment check above already
        // excludes empty text, for which this comparison would hold.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": " << run.err;
    }
}

TEST(SorvaneAiTool, DefaultsAndWindowsLineEnds) {
    std::string input = "board\r\n";
    for (int r = 0; r < 7; ++r) {
        // The carriage return has to be dropped before the cells are counted; kept, it would make
        // each row 8 characters long instead of 7.
        input += ".......\r\n";
    }
    const ToolRun run = run_tool(input);
    EXPECT_EQ(run.status, 0) << run.err;
    // Default size 8 and level 1: seven candidates, then the reply on the empty board.
    int lines = 0;
    for (char ch : run.out) {
        lines += ch == '\n';
    }
    EXPECT_EQ(lines, 8) << run.out;
}

} // namespace
