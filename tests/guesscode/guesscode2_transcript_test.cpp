// guesscode2 driven through its standard input. The test build takes its seed
// from the environment; the codes below are the draws of the generator for
// those seeds (seed 1 gives phqghumeay, seed 12345 gives scdzefvfee).
#include "program_runner.h"
#include "random.h"
#include "transcript.h"

#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace {

const std::string L = length_prompt;
const std::string W = code_found;

struct SeededCase {
    TranscriptCase transcript;
    const char* seed;
};

void PrintTo(const SeededCase& c, std::ostream* os) {
    *os << c.transcript.name << " with seed " << c.seed;
}

// Feedback of ten attempts of the letter h at the code phqghumeay, which holds
// h at positions 2 and 5.
std::string feedback_all_h() {
    std::string result;
    for (int position = 1; position <= 10; ++position) {
        result +=
            position == 2 || position == 5 ? right(position) : misplaced(position) + misplaced(position);
    }
    return result;
}

const SeededCase seeded_cases[] = {
    {{"DrawnCodeOfLengthTen",
      "10\n" + lines_of("aaaaaaaaaa") + lines_of("hhhhhhhhhh") + lines_of("phqghumeay"),
      L + attempt_prompts(10) + misplaced(1) + misplaced(2) + misplaced(3) + misplaced(4) + misplaced(5) +
          misplaced(6) + misplaced(7) + misplaced(8) + right(9) + misplaced(10) + attempt_prompts(10) +
          feedback_all_h() + attempt_prompts(10) + all_right(10) + W,
      0},
     "1"},
    {{"OtherSeedDrawsOtherCode", "3\n" + lines_of("scd"), L + attempt_prompts(3) + all_right(3) + W, 0},
     "12345"},
    {{"RestOfLengthLineIsDropped", "1zz\np\n", L + attempt_prompts(1) + right(1) + W, 0}, "1"},
    {{"UpperCaseNeverMatches", "1\nP\np\n", L + attempt_prompts(1) + attempt_prompts(1) + right(1) + W, 0},
     "1"},
    {{"RefusedLengthsBeforeDrawing", "0\n11\nabc\n2\n" + lines_of("ph"),
      L + L + L + L + attempt_prompts(2) + all_right(2) + W, 0},
     "1"},
    {{"EndOfInputBeforeLength", "", L, 1}, "1"},
    {{"EndOfInputAtFirstAttemptPrompt", "2\n", L + attempt_prompts(1), 1}, "1"},
    {{"EndOfInputAfterWrongAttempt", "2\np\nx", L + attempt_prompts(2) + right(1), 1}, "1"},
};

// Every length can be won; with seed 1 the code is the start of phqghumeay.
std::vector<SeededCase> every_length_cases() {
    static const char* const names[] = {"WonAtLength1", "WonAtLength2", "WonAtLength3", "WonAtLength4",
                                        "WonAtLength5", "WonAtLength6", "WonAtLength7", "WonAtLength8",
                                        "WonAtLength9", "WonAtLength10"};
    const std::string code = "phqghumeay";
    std::vector<SeededCase> cases;
    for (int length = 1; length <= 10; ++length) {
        cases.push_back({{names[length - 1], std::to_string(length) + "\n" + lines_of(code.substr(0, length)),
                          L + attempt_prompts(length) + all_right(length) + W, 0},
                         "1"});
    }
    return cases;
}

class Guesscode2Transcript : public testing::TestWithParam<SeededCase> {};

TEST_P(Guesscode2Transcript, MatchesByteForByte) {
    const SeededCase& c = GetParam();
    const ProgramRun run = run_program(GUESSCODE2_SEEDED_PATH, c.transcript.input, c.seed);
    EXPECT_EQ(run.output, c.transcript.expected_output);
    EXPECT_EQ(run.exit_status, c.transcript.expected_exit_status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Guesscode2Transcript, testing::ValuesIn(seeded_cases),
                         [](const auto& info) { return case_name(info.param.transcript); });
INSTANTIATE_TEST_SUITE_P(EveryLength, Guesscode2Transcript, testing::ValuesIn(every_length_cases()),
                         [](const auto& info) { return case_name(info.param.transcript); });

// The shipped program seeds with the time in seconds: a one-letter code is the
// first draw of a seed taken while it ran, and trying a to z finds it.
TEST(Guesscode2Shipped, OneLetterCodeDrawnFromTimeSeedIsFound) {
    const std::time_t before = std::time(nullptr);
    const ProgramRun run = run_program(GUESSCODE2_PATH, "1\n" + lines_of("abcdefghijklmnopqrstuvwxyz"));
    const std::time_t after = std::time(nullptr);

    std::string possible_letters;
    for (std::time_t second = before; second <= after; ++second) {
        random_seed(static_cast<std::uint32_t>(second));
        possible_letters += static_cast<char>('a' + random_number() % 26);
    }
    bool matched = false;
    for (char letter : possible_letters) {
        const int attempts = letter - 'a' + 1;
        matched = matched || run.output == L + repeated(attempt_prompts(1), attempts) + right(1) + W;
    }
    EXPECT_TRUE(matched) << "letters possible: " << possible_letters << "\noutput:\n" << run.output;
    EXPECT_EQ(run.exit_status, 0);
}

} // namespace
