// Code page 1252 and UTF-8.
#include "win32_layer/text.h"

#include <array>

namespace win32_layer {
namespace {

// Unicode code points of bytes 0x80 to 0x9F (0 where the code page has none).
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Three bytes are enough: the code points that cp1252_to_utf8 passes go no higher than 0xFFFD.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // The euro sign 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char to_cp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    // The position in the table gives the byte: 0x20AC at index 0 is 0x80, 0x2122 at index 25 is
    // 0x99.
    for (std::size_t i = 0; i < high_controls.size(); ++i) {
        if (high_controls[i] == c && c != 0) {
            return static_cast<char>(0x80 + i);
        }
    }
    // Whatever the code page lacks is lost here, including the 0xFFFD that stands for an undefined
    // byte: 0x81 taken to UTF-8 and back becomes a question mark.
    return '?';
}

} // namespace

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char ch : text) {
        // Plain char may be signed, and a byte from 0x80 up would then fail the range test and
        // index the table wrongly.
        auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) {
            c = high_controls[b - 0x80];
            if (c == 0) {
                c = 0xFFFD;
            }
        }
        append_utf8(out, c);
    }
    return out;
}

// Malformed input does not stop the conversion, except for a sequence cut off at the end of the
// text, which gives one question mark and ends it.
std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        char32_t c;
        std::size_t length;
        if (b < 0x80) {
            c = b;
            length = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            length = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            length = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            length = 4;
        } else {
            // A continuation byte without a lead byte, or a byte that cannot start a sequence.
            out += '?';
            ++i;
            continue;
        }
        if (i + length > text.size()) {
            out += '?';
            break;
        }
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            c = (c << 6) | (cont & 0x3F);
        }
        if (!valid) {
            out += '?';
            // Steps over the lead byte alone, so the byte that broke the sequence is read again by
            // itself: C3 41 gives a question mark and then A.
            ++i;
            continue;
        }
        out += to_cp1252(c);
        i += length;
    }
    return out;
}

// Gives one byte for one byte, so lengths and positions in the text stay the same.
std::string cp1252_to_latin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 to 0x9F are letters and signs of the code page that
        // Latin-1 lacks (its controls there are no text).
        out += byte >= 0x80 && byte < 0xA0 ? '?' : c;
    }
    return out;
}

} // namespace win32_layer
