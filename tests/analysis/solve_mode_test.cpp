// The solve mode of sorvane-ai, run as a program: answers line by line, refused lines reported and skipped.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A status of -1 means that the run did not start or did not end by a normal exit, so it matches
// none of the statuses 0, 1 and 2 the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the solve mode through the shell, with standard error sent to a file. Only standard output
// comes through the pipe, so reading it to the end cannot leave the program stuck on a full error
// pipe. The options stand unquoted, so the shell splits them at the spaces.
ToolRun run_solve(const std::string& input, const std::string& options = "") {
    static int counter = 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps test programs running side by side apart, the counter the runs of this
    // one.
    const std::string stem =
        "sorvane_solve_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    const std::filesystem::path in = dir / (stem + ".in");
    const std::filesystem::path err = dir / (stem + ".err");
    // Binary mode keeps carriage returns as given. The unnamed stream closes at the end of this
    // statement, so the whole input is in the file before the program starts.
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string("'") + SORVANE_AI_PROGRAM + "' solve " + options + " < '" +
                                in.string() + "' 2> '" + err.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    // Waits for the program to end, so the error file is complete when it is read below.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(err, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    run.err = text.str();
    std::filesystem::remove(in);
    std::filesystem::remove(err);
    return run;
}

// An answer is the line without its line end, a space, then the score or, with --analyse, one
// field for each column. The empty line stands for the empty board, so its answer begins with the
// space.
TEST(SolveMode, ScoresAndAnalysesLineByLine) {
    struct Case {
        const char* options;
        std::string input;
        std::string output;
    };
    // In these cases a win with the next stone scores half the empty cells, rounded up: 42 - 6 =
    // 36 gives 18, and 361 - 8 = 353 gives 177. A full column reads '-' and a spent budget '?',
    // both with exit status 0.
    const Case cases[] = {
        {"", "445566\n44556\r\n", "445566 18\n44556 -18\n"},
        {"--analyse", "445566\n", "445566 17 17 18 17 17 17 18\n"},
        {"--width 2 --height 1", "\n1\n", " 0\n1 0\n"},
        {"--width 1 --height 3 --analyse", "11\n", "11 0\n"},
        {"--width 2 --height 2 --analyse", "11\n", "11 - 0\n"},
        {"--width 3 --height 3 --lines 3/3 --ceiling", "12\n", "12 -2\n"},
        {"--width 19 --height 19 --lines 5/5", "9988aabb\n", "9988aabb 177\n"},
        {"--budget-nodes 1", "4\n", "4 ?\n"},
        {"--threads 2", "445566\n44556\n4453\n", "445566 18\n44556 -18\n4453 -2\n"},
        {"--threads 2 --analyse", "445566\n", "445566 17 17 18 17 17 17 18\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " / " + c.input);
        const ToolRun run = run_solve(c.input, c.options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, "");
    }
}

// A refused line gives one message and no output. Line numbers count every input line, refused or
// not.
TEST(SolveMode, RefusedLinesAreNamedAndTheOthersAnswered) {
    struct Case {
        const char* options;
        std::string input;
        std::string output;
        std::string errors;
    };
    // In 12121213 the seventh move is player 1's fourth in column 1, so move 8 comes too late. In
    // 12\r\r one carriage return belongs to the line end and the other counts as a third
    // character, one more than the two cells.
    const Case cases[] = {
        {"", "445566\n44x\n448\n4444444\n12121213\n44556\n", "445566 18\n44556 -18\n",
         "sorvane-ai: line 2: character 3, 'x', is not a column (1-9, then a-j for 10 to 19)\n"
         "sorvane-ai: line 3: move 3: column 8 is outside the board (7 wide)\n"
         "sorvane-ai: line 4: move 7: column 4 is full\n"
         "sorvane-ai: line 5: move 8 (column 3) comes after the game was decided\n"},
        // A game already won has no score of its own, and its full columns would read like '-' fields.
        {"", "1212121\n445566\n", "445566 18\n",
         "sorvane-ai: line 1: the game is already decided (player 1 has won)\n"},
        {"--analyse", "1212121\n", "",
         "sorvane-ai: line 1: the game is already decided (player 1 has won)\n"},
        {"--width 3 --height 3 --lines 3/3 --ceiling", "222\n1\n", "1 3\n",
         "sorvane-ai: line 1: the game is already decided (player 2 has won)\n"},
        // A full board is a draw with no column left: answered.
        {"--width 2 --height 1 --analyse", "12\r\n", "12 - -\n", ""},
        // Longer than any position of the board, whatever the characters: refused before they are read as
        // moves.
        {"--width 2 --height 1", "121\n12\n12\r\r\nxyz\n", "12 0\n",
         "sorvane-ai: line 1: more than 2 moves, the cells of the board\n"
         "sorvane-ai: line 3: more than 2 moves, the cells of the board\n"
         "sorvane-ai: line 4: more than 2 moves, the cells of the board\n"},
        {"", std::string(5'000'000, '4') + "\n445566\n" + std::string(43, '1'), "445566 18\n",
         "sorvane-ai: line 1: more than 42 moves, the cells of the board\n"
         "sorvane-ai: line 3: more than 42 moves, the cells of the board\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " / " + c.input.substr(0, 40));
        const ToolRun run = run_solve(c.input, c.options);
        // One refused line is enough for status 1, even when others were answered.
        EXPECT_EQ(run.status, c.errors.empty() ? 0 : 1);
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, c.errors);
    }
}

// The input line is one the default board accepts, so empty output shows that the options are
// checked before it is answered. Status 2 tells this from a refused line.
TEST(SolveMode, BadOptionsStopBeforeAnyLine) {
    struct Case {
        const char* options;
        const char* message_part;
    };
    const Case cases[] = {
        {"--width 20", "--width needs a number from 1 to 19, not 20"},
        {"--height 0", "--height needs a number from 1 to 19, not 0"},
        {"--lines 4", "--lines needs two line lengths"},
        {"--lines 6/4", "--lines needs two line lengths"},
        {"--budget-ms x", "--budget-ms needs a whole number above 0, not x"},
        {"--table-mb", "--table-mb needs a value"},
        {"--threads 0", "--threads needs a number from 1 to 64, not 0"},
        {"--fast", "unknown option --fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ToolRun run = run_solve("4\n", c.options);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message_part), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

} // namespace
