// With standard output on a terminal, guesscode clears the screen and its
// scroll-back after the line breaks; guesscode2 never writes control bytes.
#include "program_runner.h"
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalOutput, GuesscodeClearsScreenAndScrollBackAfterHiding) {
    const ProgramRun run = run_program(GUESSCODE_PATH, "1\na\na\n", "", OutputTo::terminal);
    EXPECT_EQ(run.output, length_prompt + code_prompts(1) + hidden + terminal_clearing + attempt_prompts(1) +
                              right(1) + code_found);
    EXPECT_EQ(run.exit_status, 0);
}

TEST(TerminalOutput, Guesscode2WritesNoControlBytes) {
    const ProgramRun run = run_program(GUESSCODE2_SEEDED_PATH, "1\np\n", "1", OutputTo::terminal);
    EXPECT_EQ(run.output, length_prompt + attempt_prompts(1) + right(1) + code_found);
    EXPECT_EQ(run.exit_status, 0);
}

} // namespace
