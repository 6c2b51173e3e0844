/*
 * Turns the text of a number box into a bounded integer and judges such integers against the
 * ranges the dialogs accept. Reading and judging are separate steps: text without digits reads as
 * 0, which the grid check refuses but the computer number check accepts.
 */
#include "typed_numbers.h"

#include <limits>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::int32_t read_leading_integer(const char* text, std::size_t max_chars) {
    std::size_t i = 0;
    // The limit is tested before the character, so a buffer of exactly max_chars characters needs
    // no terminator.
    const auto more = [&] { return i < max_chars && text[i] != '\0'; };
    while (more() && is_blank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (more() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated in 64 bits and held at the 32-bit bound, past which it cannot grow back.
    constexpr std::int64_t bound = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    while (more() && is_digit(text[i])) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > bound) {
            magnitude = bound;
        }
        ++i;
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    // The bound is 2147483648, which fits only when negated: "-9999999999" gives -2147483648,
    // while "9999999999" gives 2147483647.
    return static_cast<std::int32_t>(magnitude == bound ? bound - 1 : magnitude);
}

GridSizeVerdict grid_size_verdict(std::int32_t cells) {
    if (cells <= 0 || cells >= 20) {
        return GridSizeVerdict::size_message;
    }
    if (cells <= 3) {
        return GridSizeVerdict::needs_confirmation;
    }
    return GridSizeVerdict::accepted;
}

std::int32_t read_ai_number(const char* text) {
    // A sign or blank uses up one of the two characters: "-12" reads as -1.
    return read_leading_integer(text, ai_number_text_limit);
}

bool ai_number_in_range(std::int32_t number) {
    return number >= 0 && number <= highest_ai_number;
}
