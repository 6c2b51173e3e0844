#pragma once
// Case folding of code page 1252 letters, for mnemonics and type-ahead.
#include <cctype>

// The small letter of c (ASCII, and the capitals À..Þ but ×, whose small
// letters stand 32 further); any other byte unchanged.
inline unsigned char cp1252_fold_case(unsigned char c) {
    if (c < 128) {
        return static_cast<unsigned char>(std::tolower(c));
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return static_cast<unsigned char>(c + 32);
    }
    return c;
}
