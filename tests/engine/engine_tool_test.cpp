// The analysis tool's engine mode, run in this process and as the built tool.
#include "engine_state.h"
#include "modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// In a run of the built tool, status is -1 when no temporary folder could be made or the command
// did not exit normally, so it matches neither of the statuses the tests expect, 0 and 2.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// A final line feed adds no empty line, so "a\n" and "a" both give one line, and empty text gives
// none. Callers that take the first or last line therefore need output to be there.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the engine mode on the lines that follow "engine".
ToolRun run_in_process(const std::string& items) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_engine_mode(split_lines(items), out, err);
    // The game lives in globals shared by every run in this process, so one left set up would leak
    // into the next case. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    EXPECT_EQ(positions_allocated, 0) << "the engine game was left set up";
    return {status, out.str(), err.str()};
}

// Runs the built tool with `input` on its standard input.
ToolRun run_tool(const std::string& input) {
    // mkdtemp overwrites the six X characters in place with a unique ending, so the pattern must
    // be a writable string and holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-ai-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return {-1, "", ""};
    }
    const std::string base = pattern;
    // The unnamed stream is closed at the end of this statement, so the whole input is on disk
    // before the command reads it.
    std::ofstream(base + "/in") << input;
    const std::string command =
        "'" SORVANE_AI_PATH "' < '" + base + "/in' > '" + base + "/out' 2> '" + base + "/err'";
    const int raw = std::system(command.c_str());
    // A file that cannot be opened reads as empty text, the same as a run that wrote nothing.
    const auto slurp = [](const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    // std::system gives an encoded wait status, not the exit code itself, so it is decoded here.
    // The outputs are read now because the files are deleted next.
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + "/out"), slurp(base + "/err")};
    for (const char* name : {"/in", "/out", "/err"}) {
        std::remove((base + name).c_str());
    }
    // rmdir removes only an empty folder, so the three files have to go first.
    rmdir(base.c_str());
    return run;
}

// Side 1 holds columns 0 to 2 of the bottom row, so column 3 completes its four. Side 0 must take
// that column or lose. The board comes after any options, since nothing but blank lines may follow
// it.
const std::string block_board = "board\n"
                                ".......\n.......\n.......\n.......\n.......\n......o\nxxx...o\n";

} // namespace

