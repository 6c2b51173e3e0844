// The Windows console hands each typed line over with CR LF; read through the
// C library's text mode it is a line feed, so the games take the same answers
// as from a line typed elsewhere.
#include "program_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string with_carriage_returns(const std::string& lines) {
    std::string typed;
    for (char c : lines) {
        typed += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return typed;
}

TEST(ConsoleLineEnds, LinesEndingInCarriageReturnAndLineFeedReadAsLineFeeds) {
    struct Case {
        const char* program;
        std::string input;
        const char* seed;
    };
    // Empty answer lines give line breaks, which a carriage return left in
    // the input would replace.
    const Case cases[] = {
        {GUESSCODE_PATH, "2\nab\nba\nab\n", ""},
        {GUESSCODE_PATH, "1\n\nx\n\n", ""},
        {GUESSCODE_PATH, "2\n\nq\nb\n\nz\nb\n", ""},
        {GUESSCODE2_SEEDED_PATH, "x\n1\n\np\n", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun typed_elsewhere = run_program(c.program, c.input, c.seed);
        const ProgramRun typed_in_console = run_program(c.program, with_carriage_returns(c.input), c.seed);
        EXPECT_EQ(typed_in_console.output, typed_elsewhere.output);
        EXPECT_EQ(typed_in_console.exit_status, typed_elsewhere.exit_status);
    }
}

} // namespace
