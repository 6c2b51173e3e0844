#pragma once
// Texts of the window game are shown through the ANSI functions of Windows in
// code page 1252. They are written in the sources as readable UTF-8 literals
// and converted here, at compile time, into fixed zero-padded byte fields.
#include <array>
#include <cstddef>

namespace cp1252_detail {

// Code page 1252 bytes 0x80..0x9F and the characters they stand for (0 = unused byte).
inline constexpr char32_t high_block[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

consteval unsigned char encode(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<unsigned char>(code_point);
    }
    for (unsigned i = 0; i < 32; ++i) {
        if (high_block[i] != 0 && high_block[i] == code_point) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    throw "character outside code page 1252";
}

} // namespace cp1252_detail

// Converts a UTF-8 literal into a zero-terminated, zero-padded field of Size
// bytes in code page 1252. A text that does not fit, or a character that the
// code page lacks, stops the compilation.
template <std::size_t Size, std::size_t N>
consteval std::array<char, Size> cp1252_field(const char8_t (&utf8)[N]) {
    std::array<char, Size> field{};
    std::size_t out = 0;
    for (std::size_t in = 0; in + 1 < N;) {
        const unsigned char lead = static_cast<unsigned char>(utf8[in]);
        char32_t code_point = 0;
        int continuation = 0;
        if (lead < 0x80) {
            code_point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code_point = lead & 0x1F;
            continuation = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code_point = lead & 0x0F;
            continuation = 2;
        } else {
            throw "character outside code page 1252";
        }
        ++in;
        for (int k = 0; k < continuation; ++k, ++in) {
            code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[in]) & 0x3F);
        }
        if (out + 1 >= Size) {
            throw "text longer than its field";
        }
        field[out++] = static_cast<char>(cp1252_detail::encode(code_point));
    }
    return field;
}

// The conversion depends on the compiler reading the sources as UTF-8.
static_assert(cp1252_field<2>(u8"\u00e9")[0] == '\xE9');
static_assert(cp1252_field<4>(u8"é")[0] == '\xE9' && cp1252_field<4>(u8"é")[1] == 0,
              "the sources must be compiled as UTF-8");
