#pragma once
// A UTF-8 literal of the sources as a zero-terminated code page 1252 text, made
// at compile time: cp1252(u8"Déçu").data() is "D\xE9\xE7u".
#include "cp1252_text.h"

template <std::size_t N>
consteval std::array<char, N> cp1252(const char8_t (&utf8)[N]) {
    return cp1252_field<N>(utf8);
}
