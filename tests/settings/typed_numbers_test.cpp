/*
 * Checks the reading of numbers typed by the user and the verdicts on them. read_leading_integer
 * turns the start of a text into a 32-bit value within a character limit, read_ai_number does so
 * for two characters, and the range checks then judge the values.
 */
#include "typed_numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(TypedNumbers, LeadingIntegerOfTheFirstCharacters) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::string text;
        // Blanks and the sign use up the limit too: "-12" with limit 2 gives -1, and "  5" with
        // limit 2 gives 0 because the digit is not reached.
        std::size_t limit;
        std::int32_t value;
    };
    // Text without a leading number gives 0, and a number too large for 32 bits stops at the
    // nearest bound instead of wrapping.
    const Case cases[] = {
        {"", 99, 0},
        {"7", 99, 7},
        {"007", 99, 7},
        {"  \t7", 99, 7},
        {"+7", 99, 7},
        {"-7", 99, -7},
        {"- 7", 99, 0},
        {"--7", 99, 0},
        {"x7", 99, 0},
        {"12abc", 99, 12},
        {"1 2", 99, 1},
        {"123", 2, 12},
        {"-1", 2, -1},
        {"-12", 2, -1},
        {" 5", 2, 5},
        {"  5", 2, 0},
        {"5", 0, 0},
        {"2147483647", 99, max},
        {"2147483648", 99, max},
        {"99999999999999999999999999", 99, max},
        {"-2147483648", 99, min},
        {"-99999999999999999999999999", 99, min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" limit " + std::to_string(c.limit));
        EXPECT_EQ(read_leading_integer(c.text.c_str(), c.limit), c.value);
    }
}

TEST(TypedNumbers, ReadingStopsAtTheLimitEvenWithoutATerminator) {
    const char digits[3] = {'4', '2', '9'}; // no terminator: only the first two may be read
    EXPECT_EQ(read_leading_integer(digits, 2), 42);
    EXPECT_EQ(read_ai_number(digits), 42);
}

TEST(TypedNumbers, GridSizeVerdicts) {
    struct Case {
        std::int32_t cells;
        GridSizeVerdict verdict;
    };
    // Sizes 4 to 19 are accepted and 1 to 3 need a confirmation; everything else tried, zero and
    // negatives included, gets the size message.
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::min(), GridSizeVerdict::size_message},
        {-1, GridSizeVerdict::size_message},
        {0, GridSizeVerdict::size_message},
        {1, GridSizeVerdict::needs_confirmation},
        {3, GridSizeVerdict::needs_confirmation},
        {4, GridSizeVerdict::accepted},
        {19, GridSizeVerdict::accepted},
        {20, GridSizeVerdict::size_message},
        {std::numeric_limits<std::int32_t>::max(), GridSizeVerdict::size_message},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        EXPECT_EQ(grid_size_verdict(c.cells), c.verdict);
    }
}

TEST(TypedNumbers, ComputerPlayNumbers) {
    struct Case {
        const char* text;
        std::int32_t number;
        bool in_range;
    };
    // The range is 0 to 13. An empty text reads as 0 and so passes, and "123" passes as 12 because
    // its third character is not read.
    const Case cases[] = {
        {"", 0, true},     {"0", 0, true},    {"13", 13, true},  {"123", 12, true},
        {"-1", -1, false}, {"14", 14, false}, {"99", 99, false}, {"-9", -9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_ai_number(c.text), c.number);
        EXPECT_EQ(ai_number_in_range(read_ai_number(c.text)), c.in_range);
    }
}