TEST(EngineMode, ReportsEveryColumnInSearchOrderAndTheChoice) {
    struct Case {
        const char* name;
        std::string items;
        std::string expected;
    };
    const std::string loses = "-2147483645";
    // Columns are listed from the centre outwards: 3, 4, 2, 5, 1, 6, 0. An empty expected text
    // checks only the status and the error output. The full column case stops before the choice,
    // because columns 1 and 6 tie at -12 and the seed picks between them.
    const Case cases[] = {
        {"side 0 must block", "depth 2\nside 0\n" + block_board,
         "value 3 -4\nvalue 4 " + loses + "\nvalue 2 " + loses + "\nvalue 5 " + loses + "\nvalue 1 " + loses +
             "\nvalue 6 " + loses + "\nvalue 0 " + loses + "\nchoose 3 0\n"},
        {"defaults are depth 2 and side 0", block_board,
         "value 3 -4\nvalue 4 " + loses + "\nvalue 2 " + loses + "\nvalue 5 " + loses + "\nvalue 1 " + loses +
             "\nvalue 6 " + loses + "\nvalue 0 " + loses + "\nchoose 3 0\n"},
        {"side 1 wins at once", "side 1\ndepth 5\n" + block_board, ""},
        {"a full column",
         "seed 1\nside 1\nboard\n...o...\n...x...\n...o...\n...x...\n...o...\n...x...\n...o...\n",
         "value 3 full\nvalue 4 -14\nvalue 2 -14\nvalue 5 -14\nvalue 1 -12\nvalue 6 -12\nvalue 0 -16\n"},
        {"a full board", "board\nxxoxoxx\nxoooxox\nxoxoxoo\noxoxoxx\noooxxxo\nxoxooox\noxooxxo\n",
         "value 3 full\nvalue 4 full\nvalue 2 full\nvalue 5 full\nvalue 1 full\nvalue 6 full\nvalue 0 full\n"
         "choose none\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_in_process(c.items);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
        if (!c.expected.empty()) {
            // Only the beginning is compared, so a case may leave out the lines whose content it
            // does not fix.
            EXPECT_EQ(run.out.substr(0, c.expected.size()), c.expected) << c.name;
        }
    }
    const ToolRun win = run_in_process("side 1\n" + block_board);
    EXPECT_EQ(split_lines(win.out)[0], "value 3 win");
    EXPECT_EQ(split_lines(win.out).back(), "choose 3 0");
}

// Two columns of equal value: the seed decides, and decides alike every time.
TEST(EngineMode, TheSeedDecidesBetweenEqualColumns) {
    const std::string position =
        "side 1\nboard\n...o...\n...x...\n...o...\n...x...\n...o...\n...x...\n...o...\n";
    std::vector<std::string> choices;
    // The last seed is the largest 32-bit unsigned value; one more, 4294967296, is refused as bad
    // input.
    for (const char* seed : {"1", "2", "3", "4", "5", "6", "7", "8", "4294967295"}) {
        const ToolRun first = run_in_process(std::string("seed ") + seed + "\n" + position);
        const ToolRun again = run_in_process(std::string("seed ") + seed + "\n" + position);
        EXPECT_EQ(first.out, again.out) << "seed " << seed;
        const std::string choice = split_lines(first.out).back();
        EXPECT_TRUE(choice == "choose 1 0" || choice == "choose 6 0") << choice;
        choices.push_back(choice);
    }
    // Both columns must turn up among the nine seeds, otherwise a fixed rule for ties would pass
    // as well.
    EXPECT_NE(std::count(choices.begin(), choices.end(), "choose 1 0"), 0);
    EXPECT_NE(std::count(choices.begin(), choices.end(), "choose 6 0"), 0);
}

TEST(EngineMode, BadInputGetsOneErrorLineAndStatusTwo) {
    struct Case {
        std::string items;
        std::string message_part;
    };
    // Six rows only, so that each case supplies the seventh line or leaves it out.
    const std::string rows = ".......\n.......\n.......\n.......\n.......\n.......\n";
    const Case cases[] = {
        {"deep 3\n" + block_board, "unknown word \"deep\""},
        {"depth 0\n" + block_board, "depth must be from 1 to 16"},
        {"depth 17\n" + block_board, "depth must be from 1 to 16"},
        {"depth six\n" + block_board, "depth must be from 1 to 16"},
        {"depth 3x\n" + block_board, "depth must be from 1 to 16"},
        {"depth 99999999999999999999\n" + block_board, "depth must be from 1 to 16"},
        {"depth\n" + block_board, "takes exactly one number"},
        {"depth 3 4\n" + block_board, "takes exactly one number"},
        {"side 2\n" + block_board, "side must be 0 or 1"},
        {"side -1\n" + block_board, "side must be 0 or 1"},
        {"seed -1\n" + block_board, "seed must be a number"},
        {"seed 4294967296\n" + block_board, "seed must be a number"},
        {"depth 3\n", "no board"},
        {"", "no board"},
        {"board now\n" + rows + ".......\n", "\"board\" takes no value"},
        {"board\n" + rows, "the board has 6 lines"},
        {"board\n" + rows + "......\n", "line 9: a board line has 7 cells, this one has 6"},
        {"board\n" + rows + "........\n", "has 8"},
        {"board\n" + rows + "...X...\n", "unknown cell 'X'"},
        {"board\n" + rows + "...x...\nside 1\n", "line 10: nothing may follow the board"},
        {"board\n.......\n.......\n.......\n.......\n..o....\n.......\n..x....\n",
         "column 2: the token at row 2 floats"},
        {"board\nx......\n.......\n.......\n.......\n.......\n.......\n.......\n",
         "column 0: the token at row 6"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_in_process(c.items);
        EXPECT_EQ(run.status, 2) << c.items;
        EXPECT_EQ(run.out, "") << c.items;
        const std::vector<std::string> lines = split_lines(run.err);
        // ASSERT stops here when there is no line, since the checks below read the first one.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("sorvane-ai: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.message_part), std::string::npos) << lines[0];
    }
}

TEST(EngineMode, BlankLinesAroundItemsAreAllowed) {
    const ToolRun run = run_in_process("\ndepth 2\n\n" + block_board + "\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(split_lines(run.out).back(), "choose 3 0");
}

TEST(EngineToolProcess, AnswersOnStandardOutput) {
    const ToolRun run = run_tool("engine\r\ndepth 4\r\nseed 7\r\n" + block_board);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Line ends of either kind are read alike.
    EXPECT_EQ(run.out, run_in_process("depth 4\nseed 7\n" + block_board).out);
    const std::vector<std::string> lines = split_lines(run.out);
    // Seven column values and the choice make eight lines; ASSERT guards the index below.
    ASSERT_EQ(lines.size(), 8u) << run.out;
    EXPECT_EQ(lines[7], "choose 3 0");
}

TEST(EngineToolProcess, ReportsBadInputOnStandardErrorWithStatusTwo) {
    // The last input has 56 zero bytes, as many as seven rows with their line feeds, but no line
    // feed among them, so they arrive as one long line.
    const std::string inputs[] = {
        "engine\ndepth 40\n" + block_board,
        "engine\nboard\n.......\n",
        "engine\n",
        "engine\nboard\n" + std::string(7 * 8, '\0'),
    };
    for (const std::string& input : inputs) {
        const ToolRun run = run_tool(input);
        EXPECT_EQ(run.status, 2) << input;
        EXPECT_EQ(run.out, "");
        // Counting line feeds also requires the message to end with one, which split_lines would
        // not notice.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("sorvane-ai: ", 0), 0u) << run.err;
    }
}
