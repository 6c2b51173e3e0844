// The roster's texts as the window game shows them: code page 1252 bytes in
// zero-padded fields.
#include "roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Accents are written as single bytes, for example \xE9 for é, so the comparisons do not depend on
// how this source file is encoded.
TEST(Roster, NamesAndDescriptionsInCodePage1252) {
    struct Case {
        int character;
        const char* full;
        const char* short_name;
        const char* description_part;
    };
    // A hex escape takes in every hex digit that follows it, so a literal is split where the next
    // letter is a to f: "D\xE9" "fensif" written in one piece would read \xE9fe as one escape.
    // Keep these splits when adding cases.
    const Case cases[] = {
        {0, "L'ordinateur", "L'ordi", "Il s'agit de l'IA standarde. Essayez de varier"},
        {2, "Tirlou", "Tirlou", "Vifflo.\nIl utilise une IA propre \xE0 lui."},
        {3, "Dr Ferragor", "Ferragor", "modifi\xE9 la r\xE8gle: c'est le sorvane 3!"},
        {7, "Pitou Barbouille", "Pitou",
         "Je sais pas ce qu'il vient faire l\xE0. D\xE9"
         "fensif et plut\xF4t robotis\xE9"},
        {8, "Plouk", "Plouk", "appara\xEEtre quelque part"},
        {10, "Nini Wombalou", "Nini",
         "Barnab\xE9 Wombalou.\nSon intelligence tr\xE8s \xE9lev\xE9"
         "e."},
        {11, "Bertil Grangeon", "Bertil",
         "\xE7"
         "a a d\xE9j\xE0 bien des ann\xE9"
         "es... Mais pas avec la m\xEAme r\xE8gle: \xC0 l'\xE9poque"},
        {13, "Glub", "Glub", "Devinez quoi!"},
    };
    for (const Case& c : cases) {
        const auto& full = character_full_names[static_cast<std::size_t>(c.character)];
        const auto& short_name = character_short_names[static_cast<std::size_t>(c.character)];
        const auto& description = character_descriptions[static_cast<std::size_t>(c.character)];
        EXPECT_STREQ(full.data(), c.full);
        EXPECT_STREQ(short_name.data(), c.short_name);
        // The field is read as a C string up to its first zero byte. Only a passage is looked for,
        // so the rest of the description may change without breaking the test.
        EXPECT_NE(std::string(description.data()).find(c.description_part), std::string::npos)
            << "character " << c.character;
    }
}

TEST(Roster, EveryFieldIsZeroPaddedAndSingleByte) {
    for (int i = 0; i < character_count; ++i) {
        for (const char* field : {character_full_names[static_cast<std::size_t>(i)].data(),
                                  character_short_names[static_cast<std::size_t>(i)].data()}) {
            const std::size_t length = std::strlen(field);
            ASSERT_GT(length, 0u);
            // The strict comparison leaves room for at least one zero byte, and it keeps the range
            // checked next from being empty or reversed.
            ASSERT_LT(length, character_name_size);
            EXPECT_TRUE(
                std::all_of(field + length, field + character_name_size, [](char b) { return b == 0; }));
        }
        // No UTF-8 sequence survives: lead bytes 0xC2/0xC3 would come before the accented letters.
        const std::string description = character_descriptions[static_cast<std::size_t>(i)].data();
        // In UTF-8 the letters U+00C0 to U+00FF all begin with byte 0xC3, so é would be C3 A9
        // instead of the single byte E9.
        EXPECT_EQ(description.find('\xC3'), std::string::npos) << "character " << i;
        EXPECT_GT(description.size(), 20u);
    }
    // The length is in bytes, so an accented letter counts once here and would count twice in
    // UTF-8.
    EXPECT_EQ(std::strlen(character_descriptions[9].data()), 122u);
}

} // namespace
