/*
 * Builds number, line and character readings on one stream, one character at a time. They share
 * its position, so what one reading leaves behind is what the next one meets.
 */
#include "console_input.h"

#include <cstdio>
#include <limits>

namespace {

std::FILE* input_stream = nullptr;

std::FILE* input() {
    return input_stream != nullptr ? input_stream : stdin;
}

int next_character() {
    return std::getc(input());
}

bool is_white_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Value of c as a digit of the given base, or -1 when c is none.
int digit_value(int c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // Rejects digits too large for the base, so '8' gives -1 in base 8; EOF gives -1 as well.
    return value < base ? value : -1;
}

void put_back(int c) {
    if (c != EOF) {
        std::ungetc(c, input());
    }
}

} // namespace

void read_console_input_from(std::FILE* stream) {
    input_stream = stream;
}

NumberReading read_number(std::int64_t& value) {
    int c = next_character();
    while (is_white_space(c)) {
        c = next_character();
    }
    if (c == EOF) {
        return NumberReading::end_of_input;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = next_character();
    }
    if (digit_value(c, 10) < 0) {
        if (c == EOF) {
            return NumberReading::end_of_input;
        }
        // Only this character goes back; a sign before it is already consumed.
        put_back(c);
        return NumberReading::not_a_number;
    }
    int base = 10;
    if (c == '0') {
        // The 0 already read adds nothing to the value, so a lone "0" still yields 0, "010" yields
        // 8, and "08" stops before the 8.
        base = 8;
        c = next_character();
        if (c == 'x' || c == 'X') {
            base = 16;
            c = next_character();
        }
    }
    // The magnitude stops growing past the 32-bit range; it only has to stay
    // recognisable as too large.
    constexpr std::int64_t beyond_32_bits = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (int digit = digit_value(c, base); digit >= 0; digit = digit_value(c, base)) {
        if (magnitude < beyond_32_bits) {
            // The guard keeps this within 64 bits: below 2^32, one more hexadecimal digit stays
            // under 2^36. Later digits are still consumed.
            magnitude = magnitude * base + digit;
        }
        c = next_character();
    }
    put_back(c);
    if (negative) {
        magnitude = -magnitude;
    }
    // The sign is applied first, so -2147483648 passes unchanged while 2147483648 becomes
    // INT64_MAX.
    if (magnitude > std::numeric_limits<std::int32_t>::max()) {
        value = std::numeric_limits<std::int64_t>::max();
    } else if (magnitude < std::numeric_limits<std::int32_t>::min()) {
        value = std::numeric_limits<std::int64_t>::min();
    } else {
        value = magnitude;
    }
    return NumberReading::number;
}

bool drop_line() {
    int c = next_character();
    while (c != '\n' && c != EOF) {
        c = next_character();
    }
    return c == '\n';
}

bool read_character(char& character) {
    // Kept as int so that EOF stays distinct from every character value.
    const int c = next_character();
    if (c == EOF) {
        return false;
    }
    character = static_cast<char>(c);
    return true;
}
