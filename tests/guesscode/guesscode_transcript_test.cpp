// guesscode driven through its standard input: the whole standard output and
// the exit status must match the expected transcript.
#include "program_runner.h"
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

const std::string L = length_prompt;
const std::string H = hidden;
const std::string W = code_found;

// Two full attempts at a code of length 1, typed as "a", found at once.
const std::string won_with_a = lines_of("aa");
const std::string won_with_a_output = code_prompts(1) + H + attempt_prompts(1) + right(1) + W;

const TranscriptCase guesscode_cases[] = {
    // The length prompt and its number reading.
    {"LengthsZeroElevenMinusThreeAreRefused", "0\n11\n-3\n1\n" + won_with_a,
     L + L + L + L + won_with_a_output, 0},
    {"LeadingZeroIsOctal", "010\n" + lines_of("abcdefgh") + lines_of("abcdefgh"),
     L + code_prompts(8) + H + attempt_prompts(8) + all_right(8) + W, 0},
    {"HexadecimalTenIsTheLongestCode", "0xA\n" + lines_of("0123456789") + lines_of("0123456789"),
     L + code_prompts(10) + H + attempt_prompts(10) + all_right(10) + W, 0},
    {"UpperCaseHexadecimalPrefix", "0X1\n" + won_with_a, L + won_with_a_output, 0},
    {"TextAfterNumberIsDroppedByCodeEntry", "4abc\n" + lines_of("wxyz") + lines_of("wxyz"),
     L + code_prompts(4) + H + attempt_prompts(4) + all_right(4) + W, 0},
    {"TextIsNoNumber", "xyz\n1\n" + won_with_a, L + L + won_with_a_output, 0},
    {"SignWithoutDigitsIsNoNumber", "-a\n+\n1\n" + won_with_a, L + L + L + won_with_a_output, 0},
    {"PlusSign", "+1\n" + won_with_a, L + won_with_a_output, 0},
    {"WhiteSpaceBeforeNumberIsSkipped", " \t\n  1\n" + won_with_a, L + won_with_a_output, 0},
    {"SecondNumberOnSameLineAnswersRepeatedPrompt", "11 2\n" + lines_of("ab") + lines_of("ab"),
     L + L + code_prompts(2) + H + attempt_prompts(2) + all_right(2) + W, 0},
    // 4294967297 and 0x100000002 would give 1 and 2 if cut to 32 bits.
    {"NumbersBeyond32BitsAreRefused",
     "4294967297\n0x100000002\n99999999999999999999999\n-2147483649\n1\n" + won_with_a,
     repeated(L, 5) + won_with_a_output, 0},

    // Code and attempt answers: one line each, its first character counts.
    {"FirstCharacterOfAnswerLineCounts", "2\nxyz\nb\nx\nbcd\n",
     L + code_prompts(2) + H + attempt_prompts(2) + all_right(2) + W, 0},
    {"BlankIsACodeCharacter", "1\n x\n y\n", L + won_with_a_output, 0},
    // An empty line gives a line break; the dropping before the next prompt
    // then takes the whole following line (q and z here).
    {"EmptyAnswerLinesGiveLineBreaks", "2\n\nq\nb\n\nz\nb\n",
     L + code_prompts(2) + H + attempt_prompts(2) + all_right(2) + W, 0},

    // Feedback.
    {"CodeAbAttemptBb", "2\n" + lines_of("ab") + lines_of("bb") + lines_of("ab"),
     L + code_prompts(2) + H + attempt_prompts(2) + misplaced(1) + right(2) + attempt_prompts(2) +
         all_right(2) + W,
     0},
    {"CodeAabAttemptBba", "3\n" + lines_of("aab") + lines_of("bba") + lines_of("aab"),
     L + code_prompts(3) + H + attempt_prompts(3) + misplaced(1) + misplaced(2) + misplaced(3) +
         misplaced(3) + attempt_prompts(3) + all_right(3) + W,
     0},
    {"MisplacedCountsPositionsAlreadyRight", "2\n" + lines_of("ab") + lines_of("aa") + lines_of("ab"),
     L + code_prompts(2) + H + attempt_prompts(2) + right(1) + misplaced(2) + attempt_prompts(2) +
         all_right(2) + W,
     0},
    {"AbsentCharactersGiveNoLine", "2\n" + lines_of("ab") + lines_of("cd") + lines_of("ab"),
     L + code_prompts(2) + H + attempt_prompts(2) + attempt_prompts(2) + all_right(2) + W, 0},
    {"UpperCaseDiffersFromLowerCase", "1\n" + lines_of("aAa"),
     L + code_prompts(1) + H + attempt_prompts(1) + attempt_prompts(1) + right(1) + W, 0},
    {"LengthOneWonByOneCharacter", "1\n" + won_with_a, L + won_with_a_output, 0},
    {"LastAnswerWithoutLineBreakWins", "1\na\na", L + won_with_a_output, 0},
    {"InputAfterWinIsNotRead", "1\n" + won_with_a + "0\nmore\n", L + won_with_a_output, 0},

    // End of input at every stage: the program stops at once with status 1.
    {"EndOfInputBeforeLength", "", L, 1},
    {"EndOfInputAfterRefusedLength", "0\n", L + L, 1},
    {"EndOfInputInTextAnswer", "xyz", L, 1},
    {"EndOfInputAfterSign", "-", L, 1},
    {"EndOfInputAfterLengthOnItsLine", "3", L, 1},
    {"EndOfInputAtFirstCodePrompt", "3\n", L + code_prompts(1), 1},
    {"EndOfInputAtLaterCodePrompt", "3\na\n", L + code_prompts(2), 1},
    {"EndOfInputAfterCode", "3\na\nb\nc", L + code_prompts(3) + H, 1},
    {"EndOfInputAtFirstAttemptPrompt", "1\na\n", L + code_prompts(1) + H + attempt_prompts(1), 1},
    {"EndOfInputAfterWrongAttempt", "2\n" + lines_of("ab") + lines_of("bb"),
     L + code_prompts(2) + H + attempt_prompts(2) + misplaced(1) + right(2) + attempt_prompts(1), 1},
    {"EndOfInputAfterWrongAttemptWithoutLineBreak", "1\na\nb", L + code_prompts(1) + H + attempt_prompts(1),
     1},
};

class GuesscodeTranscript : public testing::TestWithParam<TranscriptCase> {};

TEST_P(GuesscodeTranscript, MatchesByteForByte) {
    const TranscriptCase& c = GetParam();
    const ProgramRun run = run_program(GUESSCODE_PATH, c.input);
    EXPECT_EQ(run.output, c.expected_output);
    EXPECT_EQ(run.exit_status, c.expected_exit_status);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuesscodeTranscript, testing::ValuesIn(guesscode_cases),
                         [](const auto& info) { return case_name(info.param); });

} // namespace
